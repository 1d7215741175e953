#pragma once
// The free-coins popup: a rewarded video for VideoRewardCoins coins. Watched to the end, coins fly
// from the popup into the balance (the coin manager credits the video and hands the popup its
// coins, so this is the video's only shower) and it closes; cut short, it closes at once. Without
// a video ready the watch button does nothing and the popup stays closable.

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "progress/CoinFlight.h"
#include "progress/PlayerCoinManager.h"
#include "uikit/ViewInterfaces.h"

namespace Quillet {

class RewardVideoFreeCoinView final : public engine::Component, public IPopupView, public VideoRewardShow {
 public:
  // The number's stand-in in right-to-left texts.
  static constexpr std::string_view kRightToLeftPlaceholder = "لعبلعبلعبلعب";
  static constexpr double kCloseAfterCoins = 0.75;

  ICloseView* closeViewHandler = nullptr;  // the popup frame on the same object, if any
  engine::Node* coinGeneratePlace = nullptr;
  std::string coinPrefab{CoinFlight::kCoinPrefab};
  engine::Node* msg = nullptr;
  engine::Node* btntxt = nullptr;
  engine::Node* coinRect = nullptr;
  engine::Node* noVideoNotice = nullptr;  // says so when no video is ready
  engine::Node* selfTranfsorm = nullptr;
  bool didClose = false;
  bool didShowVideo = false;

  // The message with the reward in it, for a left-to-right or a right-to-left language.
  static std::string Message(float videoRewardCoins, bool rightToLeft);
  // Where the coin icon goes beside a reward of that many digits (nullopt: where it is).
  static std::optional<float> CoinIconX(float videoRewardCoins);

  void setupMsg();
  void ShowVideo();
  void close();
  // The popup stack's close.
  void CloseView() override { close(); }
  // The video's coins fly from the popup (none for a video that pays nothing); it closes after.
  void PlayCoinAnimation(float videoCoins);
  bool ShowVideoReward(float videoCoins) override {
    PlayCoinAnimation(videoCoins);
    return true;
  }
  void CloseAnyway();

  // "FreeCoinsPanel" under `parent`, inactive until opened.
  static engine::Node& Build(engine::Node& parent);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CloseThroughHandler();

  engine::Subscriptions videoEvents_;
  engine::Subscriptions buttons_;
};

}  // namespace Quillet
