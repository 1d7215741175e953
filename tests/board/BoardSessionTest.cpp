// A whole play session on the shipped English content, headless: the level catalogue, the word
// dictionary and the packaged configuration are the real ones. Level 8 (PAST across, SAT and TAP
// down; its special word "PAST" is stored in capitals, so every letter carries a star) is played
// by spelling two words, relaunching the game half-way, and finishing with hints.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardLinks.h"
#include "board/FlyWordController.h"
#include "board/GameController.h"
#include "board/GameEventController.h"
#include "board/GameInfoHolder.h"
#include "board/GameLetterGridCell.h"
#include "board/LetterGridLayout.h"
#include "board/MatchedWordHandler.h"
#include "board/SceneManagerLinks.h"
#include "audio/SoundManager.h"
#include "content/LevelData.h"
#include "dictionary/WordDictionary.h"
#include "engine/Audio.h"
#include "support/FakePlatform.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/WallClock.h"
#include "progress/PlayerCoinManager.h"
#include "shell/GameLinks.h"
#include "state/GameConfig.h"
#include "state/GameData.h"

namespace Quillet {
namespace {

class BoardSessionTest : public ::testing::Test {
 protected:
  BoardSessionTest() : previousRoot_(engine::Resources::Root()) {
    engine::Resources::SetRoot(std::string(VERBOSA_SOURCE_DIR) + "/assets");
    clock.SetLocal(2024, 11, 5, 10, 0, 0);
    WireGameLinks();
    BoardLinks::links().pickupNewLevelWordEvent = [this] { return &newLevelWord; };
    BoardLinks::links().pickupExistedLevelWordEvent = [this] { return &existedLevelWord; };
    SceneManagerLinks::links().switchToCompleteGameScene = [this] { completeSceneAt.push_back(scene->Now()); };
  }
  ~BoardSessionTest() override {
    scene.reset();
    engine::Resources::SetRoot(previousRoot_);
  }

  // The main scene as the game builds it, then the play screen appears with the current level.
  void Launch() {
    scene = std::make_unique<engine::Scene>("main");
    scene->Build([this](engine::Scene& s) {
      engine::Node& managers = s.Root().AddChild("Managers");
      data = &managers.AddComponent<GameData>();
      config = &managers.AddComponent<GameConfig>();
      levels = &managers.AddComponent<LevelData>();
      dictionary = &managers.AddComponent<WordDictionary>();
      hub = &managers.AddComponent<GameEventController>();
      holder = &managers.AddComponent<GameInfoHolder>();
      managers.AddComponent<GameController>();
      managers.AddComponent<PlayerCoinManager>();
      s.Root().AddChild("Sound").AddComponent<SoundManager>();
      engine::Node& coins = s.Root().AddChild("CoinTarget");
      coins.Transform().anchoredPosition = {400, 900};
      playView = &s.Root().AddChild("PlayView");
      playView->SetActive(false);
      handler = &playView->AddComponent<MatchedWordHandler>();
      engine::Node& boardNode = playView->AddChild("Board");
      boardNode.Transform().sizeDelta = {1000, 700};
      board = &boardNode.AddComponent<LetterGridLayout>();
      board->coinTarget = &coins;
      playView->AddChild("FlyWord").AddComponent<FlyWordController>();
    });
    config->Init();  // no download here: the packaged configuration
    ASSERT_TRUE(dictionary->WaitForTables(std::chrono::seconds(60)));
    Step();
    for (auto* event : {&hub->onWordReveal, &hub->onWordCollectCompleted, &hub->onLevelCompleted,
                        &hub->afterAddWordAnimation, &hub->onOneWordToGo}) {
      keep.Add(event->Scoped([this, event] { raised.push_back({event, scene->Now()}); }));
    }
    playView->SetActive(true);
    board->SetSubviewLayout(holder->currentLevel());
    board->ShowLetterGridWithAnimation();
    RunFor(0.6);
  }

  void Step() {
    clock.Advance(1.0 / 60.0);
    audio.Advance(1.0 / 60.0);
    scene->Step(1.0 / 60.0);
  }
  void RunFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Step();
  }
  void InFrame(std::function<void()> fn) {
    scene->GetScheduler().After(nullptr, 0.0, std::move(fn));
    Step();
  }
  // The evaluator's part for a released word that is a new level word.
  void Spell(const std::string& word) {
    ASSERT_TRUE(handler->Match(word) && handler->isNewMatchWord(word)) << word;
    InFrame([this, word] {
      handler->AddWord(word);
      newLevelWord.Raise(word);
    });
  }
  void Hint() {
    InFrame([this] { board->RandomRevealOneLetter(); });
  }
  size_t Count(const engine::Event<>& event) const {
    return static_cast<size_t>(std::count_if(raised.begin(), raised.end(), [&](const auto& r) { return r.first == &event; }));
  }
  std::string Revealed(const std::string& word) const {
    std::string shown;
    for (const GameLetterGridCell* cell : *board->CellsOf(word)) shown += cell->isReveal ? cell->Letter : "_";
    return shown;
  }
  int PlayedCount(std::string_view clip) const {
    int count = 0;
    for (const std::string& name : audio.PlayedClips()) count += name.ends_with(clip) ? 1 : 0;
    return count;
  }

  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  engine::FakeWallClock clock;
  engine::RecordingAudioBackend audio;
  engine::ScopedServices services{{&store, &platform, nullptr, &audio}};
  engine::ScopedWallClock scopedClock{clock};
  engine::Event<std::string> newLevelWord;
  engine::Event<std::string> existedLevelWord;
  std::vector<std::pair<const engine::Event<>*, double>> raised;
  engine::Subscriptions keep;
  std::vector<double> completeSceneAt;

