#pragma once
// The running game: the active scene, the scenes it can load by name, and the input and
// main-thread queue that every scene shares (so backends and background threads keep one target
// across scene switches).
//
// Loading a scene builds it with its registered builder and destroys the old tree. Nodes marked
// with KeepAcrossScenes move into the new scene first (the game's configuration and server-sync
// objects live through the switch from the loading scene to the main scene). Asked for during a
// frame, the switch happens when the frame ends; outside a frame, at once.
//
// One Engine at a time is reachable through `Engine::Current()` (for code that has no node).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"

namespace engine {

class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine made last that still exists; nullptr when none.
  static Engine* Current();

  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // false (and an error in the log) for a name with no builder.
  bool LoadScene(std::string_view name);
  Scene* ActiveScene() { return active_.get(); }
  const std::string& PendingScene() const { return pending_; }

  // Steps the active scene one frame, then performs a switch asked for during it.
  void Step(double deltaSeconds);

  // Moves the node into each scene loaded from now on instead of destroying it with its scene.
  static void KeepAcrossScenes(Node& node);

  Input& GetInput() { return input_; }
  MainThreadQueue& GetMainThreadQueue() { return queue_; }
  // Time and frames since the engine started, across scenes.
  double Now() const { return now_; }
  std::uint64_t FrameCount() const { return frameCount_; }
  // The canvas size given to every scene (the design size by default).
  void SetCanvasSize(Vec2 size);

  // The application going to the background (true) and returning (false), as the phone reports
  // it; raised only when the state changes. Backends call SetApplicationPaused.
  Event<bool> onApplicationPause;
  // Raised once when the program is about to end (quit requested or the window closed).
  Event<> onApplicationQuit;
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return paused_; }
  void NotifyQuit();

 private:
  void SwitchTo(const std::string& name);

  Input input_;
  MainThreadQueue queue_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::unique_ptr<Scene> active_;
  std::string pending_;
  bool paused_ = false;
  bool quitNotified_ = false;
  Vec2 canvasSize_{DesignCanvas::kDesignWidth, DesignCanvas::kDesignHeight};
  double now_ = 0.0;
  std::uint64_t frameCount_ = 0;
  Engine* previous_ = nullptr;
};

}  // namespace engine
