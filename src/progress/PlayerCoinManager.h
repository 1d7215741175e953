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
  void PlayerFinishChapter();
  // Pays the rewarded video, then plays the shower.
  void PlayerWatchRewardVideo();
  // The play screen's coin shower: five coins from around coinGeneratePlace, under
  // playViewPlace, into coinTarget. Nothing while any of the four is missing.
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
};

}  // namespace Quillet
