/*
 * Connects the game's parts by storing small callables in shared link slots. Each callable looks
 * up its target instance when it is called, then forwards the call, reads a value or returns the
 * address of an event. The callables keep no pointer to a game object, so they outlive any single
 * scene and can be assigned again without harm. WireGameLinks runs the group functions, one for
 * each area of the game.
 */
#include "shell/GameLinks.h"

#include <vector>

#include "ads/AdController.h"
#include "ads/AdLinks.h"
#include "ads/AdManager.h"
#include "analytics/FacebookModel.h"
#include "board/BoardLinks.h"
#include "progress/MainDictionaryPage.h"
#include "board/GameEventController.h"
#include "board/GameInfoHolder.h"
#include "board/LetterGridLayout.h"
#include "board/SceneManagerLinks.h"
#include "content/LevelData.h"
#include "device/AccessAndroidNotification.h"
#include "dictionary/WordDictionary.h"
#include "guides/GuideViewController.h"
#include "input/PickupedLetterHandler.h"
#include "input/WordInputHooks.h"
#include "progress/BonusWordBtn.h"
#include "progress/PlayerCoinManager.h"
#include "shell/ApplicationController.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/UIViewController.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/ServiceLinks.h"
#include "uikit/ShellLinks.h"

namespace Quillet {
namespace {

// A slot that calls `op` on the class's instance, if there is one.
template <typename T>
auto OnInstance(void (T::*op)()) {
  // Only the member pointer is captured, so the slot keeps working when the instance is destroyed
  // and another takes its place. The class is deduced from the pointer, which must name a
  // non-const void method without parameters.
  return [op] {
    if (T* instance = T::Instance()) (instance->*op)();
  };
}

// For work that is not a plain method call, such as setting a field. The class cannot be deduced
// from the callable, so the caller has to name it.
template <typename T, typename Fn>
auto WithInstance(Fn fn) {
  return [fn] {
    if (T* instance = T::Instance()) fn(*instance);
  };
}

void WireSceneManager() {
  using M = ApplicationSceneManager;
  ShellLinks& shell = ShellLinks::links();
  shell.switchToHomeScene = OnInstance(&M::SwitchToHomeScene);
  shell.switchToPlayGameScene = OnInstance(&M::SwitchToPlayGameScene);
  shell.switchToCompleteGameScene = OnInstance(&M::SwitchToCompleteGameScene);
  shell.switchToSelectChapterScene = OnInstance(&M::SwitchToSelectChapterScene);
  shell.switchToSelectLevelScene = OnInstance(&M::SwitchToSelectLevelScene);
  shell.showBackgroundCanvas = OnInstance(&M::ShowBackgroundCanvas);
  shell.hideBackgroundCanvas = OnInstance(&M::HideBackgroundCanvas);

  SceneManagerLinks& board = SceneManagerLinks::links();
  // The board reaches the same switch as the shell slot above, so both paths obey the same lock
  // and flying-word checks.
  board.switchToCompleteGameScene = OnInstance(&M::SwitchToCompleteGameScene);
  // These two must be called as a pair: while the first has no matching second, the scene manager
  // refuses every switch to another screen.
  board.onWordFlying = OnInstance(&M::OnWordFlying);
  board.onWordStopFlying = OnInstance(&M::OnWordStopFlying);
  GameEventController::links().sceneManagerLevelCompleted = OnInstance(&M::OnLevelCompleted);
  // The flag is static and the scene manager's inGameFlag is a reference to it, so this answer
  // follows each switch and needs no instance.
  AdLinks::Get().isInGame = [] { return ShellLinks::inGameFlag; };
}

void WireInterfaceController() {
  using C = UIViewController;
  ShellLinks& shell = ShellLinks::links();
  // The stack calls take a node, which OnInstance cannot pass on, so they are written out with
  // their own instance check.
  shell.pushViewToPresendingStack = [](engine::Node& node) {
    if (C* c = C::Instance()) c->PushViewToPresendingStack(node);
  };
  shell.popPresendingViewMatchObject = [](engine::Node& node) {
    if (C* c = C::Instance()) c->PopPresendingViewMatchObject(node);
  };
  shell.popViewFromPresendingStack = OnInstance(&C::PopViewFromPresendingStack);
  shell.hideForegroundPopView = OnInstance(&C::HideForegroundPopView);
  shell.showForegroundPopView = OnInstance(&C::ShowForegroundPopView);
  shell.isPopupViewAboutToShow = [] {
    const C* c = C::Instance();
    return c != nullptr && c->isPopupViewAboutToShow();
  };
  shell.tryShowPopupViewOnLaunch = OnInstance(&C::TryShowPopupViewOnLaunch);
  shell.showBonusWordBtn = OnInstance(&C::ShowBonusWordBtn);
  shell.hideBonusWordBtn = OnInstance(&C::HideBonusWordBtn);
  shell.openMainDictionary = OnInstance(&C::OpenMainDictionary);
  shell.showDailyReward = OnInstance(&C::ShowDailyReward);

  GameEventController::Links& hub = GameEventController::links();
  // The bonus-word button can be shown through the shell slot or through this one; both end in the
  // same controller method.
  hub.showBonusWordBtn = OnInstance(&C::ShowBonusWordBtn);
  hub.disableButtonOnGameComplete = OnInstance(&C::disableButtonOnGameComplete);
}

void WireAdsAndReminders() {
  ServiceLinks& service = ServiceLinks::links();
  service.hideVideoBtn = OnInstance(&AdManager::hideVideoBtn);
  service.showRewardAd = OnInstance(&AdManager::showRewardAd);
  // A reward popup asks before it waits for the video's end, which only a loaded video brings.
  service.isRewardADReady = [] {
    const AdManager* ads = AdManager::Instance();
    return ads != nullptr && ads->isRewardADReady();
  };
  service.UIBannerAdHeight = [] {
    const AdManager* ads = AdManager::Instance();
    return ads != nullptr ? ads->UIBannerAdHeight() : 0.0f;
  };
  // For the screens' layout: a banner is there only when the policy shows one and the ad client
  // has one (none below the banner level, none without an ad network).
  service.ShouldShowBannerAD = [] {
    const AdController* policy = AdController::Instance();
    const AdManager* ads = AdManager::Instance();
    // All the conditions must hold: a policy that wants a banner but an ad manager that has drawn
    // none still answers false, so a layout leaves no empty strip.
    return policy != nullptr && policy->ShouldShowBannerAD() && ads != nullptr && ads->BannerDrawn();
  };
  service.TryShowInterstitalAD = OnInstance(&AdController::TryShowInterstitalAD);
  // Instance() is used as an object here, not as a pointer, so there is no null check as in the
  // other slots.
  service.SendNotice = [] { AccessAndroidNotification::Instance().SendNotice(); };
  service.CancelNotification = [] { AccessAndroidNotification::Instance().CancelNotification(); };

  AdLinks& ads = AdLinks::Get();
  // Sets a field rather than calling a method, hence WithInstance.
  ads.markPauseByAd = WithInstance<ApplicationController>([](ApplicationController& app) { app.applicationPauseByAd = true; });
  ads.rewardVideoEnded = [](bool completed) {
    if (GUIEventHandler* hub = GUIEventHandler::Instance()) {
      // One slot carries both outcomes: true raises the completed path, false the interrupted one.
      completed ? hub->RewardVideoCompleted() : hub->RewardVideoInterrupted();
    }
  };
  ads.bannerAboutToShow = OnInstance(&GUIEventHandler::BannerADAboutToShow);
  // Reads a static flag at each call, so it answers even when no ad controller exists.
  WordInputHooks::isADcovering = [] { return AdController::isADcovering; };
}

void WireBoardAndCoins() {
  BoardLinks& board = BoardLinks::links();
  // The evaluator's word events; the guide and screen events word input shares with the board.
  board.pickupNewLevelWordEvent = [] {
    PickupedLetterHandler* evaluator = PickupedLetterHandler::Instance();
    return evaluator != nullptr ? &evaluator->onPickupNewLevelWord : nullptr;
  };
  board.pickupExistedLevelWordEvent = [] {
    PickupedLetterHandler* evaluator = PickupedLetterHandler::Instance();
    return evaluator != nullptr ? &evaluator->onPickupExistedLevelWord : nullptr;
  };
  // These events are static members of the input hooks, so unlike the two above their address is
  // never null.
  board.guideViewPresentEvent = [] { return &WordInputHooks::onGuideViewPresent; };
  board.guideViewDismissEvent = [] { return &WordInputHooks::onGuideViewDismiss; };
  // The play screen raises this right after its own onViewWillDisAppear.
  board.viewWillDisappearEvent = [] { return &WordInputHooks::onViewWillDisAppear; };
  // Tells only that a coin manager exists to take the charge; it does not look at the player's
  // balance.
  board.canChargeHint = [] { return PlayerCoinManager::Instance() != nullptr; };
  board.playerUseAHint = OnInstance(&PlayerCoinManager::PlayerUseAHint);
  board.playerRevealStarWord = [](int count) {
    if (PlayerCoinManager* coins = PlayerCoinManager::Instance()) coins->PlayerRevealStarWord(count);
  };
  board.showWordExplanation = [](const std::vector<std::string>& words) {
    UIViewController* ui = UIViewController::Instance();
    // The controller, its page node and the page component may each be absent; the chain then ends
    // in null and the words are not shown.
    engine::Node* page = ui != nullptr ? ui->MainDictionaryPage : nullptr;
    if (auto* view = page != nullptr ? page->GetComponent<MainDictionaryPage>() : nullptr) view->OpenOnWords(words);
  };
  ServiceLinks::links().FillCoinAnchors = OnInstance(&PlayerCoinManager::FillAnchorsFromTags);
  ServiceLinks::links().RandomRevealOneLetter = OnInstance(&LetterGridLayout::RandomRevealOneLetter);

  GameEventController::links().foundNewBonusWord = OnInstance(&BonusWordBtn::FoundNewBonusWord);
  GameEventController::links().guideBonusWordReveal = OnInstance(&GuideViewController::onBonusWordReveal);
  PickupedLetterHandler::links().bonusWordAlreadyExist = OnInstance(&BonusWordBtn::BonusWordAlreadyExist);
  WordDictionary::links().currentLevelOrder = [] {
    const GameInfoHolder* holder = GameInfoHolder::Instance();
    // The level on the board wins over the stored one: with order 12 loaded and 9 stored the
    // answer is 12. The stored order serves when there is no holder or it has no level.
    return holder != nullptr && holder->HasCurrentLevel() ? holder->currentLevel().order
                                                          : GameData::TryGetLastPlayingLevelOrder();
  };
}

void WireProgressStore() {
  GameData::Links& data = GameData::links();
  // The progress store accepts a level only if the catalogue has it.
  data.levelCount = [] {
    const LevelData* levels = LevelData::Instance();
    // Without a catalogue the count is 0, the same fallback SwitchToPlayGameScene uses.
    return levels != nullptr ? levels->LevelCount() : 0;
  };
  data.levelStored = [](int order) {
    if (LevelData* levels = LevelData::Instance()) levels->NoteReachedLevel(order);
  };
  // It prices hints and scores combos from the applied configuration.
  data.brillianceNumbers = [] {
    const GameConfig* config = GameConfig::Instance();
    // Returns the list by value, so the caller's copy is unaffected by later configuration
    // changes; without a configuration it is empty.
    return config != nullptr ? config->BrillianceNumbers : std::vector<int>{};
  };
  data.hintRequiredCoins = [] {
    const GameConfig* config = GameConfig::Instance();
    // A price of 0 here can also mean that no configuration exists yet.
    return config != nullptr ? config->HintRequiredCoins : 0.0f;
  };
  data.synchronizeData = OnInstance(&FacebookModel::SynchronizeData);
  data.rateCompletedEvent = [] {
    GUIEventHandler* events = GUIEventHandler::Instance();
    return events != nullptr ? &events->onRateCompleted : nullptr;
  };
}

}  // namespace

// The groups fill separate slots, so their order does not matter.
void WireGameLinks() {
  WireSceneManager();
  WireInterfaceController();
  WireAdsAndReminders();
  WireBoardAndCoins();
  WireProgressStore();
}

}  // namespace Quillet
