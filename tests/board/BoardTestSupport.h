#pragma once
// Shared set-up for the board tests: an in-memory store and a fake platform installed as the
// game's services, a fixture level catalogue, and a scene stepped in 1/60 s frames with the
// progress store and the play-session managers in it.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "board/BoardLinks.h"
#include "board/FlyWordController.h"
#include "board/GameController.h"
#include "board/GameLetterGridCell.h"
#include "board/LetterGridLayout.h"
#include "board/GameEventController.h"
#include "board/GameInfoHolder.h"
#include "board/MatchedWordHandler.h"
#include "board/SceneManagerLinks.h"
#include "content/BackgroundControl.h"
#include "content/LevelTestFiles.h"
#include "content/SafetyUtils.h"
#include "content/WordLevel.h"
#include "support/Levels.h"
#include "dictionary/WordDictionary.h"
#include "support/FakePlatform.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/WallClock.h"
#include "progress/PlayerCoinManager.h"
#include "shell/GameLinks.h"
#include "state/GameConfig.h"
#include "state/GameData.h"

namespace Quillet::testing {

// Level 1: CAT across the top, CAR down from its C, ART down from its A... a small crossword:
//   C A T
//   A R .
//   R T .
inline WordLevel CrossLevel(int order) {
  return MakeLevel(order, "CATR", 3, 3, {{"CAT", 0, 0, H}, {"CAR", 0, 0, V}, {"ART", 0, 1, V}});
}

// Four words, no crossings.
inline WordLevel FourWordLevel(int order) {
  return MakeLevel(order, "TENS", 4, 4,
                   {{"TEN", 0, 0, H}, {"NET", 1, 0, H}, {"SENT", 2, 0, H}, {"NEST", 3, 0, H}});
}

class BoardWorld {
 public:
  explicit BoardWorld(std::vector<WordLevel> levels = {CrossLevel(1), FourWordLevel(2), CrossLevel(3)})
      : catalogue(std::move(levels)),
        assets_(AssetsName()),
        scopedServices_({&store, &platform, nullptr, nullptr}),
        scopedClock_(clock) {
    clock.SetLocal(2024, 11, 5, 10, 0, 0);
    ResetLanguage();
    WireGameLinks();
    // The first launch records the language (and would clear the level's saved words then).
    BackgroundControl::GetBonusFile(platform, store);
    GameData::links().levelCount = [this] { return static_cast<int>(catalogue.size()); };
    GameInfoHolder::links().catalogue = [this] { return &catalogue; };
    SceneManagerLinks::links().switchToCompleteGameScene = [this] { completeSceneAt.push_back(scene_->Now()); };
    BoardLinks::links().pickupNewLevelWordEvent = [this] { return &newLevelWord; };
    BoardLinks::links().pickupExistedLevelWordEvent = [this] { return &existedLevelWord; };
    BoardLinks::links().guideViewPresentEvent = [this] { return &guidePresent; };
    BoardLinks::links().guideViewDismissEvent = [this] { return &guideDismiss; };
    BoardLinks::links().viewWillDisappearEvent = [this] { return &viewWillDisappear; };
  }
  ~BoardWorld() {
    scene_.reset();
    ResetLanguage();
  }

  static void ResetLanguage() { BackgroundControl::is_ar_language = false; }

  engine::Scene& Scene() { return *scene_; }
  engine::Node& NewNode(std::string name) { return scene_->Root().AddChild(std::move(name)); }

  // The play session's managers, as the main scene holds them. The play screen (with the
  // found-word handler, the board and the letter flight) is a separate node, so tests can show
  // and hide it.
  void StartSession() {
    WriteWordFiles();
    Scene().Build([this](engine::Scene& scene) {
      engine::Node& managers = scene.Root().AddChild("Managers");
      data = &managers.AddComponent<GameData>();
      dictionary = &managers.AddComponent<WordDictionary>();
      config = &managers.AddComponent<GameConfig>();
      config->HintRequiredCoins = hintPrice;
      config->StarWordLetterRewardCoins = starLetterCoins;
      config->Ready = true;
      hub = &managers.AddComponent<GameEventController>();
      holder = &managers.AddComponent<GameInfoHolder>();
      controller = &managers.AddComponent<GameController>();
      coins = &managers.AddComponent<PlayerCoinManager>();
      coinTarget = &scene.Root().AddChild("CoinTarget");
      coinTarget->Transform().anchoredPosition = {400, 900};
      playView = &scene.Root().AddChild("PlayView");
      playView->SetActive(false);
      handler = &playView->AddComponent<MatchedWordHandler>();
      boardNode = &playView->AddChild("Board");
      boardNode->Transform().sizeDelta = boardSize;
      boardNode->Transform().anchoredPosition = {0, 300};
      board = &boardNode->AddComponent<LetterGridLayout>();
      board->coinTarget = coinTarget;
      engine::Node& flight = playView->AddChild("FlyWord");
      flight.Transform().anchoredPosition = {0, -300};
      fly = &flight.AddComponent<FlyWordController>();
    });
    dictionary->WaitForTables(std::chrono::seconds(60));
    Step();  // starts run: the hub wires itself, the holder restores the level
  }

