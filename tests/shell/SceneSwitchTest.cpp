// Screen switching: the first switch, the timing of leave and appear, the 0.6 s lock, the refusal
// while a word flies, re-entry of the presenting screen, back in each state and the end of the
// catalogue.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/UISceneStateMachine.h"
#include "shell/ShellTestSupport.h"
#include "uikit/ButtonInterfaces.h"

namespace Quillet::testing {
namespace {

// Timed calls are checked to within one 60 Hz frame, because work driven by stepped frames happens
// on a frame and not at the exact end of its delay.
constexpr double kFrame = 1.0 / 60.0;

// One raised presenting change. callsBefore is the length of world.calls at that moment, so a
// value of 1 or more proves that some screen had been called before the change was announced.
struct Change {
  SceneType source;
  SceneType destination;
  size_t callsBefore;  // screen calls recorded when the change was raised
};

// Keeps two records side by side: the screen calls gathered by the world, and the changes raised
// by the manager. Both grow for the whole test, so a test clears them just before the step it
// measures.
class SceneSwitchTest : public ::testing::Test {
 protected:
  // Subscribes before the first frame is stepped, so the very first switch is recorded too. Going
  // on to home is left to StartOnHome, because some tests need the state before it.
  void SetUp() override {
    world.BuildWithRecordingScreens();
    keep = world.manager->onPresentingSceneChange.Scoped([this](SceneType s, SceneType d) {
      changes.push_back({s, d, world.calls.size()});
    });
  }

  // The first frame presents home; then the lock runs out.
  void StartOnHome() {
    // 0.7 s outlasts the 0.6 s lock, so the next switch a test asks for is made at once instead of
    // being held.
    world.Step();
    world.RunFor(0.7);
  }
  // Long enough for both the 0.6 s lock and the longest appear delay used here, 0.1 s, so nothing
  // from one switch is still pending at the next.
  void Settle() { world.RunFor(0.7); }
  void Back() {
    // The cast gives null before the first frame, when no state is presenting, and for a state
    // without IBack. Back then does nothing, so the caller has to check where it ended up.
    if (auto* back = dynamic_cast<IBack*>(world.manager->PresentingSceneFSM())) back->OnBackBtnTap();
  }
  // Time of the first recorded call with that text, -1 when there is none.
  double CallTime(const std::string& what) const {
    // The earliest match wins. To time a later call with the same text, clear world.calls first.
    for (const ScreenCall& call : world.calls) {
      if (call.what == what) return call.at;
    }
    // -1 is far from the times the tests expect, so a call that never came fails the EXPECT_NEAR
    // on it.
    return -1.0;
  }
  int CallCount(const std::string& what) const {
    int count = 0;
    for (const ScreenCall& call : world.calls) count += call.what == what ? 1 : 0;
    return count;
  }

  ShellWorld world;
  std::vector<Change> changes;
  // Declared last and so destroyed first, while world and changes, which the handler uses, still
  // exist.
  engine::Subscription keep;
};

TEST_F(SceneSwitchTest, FirstSwitchPresentsHomeWithUndefinedAsTheSource) {
  EXPECT_EQ(world.manager->PresentingSceneFSM(), nullptr);
  world.Step();
  // Read after the step, since the switch is made during it; the appear delay is counted from
  // here.
  const double t = world.Now();
  EXPECT_EQ(world.Presenting(), SceneType::Home);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].source, SceneType::Undefined);
  EXPECT_EQ(changes[0].destination, SceneType::Home);
  EXPECT_EQ(world.hideVideoCalls, 1);
  EXPECT_FALSE(ShellLinks::inGameFlag);

  world.RunFor(0.2);
  EXPECT_NEAR(CallTime("Home appear"), t + UISceneStateMachine::kAppearDelay, kFrame);
  EXPECT_EQ(CallCount("Home disappear"), 0);
}

// One way to leave home. appearDelay is in seconds, from the switch to the new screen's appear
// call.
struct SwitchCase {
  const char* name;
  std::function<void(ApplicationSceneManager&)> go;
  SceneType destination;
  double appearDelay;
};

