#include "monkey/Monkey.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdController.h"
#include "ads/OpenAdsManager.h"
#include "ads/TestAdNetwork.h"
#include "analytics/FlurryManager.h"
#include "board/GameInfoHolder.h"
#include "board/MatchedWordHandler.h"
#include "content/BackgroundControl.h"
#include "engine/Audio.h"
#include "engine/DesignCanvas.h"
#include "engine/DrawList.h"
#include "engine/Determinism.h"
#include "engine/Engine.h"
#include "engine/Link.h"
#include "engine/Log.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Utf.h"
#include "engine/WallClock.h"
#include "guides/GuideViewController.h"
#include "input/GestureController.h"
#include "input/PickupedLetterHandler.h"
#include "input/WordGestureReceiver.h"
#include "progress/LevelReplay.h"
#include "shell/ApplicationController.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/GameStartup.h"
#include "shell/ReachableButtons.h"
#include "shell/SaveProblemNotice.h"
#include "shell/ScriptSupport.h"
#include "shell/UISceneStateMachine.h"
#include "shell/UIViewController.h"
#include "state/GameData.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "uikit/ScaleControl.h"
#include "uikit/ShellLinks.h"
#include "uikit/ViewControllerRegistry.h"

namespace Quillet::monkey {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The bounds the checks hold the game to (engine seconds).
constexpr double kButtonLockBound = 3.0;
constexpr double kSwitchLockBound = 1.0;   // after the last screen switch
constexpr double kBackLockBound = 1.5;     // after the last screen switch
constexpr double kWordFlightBound = 4.0;
constexpr int kWheelMissesInARow = 3;
constexpr double kOtherScreenBound = 1.5;  // after the last switch, only its screen takes taps
constexpr double kCompletedOnPlayBound = 6.0;
constexpr double kStuckSeconds = 45.0;
constexpr int kStuckBacks = 5;
constexpr int kStuckButtonTries = 5;
constexpr double kLaunchSettleSeconds = 30.0;  // a relaunch leaves the loading screen within this

const char* const kHintTimesKey = "player_Hint_time";

// The class-wide state a new process starts without.
void ResetClassWide() {
  OpenAdsManager::Reset();
  ShellLinks::inGameFlag = false;
  FlurryManager::firebase_inited = false;
  ViewControllerRegistry::Clear();
  ScaleControl::Reset();
  SaveProblemNotice::ResetForTests();
  ApplicationController::AboutToQuit = false;
  engine::ResetAllLinks();
}

void Put(engine::SettingsStore& store, const engine::SettingEntry& entry) {
  switch (entry.type) {
    case engine::SettingType::Int: store.SetInt(entry.key, std::stoi(entry.value)); break;
    case engine::SettingType::Float: store.SetFloat(entry.key, std::strtof(entry.value.c_str(), nullptr)); break;
    case engine::SettingType::String: store.SetString(entry.key, entry.value); break;
  }
}

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> words;
  if (text.empty()) return words;
  std::stringstream in(text);
  std::string word;
  while (std::getline(in, word, ',')) words.push_back(word);
  return words;
}

// One run of the program: its own store (filled from what the last run committed), platform,
// sounds, test ad networks and engine. Members go in reverse order: the engine first, while the
// services its scenes use still exist.
class Launch {
 public:
  Launch(const std::vector<engine::SettingEntry>& disk, const std::string& dataDir, engine::Vec2 canvas,
         const std::string& language, std::uint64_t adSeed)
      : services_({&store, &platform, nullptr, &audio}) {
    for (const engine::SettingEntry& entry : disk) Put(store, entry);
    platform.dataPath = dataDir;
    platform.systemLanguage = language;
    std::optional<TestAdSetup> setup = TestAdSetupFor(adSeed % 3 == 0 ? "test-flaky" : "test", adSeed);
    if (setup) ads_ = std::make_unique<ScopedTestAdNetworks>(*setup);
    engine_ = std::make_unique<engine::Engine>();
    engine_->SetCanvasSize(canvas);
    RegisterGameScenes(*engine_, {});
    engine_->LoadScene(kLoadingScene);
  }
  ~Launch() {
    engine_.reset();
    ads_.reset();
  }
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;

  engine::Engine& Engine() { return *engine_; }

  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  engine::RecordingAudioBackend audio;
  engine::LogCapture log;

 private:
  engine::ScopedServices services_;
  std::unique_ptr<ScopedTestAdNetworks> ads_;
  std::unique_ptr<engine::Engine> engine_;
};

// What a relaunch must find again.
struct Committed {
  float coins = 0;
  float owed = 0;
  int unlock = 1;
  int level = 1;
  std::vector<std::string> found;
};

