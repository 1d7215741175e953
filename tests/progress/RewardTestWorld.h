#pragma once
// A scene for the reward tests: an in-memory store, a fake platform and a recording audio backend
// installed as the game's services, a fake wall clock, the progress store, a configuration with
// fixed reward amounts and the sound manager over the packaged clips, stepped 1/60 s a frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "support/FakePlatform.h"
#include "engine/MemorySettingsStore.h"
#include "audio/SoundManager.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/WallClock.h"
#include "shell/GameLinks.h"
#include "state/GameConfig.h"
#include "state/GameData.h"

namespace Quillet::testing {

class RewardWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  RewardWorld() : services_({&store, &platform, nullptr, &audio}), clock_(clock), assetsRoot_(engine::Resources::Root()) {
    engine::Resources::SetRoot(VERBOSA_SOURCE_DIR "/assets");
    WireGameLinks();
    // Files the game writes in its data folder (the analytics events) go to a folder of this
    // test's own, never into the working directory.
    std::filesystem::create_directories(dataDir_);
    platform.dataPath = dataDir_.string();
    clock.SetLocal(2024, 11, 5, 10, 0, 0);
    engine::Random::Global().Seed(11);
    engine::Node& managers = scene_->Root().AddChild("Managers");
    data = &managers.AddComponent<GameData>();
    config = &managers.AddComponent<GameConfig>();
    sound = &managers.AddComponent<SoundManager>();
    config->HintRequiredCoins = 25;
    config->BonusWordRewardCoins = 5;
    config->StarWordLetterRewardCoins = 2;
    config->VideoRewardCoins = 25;
    config->ChapterRewardCoins = 30;
  }
  ~RewardWorld() {
    scene_.reset();
    engine::Resources::SetRoot(assetsRoot_);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  // The configuration is applied now (labels wait for it).
  void ApplyConfig() { config->Ready = true; }

  engine::Scene& Scene() { return *scene_; }
  engine::Node& Root() { return scene_->Root(); }
  void Step() {
    clock.Advance(kFrame);
    scene_->Step(kFrame);
  }
  void RunFor(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) Step();
  }
  // A tap on a node's centre, press and release in two frames.
  void Tap(const engine::Node& node) {
    const engine::Vec2 at = scene_->Canvas().ToCanvas(node.WorldPosition());
    scene_->GetInput().SetPointer(true, at);
    Step();
    scene_->GetInput().SetPointer(false, at);
    Step();
  }

  // Clip names played since the last call, without the "AudioClip/" folder.
  std::vector<std::string> TakeSounds() {
    std::vector<std::string> out;
    const std::vector<std::string> played = audio.PlayedClips();
    for (size_t i = soundsSeen_; i < played.size(); ++i) {
      std::string name = played[i];
      if (name.rfind("AudioClip/", 0) == 0) name.erase(0, 10);
      out.push_back(name);
    }
    soundsSeen_ = played.size();
    return out;
  }

  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  engine::RecordingAudioBackend audio;
  engine::FakeWallClock clock;
  GameData* data = nullptr;
  GameConfig* config = nullptr;
  SoundManager* sound = nullptr;

 private:
  static std::filesystem::path DataDirName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "verbosa_rewards_";
    name += test != nullptr ? std::string(test->test_suite_name()) + "_" + test->name() : "world";
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    return std::filesystem::temp_directory_path() / name;
  }

  engine::ScopedServices services_;
  engine::ScopedWallClock clock_;
  std::string assetsRoot_;
  std::filesystem::path dataDir_ = DataDirName();
  size_t soundsSeen_ = 0;
  std::unique_ptr<engine::Scene> scene_ = std::make_unique<engine::Scene>("main");
};

}  // namespace Quillet::testing