TEST_F(SceneSwitchTest, OldScreenLeavesAtOnceAndTheNewOneAppearsAfterItsDelay) {
  const std::vector<SwitchCase> cases = {
      {"play", [](ApplicationSceneManager& m) { m.SwitchToPlayGameScene(); }, SceneType::GamePlay, 0.1},
      {"chapter", [](ApplicationSceneManager& m) { m.SwitchToSelectChapterScene(); }, SceneType::ChapterSelect, 0.0},
      {"level", [](ApplicationSceneManager& m) { m.SwitchToSelectLevelScene(); }, SceneType::LevelSelect, 0.1},
      {"complete", [](ApplicationSceneManager& m) { m.SwitchToCompleteGameScene(); }, SceneType::GameComplete, 0.1},
  };
  StartOnHome();
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    world.calls.clear();
    changes.clear();
    // Makes the active check after the switch meaningful: it is the switch that turns the
    // destination on.
    EXPECT_FALSE(world.ScreenRoot(c.destination).ActiveSelf());

    c.go(*world.manager);
    const double t = world.Now();
    EXPECT_EQ(world.Presenting(), c.destination);
    EXPECT_TRUE(world.ScreenRoot(c.destination).ActiveSelf());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].source, SceneType::Home);
    EXPECT_EQ(changes[0].destination, c.destination);
    // The old screen had already been told to leave when the change was raised.
    ASSERT_GE(changes[0].callsBefore, 1u);
    EXPECT_EQ(world.calls[0].what, "Home disappear");
    // Exact, unlike the appear time: the leave call is made inside the switch itself, with no
    // frame between.
    EXPECT_DOUBLE_EQ(world.calls[0].at, t);

    world.RunFor(0.2);
    const std::string appear = std::string(SceneTypeName(c.destination)) + " appear";
    // For play with t = 1.0 the appear call is due at 1.1, give or take a frame; for chapter,
    // whose delay is 0, it is due at 1.0.
    EXPECT_NEAR(CallTime(appear), t + c.appearDelay, kFrame);
    EXPECT_EQ(ShellLinks::inGameFlag, c.destination == SceneType::GamePlay);
    Settle();
    world.manager->SwitchToHomeScene();
    Settle();
    // The real screens switch themselves off after their fade; these stand-ins do it here.
    world.ScreenRoot(c.destination).SetActive(false);
  }
}

// A switch asked for during the lock is not lost (a one-tap button asked for it): it is made
// when the lock runs out, and only the latest of several requests is.
TEST_F(SceneSwitchTest, ASwitchWithinTheLockWaitsForItsEnd) {
  StartOnHome();
  world.manager->SwitchToPlayGameScene();
  const double t = world.Now();
  EXPECT_TRUE(world.manager->isChangingScene);
  world.RunFor(0.3);
  world.manager->SwitchToSelectLevelScene();
  world.RunFor(0.1);
  world.manager->SwitchToSelectChapterScene();
  EXPECT_EQ(world.Presenting(), SceneType::GamePlay);
  EXPECT_EQ(CallCount("GamePlay disappear"), 0);
  // The operation's own effects happen at the request.
  EXPECT_FALSE(ShellLinks::inGameFlag);

  changes.clear();
  // The requests came at t + 0.3 and t + 0.4; this reaches about t + 0.65, just past the 0.6 s
  // lock. The held switch has been made by then, but its own lock still runs, as the
  // isChangingScene check below needs. A much longer run would miss it.
  world.RunFor(0.25);
  EXPECT_EQ(world.Presenting(), SceneType::ChapterSelect);
  EXPECT_NEAR(CallTime("GamePlay disappear"), t + ApplicationSceneManager::kChangingSceneLock, kFrame);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].source, SceneType::GamePlay);
  EXPECT_EQ(changes[0].destination, SceneType::ChapterSelect);
  // The held switch locks again as any other does.
  EXPECT_TRUE(world.manager->isChangingScene);
  Settle();
  // The level request was replaced by the later chapter one, not queued behind it.
  EXPECT_EQ(CallCount("LevelSelect appear"), 0);
  EXPECT_EQ(world.Presenting(), SceneType::ChapterSelect);
}

// A switch held through the lock is dropped when a word flies at its end (the word may end the
// level, whose own switch must come).
TEST_F(SceneSwitchTest, AHeldSwitchGivesWayToAFlyingWord) {
  StartOnHome();
  world.manager->SwitchToPlayGameScene();
  world.RunFor(0.3);
  world.manager->SwitchToHomeScene();
  SceneManagerLinks::links().onWordFlying();
  engine::LogCapture log;
  // Goes from 0.3 s to 0.7 s after the play switch, so the lock runs out while the word is still
  // flying.
  world.RunFor(0.4);
  EXPECT_EQ(world.Presenting(), SceneType::GamePlay);
  EXPECT_TRUE(log.Contains("is dropped"));
  // Landing the word does not bring the held switch back: it was dropped, not put off.
  SceneManagerLinks::links().onWordStopFlying();
  Settle();
  EXPECT_EQ(world.Presenting(), SceneType::GamePlay);
}