class Monkey {
 public:
  explicit Monkey(const MonkeyOptions& options)
      : options_(options), random_(options.seed), clock_(), scopedClock_(clock_), folder_("monkey") {
    clock_.SetLocal(2024, 11, 5, 10, 0, 0);
  }

  MonkeyReport Run() {
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(std::string(VERBOSA_SOURCE_DIR) + "/assets");
    const bool awaited = engine::Determinism::AwaitBackgroundWork();
    engine::Determinism::SetAwaitBackgroundWork(true);
    engine::Log::SetConsole(false);  // thousands of lines; a failure tells what matters
    PrepareInstall();
    report_.language = language_;
    report_.canvas = std::to_string(std::lround(canvas_.x)) + "x" + std::to_string(std::lround(canvas_.y));
    StartLaunch();
    while (report_.ok && playedSeconds_ < options_.seconds) PlayOneInput();
    launch_.reset();
    ResetClassWide();
    engine::Log::SetConsole(true);
    engine::Determinism::SetAwaitBackgroundWork(awaited);
    engine::Resources::SetRoot(previousRoot_);
    return report_;
  }

 private:
  // ---- set-up and relaunches ----

  // A fresh install, or a player further on (with the guides of the first levels still owed).
  void PrepareInstall() {
    static const engine::Vec2 kCanvases[] = {engine::DesignCanvas::ForOutput(1080, 1920),
                                             engine::DesignCanvas::ForOutput(1080, 2400),
                                             engine::DesignCanvas::ForOutput(1536, 2048),
                                             engine::DesignCanvas::ForOutput(1080, 1920)};
    canvas_ = kCanvases[random_.Range(0, 4)];
    static const char* const kLanguages[] = {"English", "English", "French", "Arabic", "Turkish", "German"};
    language_ = kLanguages[random_.Range(0, 6)];
    // Half the players mostly play the level; the others wander the screens more.
    wordWeight_ = random_.Range(0, 2) == 0 ? 5.0f : 16.0f;
    const int start = random_.Range(0, 3) == 0 ? 1 : random_.Range(2, 60);
    if (start > 1) {
      disk_.push_back({std::string(GameData::currentUnlockLevelKey), engine::SettingType::Int, std::to_string(start)});
      disk_.push_back({std::string(GameData::lastPlayingLevelOrderKey), engine::SettingType::Int, std::to_string(start)});
      disk_.push_back({"play_before", engine::SettingType::Int, "0"});
    }
    if (random_.Range(0, 3) == 0) {
      disk_.push_back({std::string(GameData::playerCointKey), engine::SettingType::Float, std::to_string(random_.Range(0, 60))});
    }
  }

  void StartLaunch() {
    ResetClassWide();
    // Each run of the program draws from its own seed, as `--seed` gives it.
    engine::Random::Global().Seed(options_.seed * 1000 + static_cast<std::uint64_t>(report_.launches));
    launch_ = std::make_unique<Launch>(disk_, folder_.path().string(), canvas_, language_,
                                       options_.seed + static_cast<std::uint64_t>(report_.launches));
    report_.launches++;
    launchStartedAt_ = playedSeconds_;
    relaunchChecked_ = report_.launches == 1 && !committed_;
    ResetTrackers();
    Frame();
  }

  // The process ends: on a kill nothing more runs; on a quit the game hears it first. What the
  // store holds at that moment is all the next launch has.
  void EndLaunch(bool kill) {
    if (!kill) launch_->Engine().NotifyQuit();
    disk_ = launch_->store.Entries();
    committed_ = ReadCommitted(launch_->store);
    launch_.reset();
    ResetClassWide();
    // Time passes while the game is closed; now and then into the next day.
    const int when = random_.Range(0, 12);
    if (when < 3) {
      clock_.Advance(24 * 3600.0);
    } else if (when == 3) {
      clock_.Advance(-random_.Range(60.0f, 2.0f * 24 * 3600.0f));  // the phone's date set back
    } else {
      clock_.Advance(random_.Range(1.0f, 600.0f));
    }
  }

  Committed ReadCommitted(const engine::SettingsStore& store) const {
    Committed c;
    c.coins = store.GetFloat(GameData::playerCointKey, GameData::DefaultCoins);
    c.owed = store.GetFloat(GameData::pendingPayoutCoinsKey, 0.0f);
    c.unlock = store.GetInt(GameData::currentUnlockLevelKey, 1);
    c.level = store.GetInt(GameData::lastPlayingLevelOrderKey, 1);
    // During a replay of an earlier level the reached level's words are kept aside; a relaunch
    // brings them back.
    const bool replaying = store.HasKey(LevelReplay::kStashLevelKey);
    const std::string foundKey = replaying ? std::string(LevelReplay::kStashPrefix) + std::string(GameData::matchLevelWordKey)
                                           : std::string(GameData::matchLevelWordKey);
    c.found = SplitList(store.GetString(foundKey, ""));
    return c;
  }

