#include "app/Demo.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "app/Options.h"
#include "board/GameInfoHolder.h"
#include "dictionary/WordDictionary.h"
#include "engine/Determinism.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/headless/HeadlessRunner.h"
#include "progress/PlayerCoinText.h"
#include "shell/ScriptSupport.h"

namespace app {
namespace {

constexpr std::uint64_t kDemoSeed = 20240601;

// Seconds of game time any one step of the demo may take before the bot gives up on it.
constexpr double kStepLimit = 60.0;

std::string Seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

class DemoBot {
 public:
  DemoBot(headless::HeadlessRunner& runner, std::ostream& out) : runner_(runner), out_(out) {}

  int Play() {
    if (!ReachHome()) return 1;
    if (!CollectDailyGift()) return 1;
    engine::Node* play = Active("PlayButton");
    if (play == nullptr) {
      Stuck("no play button on the home screen");
      return 1;
    }
    Tap(*play);
    for (int i = 0; i < kDemoLevels; ++i) {
      if (!PlayLevel()) return 1;
    }
    out_ << "demo: " << kDemoLevels << " levels played in " << Seconds(Now()) << " s of game time, coins " << Coins()
         << "\n";
    return 0;
  }

 private:
  double Now() { return runner_.GetEngine().Now(); }
  std::string Coins() { return Quillet::StoredCoinLabelText(runner_.Store()); }
  static std::string Screen() { return Quillet::ScriptSupport::CurrentScreenName(); }

  // Says where the game stopped answering as the bot expected; false, for the caller to return.
  bool Stuck(const std::string& what) {
    out_ << "demo: stopped at " << Seconds(Now()) << " s: " << what << "\n";
    return false;
  }

  void Wait(double seconds) { runner_.Advance(seconds); }

  // Steps frames until `done` holds; false (with a line saying so) after kStepLimit seconds.
  template <typename Done>
  bool WaitFor(const std::string& what, Done done) {
    const double until = Now() + kStepLimit;
    while (!done()) {
      if (Now() >= until) return Stuck("waited " + Seconds(kStepLimit) + " s for " + what);
      runner_.StepFrame();
    }
    return true;
  }

  // The first active node of that name in the scene, or null.
  engine::Node* Active(const std::string& name) {
    engine::Scene* scene = runner_.GetEngine().ActiveScene();
    return scene != nullptr ? FindActive(scene->Root(), name) : nullptr;
  }
  static engine::Node* FindActive(engine::Node& node, const std::string& name) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (node.Name() == name) return &node;
    for (size_t i = 0; i < node.ChildCount(); ++i) {
      if (engine::Node* found = FindActive(node.Child(i), name)) return found;
    }
    return nullptr;
  }

  // A finger's tap: down for one frame, up the next.
  void Tap(engine::Node& node) {
    const engine::Vec2 at = runner_.CanvasCentre(node);
    runner_.GetEngine().GetInput().SetPointer(true, at);
    runner_.StepFrame();
    runner_.GetEngine().GetInput().SetPointer(false, at);
    runner_.StepFrame();
  }

  bool ReachHome() {
    out_ << "demo: starting a fresh game\n";
    if (!WaitFor("the home screen", [] { return Screen() == "Home"; })) return false;
    out_ << "demo: home after " << Seconds(Now()) << " s, coins " << Coins() << "\n";
    return true;
  }

  // The day's first launch opens the gift over home a moment after it shows: open the middle
  // box and collect what it holds.
  bool CollectDailyGift() {
    Wait(2.0);
    if (Active("DailyRewardPanel") == nullptr) return true;
    engine::Node* box = Active("GiftBox1");
    if (box == nullptr) return Stuck("the daily gift shows no box");
    Tap(*box);
    if (!WaitFor("the gift's collect button", [this] { return Active("CollectButton") != nullptr; })) return false;
    const std::string held = GiftText();
    Tap(*Active("CollectButton"));
    if (!WaitFor("the daily gift to close", [this] { return Active("DailyRewardPanel") == nullptr; })) return false;
    out_ << "daily gift: box 2 opened (" << held << "), coins " << Coins() << "\n";
    return true;
  }

