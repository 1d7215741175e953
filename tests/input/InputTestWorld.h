#pragma once
// A play session for the word-input tests: an in-memory store, a fake platform and a recording
// audio backend installed as the game's services; a temporary assets folder with the English
// bonus, special and interface-text files; and a scene with the session managers, the word
// dictionary and the play view (the found-word handler and the word input built by its layout).
// The finger is driven through the engine's input, one 1/60 s frame at a time.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/SoundManager.h"
#include "board/GameController.h"
#include "board/GameEventController.h"
#include "board/GameInfoHolder.h"
#include "board/MatchedWordHandler.h"
#include "board/SceneManagerLinks.h"
#include "content/LevelTestFiles.h"
#include "content/SafetyUtils.h"
#include "content/WordLevel.h"
#include "dictionary/WordDictionary.h"
#include "engine/Audio.h"
#include "engine/FakePlatform.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "input/GUILinePath.h"
#include "input/GestureController.h"
#include "input/LetterTray.h"
#include "input/PickupLetterTextController.h"
#include "input/PickupedLetterHandler.h"
#include "input/WordGestureReceiver.h"
#include "input/WordInputHooks.h"
#include "input/WordInputLayout.h"
#include "state/GameData.h"

namespace Quillet::testing {

struct Placement {
  const char* word;
  int row;
  int column;
  PuzzleDirection direction;
};

inline WordLevel MakeLevel(int order, const char* letters, int rows, int columns,
                           const std::vector<Placement>& placements) {
  WordLevel level;
  level.order = order;
  level.words = SharedText(letters);
  level.rowLength = rows;
  level.columnLength = columns;
  for (const Placement& p : placements) {
    level.puzzleItems.push_back(WordPuzzleItem{SharedText(p.word), p.row, p.column, p.direction});
  }
  return level;
}

constexpr auto H = PuzzleDirection::Horizontal;
constexpr auto V = PuzzleDirection::Vertical;

// Wheel "tars" (stored in lower case, as a wheel may be): level words STAR, TAR, ART, RAT, so
// only 3 and 4 letters are lengths of this level. The world's bonus file gives TSAR, ARTS and
// the two-letter AT.
inline WordLevel StarLevel(int order) {
  return MakeLevel(order, "tars", 4, 4,
                   {{"STAR", 0, 0, H}, {"TAR", 0, 1, V}, {"ART", 2, 1, H}, {"RAT", 1, 3, V}});
}

class InputWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  // bonusFile: lines "order-WORD;WORD" as the shipped files have them.
  explicit InputWorld(std::vector<WordLevel> levels, const std::string& bonusFile = "1-TSAR;ARTS;AT\n2-TSAR;ARTS;AT")
      : catalogue(std::move(levels)),
        assets_(AssetsName()),
        services_({&store, &platform, nullptr, &audio}) {
    ResetLinks();
    assets_.Write("Data/usl", "levels");
    assets_.Write("Data/usb", SafetyUtils::Compress(bonusFile));
    assets_.Write("Data/uss", SafetyUtils::Compress("1\n2"));
    assets_.Write("Language/ust", "{}");
    GameData::links().levelCount = [this] { return static_cast<int>(catalogue.size()); };
    GameData::links().brillianceNumbers = [this] { return brillianceNumbers; };
    GameInfoHolder::links().catalogue = [this] { return &catalogue; };
    WordDictionary::links().repeatSource = [this] {
      return LevelRepeatSource{static_cast<int32_t>(catalogue.size()), false};
    };
    SceneManagerLinks::links().switchToCompleteGameScene = [this] { ++completeSceneSwitches; };
    engine::Random::Global().Seed(7);
  }
  ~InputWorld() {
    scene_.reset();
    ResetLinks();
  }

  static void ResetLinks() {
    GameData::links() = GameData::Links{};
    GameInfoHolder::links() = GameInfoHolder::Links{};
    GameEventController::links() = GameEventController::Links{};
    SceneManagerLinks::links() = SceneManagerLinks{};
    WordDictionary::links() = WordDictionary::Links{};
    PickupedLetterHandler::links() = PickupedLetterHandler::Links{};
    WordInputHooks::isADcovering = nullptr;
  }

