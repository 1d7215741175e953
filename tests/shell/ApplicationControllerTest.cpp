// The application controller in a main scene with the real scene manager and interface
// controller (stand-in screens), the ad manager on an ad client that does load ads, the ad
// policy, and the reminders: the back key, its lock, pause and resume, quitting.
#include "shell/ApplicationController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads/AdTestSupport.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "support/TempDir.h"
#include "shell/DisableApplicationEscape.h"
#include "shell/UISceneStateMachine.h"  // before the support header, which uses it
#include "shell/ShellTestSupport.h"
#include "shell/UIViewController.h"
#include "uikit/ViewInterfaces.h"

namespace Quillet::testing {
namespace {

// A popup that closes itself when the interface controller pops it.
class TestPopup final : public engine::Component, public IPopupView {
 public:
  explicit TestPopup(int& closed) : closed_(closed) {}
  void CloseView() override {
    ++closed_;
    GetNode().SetActive(false);
  }

 private:
  int& closed_;
};

class ApplicationControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.platform.dataPath = dataDir.path().string();  // reminders and analytics are kept there
    world.BuildWithRecordingScreens();
    engine::Node& root = world.Scene().Root();
    config = &root.AddChild("GameConfig").AddComponent<GameConfig>();
    config->Ready = true;
    interfaceController = &root.AddChild("UIViewController").AddComponent<UIViewController>();
    canvas = &root.AddChild("bgcanvas");
    root.AddChild("AdManager").AddComponent<AdManager>([this] {
      auto fake = std::make_unique<FakeAdClient>();
      client = fake.get();
      return std::unique_ptr<IConfigUtilityClient>(std::move(fake));
    });
    adPolicy = &root.AddChild("AdController").AddComponent<AdController>();
    adPolicy->bgcanvas = canvas;
    controller = &root.AddChild("ApplicationController").AddComponent<ApplicationController>();
    // The first frame presents home; then the lock of that switch runs out.
    world.Step();
    world.RunFor(0.8);
  }
  void TearDown() override {
    AdManager::admob_full_ok = false;
    AdManager::applovin_full_ok = false;
  }

  void Back() {
    world.Scene().GetInput().PressBack();
    world.Step();
  }
  void Pause() {
    events.SetApplicationPaused(true);
    world.Step();
  }
  void Resume() {
    events.SetApplicationPaused(false);
    world.Step();
  }
  engine::Node& OpenPopup(const char* name) {
    engine::Node& popup = world.Scene().Root().AddChild(name);
    popup.AddComponent<TestPopup>(popupsClosed);
    interfaceController->PushViewToPresendingStack(popup);
    return popup;
  }

  // Raises the pause and quit notifications the controller listens to (the scene itself is
  // stepped by the world).
  engine::Engine events;
  testing_support::TempDir dataDir{"appcontroller"};
  ShellWorld world;
  GameConfig* config = nullptr;
  UIViewController* interfaceController = nullptr;
  engine::Node* canvas = nullptr;
  FakeAdClient* client = nullptr;
  AdController* adPolicy = nullptr;
  ApplicationController* controller = nullptr;
  int popupsClosed = 0;
};

TEST_F(ApplicationControllerTest, BackClosesOnlyTheTopPopupEvenOnHome) {
  ASSERT_EQ(world.Presenting(), SceneType::Home);
  OpenPopup("Settings");
  OpenPopup("Rate");
  Back();
  EXPECT_EQ(popupsClosed, 1);
  EXPECT_EQ(interfaceController->currentPresendingViewStack.size(), 1u);
  EXPECT_FALSE(world.platform.quitRequested);
  Back();
  EXPECT_EQ(popupsClosed, 2);
  EXPECT_FALSE(world.platform.quitRequested);
  // Nothing open any more: back on home quits, with the reminders scheduled.
  Back();
  EXPECT_TRUE(world.platform.quitRequested);
  EXPECT_EQ(world.noticeCalls, 1);
}

TEST_F(ApplicationControllerTest, BackDoesNothingWithinTheLockOfASwitch) {
  world.manager->SwitchToSelectChapterScene();
  world.Step();
  EXPECT_TRUE(controller->DisableEscape());
  world.RunFor(0.55);
  Back();
  EXPECT_EQ(world.Presenting(), SceneType::ChapterSelect);
  world.RunFor(0.2);  // 0.7 s after the switch
  EXPECT_FALSE(controller->DisableEscape());
  Back();
  EXPECT_EQ(world.Presenting(), SceneType::Home);
}

