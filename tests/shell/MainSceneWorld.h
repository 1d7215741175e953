#pragma once
// The main scene as the game runs it (screens, interface, managers and the start-up services),
// opened directly on a test device: an in-memory store, a fake platform with a temporary data
// folder, a fake wall clock, the packaged assets and content. Frames are 1/60 s; the finger is
// driven through the engine's input, one frame per step, as the headless runner does.
//
// By default the player is past every tutorial guide and has seen today's daily gift, so that
// nothing opens by itself; a test that wants them clears those keys before Open().

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "ads/AdLinks.h"
#include "ads/OpenAdsManager.h"
#include "analytics/FlurryManager.h"
#include "board/BoardLinks.h"
#include "board/GameEventController.h"
#include "board/GameInfoHolder.h"
#include "board/MatchedWordHandler.h"
#include "board/SceneManagerLinks.h"
#include "dictionary/WordDictionary.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "support/FakePlatform.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "support/TempDir.h"
#include "engine/WallClock.h"
#include "guides/GuideViewController.h"
#include "input/PickupedLetterHandler.h"
#include "input/WordInputHooks.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/GameStartup.h"
#include "shell/ScriptSupport.h"
#include "shell/UISceneStateMachine.h"
#include "shell/UIViewController.h"
#include "state/GUIDateTime.h"
#include "state/GameData.h"
#include "uikit/ScaleControl.h"
#include "uikit/ServiceLinks.h"
#include "uikit/ShellLinks.h"
#include "uikit/ViewControllerRegistry.h"
#include "support/Must.h"

namespace Quillet::testing {

class MainSceneWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  MainSceneWorld() : services_({&store, &platform, nullptr, &audio}), scopedClock_(clock) {
    ResetClassWide();
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(std::string(VERBOSA_SOURCE_DIR) + "/assets");
    platform.dataPath = folder.path().string();
    clock.SetLocal(2024, 11, 5, 10, 0, 0);
    for (const std::string_view key :
         {GuideViewController::kFirstPlayLevel1Key, GuideViewController::kSecondPlayGuideKey,
          GuideViewController::kShuffleHintGuideKey, GuideViewController::kFirstStarWordKey,
          GuideViewController::kFirstBonusWordKey, GuideViewController::kFirstFinishSeriesKey}) {
      store.SetInt(key, 1);
    }
    store.SetString(GUIDateTime::AnotherDayKey, GUIDateTime::DayText(clock.NowLocal()));
    RegisterGameScenes(engine, {});
  }
  ~MainSceneWorld() {
    ownedEngine_.reset();
    ResetClassWide();
    engine::Resources::SetRoot(previousRoot_);
  }
  MainSceneWorld(const MainSceneWorld&) = delete;
  MainSceneWorld& operator=(const MainSceneWorld&) = delete;

  static void ResetClassWide() {
    // A new run draws from a fresh generator, as a new process does: what an earlier test in the
    // same program drew (a daily gift, a shuffle) must not decide this one's draws.
    engine::Random::Global().Seed(0);
    OpenAdsManager::Reset();
    ShellLinks::inGameFlag = false;
    FlurryManager::firebase_inited = false;
    ViewControllerRegistry::Clear();
    ScaleControl::Reset();
  }

  // A player who reached `level` (both level keys, as the store keeps them).
  void ReachLevel(int level) {
    store.SetInt(GameData::currentUnlockLevelKey, level);
    store.SetInt(GameData::lastPlayingLevelOrderKey, level);
    store.SetInt("play_before", 0);
  }

  // Opens the main scene and lets it start: the first frame presents home.
  void Open() {
    ASSERT_TRUE(engine.LoadScene(kMainScene));
    Frame();
    if (WordDictionary* dictionary = WordDictionary::Instance()) {
      ASSERT_TRUE(dictionary->WaitForTables(std::chrono::seconds(60)));
    }
    RunFor(0.7);
  }

  void Frame() {
    clock.Advance(kFrame);
    engine.Step(kFrame);
    audio.Advance(kFrame);
  }
  void RunFor(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) Frame();
  }
  double Now() const { return engine.ActiveScene() != nullptr ? engine.ActiveScene()->Now() : 0.0; }

  engine::Node* Find(const std::string& name) const {
    engine::Scene* scene = engine.ActiveScene();
    return scene != nullptr ? scene->Root().FindByName(name) : nullptr;
  }
  engine::Node& Get(const std::string& name) const {
    engine::Node* node = Find(name);
    EXPECT_NE(node, nullptr) << name;
    return node != nullptr ? *node : engine.ActiveScene()->Root();
  }
  // The node's text, "" when it has none.
  std::string TextOf(const std::string& name) const {
    const engine::Node* node = Find(name);
    const engine::Text* text = node != nullptr ? node->GetText() : nullptr;
    return text != nullptr ? text->text : std::string();
  }
  engine::Vec2 Centre(const engine::Node& node) const {
    const auto corners = node.WorldCorners();
    return engine.ActiveScene()->Canvas().ToCanvas(
        {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
  }
  // A finger tap on the node's centre (press one frame, release the next).
  void Tap(const std::string& name) {
    const engine::Vec2 at = Centre(Get(name));
    engine.GetInput().SetPointer(true, at);
    Frame();
    engine.GetInput().SetPointer(false, at);
    Frame();
  }
  // Spells a word on the wheel with the finger; false when the wheel cannot.
  bool Swipe(const std::string& word) {
    std::string error;
    return ScriptSupport::SpellWord(engine, word, [this] { Frame(); }, error);
  }

  std::string Screen() const { return ScriptSupport::CurrentScreenName(); }
  // The scene's managers; a test that asks for one the scene lacks fails with its name.
  ApplicationSceneManager& Scenes() const {
    return *testing_support::Must(ApplicationSceneManager::Instance(), "the scene manager");
  }
  UIViewController& Interface() const {
    return *testing_support::Must(UIViewController::Instance(), "the interface controller");
  }
  MatchedWordHandler& Words() const { return *testing_support::Must(MatchedWordHandler::Instance(), "the found-word handler"); }

  // Home -> play (the play button), with the appear step done.
  void PlayFromHome() {
    Tap("PlayButton");
    RunFor(0.8);
  }

  testing_support::TempDir folder{"mainscene"};
  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  engine::FakeWallClock clock;
  // Sounds are recorded, not heard: tests read which clips played.
  engine::RecordingAudioBackend audio;

 private:
  engine::ScopedServices services_;
  engine::ScopedWallClock scopedClock_;
  std::string previousRoot_;
  std::unique_ptr<engine::Engine> ownedEngine_ = std::make_unique<engine::Engine>();

 public:
  engine::Engine& engine = *ownedEngine_;
};

}  // namespace Quillet::testing