  // ---- the frame and its checks ----

  engine::Engine& Engine() { return launch_->Engine(); }
  engine::Scene* Scene() { return Engine().ActiveScene(); }
  bool InMain() {
    engine::Scene* scene = Scene();
    return scene != nullptr && scene->Name() == kMainScene;
  }
  double Now() const { return playedSeconds_; }

  void Frame() {
    if (!report_.ok) return;
    clock_.Advance(kFrame);
    if (options_.beforeFrame) options_.beforeFrame(Engine());
    Engine().Step(kFrame);
    launch_->audio.Advance(kFrame);
    playedSeconds_ += kFrame;
    report_.frames++;
    Check();
  }
  void Wait(double seconds) {
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    for (int i = 0; i < frames && report_.ok; ++i) Frame();
  }

  void ResetTrackers() {
    buttonLockSince_.reset();
    flightSince_.reset();
    completedSince_.reset();
    lastSwitchAt_ = Now();
    lastScreen_ = SceneType::Undefined;
    signature_.clear();
    signatureSince_ = Now();
    backsSince_ = 0;
    buttonTriesSince_ = 0;
    lastCoins_.reset();
    lastHints_ = 0;
    guideWasUp_ = false;
    adWasUp_ = false;
    wheelMissesInARow_ = 0;
    popupsOpen_ = 0;
  }

  void Fail(const std::string& what) {
    if (!report_.ok) return;
    report_.ok = false;
    std::ostringstream out;
    out << "monkey seed " << options_.seed << " failed at " << playedSeconds_ << " s (launch " << report_.launches
        << ", frame " << report_.frames << ", screen '" << ScriptSupport::CurrentScreenName() << "'): " << what << "\nstate: " << Signature()
        << "\nreplay: VERBOSA_MONKEY_SEEDS=" << options_.seed << " VERBOSA_MONKEY_SECONDS=" << options_.seconds
        << " monkey_tests --gtest_filter='*FromTheEnvironment*'\nlast inputs:\n";
    for (const std::string& input : inputs_) out << "  " << input << "\n";
    if (launch_) {
      const auto lines = launch_->log.Lines();
      out << "last log lines:\n";
      for (size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i) out << "  " << lines[i].text << "\n";
    }
    report_.failure = out.str();
  }

  // How a held lock or a stuck screen is timed: since when the condition has held.
  void Hold(std::optional<double>& since, bool holds, double bound, const std::string& what) {
    if (!holds) {
      since.reset();
      return;
    }
    if (!since) since = Now();
    if (Now() - *since > bound) Fail(what);
  }

  std::string Signature() {
    std::ostringstream out;
    engine::Scene* scene = Scene();
    out << (scene != nullptr ? scene->Name() : "-") << "|" << ScriptSupport::CurrentScreenName();
    if (UIViewController* ui = UIViewController::Instance(); ui != nullptr && InMain()) {
      out << "|popups";
      for (const engine::Node* node : ui->currentPresendingViewObjectStack) out << ":" << (node ? node->Name() : "?");
    }
    if (const auto runtime = TestAdRuntime::Active()) {
      const TestAdStageView stage = runtime->Stage();
      out << "|ad" << (stage.fullScreen ? static_cast<int>(stage.kind) : -1);
      if (stage.fullScreen && !adWasUp_) report_.fullScreenAds++;
      adWasUp_ = stage.fullScreen;
    }
    if (InMain()) {
      if (GuideViewController* guides = GuideViewController::Instance()) out << "|guide" << guides->GuideOnScreen();
      if (GameInfoHolder* holder = GameInfoHolder::Instance()) out << "|level" << holder->currentLevel().order;
      if (MatchedWordHandler* words = MatchedWordHandler::Instance()) out << "|found" << words->matchedLevelWord.size();
    }
    if (launch_->platform.quitRequested) out << "|quit";
    return out.str();
  }

