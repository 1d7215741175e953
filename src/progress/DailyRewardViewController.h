#pragma once
// The daily gift panel. The reward is drawn from the configured table when the panel first
// updates, before the player picks a box, so the box picked does not matter. The picked box opens
// and shows the coins or the half-price period; the player collects it, or (before the reveal)
// asks for a rewarded video, which pays coins whatever was drawn: twice the count when watched to
// the end (the generic video credit included), the count when cut short.
//
// The gift is paid once, whichever way comes first; a box picked while another opens is given up.
// Each path pays once. The two video handlers are removed as soon as either has run, and when the
// panel goes, so a rewarded video started later elsewhere never pays the daily reward again. A
// video watched to the end is shown as one shower of everything it pays (the coin manager hands
// the panel the generic credit's coins); each shower leaves before its credit, so the counter
// counts the gift in as the coins land.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Tween.h"
#include "progress/CoinFlight.h"
#include "progress/PlayerCoinManager.h"
#include "state/EconomyRules.h"
#include "state/GameConfig.h"
#include "uikit/ViewInterfaces.h"

namespace engine {
class Button;
class Random;
}  // namespace engine

namespace Quillet {

class DailyRewardBox;

class DailyRewardViewController final : public engine::Component, public IPopupView, public VideoRewardShow {
 public:
  static constexpr std::string_view kHalfPriceMessage = "Half price hints for {0} minutes!";
  static constexpr std::string_view kCoinsType = EconomyRules::kDailyCoinsType;
  static constexpr double kCloseDelay = 1.0;
  static constexpr int kSparkleCount = 8;
  static constexpr float kSparkleReach = 260.0f;

  DailyRewardItem dailyReward;
  std::vector<DailyRewardBox*> candicateBoxs;
  DailyRewardBox* selectedBoxs = nullptr;
  engine::Node* msgText = nullptr;
  engine::Node* rewardText = nullptr;
  std::vector<engine::Node*> particleObjects;
  engine::Node* rotateCoinObject = nullptr;
  engine::Node* rotateCoinCanvasGroup = nullptr;
  engine::Node* rotateCoinRect = nullptr;
  engine::Node* halfPriceObject = nullptr;
  engine::Node* halfPriceCanvasGroup = nullptr;
  engine::Node* halfPriceRect = nullptr;
  engine::Node* halfPriceText = nullptr;
  engine::Node* normalPriceText = nullptr;
  engine::Node* halfPriceMessageText = nullptr;
  engine::Node* WatchVideoBtnObject = nullptr;
  engine::Node* noVideoNotice = nullptr;  // says so when no video is ready
  engine::Node* CollectBtnRect = nullptr;
  engine::Node* coinGeneratePlace = nullptr;
  std::string coinPrefab{CoinFlight::kCoinPrefab};
  engine::Node* coinParticle = nullptr;
  engine::Node* coinTarget = nullptr;  // unset: the scene object tagged "CoinTarget"
  bool didClickCollect = false;
  bool didClickWatchVideo = false;
  float duration = 0.5f;

  // The weighted draw: thresholds (running sum / total x 1000, in floats) against a number from
  // 0 to 999; the first entry whose threshold is above it, entry 0 when none is. An empty table
  // gives no coins.
  static std::vector<float> Thresholds(const std::vector<DailyRewardItem>& table);
  static DailyRewardItem Pick(const std::vector<DailyRewardItem>& table, int draw);
  void calculateDailyReward();
  void calculateDailyReward(engine::Random& random);

  void PickABox(DailyRewardBox* box);
  void openGiftBox();
  void AfterOpenGiftBox();
  void ShowRotateCoin();
  void ShowHalfPriceObject();
  void ShowButton();
  void HideParticle();

  void TakeReward();
  void WatchVideo();
  // The popup stack's close (the back key): the panel goes.
  void CloseView() override;
  void DisableSelf();
  void StartHalfPriceHint();
  // The shower and the particle flight for `paid` coins (CoinFlight::CoinsFor).
  void PlayCoinAnimation(float paid);
  void AnimateParticle();
  void PlayGetCoinAnimation(float paid);
  // The video asked for from the panel was watched to the end.
  bool ShowVideoReward(float videoCoins) override;

  bool IsCoins() const { return EconomyRules::DailyIsCoins(dailyReward); }
  // Raised when the day's gift has been paid (home's gift button dims).
  static inline engine::Event<> onGiftTaken;
  bool VideoHandlersSubscribed() const { return videoHandlers_.Size() > 0 || showsNextVideo_; }

  // "DailyRewardPanel" under `parent`, inactive until the launch opens it.
  static engine::Node& Build(engine::Node& parent, int boxes = 3);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  // Credits `coins` and shows `shown` (the generic video credit's included); false when the gift
  // was paid already.
  bool PayThroughVideo(float coins, float shown);
  void FadeInMessage();
  void ForgetVideoHandlers();
  engine::Node* CoinTarget();

  engine::Subscriptions boxEvents_;
  engine::Subscriptions videoHandlers_;
  engine::Subscriptions buttons_;
  bool closing_ = false;
  bool opened_ = false;
  bool showsNextVideo_ = false;  // the coin manager hands this panel the next video's coins
  bool paid_ = false;  // the gift went out, by collect or by video: the other way pays nothing
};

}  // namespace Quillet
