/*
 * Connects screen changes, popups and guides to the main scene's shared interface. A screen change
 * reaches PrepareForView, which compares the button lists of both screens and moves only the
 * buttons that differ; taps go through PresentingAs to the state on screen. Popups live in two
 * parallel vectors, views and nodes, that must be pushed and popped together, and changes to them
 * are passed on to word input and to flying coins. Awake subscribes to the scene manager, while
 * the other subscriptions and the first layout wait for the first Update.
 */
#include "shell/UIViewController.h"

#include <algorithm>
#include <utility>

#include "audio/SoundManager.h"
#include "board/GameInfoHolder.h"
#include "engine/Component.h"
#include "engine/LayerManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "guides/GuideViewController.h"
#include "input/WordInputHooks.h"
#include "progress/CoinFlight.h"
#include "progress/PlayerCoinManager.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/UISceneStateMachine.h"
#include "shell/UIViewAnimatableButton.h"
#include "state/GUIDateTime.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "uikit/ButtonInterfaces.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/SafeSetActive.h"
#include "uikit/ServiceLinks.h"
#include "uikit/ScaleControl.h"
#include "uikit/ViewInterfaces.h"

namespace Quillet {
namespace {

// Rides on a stacked popup's object: when the object is freed while still on the stack (a popup
// destroyed under another one), its entry goes with it instead of dangling.
class PopupStackGuard final : public engine::Component {
 public:
  explicit PopupStackGuard(const engine::Node* popup) : popup_(popup) {}
  // The controller can be gone before the popup when a scene is torn down, hence the null check.
  // The node is passed on for its address only, as it is being destroyed.
  ~PopupStackGuard() override {
    if (UIViewController* controller = UIViewController::Instance()) controller->ForgetPopupObject(*popup_);
  }
  PopupStackGuard(const PopupStackGuard&) = delete;
  PopupStackGuard& operator=(const PopupStackGuard&) = delete;