  void Check() {
    const engine::SettingsStore& store = launch_->store;
    // Coins: a finite, non-negative number that goes down only with a hint (what a completed
    // level still owes counts with it: a relaunch pays it).
    const float coins = store.GetFloat(GameData::playerCointKey, GameData::DefaultCoins);
    const float owed = store.GetFloat(GameData::pendingPayoutCoinsKey, 0.0f);
    const int hints = store.GetInt(kHintTimesKey, 0);
    if (!std::isfinite(coins) || coins < 0.0f) Fail("the coin balance is " + std::to_string(coins));
    if (lastCoins_ && coins + owed < *lastCoins_ - 0.001f && hints <= lastHints_) {
      Fail("the coins fell from " + std::to_string(*lastCoins_) + " to " + std::to_string(coins + owed) +
           " without a hint being taken");
    }
    lastCoins_ = coins + owed;
    lastHints_ = hints;
    // Brilliance earned (with what a completed level still owes) is never taken back.
    const long long brilliance = static_cast<long long>(store.GetInt(GameData::brilliancePointKey, 0)) +
                                 store.GetInt(GameData::pendingPayoutBrillianceKey, 0);
    if (brilliance < highestBrilliance_) {
      Fail("the brilliance fell from " + std::to_string(highestBrilliance_) + " to " + std::to_string(brilliance));
    }
    highestBrilliance_ = std::max(highestBrilliance_, brilliance);
    // The level reached never goes back.
    const int unlock = store.GetInt(GameData::currentUnlockLevelKey, 1);
    if (unlock < highestUnlock_) {
      Fail("the level reached went back from " + std::to_string(highestUnlock_) + " to " + std::to_string(unlock));
    }
    if (unlock > highestUnlock_) {
      if (highestUnlock_ > 0) report_.levelsCompleted += unlock - highestUnlock_;
      highestUnlock_ = unlock;
      report_.highestLevel = unlock;
    }

    if (InMain()) CheckLocks();
    CheckRelaunch();
    TrackWheel();

    const std::string signature = Signature();
    if (signature != signature_) {
      signature_ = signature;
      signatureSince_ = Now();
      backsSince_ = 0;
      buttonTriesSince_ = 0;
    } else if (Now() - signatureSince_ > kStuckSeconds && backsSince_ >= kStuckBacks &&
               buttonTriesSince_ >= kStuckButtonTries) {
      Fail("stuck: for " + std::to_string(static_cast<int>(Now() - signatureSince_)) + " s, " +
           std::to_string(backsSince_) + " back presses and " + std::to_string(buttonTriesSince_) +
           " button taps changed nothing (" + signature + ")");
    }
  }

  void CheckLocks() {
    ApplicationSceneManager* scenes = ApplicationSceneManager::Instance();
    UIViewController* ui = UIViewController::Instance();
    ApplicationController* app = ApplicationController::Instance();
    GuideViewController* guides = GuideViewController::Instance();
    if (scenes == nullptr || ui == nullptr) return;
    const UISceneStateMachine* state = scenes->PresentingSceneFSM();
    const SceneType screen = state != nullptr ? state->type : SceneType::Undefined;
    if (screen != lastScreen_) {
      lastScreen_ = screen;
      lastSwitchAt_ = Now();
      if (screen == SceneType::GameComplete) {
        report_.completeScreens++;
        if (const GameInfoHolder* holder = GameInfoHolder::Instance();
            holder != nullptr && BackgroundControl::IsChapterLastLevel(holder->completedLevel.order)) {
          report_.chapterEnds++;
        }
      }
    }
    const bool guideUp = guides != nullptr && guides->GuideOnScreen();
    if (guideUp && !guideWasUp_) report_.guides++;
    guideWasUp_ = guideUp;
    const size_t popups = ui->currentPresendingViewObjectStack.size();
    if (popups > popupsOpen_) report_.popups += static_cast<int>(popups - popupsOpen_);
    popupsOpen_ = popups;
    Hold(buttonLockSince_, !ui->buttonCanResponse && !guideUp, kButtonLockBound,
         "the interface buttons stayed locked without a guide on screen");
    if (scenes->isChangingScene && Now() - lastSwitchAt_ > kSwitchLockBound) {
      Fail("the scene switch lock is still held " + std::to_string(Now() - lastSwitchAt_) + " s after the last switch");
    }
    if (app != nullptr && app->DisableEscape() && Now() - lastSwitchAt_ > kBackLockBound) {
      const engine::Node* updateLock = Scene()->Root().FindByName("BackKeyLock");
      if (updateLock == nullptr || !updateLock->ActiveInHierarchy()) {
        Fail("the back key is still locked " + std::to_string(Now() - lastSwitchAt_) + " s after the last switch");
      }
    }
    // A screen that is not presenting goes once its fade-out is over; one left on screen takes
    // taps meant for the one presenting.
    if (screen != SceneType::Undefined && Now() - lastSwitchAt_ > kOtherScreenBound) {
      for (const SceneType other : {SceneType::Home, SceneType::GamePlay, SceneType::GameComplete, SceneType::LevelSelect,
                                    SceneType::ChapterSelect}) {
        const engine::Node* root = scenes->SceneObject(other);
        if (other == screen || root == nullptr || !root->ActiveInHierarchy()) continue;
        // The play, complete and level screens share the backdrop and may stay active under it.
        if (!testing::ReachableButtonNodes(*Scene()).empty()) {
          for (const engine::Node* button : testing::ReachableButtonNodes(*Scene())) {
            if (button->IsDescendantOf(*root)) {
              Fail("the " + std::string(SceneTypeName(other)) + " screen still takes taps (" +
                   testing::PathOf(*button, Scene()->Root()) + ") " + std::to_string(Now() - lastSwitchAt_) +
                   " s after the switch to " + std::string(SceneTypeName(screen)));
              return;
            }
          }
        }
      }
    }
    Hold(flightSince_, scenes->isWordFlying, kWordFlightBound, "a found word has been flying for too long");
    // A full-screen ad holds the game until it is closed; the bound counts from then.
    const auto runtime = TestAdRuntime::Active();
    const bool adUp = runtime && runtime->Stage().fullScreen;
    Hold(completedSince_, scenes->isLevelCompleted && screen == SceneType::GamePlay && !adUp, kCompletedOnPlayBound,
         "the level was completed but the play screen stayed");
  }

