#pragma once
// A play session for the word-input tests: an in-memory store, a fake platform and a journaling
// audio backend installed as the game's services; the English bonus, special and interface-text
// files (a temporary assets folder with fixture files, or the shipped assets); and a scene with
// the session managers, the word dictionary and the play view (found-word handler, board, letter
// flight, and the word input built by its layout). The finger is driven through the engine's
// input, one 1/60 s frame at a time.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/SoundManager.h"
#include "board/BoardLinks.h"
#include "board/FlyWordController.h"
#include "board/GameController.h"
#include "board/GameEventController.h"
#include "board/GameInfoHolder.h"
#include "board/LetterGridLayout.h"
#include "board/MatchedWordHandler.h"
#include "board/SceneManagerLinks.h"
#include "content/LevelTestFiles.h"
#include "content/SafetyUtils.h"
#include "content/WordLevel.h"
#include "dictionary/WordDictionary.h"
#include "engine/Audio.h"
#include "support/FakePlatform.h"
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
#include "shell/GameLinks.h"
#include "state/GameData.h"
#include "support/Levels.h"
#include "support/Parts.h"

namespace Quillet::testing {

using testing_support::ImageOf;
using testing_support::LineOf;
using testing_support::TextOf;

// Wheel "stare" (stored in lower case, as a wheel may be). Three rows of words and one column
// word made entirely of their letters:
//   A R T S      ARTS, TEAR, EATS across; ATE down the first column, so finding the three
//   T E A R      across words completes ATE as well.
//   E A T S
// Only 3 and 4 letters are lengths of this level. The fixture bonus file gives it RATE and STAR,
// the two-letter AT and the five-letter STARE.
inline WordLevel StareLevel(int order) {
  return MakeLevel(order, "stare", 3, 4,
                   {{"ARTS", 0, 0, H}, {"TEAR", 1, 0, H}, {"EATS", 2, 0, H}, {"ATE", 0, 0, V}});
}

// Sounds go into a journal (the clip name without its folder), so a test sees them in order with
// the events it records there too. Clips never end.
class JournalAudioBackend final : public engine::AudioBackend {
 public:
  explicit JournalAudioBackend(std::vector<std::string>& journal) : journal_(journal) {}
  engine::AudioClipHandle LoadClip(const std::string& name) override {
    names_.push_back(name);
    return static_cast<engine::AudioClipHandle>(names_.size());
  }
  int OpenChannel(engine::AudioChannelKind) override { return next_++; }
  void CloseChannel(int) override {}
  void Play(int, engine::AudioClipHandle clip, bool, float) override {
    if (clip <= 0 || static_cast<size_t>(clip) > names_.size()) return;
    std::string name = names_[static_cast<size_t>(clip) - 1];
    const std::string folder = "AudioClip/";
    if (name.rfind(folder, 0) == 0) name.erase(0, folder.size());
    journal_.push_back("sound " + name);
  }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  bool IsPlaying(int) const override { return false; }
  void SetMuted(bool muted) override { muted_ = muted; }
  bool Muted() const override { return muted_; }

 private:
  std::vector<std::string>& journal_;
  std::vector<std::string> names_;
  int next_ = 0;
  bool muted_ = false;
};

class InputWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  // bonusFile: lines "order-WORD;WORD" as the shipped files have them.
  explicit InputWorld(std::vector<WordLevel> levels, const std::string& bonusFile = kBonusFile)
      : InputWorld(std::move(levels), Common{}) {
    assets_ = std::make_unique<TempAssets>(AssetsName());
    assets_->Write("Data/usl", "levels");
    assets_->Write("Data/usb", SafetyUtils::Compress(bonusFile));
    assets_->Write("Data/uss", SafetyUtils::Compress("1\n2"));
    assets_->Write("Language/ust", "{}");
  }
  // The shipped assets folder (its word files) instead of fixture files.
  struct ShippedAssets {};
  InputWorld(std::vector<WordLevel> levels, ShippedAssets) : InputWorld(std::move(levels), Common{}) {
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(std::string(VERBOSA_SOURCE_DIR) + "/assets");
    restoreRoot_ = true;
  }

 private:
  struct Common {};
  InputWorld(std::vector<WordLevel> levels, Common)
      : catalogue(std::move(levels)), services_({&store, &platform, nullptr, &audio}) {
    WireGameLinks();
    GameData::links().levelCount = [this] { return static_cast<int>(catalogue.size()); };
    GameData::links().brillianceNumbers = [this] { return brillianceNumbers; };
    GameInfoHolder::links().catalogue = [this] { return &catalogue; };
    WordDictionary::links().repeatSource = [this] {
      return LevelRepeatSource{static_cast<int32_t>(catalogue.size()), false};
    };
    SceneManagerLinks::links().switchToCompleteGameScene = [this] { ++completeSceneSwitches; };
    engine::Random::Global().Seed(7);
  }

 public:
  static constexpr const char* kBonusFile = "1-RATE;STAR;AT;STARE\n2-RATE;STAR;AT;STARE";

  ~InputWorld() {
    scene_.reset();
    if (restoreRoot_) engine::Resources::SetRoot(previousRoot_);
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
      engine::Node& boardNode = playView->AddChild("Board");
      boardNode.Transform().sizeDelta = {1000, 800};
      boardNode.Transform().anchoredPosition = {0, 420};
      board = &boardNode.AddComponent<LetterGridLayout>();
      engine::Node& flight = playView->AddChild("FlyWord");
      flight.Transform().anchoredPosition = {0, -200};
      fly = &flight.AddComponent<FlyWordController>();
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

  // The play screen appears: the play view is enabled, the board lays out the current level and
  // the will-appear event is raised.
  void ShowPlayView() {
    playView->SetActive(true);
    board->SetSubviewLayout(holder->currentLevel());
    board->ShowLetterGridWithAnimation();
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
    for (const std::string& line : Take()) {
      if (line.rfind("sound ", 0) == 0) out.push_back(line.substr(6));
    }
    return out;
  }
  // The journal since the last call: sounds and whatever the test records there.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  int Combo() const { return store.GetInt(PickupedLetterHandler::tempPlayingBrilliancePointKey, 0); }

  std::vector<WordLevel> catalogue;
  std::vector<int> brillianceNumbers{1, 2, 3};
  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  std::vector<std::string> journal;
  JournalAudioBackend audio{journal};
  int completeSceneSwitches = 0;

  GameData* data = nullptr;
  SoundManager* sound = nullptr;
  GameEventController* hub = nullptr;
  GameInfoHolder* holder = nullptr;
  GameController* controller = nullptr;
  WordDictionary* dictionary = nullptr;
  MatchedWordHandler* matched = nullptr;
  LetterGridLayout* board = nullptr;
  FlyWordController* fly = nullptr;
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

  std::unique_ptr<TempAssets> assets_;
  std::string previousRoot_;
  bool restoreRoot_ = false;
  engine::ScopedServices services_;
  engine::Vec2 lastPointer_;
  std::unique_ptr<engine::Scene> scene_ = std::make_unique<engine::Scene>("main");
};

}  // namespace Quillet::testing
