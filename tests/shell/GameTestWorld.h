#pragma once
// The game's scenes on a test device: an engine with the loading and main scenes registered,
// an in-memory store, a fake platform whose data folder is a fresh temporary folder, the real
// HTTP client (tests that need a server start one on 127.0.0.1) and the packaged assets.
// Frames are 1/60 s; HTTP is polled before each one, as the runner does. The class-wide state
// of the ad and analytics services starts and ends at its defaults.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/desktop/CurlHttpClient.h"
#include "engine/Engine.h"
#include "support/FakePlatform.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "support/TempDir.h"
#include "ads/AdLinks.h"
#include "ads/OpenAdsManager.h"
#include "analytics/FlurryManager.h"
#include "shell/GameStartup.h"
#include "uikit/ServiceLinks.h"
#include "support/Parts.h"

namespace Quillet::gametest {

using testing_support::ImageOf;

constexpr double kFrame = 1.0 / 60.0;

inline void ResetClassWideServices() {
  OpenAdsManager::Reset();
  FlurryManager::firebase_inited = false;
}

class GameWorld {
 public:
  explicit GameWorld(GameStartOptions options = {}, bool useHttp = false)
      : services_({&store, &platform, useHttp ? &http : nullptr, nullptr}) {
    ResetClassWideServices();
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(std::string(VERBOSA_SOURCE_DIR) + "/assets");
    platform.dataPath = folder.path().string();
    useHttp_ = useHttp;
    RegisterGameScenes(engine, options);
  }
  ~GameWorld() {
    ownedEngine_.reset();  // the scenes go while the services they use still exist
    ResetClassWideServices();
    engine::Resources::SetRoot(previousRoot_);
  }
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  void Frame() {
    if (useHttp_) {
      http.Poll();
      // Give a loopback server a moment, so its answers arrive within the frames they would.
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    engine.Step(kFrame);
  }
  void RunFor(double seconds) {
    const double end = engine.Now() + seconds - kFrame / 2;
    while (engine.Now() < end) Frame();
  }
  // Steps until `done` holds; false if `limit` seconds pass first.
  bool RunUntil(const std::function<bool()>& done, double limit = 30.0) {
    const double end = engine.Now() + limit;
    while (!done()) {
      if (engine.Now() > end) return false;
      Frame();
    }
    return true;
  }
  std::string ActiveScene() {
    engine::Scene* scene = engine.ActiveScene();
    return scene != nullptr ? scene->Name() : std::string();
  }
  bool InMainScene() { return ActiveScene() == kMainScene; }

  testing_support::TempDir folder{"shell"};
  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  desktop::CurlHttpClient http;

 private:
  engine::ScopedServices services_;
  std::string previousRoot_;
  bool useHttp_ = false;
  // Last: its scenes go first, while the services they use still exist.
  std::unique_ptr<engine::Engine> ownedEngine_ = std::make_unique<engine::Engine>();

 public:
  engine::Engine& engine = *ownedEngine_;
};

}  // namespace Quillet::gametest