  // After a relaunch, on the main scene's first frame (what a completed level still owed is paid
  // as the scene wakes; nothing the player does on the loading screen touches the progress): the
  // store loaded clean and kept what was committed.
  void CheckRelaunch() {
    if (relaunchChecked_ || !committed_) return;
    if (!InMain()) {
      if (Now() - launchStartedAt_ > kLaunchSettleSeconds) Fail("a relaunch did not reach the main scene");
      return;
    }
    relaunchChecked_ = true;
    const engine::SettingsStore& store = launch_->store;
    if (launch_->log.Count("repaired the stored") > 0) {
      Fail("the store needed repairs after a clean end of the last run");
    }
    if (SaveProblemNotice::Told()) Fail("the save-problem notice showed after a clean end of the last run");
    const Committed now = ReadCommitted(store);
    const float before = committed_->coins + committed_->owed;
    if (std::fabs(now.coins + now.owed - before) > 0.001f) {
      Fail("the relaunch changed the coins (and owed coins) from " + std::to_string(before) + " to " +
           std::to_string(now.coins + now.owed));
    }
    if (now.level == committed_->level) {
      for (const std::string& word : committed_->found) {
        if (std::find(now.found.begin(), now.found.end(), word) == now.found.end()) {
          Fail("the relaunch lost the found word " + word + " of level " + std::to_string(now.level));
        }
      }
    }
  }

  // ---- inputs ----

  void Note(const std::string& what) {
    std::ostringstream line;
    line << "[" << static_cast<long long>(playedSeconds_ * 1000) / 1000.0 << " s, "
         << ScriptSupport::CurrentScreenName() << "] " << what;
    inputs_.push_back(line.str());
    if (static_cast<int>(inputs_.size()) > options_.inputsShown) inputs_.pop_front();
    if (options_.verbose) std::cout << "monkey " << options_.seed << " " << line.str() << std::endl;
    report_.inputs++;
  }