TEST_F(SceneSwitchTest, NoSwitchWhileAWordFliesYetTheFlagAndVideoButtonChange) {
  StartOnHome();
  world.manager->SwitchToPlayGameScene();
  Settle();
  ASSERT_TRUE(ShellLinks::inGameFlag);
  SceneManagerLinks::links().onWordFlying();
  // Earlier switches hid the video button too, so only the difference counts.
  const int hiddenBefore = world.hideVideoCalls;

  // Back on the play screen asks for home. The switch is refused, but the in-game flag and the
  // video button have changed all the same.
  Back();
  EXPECT_EQ(world.Presenting(), SceneType::GamePlay);
  EXPECT_FALSE(world.manager->isChangingScene);
  EXPECT_FALSE(ShellLinks::inGameFlag);
  EXPECT_EQ(world.hideVideoCalls, hiddenBefore + 1);

  SceneManagerLinks::links().onWordStopFlying();
  // Works without a Settle because the refused switch took no lock.
  Back();
  EXPECT_EQ(world.Presenting(), SceneType::Home);
}

TEST_F(SceneSwitchTest, SwitchingToThePresentingScreenAppearsAgainWithoutLockOrLeave) {
  StartOnHome();
  world.manager->SwitchToPlayGameScene();
  Settle();
  world.calls.clear();
  changes.clear();
  engine::LogCapture log;

  world.manager->SwitchToPlayGameScene();
  const double t = world.Now();
  EXPECT_FALSE(world.manager->isChangingScene);
  EXPECT_TRUE(changes.empty());
  world.RunFor(0.2);
  EXPECT_NEAR(CallTime("GamePlay appear"), t + 0.1, kFrame);
  EXPECT_EQ(CallCount("GamePlay disappear"), 0);
  EXPECT_TRUE(log.Contains("already presenting"));

  // Re-entry comes before the lock: it works right after a switch too.
  world.manager->SwitchToHomeScene();
  // Drops the leave call of the switch just made. Its appear call is still waiting for its delay,
  // so it is recorded after this and counts as one of the two.
  world.calls.clear();
  world.manager->SwitchToHomeScene();
  world.RunFor(0.2);
  EXPECT_EQ(CallCount("Home appear"), 2);  // the switch's own and the re-entry's
}

TEST_F(SceneSwitchTest, BackRoutesByThePresentingState) {
  struct Case {
    const char* name;
    std::function<void(ApplicationSceneManager&)> reach;
    SceneType from;
    SceneType after;
  };
  // Back goes home from play and chapter, but from level only one step up, to chapter. On the
  // complete screen it leaves the presenting screen as it is.
  const std::vector<Case> cases = {
      {"play", [](ApplicationSceneManager& m) { m.SwitchToPlayGameScene(); }, SceneType::GamePlay, SceneType::Home},
      {"chapter", [](ApplicationSceneManager& m) { m.SwitchToSelectChapterScene(); }, SceneType::ChapterSelect,
       SceneType::Home},
      {"level", [](ApplicationSceneManager& m) { m.SwitchToSelectLevelScene(); }, SceneType::LevelSelect,
       SceneType::ChapterSelect},
      {"complete", [](ApplicationSceneManager& m) { m.SwitchToCompleteGameScene(); }, SceneType::GameComplete,
       SceneType::GameComplete},
  };
  StartOnHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.reach(*world.manager);
    Settle();
    ASSERT_EQ(world.Presenting(), c.from);
    Back();
    EXPECT_EQ(world.Presenting(), c.after);
    Settle();
    // After play and chapter this only re-enters home; after level and complete it is a real
    // switch. Either way the next case starts from home.
    world.manager->SwitchToHomeScene();
    Settle();
    ASSERT_EQ(world.Presenting(), SceneType::Home);
  }
  EXPECT_FALSE(world.platform.quitRequested);
}

TEST_F(SceneSwitchTest, BackOnHomeQuitsAndSchedulesRemindersOnlyWithTheConfigurationReady) {
  for (const bool ready : {false, true}) {
    SCOPED_TRACE(ready ? "ready" : "not ready");
    // A new world for each pass, so that the quit request and notice count of the first cannot
    // carry over into the second.
    ShellWorld fresh;
    fresh.BuildWithRecordingScreens();
    GameConfig* config = nullptr;
    config = &fresh.Scene().Root().AddChild("Config").AddComponent<GameConfig>();
    config->Ready = ready;
    fresh.Step();
    engine::LogCapture log;

    auto* home = dynamic_cast<IBack*>(fresh.manager->PresentingSceneFSM());
    ASSERT_NE(home, nullptr);
    home->OnBackBtnTap();  // within the first switch's lock
    EXPECT_FALSE(fresh.platform.quitRequested);
    EXPECT_FALSE(log.Contains("(BACKCLOSE)"));

    // The same tap is repeated once the lock has run out, which shows that the lock alone held
    // back the quit.
    fresh.RunFor(0.7);
    home->OnBackBtnTap();
    EXPECT_TRUE(fresh.platform.quitRequested);
    EXPECT_TRUE(log.Contains("(BACKCLOSE)"));
    EXPECT_EQ(fresh.noticeCalls, ready ? 1 : 0);
  }
}

