#pragma once
// Every credit and debit of the coin balance: hints, special-word letters, bonus words, chapter
// rewards and rewarded videos. Each operation reads the balance, computes and writes it back
// through GameData's balance property, which stores it and raises onCoinBalanceChange. Amounts
// are the applied configuration's values (0 before it is applied).

#include <string>

#include "engine/Event.h"
#include "engine/SingleInstance.h"
#include "progress/CoinFlight.h"

namespace engine {
class Node;
}  // namespace engine

namespace Quillet {

// A popup that asked for a rewarded video and shows its coins itself (the free-coins offer, the
// daily gift). When the video ends it is handed the video's coins before they are credited, so
// that it plays one shower for everything the video pays (and credits its own part, if any).
// False: it showed nothing, and the play screen's shower goes instead.
class VideoRewardShow {
 public:
  virtual bool ShowVideoReward(float videoCoins) = 0;

 protected:
  ~VideoRewardShow() = default;
};

class PlayerCoinManager final : public engine::SingleInstance<PlayerCoinManager> {
 public:
  // Places of the play screen's coin shower; the scene manager fills them on entering the play
  // screen.
  engine::Node* coinGeneratePlace = nullptr;
  engine::Node* playViewPlace = nullptr;
  engine::Node* coinTarget = nullptr;
  // The free-coins popup, offered when a hint is refused for lack of coins (set by the layout).
  engine::Node* freeCoinsPanel = nullptr;
  // The coin template of the shower (a prefab path); empty means none, and no shower plays.
  std::string coinPrefab{CoinFlight::kCoinPrefab};

  // The price of one hint now: the configured price, halved while the half-price offer runs.
  static float HintPrice();

  void PlayerUseAHint();
  void PlayerRevealStarWord(int starWordLength);
  void PlayerFindBonusWord(int bonusWordCnt);
  // What PlayerFindBonusWord pays for that many words.
  static float BonusWordCoins(int bonusWordCnt);
  void PlayerFinishChapter();
  // Pays the rewarded video: one shower for it (the waiting popup's, else the play screen's),
  // launched before the credit so that the counter counts the coins in as they land.
  void PlayerWatchRewardVideo();
  // The popup that shows the next finished video's coins (one video only); forgetting it is
  // safe whichever popup is set.
  void ShowNextVideoRewardWith(VideoRewardShow& show) { videoShow_ = &show; }
  void ForgetVideoRewardShow(const VideoRewardShow& show) {
    if (videoShow_ == &show) videoShow_ = nullptr;
  }
  // The play screen's coin shower for `paid` coins (CoinFlight::CoinsFor), from around
  // coinGeneratePlace, under playViewPlace, into coinTarget; without an argument, a video's
  // coins. Nothing while any of the four is missing, the play screen is hidden or nothing is paid.
  void PlayCoinAnimation(float paid);
  void PlayCoinAnimation();
  // Fills each place still empty from the scene's objects tagged "CoinGenerationPlace",
  // "PlayView" and "CoinTarget" (the scene manager asks on entering the play screen).
  void FillAnchorsFromTags();
  // A hint was refused for lack of coins: offer the free-coins video.
  void OfferFreeCoins();

 protected:
  void Start() override;

 private:
  static void Change(float delta);
  static void CreditLevelPayout(float coins);

  // Every rewarded video watched to the end pays, whichever screen started it.
  engine::Subscription rewardVideo_;
  engine::Subscription refusedHint_;
  VideoRewardShow* videoShow_ = nullptr;
};

}  // namespace Quillet
