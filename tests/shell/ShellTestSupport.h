#pragma once
// Shared set-up for the shell tests: an in-memory store, a fake platform and wall clock installed
// as the game's services, and a scene stepped in 1/60 s frames that holds the managers the screens
// talk to, with stand-in screens that record when they are asked to appear and disappear.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/GameEventController.h"
#include "board/GameInfoHolder.h"
#include "board/SceneManagerLinks.h"
#include "content/LevelData.h"
#include "content/SharedText.h"
#include "content/WordLevel.h"
#include "engine/Component.h"
#include "support/FakePlatform.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/WallClock.h"
#include "guides/GuideViewController.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/GameLinks.h"
#include "support/Levels.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/ScaleControl.h"
#include "uikit/ServiceLinks.h"
#include "uikit/ShellLinks.h"
#include "uikit/ViewControllerRegistry.h"

namespace Quillet::testing {

struct ScreenCall {
  std::string what;  // "Home appear", "GamePlay disappear"
  double at;
};

// A screen's view controller that only records what the scene manager asks of it.
class RecordingScreen final : public engine::Component, public IViewControllerDelegate {
 public:
  RecordingScreen(SceneType type, std::vector<ScreenCall>& calls) : type_(type), calls_(calls) {}
  void ViewWillAppear() override { Record("appear"); }
  void ViewWillDisappear() override { Record("disappear"); }

 protected:
  void Awake() override { ViewControllerRegistry::Register(type_, this); }
  void OnDestroy() override { ViewControllerRegistry::Unregister(type_, this); }

 private:
  void Record(const char* what) {
    calls_.push_back({std::string(SceneTypeName(type_)) + " " + what, GetScene().Now()});
  }
  SceneType type_;
  std::vector<ScreenCall>& calls_;
};

// The class-wide state of the shell and the parts below it, back to a fresh start (the link
// slots start each test empty anyway).
inline void ResetShellLinks() {
  ShellLinks::inGameFlag = false;
  ViewControllerRegistry::Clear();
  ScaleControl::Reset();
}

class ShellWorld {
 public:
  ShellWorld() : services_({&store, &platform, nullptr, nullptr}), scopedClock_(clock) {
    clock.SetLocal(2024, 11, 5, 10, 0, 0);
    ResetShellLinks();
    WireGameLinks();
    ServiceLinks::links().hideVideoBtn = [this] { hideVideoCalls++; };
    ServiceLinks::links().SendNotice = [this] { noticeCalls++; };
  }
  ~ShellWorld() {
    scene_.reset();
    ResetShellLinks();
  }
  ShellWorld(const ShellWorld&) = delete;
  ShellWorld& operator=(const ShellWorld&) = delete;

  engine::Scene& Scene() { return *scene_; }

  // The managers and five stand-in screens; only the home screen starts active.
  void BuildWithRecordingScreens(int levelCount = 20) {
    scene_->Build([&](engine::Scene& scene) {
      engine::Node& managers = scene.Root().AddChild("Managers");
      data = &managers.AddComponent<GameData>();
      levels = &managers.AddComponent<LevelData>();
      hub = &managers.AddComponent<GameEventController>();
      holder = &managers.AddComponent<GameInfoHolder>();
      events = &managers.AddComponent<GUIEventHandler>();
      guides = &managers.AddComponent<GuideViewController>();
      manager = &managers.AddComponent<ApplicationSceneManager>();
      for (const SceneType type : {SceneType::Home, SceneType::GamePlay, SceneType::GameComplete,
                                   SceneType::LevelSelect, SceneType::ChapterSelect}) {
        engine::Node& root = scene.Root().AddChild(std::string(SceneTypeName(type)) + "Screen");
        root.AddComponent<RecordingScreen>(type, calls);
        root.SetActive(type == SceneType::Home);
        manager->SceneObjects[SceneSlot(type)] = &root;
      }
    });
    SetLevelCount(levelCount);
  }

  void SetLevelCount(int count) {
    levels->allLevelsData = SimpleLevels(count);
    GameInfoHolder::links().catalogue = [this] { return &levels->allLevelsData; };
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

  SceneType Presenting() const {
    const UISceneStateMachine* state = manager->PresentingSceneFSM();
    return state != nullptr ? state->type : SceneType::Undefined;
  }
  engine::Node& ScreenRoot(SceneType type) const { return *manager->SceneObjects[SceneSlot(type)]; }

  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  engine::FakeWallClock clock;
  std::vector<ScreenCall> calls;
  int hideVideoCalls = 0;
  int noticeCalls = 0;

  GameData* data = nullptr;
  LevelData* levels = nullptr;
  GameEventController* hub = nullptr;
  GameInfoHolder* holder = nullptr;
  GUIEventHandler* events = nullptr;
  GuideViewController* guides = nullptr;
  ApplicationSceneManager* manager = nullptr;

 private:
  engine::ScopedServices services_;
  engine::ScopedWallClock scopedClock_;
  std::unique_ptr<engine::Scene> scene_ = std::make_unique<engine::Scene>("main");
};

}  // namespace Quillet::testing