TEST_F(SceneSwitchTest, PlayLandsOnHomeWhenTheLastPlayedLevelIsWithinTwoOfTheEnd) {
  struct Case {
    int lastPlayed;
    SceneType expected;
  };
  world.SetLevelCount(1000);
  StartOnHome();
  // With 1000 levels, 997 is three short of the end and still plays; 998 is two short and lands on
  // home.
  for (const Case c : {Case{1, SceneType::GamePlay}, Case{997, SceneType::GamePlay}, Case{998, SceneType::Home},
                       Case{1000, SceneType::Home}}) {
    SCOPED_TRACE(c.lastPlayed);
    // Changed between switches in the same world, so the stored level has to be read at each
    // switch, not once at the start.
    world.store.SetInt(GameData::lastPlayingLevelOrderKey, c.lastPlayed);
    world.manager->SwitchToPlayGameScene();
    EXPECT_EQ(world.Presenting(), c.expected);
    EXPECT_EQ(ShellLinks::inGameFlag, c.expected == SceneType::GamePlay);
    Settle();
    world.manager->SwitchToHomeScene();
    Settle();
  }
}

TEST_F(SceneSwitchTest, EachStateIsMadeOnceAndWakesItsScreenForItsController) {
  engine::Node& play = world.ScreenRoot(SceneType::GamePlay);
  ASSERT_FALSE(play.ActiveSelf());
  EXPECT_EQ(ViewControllerRegistry::Find(SceneType::GamePlay), nullptr);

  // Asking for the state is enough to switch its screen on and get the controller registered; no
  // switch is made here.
  UISceneStateMachine& first = world.manager->PlayFSM();
  EXPECT_TRUE(play.ActiveSelf());
  ASSERT_NE(first.viewController, nullptr);
  EXPECT_EQ(first.viewController, ViewControllerRegistry::Find(SceneType::GamePlay));
  EXPECT_EQ(first.type, SceneType::GamePlay);
  // Compares addresses: a second request must return the same object, since other states may point
  // to it.
  EXPECT_EQ(&world.manager->PlayFSM(), &first);
}

TEST_F(SceneSwitchTest, TransitionsRememberWhereTheyCameFromAndWentTo) {
  StartOnHome();
  UISceneStateMachine& home = world.manager->HomeFSM();
  // Home came first, so there is no state before it, although the change event reports Undefined
  // as its source.
  EXPECT_EQ(home.FromState, nullptr);
  world.manager->SwitchToSelectChapterScene();
  UISceneStateMachine& chapter = world.manager->ChapterFSM();
  EXPECT_EQ(home.ToState, &chapter);
  EXPECT_EQ(chapter.FromState, &home);
}

TEST_F(SceneSwitchTest, LevelCompletionFlagFollowsThePlayHub) {
  world.Step();  // the hub starts and wires the scene manager in
  EXPECT_FALSE(world.manager->isLevelCompleted);
  // The flag then stays set until IsLevelCompletedSetToFalse clears it.
  world.hub->WordCollectCompleted();
  EXPECT_TRUE(world.manager->isLevelCompleted);
  world.manager->IsLevelCompletedSetToFalse();
  EXPECT_FALSE(world.manager->isLevelCompleted);
}

TEST_F(SceneSwitchTest, BackdropFadesInOnceWhenFirstShown) {
  engine::Node& backdrop = world.Scene().Root().AddChild("Backdrop");
  backdrop.AddImage();
  backdrop.SetAlpha(0.0f);
  backdrop.SetActive(false);
  // One node serves as both the object that is switched on and the one whose alpha is faded.
  world.manager->BackgroundCanvas = &backdrop;
  world.manager->backgroundCanvasGroup = &backdrop;
  world.Step();

  world.manager->ShowBackgroundCanvas();
  EXPECT_TRUE(backdrop.ActiveSelf());
  // The fade must be under way at 0.25 s and finished by 0.55 s; a new duration has to stay
  // between these.
  world.RunFor(0.25);
  EXPECT_GT(backdrop.Alpha(), 0.0f);
  EXPECT_LT(backdrop.Alpha(), 1.0f);
  world.RunFor(0.3);
  EXPECT_FLOAT_EQ(backdrop.Alpha(), 1.0f);

  world.manager->HideBackgroundCanvas();
  // Hiding leaves the node active at this point, so active does not mean that the backdrop is
  // wanted.
  EXPECT_TRUE(backdrop.ActiveSelf());
}

}  // namespace
}  // namespace Quillet::testing