TEST_F(ApplicationControllerTest, ANewSwitchRestartsTheLock) {
  std::vector<bool> written;
  auto watch = controller->onDisableEscapeValueChanged.Scoped([&](bool value) { written.push_back(value); });
  world.manager->SwitchToSelectChapterScene();
  world.RunFor(0.65);
  world.manager->SwitchToSelectLevelScene();
  world.RunFor(0.5);  // 1.15 s after the first switch, 0.5 s after the second
  Back();
  EXPECT_EQ(world.Presenting(), SceneType::LevelSelect);
  world.RunFor(0.25);
  Back();
  EXPECT_EQ(world.Presenting(), SceneType::ChapterSelect);
  EXPECT_EQ(written, (std::vector<bool>{true, true, false, true}));
}

TEST_F(ApplicationControllerTest, BackAfterTheLastWordDoesNothingUntilThePlayScreenClearsIt) {
  world.manager->SwitchToPlayGameScene();
  world.RunFor(0.8);
  ASSERT_EQ(world.Presenting(), SceneType::GamePlay);
  world.manager->OnLevelCompleted();
  Back();
  world.RunFor(0.8);
  EXPECT_EQ(world.Presenting(), SceneType::GamePlay);
  // A popup still closes.
  OpenPopup("Dictionary");
  Back();
  EXPECT_EQ(popupsClosed, 1);
  EXPECT_EQ(world.Presenting(), SceneType::GamePlay);
  world.manager->IsLevelCompletedSetToFalse();
  Back();
  EXPECT_EQ(world.Presenting(), SceneType::Home);
}

TEST_F(ApplicationControllerTest, DisableApplicationEscapeHoldsTheLockWhileEnabled) {
  world.manager->SwitchToSelectChapterScene();
  world.Step();
  engine::Node& prompt = world.Scene().Root().AddChild("ForcedUpdate");
  prompt.AddComponent<DisableApplicationEscape>();
  world.RunFor(1.0);  // the switch's lock has ended, this one has not
  EXPECT_TRUE(controller->DisableEscape());
  Back();
  EXPECT_EQ(world.Presenting(), SceneType::ChapterSelect);
  prompt.SetActive(false);
  EXPECT_FALSE(controller->DisableEscape());
  Back();
  EXPECT_EQ(world.Presenting(), SceneType::Home);
}

TEST_F(ApplicationControllerTest, PauseAdNeverOnTheFirstReturnNorOnAReturnFromAnAd) {
  engine::LogCapture log;
  int pauseActions = 0;
  auto watch = controller->onApplicationPauseAction.Scoped([&] { ++pauseActions; });
  client->LoadInterstitialFrom(Network::AdMob);

  Pause();
  Resume();  // the first return of the run
  world.RunFor(2.5);
  EXPECT_EQ(client->showInterstitialCalls, 0);
  EXPECT_TRUE(log.Contains("PauseAd:0"));

  Pause();
  Resume();  // a later return: the pause interstitial behind its cover
  world.RunFor(2.5);
  EXPECT_EQ(client->showInterstitialCalls, 1);
  EXPECT_TRUE(controller->applicationPauseByAd) << "the ad manager marks the pause its ad causes";

  // The ad takes the game to the background and back; another interstitial is ready by then.
  client->LoadInterstitialFrom(Network::AdMob);
  Pause();
  Resume();
  world.RunFor(2.5);
  EXPECT_TRUE(log.Contains("PauseAd:true"));
  EXPECT_EQ(client->showInterstitialCalls, 1) << "no pause ad on the return from an ad";
  EXPECT_FALSE(controller->applicationPauseByAd);
  EXPECT_EQ(controller->pauseCnt, 3);
  EXPECT_EQ(pauseActions, 3);
}

TEST_F(ApplicationControllerTest, RemindersWhileAwayOnlyOnceTheConfigurationIsApplied) {
  Pause();
  EXPECT_FALSE(world.platform.notifications.empty());
  Resume();
  EXPECT_TRUE(world.platform.notifications.empty());

  config->Ready = false;
  Pause();
  EXPECT_TRUE(world.platform.notifications.empty());
  Resume();
}

TEST_F(ApplicationControllerTest, QuitSetsAboutToQuitAndDestructionIsReported) {
  int quitActions = 0;
  auto watch = controller->onApplicationQuitAction.Scoped([&] { ++quitActions; });
  EXPECT_FALSE(ApplicationController::AboutToQuit);
  events.NotifyQuit();
  EXPECT_TRUE(ApplicationController::AboutToQuit);
  EXPECT_EQ(quitActions, 0);
  controller->GetNode().Destroy();
  world.Step();
  EXPECT_EQ(quitActions, 1);
  EXPECT_EQ(ApplicationController::Instance(), nullptr);
  AdLinks::Get().markPauseByAd();  // reaches no destroyed controller
}

TEST_F(ApplicationControllerTest, CloseLogsAndQuits) {
  engine::LogCapture log;
  controller->Close();
  EXPECT_TRUE(world.platform.quitRequested);
  const auto lines = log.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, "(CLOSE)");
  EXPECT_EQ(lines.back().level, engine::LogLevel::Error);
}

}  // namespace
}  // namespace Quillet::testing
