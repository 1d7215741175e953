/*
 * Moves the game from one screen to the next. Each SwitchTo method fetches the state object of its
 * screen through State, which builds it on first use, and hands it to SetPresentingSceneFSM, which
 * runs, holds or refuses the switch. A switch that runs starts a timed lock in OnSceneChanging;
 * the timer's end releases the lock, makes a held switch and puts back to sleep the screens that
 * were woken but not shown. The lock flag, the flying-word flag and the list of woken screens are
 * shared by these steps.
 */
#include "shell/ApplicationSceneManager.h"

#include <string>
#include <utility>

#include "analytics/FacebookModel.h"
#include "audio/SoundManager.h"
#include "content/LevelData.h"
#include "engine/SaturatingMath.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "guides/GuideViewController.h"
#include "shell/ChapterStateMachine.h"
#include "shell/CompleteGameStateMachine.h"
#include "shell/HomeStateMachine.h"
#include "shell/LevelStateMachine.h"
#include "shell/PlayStateMachine.h"
#include "state/GameData.h"
#include "uikit/SafeSetActive.h"
#include "uikit/ServiceLinks.h"
#include "uikit/ViewControllerRegistry.h"

namespace Quillet {

ApplicationSceneManager::ApplicationSceneManager() = default;
ApplicationSceneManager::~ApplicationSceneManager() = default;

void ApplicationSceneManager::Awake() {
  inGameFlag = false;
}

void ApplicationSceneManager::Update() {
  if (updatedOnce_) return;
  updatedOnce_ = true;
  SwitchToHomeScene();
}

// The checks run in order: the presenting screen, then a flying word, then the lock. A repeat
// request for the presenting screen is therefore served even during the lock, and a flying word
// refuses a request that the lock alone would have held.
void ApplicationSceneManager::SetPresentingSceneFSM(UISceneStateMachine& value) {
  if (&value == _currentFSM) {
    engine::Log::Error("ApplicationSceneManager: " + std::string(SceneTypeName(value.type)) +
                       " is already presenting; it appears again");
    _currentFSM->EnterFrom(nullptr);
    return;
  }
  if (isWordFlying) {
    SleepUnshownScreens();
    return;
  }
  if (isChangingScene) {
    // Held until the lock runs out rather than dropped: the tap that asked for it (a one-tap
    // button has already spent itself) still takes the player on. The latest request wins.
    pendingFSM_ = &value;
    return;
  }
  pendingFSM_ = nullptr;
  std::erase(wokenUnshown_, value.type);
  // The lock is set before the leave and enter steps, so a switch to another screen requested from
  // inside them is held or refused instead of nesting in this one.
  OnSceneChanging();
  UISceneStateMachine* old = _currentFSM;
  _currentFSM = &value;
  if (old != nullptr) {
    // A guide belongs to the screen it opened on.
    if (GuideViewController* guides = GuideViewController::Instance()) guides->OnScreenLeft(old->type);
    // State wakes a screen only when it builds the state object and may have put it back to sleep
    // since, so the root is switched on here before the old screen leaves.
    SafeSetActive(SceneObject(value.type), true);
    old->LeaveTo(value);
    PresentingSceneChangeAction(old->type, value.type);
  } else {
    value.EnterFrom(nullptr);
    PresentingSceneChangeAction(SceneType::Undefined, value.type);
  }
}

template <typename T>
UISceneStateMachine& ApplicationSceneManager::State(std::unique_ptr<T>& slot, SceneType type) {
  if (!slot) {
    slot = std::make_unique<T>(*this);
    if (slot->viewController == nullptr) {
      engine::Node* root = SceneObject(type);
      // The presenting screen never counts as asleep, so it cannot land on the list of screens to
      // switch off.
      const bool wasAsleep = root != nullptr && !root->ActiveSelf() && (_currentFSM == nullptr || _currentFSM->type != type);
      if (wasAsleep) wokenUnshown_.push_back(type);
      SafeSetActive(root, true);
      slot->viewController = ViewControllerRegistry::Find(type);
      // A switch asked for now is held or dropped: the screen sleeps again at once, so nothing of
      // it runs (a level's resume check, its words) until a switch shows it, with the state of
      // that moment.
      if (wasAsleep && (isChangingScene || isWordFlying)) SafeSetActive(root, false);
    }
  }
  return *slot;
}

UISceneStateMachine& ApplicationSceneManager::HomeFSM() { return State(_home, SceneType::Home); }
UISceneStateMachine& ApplicationSceneManager::PlayFSM() { return State(_play, SceneType::GamePlay); }
UISceneStateMachine& ApplicationSceneManager::CompleteGameFSM() {
  return State(_completeGame, SceneType::GameComplete);
}
UISceneStateMachine& ApplicationSceneManager::ChapterFSM() { return State(_chapter, SceneType::ChapterSelect); }
UISceneStateMachine& ApplicationSceneManager::LevelFSM() { return State(_level, SceneType::LevelSelect); }

void ApplicationSceneManager::SwitchToHomeScene() {
  SetPresentingSceneFSM(HomeFSM());
  inGameFlag = false;
  ServiceLinks::links().hideVideoBtn();
}

void ApplicationSceneManager::SwitchToSelectChapterScene() {
  SetPresentingSceneFSM(ChapterFSM());
  inGameFlag = false;
  ServiceLinks::links().hideVideoBtn();
}

void ApplicationSceneManager::SwitchToSelectLevelScene() {
  SetPresentingSceneFSM(LevelFSM());
  inGameFlag = false;
  ServiceLinks::links().hideVideoBtn();
}

void ApplicationSceneManager::SwitchToCompleteGameScene() {
  SetPresentingSceneFSM(CompleteGameFSM());
  inGameFlag = false;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioEffect("gamewin");
  ServiceLinks::links().hideVideoBtn();
}

void ApplicationSceneManager::SwitchToPlayGameScene() {
  const LevelData* levels = LevelData::Instance();
  const int count = levels != nullptr ? levels->LevelCount() : 0;
  // With 50 levels, a last order of 47 gives 49 and play starts; 48 gives 50 and the player lands
  // on home. Without a catalogue the count is 0, so any order from 0 up goes home.
  if (engine::AddSaturated(GameData::TryGetLastPlayingLevelOrder(), 2) >= count) {
    SwitchToHomeScene();
    return;
  }
  SetPresentingSceneFSM(PlayFSM());
  inGameFlag = true;
  // The coin manager fills its shower anchors from the tagged objects, each only if still empty.
  ServiceLinks::links().FillCoinAnchors();
  if (FacebookModel* sync = FacebookModel::Instance()) sync->SynchronizeData();
}

void ApplicationSceneManager::OnSceneChanging() {
  isChangingScene = true;
  After(kChangingSceneLock, [this] {
    // The lock must be released first, or SetPresentingSceneFSM would hold the pending request
    // again. A switch asked for 0.3 s into the lock runs at 0.6 s and starts a new lock until
    // about 1.2 s.
    ResetIsChangingScene();
    UISceneStateMachine* pending = std::exchange(pendingFSM_, nullptr);
    if (pending != nullptr && pending != _currentFSM) {
      if (isWordFlying) {
        engine::Log::Warning("ApplicationSceneManager: a word is flying; the switch to " +
                             std::string(SceneTypeName(pending->type)) + " asked for during the lock is dropped");
      } else {
        SetPresentingSceneFSM(*pending);
      }
    }
    // Comes after the held switch, so the screen just shown counts as presenting and stays awake.
    SleepUnshownScreens();
  });
}

void ApplicationSceneManager::SleepUnshownScreens() {
  // The list is emptied before the loop, so each entry is handled once and anything added
  // meanwhile waits for the next call.
  for (const SceneType type : std::exchange(wokenUnshown_, {})) {
    if (_currentFSM != nullptr && _currentFSM->type == type) continue;
    SafeSetActive(SceneObject(type), false);
  }
}

void ApplicationSceneManager::ShowBackgroundCanvas() {
  // An active canvas returns early, so moving between screens that share the backdrop does not
  // restart its fade.
  if (BackgroundCanvas == nullptr || BackgroundCanvas->ActiveSelf()) return;
  BackgroundCanvas->SetActive(true);
  if (backgroundCanvasGroup != nullptr) engine::TweenAlpha(*backgroundCanvasGroup, 1.0f, kBackgroundFadeIn);
}

}  // namespace Quillet
