#pragma once
// The main scene's one interface controller: the global button bar (buttons slide in and out as
// the screen changes, and route to the presenting screen's state), the stack of open popups (only
// the top one is live; the ones below are hidden and take no touches), the openers of the shared
// pages, the launch popup, a short button lock during guides and at the end of a level, and the
// bottom area's place above the banner.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/SingleInstance.h"
#include "uikit/SceneType.h"

namespace engine {
class Node;
}

namespace Quillet {

class IPopupView;
class UIViewAnimatableButton;

class UIViewController final : public engine::SingleInstance<UIViewController> {
 public:
  static constexpr size_t kBarButtonCount = 7;
  static constexpr size_t kShuffleButton = 4;
  static constexpr size_t kHintButton = 5;
  static constexpr size_t kBonusWordButton = 6;
  static constexpr double kGameCompleteLock = 1.25;
  static constexpr double kLaunchPopupDelay = 1.0;
  static constexpr int kRaisedButtonSortingOrder = 12;
  static constexpr float kTopMargin = 140.0f;
  static constexpr float kBottomAreaFactor = 0.5494506f;

  UIViewController();
  ~UIViewController() override;

  // --- layout -------------------------------------------------------------------------------
  std::array<UIViewAnimatableButton*, kBarButtonCount> ButtonAnimationController{};
  std::array<std::vector<int>, kSceneTypeSlots> ButtonIndexArrayForScene;
  engine::Node* dailyRewardPanel = nullptr;
  engine::Node* simpleDictionary = nullptr;
  engine::Node* settingPage = nullptr;
  engine::Node* MainDictionaryPage = nullptr;
  engine::Node* BonusWordDictionaryPage = nullptr;
  engine::Node* rateView = nullptr;
  engine::Node* BottomViewRect = nullptr;

  // --- state --------------------------------------------------------------------------------
  std::vector<IPopupView*> currentPresendingViewStack;           // top = back
  std::vector<engine::Node*> currentPresendingViewObjectStack;   // in step with the views
  engine::Event<> onPopupViewClear;
  engine::Event<> onPopupViewOnScreen;
  bool buttonCanResponse = true;
  std::vector<std::function<void()>> beforeScreenShot;
  std::vector<std::function<void()>> afterScreenShot;
  std::vector<std::function<void()>> afterScreenShotFileCreate;

  // --- global buttons: nothing while locked, else the presenting state's operation ----------
  void GoBack();
  void InviteFriends();
  void ShuffleWord();
  void TakeTheHint();
  void PlayRewardVideo();
  void CheckBonusWord();

  // --- pages --------------------------------------------------------------------------------
  void OpenSettingPage();
  void OpenMainDictionary();
  void OpenBonusWordDictionary();  // closes the top popup instead while that page is open
  void OpenSimpleDictionary();
  void OpenDictionary() {}
  // The home screen's chapters button: the chapter screen (no global operation reaches it from home).
  void OpenChapterSelection();
  void DisplayRateView();
  // The coin counter: the free-coins video offer.
  void OpenFreeCoins();
  void ShowBonusWordBtn();
  void HideBonusWordBtn();

  // --- popup stack --------------------------------------------------------------------------
  void PushViewToPresendingStack(engine::Node& go);
  void PopPresendingViewMatchObject(engine::Node& go);
  void PopViewFromPresendingStack();
  // The back key: closes the top popup of the instance; false when none is open.
  static bool TryHidePresendingView();
  void HideForegroundPopView();
  void ShowForegroundPopView();
  // A popup object freed while still stacked leaves the stack (no dangling entry).
  void ForgetPopupObject(const engine::Node& go);

  // --- lock and guide hooks -----------------------------------------------------------------
  void DisableButtonFor(double delay);
  void EnableButton() { buttonCanResponse = true; }
  void disableButtonOnGameComplete() { DisableButtonFor(kGameCompleteLock); }
  void onGuideViewPresent(const std::string& type);
  void onGuideViewDismiss(const std::string& type);
  void OnShuffleHintGuideViewPresent(const std::string& type);
  void OnShuffleHintGuideViewDismiss(const std::string& type);

  // --- the rest -----------------------------------------------------------------------------
  // Runs at every screen switch, after the old screen's leave step.
  void PrepareForView(SceneType sourceViewType, SceneType destinationViewType);
  void layoutBottomViewRect();
  void handleBannerAdLayout();
  void test_ADHeight_change() { handleBannerAdLayout(); }
  void HandleSendEmail(std::function<void()> before, std::function<void()> after,
                       std::function<void()> afterFileCreate);
  void SendEmail() {}
  bool isPopupViewAboutToShow() const;
  void TryShowPopupViewOnLaunch();
  void ShowDailyReward();

  UIViewAnimatableButton* BarButton(size_t index) const {
    return index < ButtonAnimationController.size() ? ButtonAnimationController[index] : nullptr;
  }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  template <typename Interface>
  Interface* PresentingAs() const;
  void RaiseStackEvent();
  void SubscribeOnFirstUpdate();
  void SetBarButtonsRaised(bool raised);
  engine::Routine BannerLayoutWhenConfigReady();
  static bool HomePresenting();
  // The day's gift, due while the player was away from home, opens a moment after home shows.
  void ShowOwedLaunchPopup();

  engine::Subscriptions sceneSubscriptions_;
  engine::Subscriptions startSubscriptions_;
  engine::Subscriptions forLife_;
  bool updatedOnce_ = false;
  bool launchPopupOwed_ = false;
};

}  // namespace Quillet
