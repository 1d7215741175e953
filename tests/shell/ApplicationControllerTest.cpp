#include "shell/ApplicationController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "shell/DisableApplicationEscape.h"
#include "shell/ShellTestWorld.h"
#include "state/GameConfig.h"

namespace Quillet {
namespace {

using shelltest::ShellWorld;

// The parts the controller drives, as fakes that record what they were asked.
struct FakeShell {
  int popupsOpen = 0;
  bool levelCompleted = false;
  int popupsClosed = 0;
  int backActions = 0;
  engine::Event<> sceneChanged;
  int notices = 0;
  int cancels = 0;
  int pauseAds = 0;
  int bannerResets = 0;

  ApplicationLinks Links() {
    ApplicationLinks links;
    links.tryHidePresentingView = [this] {
      if (popupsOpen == 0) return false;
      --popupsOpen;
      ++popupsClosed;
      return true;
    };
    links.isLevelCompleted = [this] { return levelCompleted; };
    links.presentingBack = [this] { ++backActions; };
    links.subscribeSceneChange = [this](std::function<void()> handler) { return sceneChanged.Scoped(handler); };
    links.sendNotice = [this] { ++notices; };
    links.cancelNotification = [this] { ++cancels; };
    links.tryShowPauseAd = [this] { ++pauseAds; };
    links.resetBannerPosition = [this] { ++bannerResets; };
    return links;
  }
};

// A main scene holding the configuration (applied unless told otherwise) and the controller.
class ControllerWorld {
 public:
  explicit ControllerWorld(bool configReady = true) {
    world.engine.RegisterScene("TestMain", [this, configReady](engine::Scene& scene) {
      GameConfig& config = scene.Root().AddChild("GameConfig").AddComponent<GameConfig>();
      config.Ready = configReady;
      controller = &scene.Root().AddChild("ApplicationController").AddComponent<ApplicationController>(shell.Links());
    });
    world.engine.LoadScene("TestMain");
    world.Frame();  // Start: subscribes to the scene change
  }
  void Back() {
    world.engine.GetInput().PressBack();
    world.Frame();
  }
  void Pause() {
    world.engine.SetApplicationPaused(true);
    world.Frame();
  }
  void Resume() {
    world.engine.SetApplicationPaused(false);
    world.Frame();
  }

