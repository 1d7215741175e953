/*
 * Runs one scene at a time and replaces it by name. LoadScene switches at once, or during a
 * scene's step stores the name for Step to act on once the scene has returned, so a scene is not
 * destroyed under its own running callbacks. SwitchTo builds the new scene, moves the kept nodes
 * over, and only then drops the old one.
 */
#include "engine/Engine.h"

#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

Engine*& CurrentSlot() {
  static Engine* current = nullptr;
  return current;
}

// The topmost nodes of a subtree that carry the keep mark.
void CollectKept(Node& node, std::vector<Node*>& out) {
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    Node& child = node.Child(i);
    if (child.KeptAcrossScenes() && !child.IsDestroying()) {
      // The search stops here: the node's subtree moves with it, so kept nodes below must not be
      // listed separately.
      out.push_back(&child);
    } else {
      CollectKept(child, out);
    }
  }
}

}  // namespace

Engine::Engine() : previous_(CurrentSlot()) { CurrentSlot() = this; }

Engine::~Engine() {
  // The scene goes while this engine is still registered, so callbacks run by its teardown can
  // still find it through Current().
  active_.reset();
  if (CurrentSlot() == this) CurrentSlot() = previous_;
}

Engine* Engine::Current() { return CurrentSlot(); }

void Engine::RegisterScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

bool Engine::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Engine: no scene named " + std::string(name));
    return false;
  }
  if (active_ && active_->InStep()) {
    // A later request in the same frame replaces this one.
    pending_ = std::string(name);
  } else {
    SwitchTo(std::string(name));
  }
  return true;
}

void Engine::Step(double deltaSeconds) {
  now_ += deltaSeconds;
  ++frameCount_;
  if (active_) {
    active_->Step(deltaSeconds);
  } else {
    // No scene yet: still take in what was posted, so nothing piles up unseen.
    input_.BeginFrame();
    queue_.BeginFrame();
    queue_.RunReady();
  }
  if (!pending_.empty()) {
    const std::string name = std::move(pending_);
    // Cleared before the switch, or the next Step would load the scene again.
    pending_.clear();
    SwitchTo(name);
  }
}

void Engine::KeepAcrossScenes(Node& node) { node.SetKeptAcrossScenes(true); }

void Engine::SetApplicationPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  onApplicationPause.Raise(paused);
}

void Engine::NotifyQuit() {
  if (quitNotified_) return;
  // Set before raising, so a handler that calls NotifyQuit again does not raise twice.
  quitNotified_ = true;
  onApplicationQuit.Raise();
}

void Engine::SetCanvasSize(Vec2 size) {
  canvasSize_ = size;
  if (active_) active_->SetCanvasSize(size);
}

void Engine::SwitchTo(const std::string& name) {
  const auto it = builders_.find(name);
  if (it == builders_.end()) return;
  auto next = std::make_unique<Scene>(name, input_, queue_);
  next->SetCanvasSize(canvasSize_);
  // While the builder runs, ActiveScene() still returns the old scene, and the kept nodes have not
  // arrived.
  next->Build(it->second);
  std::unique_ptr<Scene> old = std::move(active_);
  if (old) {
    std::vector<Node*> kept;
    // Listed first and moved afterwards, because moving nodes during the walk would shift the
    // child indices.
    CollectKept(old->Root(), kept);
    for (Node* node : kept) next->Adopt(*node);
  }
  active_ = std::move(next);
  old.reset();  // the old tree goes now, with the new scene already active
}

}  // namespace engine
