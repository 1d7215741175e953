/*
 * Quits the game on a back tap, unless a scene change is under way.
 */
#include "shell/HomeStateMachine.h"

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "shell/ApplicationSceneManager.h"
#include "state/GameConfig.h"
#include "uikit/ServiceLinks.h"

namespace Quillet {

void HomeStateMachine::OnBackBtnTap() {
  if (Manager().isChangingScene) return;
  engine::Log::Error("(BACKCLOSE)");
  const GameConfig* config = GameConfig::Instance();
  // A missing or unready configuration skips only the notice; the quit below still runs.
  if (config != nullptr && config->Ready) ServiceLinks::links().SendNotice();
  if (engine::Platform* platform = engine::Services::Current().platform) platform->Quit();
}

}  // namespace Quillet