 private:
  const engine::Node* popup_;  // compared only
};

bool BannerShows() { return ServiceLinks::links().ShouldShowBannerAD(); }

float BannerHeight() { return ServiceLinks::links().UIBannerAdHeight(); }

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The numbers index ButtonAnimationController. The bonus word button, index 6, is in none of the
// lists because its visibility also depends on the level; PrepareForView handles it separately.
UIViewController::UIViewController() {
  ButtonIndexArrayForScene[SceneSlot(SceneType::Home)] = {0, 1, 3};
  ButtonIndexArrayForScene[SceneSlot(SceneType::GamePlay)] = {1, 2, 3, 4, 5};
  ButtonIndexArrayForScene[SceneSlot(SceneType::GameComplete)] = {3};
  ButtonIndexArrayForScene[SceneSlot(SceneType::LevelSelect)] = {1, 2, 3};
  ButtonIndexArrayForScene[SceneSlot(SceneType::ChapterSelect)] = {1, 2, 3};
}

UIViewController::~UIViewController() = default;

// The scene manager must have woken first: the lookup is not repeated, so without it
// PrepareForView is not called on screen changes.
void UIViewController::Awake() {
  if (ApplicationSceneManager* manager = ApplicationSceneManager::Instance()) {
    sceneSubscriptions_.Add(manager->onPresentingSceneChange.Scoped(
        [this](SceneType source, SceneType destination) { PrepareForView(source, destination); }));
  } else {
    engine::Log::Error("UIViewController: the scene manager has not woken; the bar buttons will not follow the screens");
  }
  // Word input hears the popup stack through its hooks.
  forLife_.Add(onPopupViewOnScreen.Scoped([] { WordInputHooks::onPopupViewOnScreen.Raise(); }));
  forLife_.Add(onPopupViewClear.Scoped([] { WordInputHooks::onPopupViewClear.Raise(); }));
}

// The setup runs once, on the first frame rather than in Awake, so that it does not depend on the
// order in which components wake. The layout is done right away and again when the config is
// ready.
void UIViewController::Update() {
  if (updatedOnce_) return;
  updatedOnce_ = true;
  SubscribeOnFirstUpdate();
  StartRoutine(BannerLayoutWhenConfigReady());
  layoutBottomViewRect();
}

void UIViewController::OnDestroy() {
  // Drops the cover pointer, which could otherwise outlive the popup node it names.
  FlyingCoin::SetCover(nullptr);
  sceneSubscriptions_.Clear();
  startSubscriptions_.Clear();
  forLife_.Clear();
}

void UIViewController::SubscribeOnFirstUpdate() {
  if (GUIEventHandler* hub = GUIEventHandler::Instance()) {
    startSubscriptions_.Add(hub->onRateViewDisplay.Scoped([this] { DisplayRateView(); }));
    startSubscriptions_.Add(hub->onBannerADAboutToShow.Scoped([this] { handleBannerAdLayout(); }));
    startSubscriptions_.Add(hub->testOnAdHeightChange.Scoped([this] { test_ADHeight_change(); }));
  }
  if (GuideViewController* guides = GuideViewController::Instance()) {
    // Guides get two pairs of handlers: this one acts only on the shuffle and hint guide and
    // raises those buttons, the next locks and unlocks the bar for guides of any type.
    startSubscriptions_.Add(guides->onGuideViewPresent.Scoped([this](const std::string& t) { OnShuffleHintGuideViewPresent(t); }));
    startSubscriptions_.Add(guides->onGuideViewDismiss.Scoped([this](const std::string& t) { OnShuffleHintGuideViewDismiss(t); }));
    startSubscriptions_.Add(guides->onGuideViewPresent.Scoped([this](const std::string& t) { onGuideViewPresent(t); }));
    startSubscriptions_.Add(guides->onGuideViewDismiss.Scoped([this](const std::string& t) { onGuideViewDismiss(t); }));
  }
}

// Looks again each frame, since both the config instance and its Ready flag may come later than
// this controller.
engine::Routine UIViewController::BannerLayoutWhenConfigReady() {
  for (;;) {
    const GameConfig* config = GameConfig::Instance();
    if (config != nullptr && config->Ready) break;
    co_await engine::NextFrame{};
  }
  handleBannerAdLayout();
}

// --- global buttons ---

template <typename Interface>
Interface* UIViewController::PresentingAs() const {
  const ApplicationSceneManager* manager = ApplicationSceneManager::Instance();
  if (manager == nullptr) return nullptr;
  // Casts across from the state to an operation interface that its concrete class may also
  // implement. The result is null when the screen lacks the operation or nothing is presenting, so
  // the tap is ignored.
  return dynamic_cast<Interface*>(manager->PresentingSceneFSM());
}

void UIViewController::GoBack() {
  if (!buttonCanResponse) return;
  if (auto* state = PresentingAs<IBack>()) state->OnBackBtnTap();
}

void UIViewController::InviteFriends() {
  if (!buttonCanResponse) return;
  if (auto* state = PresentingAs<IInvite>()) state->OnInviteBtnTap();
}

void UIViewController::ShuffleWord() {
  if (!buttonCanResponse) return;
  // Plays before the state is asked, so the sound is heard even on a screen without a shuffle
  // operation.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioEffect("refresh");
  if (auto* state = PresentingAs<IShuffle>()) state->OnShuffleBtnTap();
}

void UIViewController::TakeTheHint() {
  if (!buttonCanResponse) return;
  if (auto* state = PresentingAs<IHint>()) state->OnHintBtnTap();
}

void UIViewController::PlayRewardVideo() {
  if (!buttonCanResponse) return;
  if (auto* state = PresentingAs<IVideo>()) state->OnVideoBtnTap();
}

void UIViewController::CheckBonusWord() {
  if (!buttonCanResponse) return;
  if (auto* state = PresentingAs<IBonusWords>()) state->OnBonusWordBtnTap();
}

// --- pages ---

void UIViewController::OpenSettingPage() {
  if (buttonCanResponse && settingPage != nullptr) settingPage->SetActive(true);
}

void UIViewController::OpenMainDictionary() { SafeSetActive(MainDictionaryPage, true); }

void UIViewController::OpenBonusWordDictionary() {
  // Works as a toggle: a second tap while the page is showing closes whatever is on top of the
  // stack.
  if (BonusWordDictionaryPage != nullptr && BonusWordDictionaryPage->ActiveInHierarchy()) {
    PopViewFromPresendingStack();
    return;
  }
  SafeSetActive(BonusWordDictionaryPage, true);
}

void UIViewController::OpenChapterSelection() {
  if (!buttonCanResponse) return;
  if (ApplicationSceneManager* manager = ApplicationSceneManager::Instance()) manager->SwitchToSelectChapterScene();
}

void UIViewController::OpenSimpleDictionary() { SafeSetActive(simpleDictionary, true); }

void UIViewController::OpenFreeCoins() {
  if (!buttonCanResponse) return;
  if (PlayerCoinManager* coins = PlayerCoinManager::Instance()) coins->OfferFreeCoins();
}

void UIViewController::DisplayRateView() { SafeSetActive(rateView, true); }

void UIViewController::ShowBonusWordBtn() {
  // The didEnter check keeps a button that is already in view from sliding in again.
  UIViewAnimatableButton* button = BarButton(kBonusWordButton);
  if (button != nullptr && !button->didEnter) button->Enter();
}

void UIViewController::HideBonusWordBtn() {
  if (UIViewAnimatableButton* button = BarButton(kBonusWordButton)) button->Evacuate();
}

// --- popup stack ---

void UIViewController::RaiseStackEvent() {
  // Coins flying under the screens land at once when a popup or page covers them.
  FlyingCoin::SetCover(currentPresendingViewObjectStack.empty() ? nullptr : currentPresendingViewObjectStack.back());
  // Runs after the stack has changed, so the last event raised matches its final state. Pushing
  // over an open popup raises clear from HideForegroundPopView first and then on-screen from here;
  // listeners have to accept such pairs and repeats.
  if (currentPresendingViewStack.empty()) {
    onPopupViewClear.Raise();
  } else {
    onPopupViewOnScreen.Raise();
  }
}

void UIViewController::PushViewToPresendingStack(engine::Node& go) {
  if (!currentPresendingViewObjectStack.empty()) HideForegroundPopView();
  if (IPopupView* view = go.GetComponent<IPopupView>()) {
    currentPresendingViewStack.push_back(view);
    currentPresendingViewObjectStack.push_back(&go);
    // One guard per node is enough, so a popup that is opened again keeps the one it has.
    if (go.GetComponent<PopupStackGuard>() == nullptr) go.AddComponent<PopupStackGuard>(&go);
  }
  RaiseStackEvent();
}

void UIViewController::PopPresendingViewMatchObject(engine::Node& go) {
  if (currentPresendingViewStack.empty()) return;
  // Closes the popup only if it is the top one. For any other node nothing is popped, but the top
  // is still shown and the event raised again.
  if (go.GetComponent<IPopupView>() == currentPresendingViewStack.back()) {
    IPopupView* top = currentPresendingViewStack.back();
    currentPresendingViewStack.pop_back();
    top->CloseView();
    if (!currentPresendingViewObjectStack.empty()) currentPresendingViewObjectStack.pop_back();
  }
  ShowForegroundPopView();
  RaiseStackEvent();
}

void UIViewController::PopViewFromPresendingStack() {
  if (!currentPresendingViewStack.empty()) {
    IPopupView* top = currentPresendingViewStack.back();
    // The view leaves the stack before CloseView runs, so code called from there no longer finds
    // it on top and cannot pop it twice.
    currentPresendingViewStack.pop_back();
    top->CloseView();
    if (!currentPresendingViewObjectStack.empty()) currentPresendingViewObjectStack.pop_back();
  }
  ShowForegroundPopView();
  RaiseStackEvent();
}

bool UIViewController::TryHidePresendingView() {
  UIViewController* controller = Instance();
  if (controller == nullptr || controller->currentPresendingViewStack.empty()) return false;
  controller->PopViewFromPresendingStack();
  return true;
}

void UIViewController::HideForegroundPopView() {
  if (currentPresendingViewObjectStack.empty()) return;
  engine::Node& top = *currentPresendingViewObjectStack.back();
  // The popup is hidden by layer and stays active, so its state is kept until
  // ShowForegroundPopView restores the UI layer. The raycaster is switched separately, to stop
  // touches as well as drawing.
  top.SetLayer(engine::LayerManager::Invisible);
  if (engine::Canvas* canvas = top.GetCanvas()) canvas->raycasterEnabled = false;
  onPopupViewClear.Raise();
}

void UIViewController::ShowForegroundPopView() {
  if (currentPresendingViewObjectStack.empty()) return;
  engine::Node& top = *currentPresendingViewObjectStack.back();
  top.SetLayer(engine::LayerManager::UI);
  if (engine::Canvas* canvas = top.GetCanvas()) canvas->raycasterEnabled = true;
  onPopupViewOnScreen.Raise();
}

void UIViewController::ForgetPopupObject(const engine::Node& go) {
  // Walks from the back so that an erase does not shift entries still to be visited. The same
  // index is removed from both vectors: dropping B from A, B, C leaves A, C in each.
  for (size_t i = currentPresendingViewObjectStack.size(); i-- > 0;) {
    if (currentPresendingViewObjectStack[i] != &go) continue;
    currentPresendingViewObjectStack.erase(currentPresendingViewObjectStack.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < currentPresendingViewStack.size()) {
      currentPresendingViewStack.erase(currentPresendingViewStack.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  FlyingCoin::SetCover(currentPresendingViewObjectStack.empty() ? nullptr : currentPresendingViewObjectStack.back());
}

// --- lock and guides ---

void UIViewController::DisableButtonFor(double delay) {
  buttonCanResponse = false;
  After(delay, [this] { EnableButton(); });
}

void UIViewController::onGuideViewPresent(const std::string& /*type*/) { buttonCanResponse = false; }

void UIViewController::onGuideViewDismiss(const std::string& /*type*/) { buttonCanResponse = true; }

void UIViewController::SetBarButtonsRaised(bool raised) {
  // A canvas of its own with overridden sorting lifts each button out of its parent's drawing
  // order, to order 12. Removing it puts the button back under the parent's canvas.
  for (const size_t index : {kShuffleButton, kHintButton}) {
    UIViewAnimatableButton* button = BarButton(index);
    if (button == nullptr) continue;
    engine::Node& node = button->GetNode();
    if (raised) {
      engine::Canvas& canvas = node.AddCanvas();
      canvas.overrideSorting = true;
      canvas.sortingOrder = kRaisedButtonSortingOrder;
    } else {
      node.RemoveCanvas();
    }
  }
}

void UIViewController::OnShuffleHintGuideViewPresent(const std::string& type) {
  if (type == GuideViewController::kShuffleHint) SetBarButtonsRaised(true);
}

void UIViewController::OnShuffleHintGuideViewDismiss(const std::string& type) {
  if (type == GuideViewController::kShuffleHint) SetBarButtonsRaised(false);
}

// --- screens ---

void UIViewController::PrepareForView(SceneType sourceViewType, SceneType destinationViewType) {
  if (destinationViewType == SceneType::Home) ShowOwedLaunchPopup();
  // From Home {0, 1, 3} to GamePlay {1, 2, 3, 4, 5}, button 0 slides out, 2, 4 and 5 slide in, and
  // 1 and 3 stay without replaying their animation.
  const std::vector<int>& source = ButtonIndexArrayForScene[SceneSlot(sourceViewType)];
  const std::vector<int>& destination = ButtonIndexArrayForScene[SceneSlot(destinationViewType)];
  for (const int index : source) {
    if (Contains(destination, index)) continue;
    if (UIViewAnimatableButton* button = BarButton(static_cast<size_t>(index))) button->Evacuate();
  }
  for (const int index : destination) {
    if (Contains(source, index)) continue;
    if (UIViewAnimatableButton* button = BarButton(static_cast<size_t>(index))) button->Enter();
  }
  UIViewAnimatableButton* bonus = BarButton(kBonusWordButton);
  if (bonus == nullptr) return;
  // The bonus button stays in view between GamePlay and GameComplete, in both directions, and
  // slides out when either of them is left for another screen.
  if (bonus->didEnter) {
    if (sourceViewType == SceneType::GamePlay && destinationViewType != SceneType::GameComplete) HideBonusWordBtn();
    if (sourceViewType == SceneType::GameComplete && destinationViewType != SceneType::GamePlay) {
      HideBonusWordBtn();
      return;
    }
  }
  if (destinationViewType == SceneType::GamePlay && !bonus->didEnter) {
    const GameInfoHolder* holder = GameInfoHolder::Instance();
    const GameData* data = GameData::Instance();
    // Shown only on the level whose order equals UnlockLevel(), so replaying an earlier level does
    // not bring the button in.
    if (holder != nullptr && data != nullptr && holder->currentLevel().order == data->UnlockLevel()) bonus->Enter();
  }
}

void UIViewController::layoutBottomViewRect() {
  if (BottomViewRect == nullptr) return;
  const float r = ScaleControl::currentRatio();
  // Ratios of 1 and above keep the size from the layout. At r = 0.75 without a banner the height
  // is 1440 - 140 = 1300, and the area gets about 714; a banner 100 high lowers that to about 659.
  if (!(r < 1.0f)) return;
  float height = r * 1920.0f - kTopMargin;
  if (BannerShows()) height -= BannerHeight();
  BottomViewRect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, height * kBottomAreaFactor);
}

void UIViewController::handleBannerAdLayout() {
  layoutBottomViewRect();
  if (BottomViewRect == nullptr) return;
  // Zero without a banner, so the area moves back down once the banner is gone. The position is
  // set for every ratio, unlike the height.
  const float b = BannerShows() ? BannerHeight() : 0.0f;
  BottomViewRect->Transform().anchoredPosition = {0.0f, b};
}

void UIViewController::HandleSendEmail(std::function<void()> before, std::function<void()> after,
                                       std::function<void()> afterFileCreate) {
  if (before) beforeScreenShot.push_back(std::move(before));
  if (after) afterScreenShot.push_back(std::move(after));
  if (afterFileCreate) afterScreenShotFileCreate.push_back(std::move(afterFileCreate));
  if (afterScreenShotFileCreate.empty()) return;
  // The list is moved out and cleared before the calls, so a callback that queues another one does
  // not disturb this loop.
  auto pending = std::move(afterScreenShotFileCreate);
  afterScreenShotFileCreate.clear();
  for (auto& fn : pending) fn();
}

bool UIViewController::isPopupViewAboutToShow() const {
  const GUIDateTime* date = GUIDateTime::Instance();
  return date != nullptr && date->isNewDay;
}

void UIViewController::TryShowPopupViewOnLaunch() {
  // Read now, not when the delay ends, so a later change of isNewDay does not affect this launch.
  const bool newDay = isPopupViewAboutToShow();
  After(kLaunchPopupDelay, [this, newDay] {
    if (!newDay) return;
    // Launch popups are for home: a player who went into a level meanwhile gets the gift the next
    // time home shows.
    if (HomePresenting()) ShowDailyReward();
    else launchPopupOwed_ = true;
  });
}

bool UIViewController::HomePresenting() {
  const ApplicationSceneManager* manager = ApplicationSceneManager::Instance();
  const UISceneStateMachine* presenting = manager != nullptr ? manager->PresentingSceneFSM() : nullptr;
  return presenting != nullptr && presenting->type == SceneType::Home;
}

void UIViewController::ShowOwedLaunchPopup() {
  if (!launchPopupOwed_) return;
  After(kLaunchPopupDelay, [this] {
    // Both conditions are checked again after the delay. If the player has left home, the gift
    // stays owed for the next visit; if two visits started two timers, the first to show it clears
    // the flag and the second does nothing.
    if (!launchPopupOwed_ || !HomePresenting()) return;
    launchPopupOwed_ = false;
    ShowDailyReward();
  });
}

void UIViewController::ShowDailyReward() { SafeSetActive(dailyRewardPanel, true); }

}  // namespace Quillet