  FakeShell shell;
  ShellWorld world;
  ApplicationController* controller = nullptr;
};

TEST(ApplicationControllerTest, BackClosesThePopupFirstAndIsIgnoredAfterTheLastWord) {
  struct Case {
    const char* name;
    int popupsOpen;
    bool levelCompleted;
    int popupsClosed;
    int backActions;
  };
  const Case cases[] = {
      {"nothing open", 0, false, 0, 1},
      {"one popup", 1, false, 1, 0},
      {"two popups: only the top one", 2, false, 1, 0},
      {"popup over a completed level", 1, true, 1, 0},
      {"level completed", 0, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerWorld w;
    w.shell.popupsOpen = c.popupsOpen;
    w.shell.levelCompleted = c.levelCompleted;
    w.Back();
    EXPECT_EQ(w.shell.popupsClosed, c.popupsClosed);
    EXPECT_EQ(w.shell.backActions, c.backActions);
  }
}

TEST(ApplicationControllerTest, BackIsLockedForAMomentAfterEachScreenSwitch) {
  ControllerWorld w;
  std::vector<bool> written;
  auto watch = w.controller->onDisableEscapeValueChanged.Scoped([&](bool value) { written.push_back(value); });

  w.shell.sceneChanged.Raise();
  EXPECT_TRUE(w.controller->DisableEscape());
  w.world.RunFor(0.5);
  w.Back();
  EXPECT_EQ(w.shell.backActions, 0);

  // A second switch restarts the 0.7 s.
  w.shell.sceneChanged.Raise();
  w.world.RunFor(0.6);
  w.Back();
  EXPECT_EQ(w.shell.backActions, 0);
  w.world.RunFor(0.1);
  EXPECT_FALSE(w.controller->DisableEscape());
  w.Back();
  EXPECT_EQ(w.shell.backActions, 1);
  EXPECT_EQ(written, (std::vector<bool>{true, true, false}));
}

TEST(ApplicationControllerTest, DisableApplicationEscapeHoldsTheLockWhileEnabled) {
  ControllerWorld w;
  engine::Node& popup = w.world.engine.ActiveScene()->Root().AddChild("ForcedPopup");
  popup.AddComponent<DisableApplicationEscape>();
  EXPECT_TRUE(w.controller->DisableEscape());

  // The end of a switch's lock does not unlock it.
  w.shell.sceneChanged.Raise();
  w.world.RunFor(1.0);
  EXPECT_TRUE(w.controller->DisableEscape());
  w.Back();
  EXPECT_EQ(w.shell.backActions, 0);

  popup.SetActive(false);
  EXPECT_FALSE(w.controller->DisableEscape());
  w.Back();
  EXPECT_EQ(w.shell.backActions, 1);
}

TEST(ApplicationControllerTest, PauseAdNeverOnTheFirstReturnNorOnAReturnFromAnAd) {
  engine::LogCapture log;
  ControllerWorld w;
  int pauseActions = 0;
  auto watch = w.controller->onApplicationPauseAction.Scoped([&] { ++pauseActions; });

  struct Step {
    const char* name;
    bool pauseByAd;  // the game left for an ad just before this pause
    int pauseAds;    // pause interstitials asked for so far
    const char* logLine;
  };
  const Step steps[] = {
      {"first return of the run", false, 0, "PauseAd:0"},
      {"second return", false, 1, "PauseAd:1"},
      {"return from an ad", true, 1, "PauseAd:true"},
      {"next ordinary return", false, 2, "PauseAd:3"},
  };
  int returns = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    w.Pause();
    if (step.pauseByAd) w.controller->applicationPauseByAd = true;
    w.Resume();
    ++returns;
    EXPECT_EQ(w.shell.pauseAds, step.pauseAds);
    EXPECT_TRUE(log.Contains(step.logLine));
    EXPECT_EQ(w.controller->pauseCnt, returns);
    EXPECT_FALSE(w.controller->applicationPauseByAd);
  }
  EXPECT_EQ(pauseActions, 4);
  EXPECT_EQ(w.shell.notices, 4);
  EXPECT_EQ(w.shell.cancels, 4);
  EXPECT_EQ(w.shell.bannerResets, 4);
}

TEST(ApplicationControllerTest, RemindersAreScheduledOnlyOnceTheConfigurationIsApplied) {
  ControllerWorld w(/*configReady=*/false);
  w.Pause();
  EXPECT_EQ(w.shell.notices, 0);
  w.Resume();
  EXPECT_EQ(w.shell.cancels, 1);
}

TEST(ApplicationControllerTest, QuitSetsAboutToQuitAndDestructionIsReported) {
  ControllerWorld w;
  int quitActions = 0;
  auto watch = w.controller->onApplicationQuitAction.Scoped([&] { ++quitActions; });
  EXPECT_FALSE(ApplicationController::AboutToQuit);
  w.world.engine.NotifyQuit();
  EXPECT_TRUE(ApplicationController::AboutToQuit);
  EXPECT_EQ(quitActions, 0);
  w.controller->GetNode().Destroy();
  w.world.Frame();
  EXPECT_EQ(quitActions, 1);
  EXPECT_EQ(ApplicationController::Instance(), nullptr);
}

TEST(ApplicationControllerTest, CloseQuitsTheApplication) {
  engine::LogCapture log;
  ControllerWorld w;
  w.controller->Close();
  EXPECT_TRUE(w.world.platform.quitRequested);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back().text, "(CLOSE)");
  EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Error);
}

}  // namespace
}  // namespace Quillet