  // What the opened box shows: coins ("+30") or the half-price hint offer.
  std::string GiftText() {
    for (const char* label : {"RewardText", "HalfPriceMessage"}) {
      const engine::Node* node = Active(label);
      const engine::Text* text = node != nullptr ? node->GetText() : nullptr;
      if (text != nullptr && !text->text.empty()) return text->text;
    }
    return "?";
  }

  // A first-time tip that waits for its button (the first star or bonus word) is read and closed.
  void DismissTips() {
    if (engine::Node* gotIt = Active("GotItButton")) {
      Tap(*gotIt);
      Wait(0.3);
    }
  }

  // One of the level's bonus words, when it has any: it flies to the bonus button.
  void SpellABonusWord(int level, const std::string& name) {
    const Quillet::WordDictionary* dictionary = Quillet::WordDictionary::Instance();
    if (dictionary == nullptr || !dictionary->TablesReady()) return;
    const auto& bonus = dictionary->AllLevelBonusWord();
    const auto words = bonus.find(level);
    if (words == bonus.end() || words->second.empty()) return;
    const std::string word(words->second.front());
    std::string error;
    if (!Quillet::ScriptSupport::SpellWord(runner_.GetEngine(), word, [this] { runner_.StepFrame(); }, error)) return;
    Wait(1.5);
    out_ << name << ": " << word << " ... bonus word\n";
    DismissTips();
  }

  bool PlayLevel() {
    if (!WaitFor("a level on the play screen", [] { return Screen() == "GamePlay"; })) return false;
    Wait(1.0);  // the board and the wheel come in
    const Quillet::GameInfoHolder* holder = Quillet::GameInfoHolder::Instance();
    const int level = holder != nullptr ? holder->currentLevel().order : 0;
    const std::string name = "level " + std::to_string(level);
    DismissTips();
    SpellABonusWord(level, name);
    std::string error;
    const bool solved = Quillet::ScriptSupport::SolveLevel(
        runner_.GetEngine(), [this] { runner_.StepFrame(); }, error,
        [this, &name](const std::string& word) {
          out_ << name << ": " << word << " ... found\n";
          DismissTips();
        });
    if (!solved) return Stuck(name + ": " + error);
    if (!WaitFor(name + "'s complete screen", [this] { return Screen() == "GameComplete" && Active("NextButton"); })) {
      return false;
    }
    Wait(2.5);  // the brilliance count and the chapter bar
    const bool chapterReward = Active("CollectText") != nullptr;
    out_ << name << " complete, coins " << Coins() << (chapterReward ? ", chapter finished" : "") << "\n";
    engine::Node* next = Active("NextButton");
    if (next == nullptr) return Stuck(name + ": the next button went away");
    Tap(*next);
    if (chapterReward) {
      // The chapter reward's coins fly to the counter before the next level opens.
      if (!WaitFor("the next level", [] { return Screen() == "GamePlay"; })) return false;
      out_ << name << ": chapter reward collected, coins " << Coins() << "\n";
    }
    return true;
  }

  headless::HeadlessRunner& runner_;
  std::ostream& out_;
};

// A data folder the demo makes for itself and removes when it ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    std::error_code error;
    path_ = std::filesystem::temp_directory_path(error) / ("verbosa-demo-" + std::to_string(stamp));
    if (error || !std::filesystem::create_directories(path_, error) || error) path_.clear();
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

int RunDemo(const ProgramOptions& options, const std::function<void(headless::HeadlessRunner&)>& boot, std::ostream& out) {
  headless::RunnerOptions runnerOptions = options.runner;
  std::optional<ScratchFolder> scratch;
  if (runnerOptions.dataDir.empty()) {
    scratch.emplace();
    if (scratch->Path().empty()) {
      std::cerr << "verbosa: cannot make a data folder for the demo\n";
      return 2;
    }
    runnerOptions.dataDir = scratch->Path().string();
  }
  // The same story on every run: background work finishes where it starts, as in a script, and
  // the dice have a fixed seed unless one is given.
  engine::Determinism::SetAwaitBackgroundWork(true);
  if (!runnerOptions.seed) runnerOptions.seed = kDemoSeed;
  // The runner goes (and closes the store) before the scratch folder is removed.
  headless::HeadlessRunner runner(runnerOptions);
  return runner.Host(boot, [&out](headless::HeadlessRunner& r) {
    DemoBot bot(r, out);
    const int status = bot.Play();
    r.GetEngine().NotifyQuit();
    return status;
  });
}

}  // namespace app