  // The main scene's managers and the (hidden) play view; the level of the last played order is
  // current once the first frame ran. `extra` adds nodes to the play view before it wakes.
  void StartSession(const std::function<void(engine::Node& playView)>& extra = {}) {
    scene_->Build([this, &extra](engine::Scene& scene) {
      engine::Node& managers = scene.Root().AddChild("Managers");
      data = &managers.AddComponent<GameData>();
      sound = &managers.AddComponent<SoundManager>();
      hub = &managers.AddComponent<GameEventController>();
      holder = &managers.AddComponent<GameInfoHolder>();
      controller = &managers.AddComponent<GameController>();
      dictionary = &managers.AddComponent<WordDictionary>();
      playView = &scene.Root().AddChild("PlayView");
      playView->SetActive(false);
      matched = &playView->AddComponent<MatchedWordHandler>();
      engine::Node& wheelArea = playView->AddChild("WheelArea");
      wheelArea.Transform().SetAnchors({0, 0}, {1, 0});
      wheelArea.Transform().pivot = {0.5f, 0.0f};
      wheelArea.Transform().sizeDelta = {0, 858};
      views = WordInputLayout::Build(wheelArea);
      if (extra) extra(*playView);
    });
    Step();
    dictionary->WaitForTables(std::chrono::seconds(30));
  }

  // The play screen appears: the play view is enabled and its will-appear event raised.
  void ShowPlayView() {
    playView->SetActive(true);
    WordInputHooks::onViewWillAppear.Raise();
    Step();
  }
  void DisappearPlayView() { WordInputHooks::onViewWillDisAppear.Raise(); }

  void Step() { scene_->Step(kFrame); }
  void RunFor(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) Step();
  }
  engine::Scene& Scene() { return *scene_; }

  // --- the finger -------------------------------------------------------------------------
  engine::Node& Letter(size_t slot) const { return *views.tray->letterSlots.at(slot); }
  WordGestureReceiver& Receiver(size_t slot) const { return *views.tray->ReceiverAt(slot); }
  // The slot whose letter is `c` (lower case as the level stores it).
  size_t SlotOf(char16_t c) const {
    for (size_t i = 0; i < views.tray->letterSlots.size(); ++i) {
      if (Receiver(i).character == c) return i;
    }
    return SIZE_MAX;
  }
  engine::Vec2 CanvasPointOf(const engine::Node& node) const { return scene_->Canvas().ToCanvas(node.WorldPosition()); }

  void Press(engine::Vec2 at) { Frame(true, at); }
  void Move(engine::Vec2 at) { Frame(true, at); }
  void Release() { Frame(false, lastPointer_); }
  void PressLetter(char16_t c) { Press(CanvasPointOf(Letter(SlotOf(c)))); }
  void MoveToLetter(char16_t c) { Move(CanvasPointOf(Letter(SlotOf(c)))); }
  // A whole stroke over the wheel letters spelling `letters` (lower case), then release.
  void Spell(std::u16string_view letters) {
    for (size_t i = 0; i < letters.size(); ++i) {
      if (i == 0) PressLetter(letters[i]);
      else MoveToLetter(letters[i]);
    }
    Release();
  }
  void Frame(bool held, engine::Vec2 at) {
    lastPointer_ = at;
    scene_->GetInput().SetPointer(held, at);
    Step();
  }

  // Names of the effects played since the last call ("game_word_right", "slide2").
  std::vector<std::string> TakeSounds() {
    std::vector<std::string> out;
    const std::vector<std::string> played = audio.PlayedClips();
    for (size_t i = soundsSeen_; i < played.size(); ++i) {
      std::string name = played[i];
      const std::string folder = "AudioClip/";
      if (name.rfind(folder, 0) == 0) name.erase(0, folder.size());
      out.push_back(name);
    }
    soundsSeen_ = played.size();
    return out;
  }

  int Combo() const { return store.GetInt(PickupedLetterHandler::tempPlayingBrilliancePointKey, 0); }

  std::vector<WordLevel> catalogue;
  std::vector<int> brillianceNumbers{1, 2, 3};
  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  engine::RecordingAudioBackend audio;
  int completeSceneSwitches = 0;

  GameData* data = nullptr;
  SoundManager* sound = nullptr;
  GameEventController* hub = nullptr;
  GameInfoHolder* holder = nullptr;
  GameController* controller = nullptr;
  WordDictionary* dictionary = nullptr;
  MatchedWordHandler* matched = nullptr;
  engine::Node* playView = nullptr;
  WordInputViews views;

 private:
  // Test processes run side by side: each test gets its own assets folder.
  static std::string AssetsName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "input_";
    name += test ? std::string(test->test_suite_name()) + "_" + test->name() : "world";
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    return name;
  }

  TempAssets assets_;
  engine::ScopedServices services_;
  engine::Vec2 lastPointer_;
  size_t soundsSeen_ = 0;
  std::unique_ptr<engine::Scene> scene_ = std::make_unique<engine::Scene>("main");
};

}  // namespace Quillet::testing
