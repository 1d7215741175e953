#include "shell/ApplicationController.h"

#include <string>

#include "analytics/FacebookModel.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "state/GameConfig.h"

namespace Quillet {

ApplicationController::ApplicationController(ApplicationLinks links) : links_(std::move(links)) {}

void ApplicationController::SetDisableEscape(bool value) {
  disableEscape_ = value;
  onDisableEscapeValueChanged.Raise(value);
}

void ApplicationController::Awake() { AboutToQuit = false; }

void ApplicationController::OnEnable() {
  engine::Engine* engine = engine::Engine::Current();
  if (engine == nullptr) return;
  lifeSubscriptions_.Add(engine->onApplicationPause.Scoped([this](bool paused) { OnApplicationPause(paused); }));
  lifeSubscriptions_.Add(engine->onApplicationQuit.Scoped([this] { OnApplicationQuit(); }));
}

void ApplicationController::Start() {
  if (links_.subscribeSceneChange) {
    sceneChangeSubscription_ = links_.subscribeSceneChange([this] { onPresentingSceneChangeAction(); });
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
  // Popups first, even on the home screen.
  if (links_.tryHidePresentingView && links_.tryHidePresentingView()) return;
  if (links_.isLevelCompleted && links_.isLevelCompleted()) return;
  if (links_.presentingBack) links_.presentingBack();
}

void ApplicationController::onPresentingSceneChangeAction() {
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
    if (config != nullptr && config->Ready && links_.sendNotice) links_.sendNotice();
    return;
  }
  if (links_.cancelNotification) links_.cancelNotification();
  if (applicationPauseByAd) {
    engine::Log::Info("PauseAd:true");
    applicationPauseByAd = false;
  } else {
    engine::Log::Info("PauseAd:false");
    engine::Log::Info("PauseAd:" + std::to_string(pauseCnt));
    if (pauseCnt > 0 && links_.tryShowPauseAd) links_.tryShowPauseAd();
  }
  ++pauseCnt;
  if (links_.resetBannerPosition) links_.resetBannerPosition();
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