  engine::Vec2 CentreOf(const engine::Node& node) {
    const auto corners = node.WorldCorners();
    return Scene()->Canvas().ToCanvas({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
  }

  void TapAt(engine::Vec2 at) {
    lastTapAt_ = Now();
    Engine().GetInput().SetPointer(true, at);
    Frame();
    Engine().GetInput().SetPointer(false, at);
    Frame();
  }

  // Taps one of the buttons a finger can reach now; false when none is.
  bool TapButton(bool twice) {
    buttonTriesSince_++;
    engine::Scene* scene = Scene();
    if (scene == nullptr) return false;
    const std::vector<engine::Node*> buttons = testing::ReachableButtonNodes(*scene);
    if (buttons.empty()) {
      Note("tap a button: none reachable");
      Frame();
      return false;
    }
    engine::Node* button = buttons[static_cast<size_t>(random_.Range(0, static_cast<int>(buttons.size())))];
    const engine::Vec2 at = CentreOf(*button);
    Note(std::string(twice ? "double-tap " : "tap ") + testing::PathOf(*button, scene->Root()));
    TapAt(at);
    if (twice) TapAt(at);
    return true;
  }

  // Taps on buttons one frame apart, the next picked from what is reachable after the last:
  // the worst moments, mid-slide and mid-fade.
  void Burst() {
    const int taps = random_.Range(2, 5);
    for (int i = 0; i < taps && report_.ok; ++i) TapButton(false);
    // Now and then the game is killed right there, mid-switch.
    if (report_.ok && random_.Range(0, 40) == 0) Relaunch(true);
  }

  // A finger put down anywhere and moved over a few frames before it lifts (a page swipe, a
  // list scroll, a stroke that starts off the wheel).
  void Drag() {
    const engine::Vec2 size = Scene() != nullptr ? Scene()->Canvas().size : canvas_;
    const engine::Vec2 from{random_.Range(0.0f, size.x), random_.Range(0.0f, size.y)};
    const engine::Vec2 to{random_.Range(0.0f, size.x), random_.Range(0.0f, size.y)};
    const int frames = random_.Range(2, 20);
    std::ostringstream what;
    what << "drag " << std::lround(from.x) << "," << std::lround(from.y) << " to " << std::lround(to.x) << ","
         << std::lround(to.y) << " in " << frames << " frames";
    Note(what.str());
    engine::Input& input = Engine().GetInput();
    input.SetPointer(true, from);
    Frame();
    for (int i = 1; i <= frames && report_.ok; ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(frames);
      input.SetPointer(true, {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
      Frame();
    }
    input.SetPointer(false, to);
    Frame();
  }

  void TapAnywhere() {
    const engine::Vec2 size = Scene() != nullptr ? Scene()->Canvas().size : canvas_;
    const engine::Vec2 at{random_.Range(0.0f, size.x), random_.Range(0.0f, size.y)};
    std::ostringstream what;
    what << "tap at " << std::lround(at.x) << "," << std::lround(at.y);
    Note(what.str());
    TapAt(at);
  }

  void Back() {
    backsSince_++;
    Note("back");
    Engine().GetInput().PressBack();
    Frame();
  }

  // The wheel's letters, upper case, one text a letter; empty when no level is in play.
  std::vector<std::string> WheelLetters() {
    GameInfoHolder* holder = GameInfoHolder::Instance();
    if (holder == nullptr || !InMain() || ScriptSupport::CurrentScreenName() != "GamePlay") return {};
    std::vector<std::string> letters;
    for (const char32_t c : engine::Utf8ToUtf32(holder->currentLevel().words.view())) {
      std::string letter;
      engine::AppendUtf8(letter, c);
      letters.push_back(engine::ToUpper(letter));
    }
    return letters;
  }

  // Where the wheel's letters are now; a change restarts the time they have been still (a
  // shuffle, the wheel's appear animation).
  void TrackWheel() {
    std::vector<float> now;
    if (InMain() && ScriptSupport::CurrentScreenName() == "GamePlay") {
      for (const WordGestureReceiver* receiver : Scene()->Root().GetComponentsInChildren<WordGestureReceiver>()) {
        const engine::Node& node = receiver->GetNode();
        if (!node.ActiveInHierarchy()) continue;
        const auto corners = node.WorldCorners();
        for (const auto& corner : corners) {
          now.push_back(corner.x);
          now.push_back(corner.y);
        }
      }
    }
    if (now != wheelCorners_) {
      wheelCorners_ = std::move(now);
      wheelStillSince_ = Now();
    }
  }

  // The play screen has been presenting a while, and nothing lies over its wheel or holds it: no
  // popup, guide, ad or ad cover, no word in flight, the level not completed, no button lock.
  bool WheelIsFree() {
    ApplicationSceneManager* scenes = ApplicationSceneManager::Instance();
    UIViewController* ui = UIViewController::Instance();
    GuideViewController* guides = GuideViewController::Instance();
    if (scenes == nullptr || ui == nullptr || !InMain()) return false;
    const UISceneStateMachine* state = scenes->PresentingSceneFSM();
    if (state == nullptr || state->type != SceneType::GamePlay || Now() - lastSwitchAt_ < 1.5) return false;
    // The letters are still moving, or a tap may have started a shuffle that moves them.
    if (Now() - wheelStillSince_ < 0.5 || Now() - lastTapAt_ < 0.5) return false;
    if (!ui->currentPresendingViewObjectStack.empty() || !ui->buttonCanResponse) return false;
    if (guides != nullptr && guides->GuideOnScreen()) return false;
    if (scenes->isWordFlying || scenes->isLevelCompleted || AdController::isADcovering) return false;
    const auto runtime = TestAdRuntime::Active();
    if ((runtime && runtime->Stage().fullScreen) || Engine().ApplicationPaused()) return false;
    // Every wheel letter is on top where the finger goes down on it (no overlay still fading).
    engine::Scene& scene = *Scene();
    const engine::DrawList list = engine::DrawList::Build(scene.Root());
    int letters = 0;
    for (const WordGestureReceiver* receiver : scene.Root().GetComponentsInChildren<WordGestureReceiver>()) {
      const engine::Node& node = receiver->GetNode();
      if (!node.ActiveInHierarchy()) continue;
      const auto corners = node.WorldCorners();
      const engine::DrawItem* top = list.Raycast({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
      if (top == nullptr || !(top->node == &node || top->node->IsDescendantOf(node))) return false;
      ++letters;
    }
    return letters > 0;
  }

  // A stroke over the wheel: the level's next word, or a random run of its letters; now and then
  // the finger stays down while the back key is pressed, and lifts after.
  void Stroke(bool realWord) {
    std::vector<std::string> letters = WheelLetters();
    if (letters.empty()) {
      TapAnywhere();
      return;
    }
    std::string word;
    if (realWord) word = ScriptSupport::NextWordToSolve();
    if (word.empty()) {
      for (size_t i = letters.size(); i > 1; --i) {
        std::swap(letters[i - 1], letters[static_cast<size_t>(random_.Range(0, static_cast<int>(i)))]);
      }
      const int length = random_.Range(1, static_cast<int>(letters.size()) + 1);
      for (int i = 0; i < length; ++i) word += letters[static_cast<size_t>(i)];
    }
    const bool holdAndBack = random_.Range(0, 12) == 0;
    Note(std::string("stroke ") + word + (holdAndBack ? " (held; back; lift)" : ""));
    const bool mustCount = realWord && !holdAndBack && WheelIsFree();
    std::string error;
    size_t picked = 0;
    const auto step = [this, &picked] {
      Frame();
      if (const PickupedLetterHandler* evaluator = PickupedLetterHandler::Instance()) {
        picked = std::max(picked, evaluator->pickupedWords.size());
      }
    };
    if (!ScriptSupport::SpellWord(Engine(), word, step, error, !holdAndBack)) {
      if (mustCount) Fail("the level's word " + word + " could not be spelled on a free wheel: " + error);
      Frame();
      return;
    }
    // On a wheel nothing covers, the level's own word counts at once: it flies or is found.
    if (mustCount && !ScriptSupport::WordInFlight()) {
      const MatchedWordHandler* words = MatchedWordHandler::Instance();
      const bool found = words != nullptr && std::find(words->matchedLevelWord.begin(), words->matchedLevelWord.end(),
                                                       word) != words->matchedLevelWord.end();
      // One stroke can miss a letter on the driver's side (its path from letter to letter goes by
      // the wheel's centre); a wheel that ignores the level's word three times in a row is dead.
      if (found) {
        wheelMissesInARow_ = 0;
      } else {
        report_.wheelMisses++;
      }
      if (!found && ++wheelMissesInARow_ >= kWheelMissesInARow && report_.ok) {
        const GestureController* gestures = GestureController::Instance();
        int lettersOff = 0;
        for (const WordGestureReceiver* receiver : Scene()->Root().GetComponentsInChildren<WordGestureReceiver>()) {
          if (receiver->GetNode().ActiveInHierarchy() && receiver->disableGesture) ++lettersOff;
        }
        Fail("the wheel ignored the level's word " + word + " " + std::to_string(wheelMissesInARow_) +
             " times in a row with nothing over it (" + std::to_string(picked) +
             " letters picked)" +
             (gestures != nullptr && gestures->disableGesture ? " (its gestures are switched off)" : "") +
             (gestures != nullptr && !gestures->IsActiveAndEnabled() ? " (its gesture watcher does not run)" : "") +
             (gestures != nullptr && gestures->Pressed() ? " (a stroke is still under way)" : "") +
             (lettersOff > 0 ? " (" + std::to_string(lettersOff) + " letters are switched off)" : "") +
             (PickupedLetterHandler::Instance() != nullptr && !PickupedLetterHandler::Instance()->RequestMatchWord.empty()
                  ? " (a guide asks for " + PickupedLetterHandler::Instance()->RequestMatchWord + ")"
                  : ""));
      }
    }
    // Killed while the found word flies to the board (the last word of a level, too).
    if (realWord && !holdAndBack && random_.Range(0, 40) == 0) {
      Relaunch(true);
      return;
    }
    if (holdAndBack) {
      Engine().GetInput().PressBack();
      backsSince_++;
      Frame();
      const engine::Vec2 at = Engine().GetInput().PointerPosition();
      Engine().GetInput().SetPointer(false, at);
      Frame();
    }
  }

  void PauseAndResume() {
    // Mostly a short look away; sometimes hours, or a day; now and then the date set back.
    const int kind = random_.Range(0, 10);
    const double away = kind < 5 ? 2.0 : kind < 8 ? random_.Range(10.0f, 4000.0f) : kind == 8 ? 24 * 3600.0 : -3600.0;
    Note("to the background for " + std::to_string(static_cast<int>(away)) + " s, then back");
    Engine().SetApplicationPaused(true);
    Frame();
    clock_.Advance(away);
    Engine().SetApplicationPaused(false);
    Frame();
  }

  void Relaunch(bool kill) {
    Note(kill ? "kill, then launch again" : "the game quit; launch again");
    if (kill) report_.kills++;
    EndLaunch(kill);
    StartLaunch();
  }

  void PlayOneInput() {
    if (launch_->platform.quitRequested) {
      Relaunch(false);
      return;
    }
    const std::string screen = ScriptSupport::CurrentScreenName();
    const bool play = screen == "GamePlay";
    const bool home = screen == "Home";
    // Weights of the inputs, by where the player is.
    const float weights[] = {
        2.0f,                 // 0 tap anywhere
        6.0f,                 // 1 tap a reachable button
        0.6f,                 // 2 double-tap a reachable button
        home ? 0.3f : 1.2f,   // 3 back
        play ? wordWeight_ : 0.0f,  // 4 stroke the next word of the level
        play ? 2.0f : 0.0f,   // 5 stroke random letters
        2.0f,                 // 6 wait a moment
        0.3f,                 // 7 to the background and back
        0.06f,                // 8 kill and launch again
        0.8f,                 // 9 a burst: several buttons, one a frame
        1.0f,                 // 10 a drag across the screen (pages, lists, the wheel)
        0.3f,                 // 11 the back key again and again
    };
    float total = 0;
    for (const float w : weights) total += w;
    float pick = random_.Range(0.0f, total);
    int choice = 0;
    for (; choice < 11; ++choice) {
      if (pick < weights[choice]) break;
      pick -= weights[choice];
    }
    switch (choice) {
      case 0: TapAnywhere(); break;
      case 1: TapButton(false); break;
      case 2: TapButton(true); break;
      case 3: Back(); break;
      case 4: Stroke(true); break;
      case 5: Stroke(false); break;
      case 6: {
        const double seconds = random_.Range(0, 4) == 0 ? random_.Range(1.0f, 6.0f) : random_.Range(0.02f, 0.8f);
        Note("wait " + std::to_string(seconds).substr(0, 4) + " s");
        Wait(seconds);
        break;
      }
      case 7: PauseAndResume(); break;
      case 8: Relaunch(true); break;
      case 9: Burst(); break;
      case 10: Drag(); break;
      default:
        for (int i = random_.Range(2, 6); i > 0 && report_.ok; --i) Back();
        break;
    }
  }

  MonkeyOptions options_;
  engine::Random random_;
  engine::FakeWallClock clock_;
  engine::ScopedWallClock scopedClock_;
  testing_support::TempDir folder_;
  std::string previousRoot_;
  engine::Vec2 canvas_{1080, 1920};
  float wordWeight_ = 5.0f;
  std::string language_ = "English";
  std::vector<engine::SettingEntry> disk_;
  std::optional<Committed> committed_;
  std::unique_ptr<Launch> launch_;
  MonkeyReport report_;
  std::deque<std::string> inputs_;
  double playedSeconds_ = 0;
  double launchStartedAt_ = 0;
  bool relaunchChecked_ = true;
  int highestUnlock_ = 0;
  long long highestBrilliance_ = 0;

  std::optional<double> buttonLockSince_, flightSince_, completedSince_;
  double lastSwitchAt_ = 0;
  SceneType lastScreen_ = SceneType::Undefined;
  std::string signature_;
  double signatureSince_ = 0;
  int backsSince_ = 0;
  int buttonTriesSince_ = 0;
  std::vector<float> wheelCorners_;
  double wheelStillSince_ = 0;
  double lastTapAt_ = 0;
  int wheelMissesInARow_ = 0;
  bool guideWasUp_ = false;
  bool adWasUp_ = false;
  size_t popupsOpen_ = 0;
  std::optional<float> lastCoins_;
  int lastHints_ = 0;
};

}  // namespace

MonkeyReport RunMonkey(const MonkeyOptions& options) { return Monkey(options).Run(); }

std::string Describe(const MonkeyOptions& options, const MonkeyReport& report) {
  std::ostringstream out;
  out << "seed " << options.seed << " (" << report.language << "): " << (report.ok ? "ok" : "FAILED") << ", "
      << report.canvas << ", " << report.launches << " launches ("
      << report.kills << " kills), " << report.inputs << " inputs, " << report.frames << " frames, "
      << report.levelsCompleted << " levels completed (" << report.completeScreens << " complete screens, "
      << report.chapterEnds << " chapter ends), reached level " << report.highestLevel << ", " << report.guides
      << " guides, " << report.fullScreenAds << " full-screen ads, " << report.popups << " popups, "
      << report.wheelMisses << " strokes missed on a free wheel";
  return out.str();
}

}  // namespace Quillet::monkey
