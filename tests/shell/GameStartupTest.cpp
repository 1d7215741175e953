// The game's scenes wired as the program starts them: the loading scene hands over to the main
// scene, whose screens and services reach each other through the installed links.
#include "shell/GameStartup.h"

#include <gtest/gtest.h>

#include "ads/AdController.h"
#include "ads/AdManager.h"
#include "progress/RewardVideo.h"
#include "shell/ApplicationController.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/GameTestWorld.h"
#include "shell/UISceneStateMachine.h"
#include "uikit/ServiceLinks.h"
#include "support/Must.h"

namespace Quillet {
namespace {

using gametest::GameWorld;

// Starts the game on the loading scene and steps until home is presented in the main scene.
bool StartToHome(GameWorld& world) {
  world.engine.LoadScene(kLoadingScene);
  return world.RunUntil([&] {
    const ApplicationSceneManager* manager = world.InMainScene() ? ApplicationSceneManager::Instance() : nullptr;
    return manager != nullptr && manager->PresentingSceneFSM() != nullptr &&
           manager->PresentingSceneFSM()->type == SceneType::Home;
  });
}

TEST(GameStartupTest, LoadingHandsOverToHomeWithTheLifecycleServicesInPlace) {
  GameWorld world;
  ASSERT_TRUE(StartToHome(world));
  ApplicationController* controller = ApplicationController::Instance();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(AdController::Instance(), nullptr);
  ASSERT_NE(AdManager::Instance(), nullptr);
  // The controller hears the scene manager: a switch locks the back key.
  world.RunFor(1.0);
  EXPECT_FALSE(controller->DisableEscape());
  testing_support::Must(ApplicationSceneManager::Instance())->SwitchToSelectChapterScene();
  world.Frame();
  EXPECT_TRUE(controller->DisableEscape());
  // The ad manager's pause marks reach the controller.
  ASSERT_TRUE(AdLinks::Get().markPauseByAd);
  AdLinks::Get().markPauseByAd();
  EXPECT_TRUE(controller->applicationPauseByAd);
}

TEST(GameStartupTest, RewardPopupsSeeNoVideoWithoutAdNetworks) {
  GameWorld world;
  ASSERT_TRUE(StartToHome(world));
  // The video can be asked for, but none is loaded by the client without networks, so a reward
  // popup does not start waiting for a video's end.
  EXPECT_TRUE(ServiceLinks::links().showRewardAd);
  EXPECT_FALSE(testing_support::Must(AdManager::Instance())->isRewardADReady());
  EXPECT_FALSE(RewardVideo::Ready());
  EXPECT_FALSE(RewardVideo::Request());
}

}  // namespace
}  // namespace Quillet