  std::unique_ptr<engine::Scene> scene;
  GameData* data = nullptr;
  GameConfig* config = nullptr;
  LevelData* levels = nullptr;
  WordDictionary* dictionary = nullptr;
  GameEventController* hub = nullptr;
  GameInfoHolder* holder = nullptr;
  MatchedWordHandler* handler = nullptr;
  LetterGridLayout* board = nullptr;
  engine::Node* playView = nullptr;

 private:
  std::string previousRoot_;
};

TEST_F(BoardSessionTest, ALevelIsPlayedThroughWordsARelaunchAndHints) {
  store.SetInt(GameData::lastPlayingLevelOrderKey, 8);
  store.SetInt(GameData::currentUnlockLevelKey, 8);
  Launch();
  ASSERT_EQ(holder->currentLevel().order, 8);
  ASSERT_EQ(handler->levelWord, (std::vector<std::string>{"PAST", "SAT", "TAP"}));
  EXPECT_FLOAT_EQ(config->HintRequiredCoins, 25.0f);
  EXPECT_FLOAT_EQ(config->StarWordLetterRewardCoins, 5.0f);
  for (const GameLetterGridCell* cell : *board->CellsOf("PAST")) EXPECT_TRUE(cell->isStarWord);
  EXPECT_FALSE(board->CellsOf("SAT")->front()->isStarWord);

  // SAT and TAP each uncover one starred letter of PAST (its T and its P).
  Spell("SAT");
  Spell("TAP");
  RunFor(1.5);
  EXPECT_EQ(Revealed("PAST"), "P__T");
  // TAP was spelled while SAT's letters were in the air: SAT's landed at once, and only the
  // last flight reports its landing.
  EXPECT_EQ(Count(hub->afterAddWordAnimation), 1u);
  EXPECT_FLOAT_EQ(data->CoinBalance(), 200.0f + 2 * 5.0f);
  EXPECT_EQ(store.GetString(GameData::matchLevelWordKey, ""), "SAT,TAP");
  EXPECT_EQ(store.GetString(GameData::unmatchLevelWordKey, ""), "PAST");

  // Position 1 is the earliest hidden one: the hint uncovers PAST's A, and pays for its star.
  Hint();
  EXPECT_EQ(Revealed("PAST"), "PA_T");
  EXPECT_FLOAT_EQ(data->CoinBalance(), 210.0f - 25.0f + 5.0f);
  EXPECT_EQ(store.GetString(GameData::HintWordSaveKey, ""), "PAST");
  EXPECT_EQ(store.GetString(GameData::HintWordIndexSaveKey, ""), "0,1,3");
  EXPECT_EQ(PlayedCount("gamehint"), 1);

  // The game is killed and started again: the level comes back as it was left.
  keep.Clear();
  raised.clear();
  Launch();
  ASSERT_EQ(holder->currentLevel().order, 8);
  EXPECT_EQ(Revealed("SAT"), "SAT");
  EXPECT_EQ(Revealed("TAP"), "TAP");
  EXPECT_EQ(Revealed("PAST"), "PA_T");
  EXPECT_EQ(handler->unMatchedLevelWord, (std::vector<std::string>{"PAST"}));
  RunFor(3.0);
  EXPECT_EQ(Count(hub->onOneWordToGo), 1u) << "3 s after entering with one word left";
  EXPECT_TRUE(board->CellsOf("PAST")->at(2)->IsShowingFrame());

  // The last hint completes PAST and with it the level; PAST starts with a star, so the
  // level-complete screen follows 1 s later.
  Hint();
  const double hintAt = scene->Now();
  EXPECT_EQ(Revealed("PAST"), "PAST");
  EXPECT_EQ(Count(hub->onWordReveal), 1u);
  EXPECT_EQ(Count(hub->onWordCollectCompleted), 1u);
  EXPECT_EQ(Count(hub->onLevelCompleted), 1u);
  RunFor(1.5);
  ASSERT_EQ(completeSceneAt.size(), 1u);
  EXPECT_NEAR(completeSceneAt[0] - hintAt, 1.0, 1.5 / 60.0);
  EXPECT_EQ(Count(hub->onLevelCompleted), 1u);

  // What the store holds now: the next level reached, the level's words and hint letters gone,
  // two hints counted, four star letters paid and two hints charged.
  EXPECT_EQ(store.GetInt(GameData::lastPlayingLevelOrderKey, 0), 9);
  EXPECT_EQ(store.GetInt(GameData::currentUnlockLevelKey, 0), 9);
  EXPECT_EQ(holder->completedLevel.order, 8);
  EXPECT_EQ(holder->lastUnlockLevel, 8);
  for (const auto key : {GameData::matchLevelWordKey, GameData::HintWordSaveKey, GameData::HintWordIndexSaveKey,
                         GameData::bonusDictionaryWordKey}) {
    EXPECT_FALSE(store.HasKey(key)) << key;
  }
  EXPECT_EQ(store.GetInt("player_Hint_time", 0), 2);
  EXPECT_FLOAT_EQ(store.GetFloat(GameData::playerCointKey, 0), 200.0f + 4 * 5.0f - 2 * 25.0f);

  // The completion screen's next button brings level 9.
  holder->GoToNextLevel();
  EXPECT_EQ(holder->currentLevel().order, 9);
}

}  // namespace
}  // namespace Quillet
