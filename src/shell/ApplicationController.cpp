/*
 * Passes device and application events on to the game. Each update polls the back key, which goes
 * to the first taker in turn: a guide, a popup, then the presenting screen. A scene change locks
 * that key for a while through a timer. The engine's pause and quit events, subscribed while the
 * controller is enabled, drive the reminder notification, the ad gate and the last synchronization
 * of progress.
 */
#include "shell/ApplicationController.h"

#include "analytics/FacebookModel.h"
#include "device/AccessAndroidNotification.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "guides/GuideViewController.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/UISceneStateMachine.h"
#include "shell/UIViewController.h"
#include "state/GameConfig.h"
#include "uikit/ButtonInterfaces.h"

namespace Quillet {

void ApplicationController::SetDisableEscape(bool value) {
  disableEscape_ = value;
  onDisableEscapeValueChanged.Raise(value);
}

void ApplicationController::Awake() {
  // The flag is static, so without this reset it would keep the value left by an earlier
  // controller.
  AboutToQuit = false;
}

void ApplicationController::OnEnable() {
  engine::Engine* engine = engine::Engine::Current();
  if (engine == nullptr) return;
  lifeSubscriptions_.Add(engine->onApplicationPause.Scoped([this](bool paused) { OnApplicationPause(paused); }));
  lifeSubscriptions_.Add(engine->onApplicationQuit.Scoped([this] { OnApplicationQuit(); }));
}

void ApplicationController::Start() {
  // One pointer is all the game reads, so there is no multi-touch to turn off.
  if (ApplicationSceneManager* manager = ApplicationSceneManager::Instance()) {
    // Kept apart from lifeSubscriptions_, so disabling the controller does not drop it; it lasts
    // until OnDestroy.
    sceneChangeSubscription_ = manager->onPresentingSceneChange.Scoped(
        [this](SceneType source, SceneType destination) { onPresentingSceneChangeAction(source, destination); });
  }
}

void ApplicationController::OnDisable() { lifeSubscriptions_.Clear(); }

void ApplicationController::OnDestroy() {
  sceneChangeSubscription_.Reset();
  onApplicationQuitAction.Raise();
}

void ApplicationController::Update() {
  if (GetScene().GetInput().BackPressed()) HandleBackKey();
}

void ApplicationController::HandleBackKey() {
  if (disableEscape_) return;
  // A guide first (it is drawn over everything, popups included), then popups, even on home.
  if (GuideViewController* guides = GuideViewController::Instance(); guides != nullptr && guides->DismissTopGuide()) return;
  if (UIViewController::TryHidePresendingView()) return;
  ApplicationSceneManager* manager = ApplicationSceneManager::Instance();
  if (manager == nullptr || manager->isLevelCompleted) return;
  // With no presenting screen, or one that does not implement IBack, the cast gives null and the
  // key does nothing.
  if (auto* back = dynamic_cast<IBack*>(manager->PresentingSceneFSM())) back->OnBackBtnTap();
}

void ApplicationController::onPresentingSceneChangeAction(SceneType, SceneType) {
  // Switches at 0 s and 0.5 s unlock the key at 1.2 s; without the cancel the first timer would
  // unlock it at 0.7 s, in the middle of the second lock.
  CancelTimer(enableEscapeTimer_);
  SetDisableEscape(true);
  enableEscapeTimer_ = After(kEscapeLockSeconds, [this] {
    enableEscapeTimer_ = 0;
    EnableEscape();
  });
}

void ApplicationController::OnApplicationPause(bool paused) {
  if (paused) {
    onApplicationPauseAction.Raise();
    const GameConfig* config = GameConfig::Instance();
    // No reminder is sent while the configuration is missing or not ready.
    if (config != nullptr && config->Ready) AccessAndroidNotification::Instance().SendNotice();
    return;
  }
  AccessAndroidNotification::Instance().CancelNotification();
  pauseAdGate.OnReturnToForeground();
}

void ApplicationController::OnApplicationQuit() {
  AboutToQuit = true;
  // The last progress of the run goes to the server with the quit.
  if (FacebookModel* model = FacebookModel::Instance()) model->SynchronizeData();
}

void ApplicationController::Close() {
  engine::Log::Error("(CLOSE)");
  if (engine::Platform* platform = engine::Services::Current().platform) platform->Quit();
}

void ApplicationController::Cancel() {
  // The engine clock has no time scale to restore; only the flag is left.
  didshow = false;
}

}  // namespace Quillet