  // The language's word files: a bonus word for every level and the test's special words.
  void WriteWordFiles() const {
    std::string bonus;
    std::string special;
    for (const WordLevel& level : catalogue) {
      const std::string order = std::to_string(level.order);
      bonus += order + "-QQQ;QQX\n";
      const auto it = specialWords.find(level.order);
      special += it != specialWords.end() ? order + "-" + it->second + "\n" : order + "\n";
    }
    assets_.Write("Data/usl", "levels");
    assets_.Write("Data/usb", SafetyUtils::Compress(bonus));
    assets_.Write("Data/uss", SafetyUtils::Compress(special));
    assets_.Write("Language/ust", "{}");
  }
  // The play screen appears: the board lays out the current level and animates it in.
  void ShowPlayView() {
    playView->SetActive(true);
    if (layoutOnShow && holder->HasCurrentLevel()) {
      board->SetSubviewLayout(holder->currentLevel());
      board->ShowLetterGridWithAnimation();
    }
    Step();  // the board and its cells start
  }
  // Runs `fn` inside the next frame (where taps and strokes happen), then ends that frame.
  void InFrame(std::function<void()> fn) {
    Scene().GetScheduler().After(nullptr, 0.0, std::move(fn));
    Step();
  }
  // What the evaluator does with a new level word, in the frame the finger is lifted: record
  // it, then tell the board.
  void SpellNewWord(const std::string& word) {
    InFrame([this, word] {
      handler->AddWord(word);
      newLevelWord.Raise(word);
    });
  }
  GameLetterGridCell* Cell(int column, int row) const { return board->CellAt({column, row}); }
  const std::vector<GameLetterGridCell*>& CellsOf(const std::string& word) const {
    static const std::vector<GameLetterGridCell*> none;
    const auto* cells = board->CellsOf(word);
    return cells != nullptr ? *cells : none;
  }
  void HidePlayView() { playView->SetActive(false); }

  // The game is killed and started again: the scene goes, the store stays.
  void Restart() {
    scene_.reset();
    scene_ = std::make_unique<engine::Scene>("main");
    completeSceneAt.clear();
    StartSession();
  }

  void Step() {
    clock.Advance(1.0 / 60.0);
    scene_->Step(1.0 / 60.0);
  }
  void RunFor(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) Step();
  }
  double Now() const { return scene_->Now(); }

  // Records the time of every raise of an event with no arguments.
  std::vector<double>& Record(engine::Event<>& event) {
    auto& times = recorded_.emplace_back(std::make_unique<std::vector<double>>());
    std::vector<double>* out = times.get();
    keep_.Add(event.Scoped([this, out] { out->push_back(Now()); }));
    return *out;
  }

  std::vector<WordLevel> catalogue;
  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  engine::FakeWallClock clock;
  std::vector<double> completeSceneAt;
  std::map<int32_t, std::string> specialWords;
  engine::Vec2 boardSize{1000, 700};
  bool layoutOnShow = true;
  float hintPrice = 50.0f;
  float starLetterCoins = 2.0f;

  // The evaluator's, the tutorial's and the play screen's events.
  engine::Event<std::string> newLevelWord;
  engine::Event<std::string> existedLevelWord;
  engine::Event<std::string> guidePresent;
  engine::Event<std::string> guideDismiss;
  engine::Event<> viewWillDisappear;

  GameData* data = nullptr;
  WordDictionary* dictionary = nullptr;
  GameEventController* hub = nullptr;
  GameInfoHolder* holder = nullptr;
  GameController* controller = nullptr;
  GameConfig* config = nullptr;
  PlayerCoinManager* coins = nullptr;
  MatchedWordHandler* handler = nullptr;
  LetterGridLayout* board = nullptr;
  FlyWordController* fly = nullptr;
  engine::Node* playView = nullptr;
  engine::Node* boardNode = nullptr;
  engine::Node* coinTarget = nullptr;

 private:
  // One folder per test, so test processes can run side by side.
  static std::string AssetsName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "board_";
    if (test != nullptr) name += std::string(test->test_suite_name()) + "_" + test->name();
    return name;
  }

  TempAssets assets_;
  engine::ScopedServices scopedServices_;
  engine::ScopedWallClock scopedClock_;
  std::unique_ptr<engine::Scene> scene_ = std::make_unique<engine::Scene>("main");
  std::vector<std::unique_ptr<std::vector<double>>> recorded_;
  engine::Subscriptions keep_;
};

}  // namespace Quillet::testing
