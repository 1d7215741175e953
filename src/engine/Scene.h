#pragma once
// A scene: the root of a node tree plus the services its components run on - the engine clock,
// timed callbacks, routines, tweens, pointer input and the main-thread queue.
//
// One frame, `Step(dt)`, runs in this order:
//   1. the clock advances; input is latched, raycast from the top of the draw order and dispatched
//      to pointer receivers; the main-thread queue takes what was posted before this frame;
//   2. pending Starts run (also Starts of components enabled by other Starts);
//   3. Updates run, in component creation order;
//   4. due timed callbacks run; 5. routines resume; 6. tweens advance;
//   7. the main-thread queue runs this frame's steps;
//   8. nodes and components destroyed during the frame are removed (OnDisable, then OnDestroy).
// The draw list is produced on request (`BuildDrawList`), after a step.
//
// A scene built standalone owns its input and main-thread queue; one made by the Engine shares
// the engine's, so backends and other threads keep talking to the same objects across scenes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DesignCanvas.h"
#include "engine/DrawList.h"
#include "engine/Input.h"
#include "engine/MainThreadQueue.h"
#include "engine/Node.h"
#include "engine/PointerDispatcher.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"

namespace engine {

class Component;

class Scene {
 public:
  explicit Scene(std::string name = "Scene");
  Scene(std::string name, Input& input, MainThreadQueue& queue);
  // Destroys the whole tree (OnDisable, then OnDestroy) while the services still exist.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  // The root: the design canvas itself (1080 x 1920 canvas units, centred on the world origin,
  // scaled so that its height is 10 world units).
  Node& Root() { return *root_; }
  const Node& Root() const { return *root_; }
  // "A/B/C" from the root's children.
  Node* Find(std::string_view path) const { return root_->Find(path); }
  Node* FindWithTag(std::string_view tag, bool includeInactive = false) const {
    return root_->FindWithTag(tag, includeInactive);
  }

  // Runs `build` with the root inactive, then activates it: every component of the built tree
  // wakes after the whole tree exists.
  void Build(const std::function<void(Scene&)>& build);
  // Builds a subtree named `name` off the tree, then moves it under `parent` (so its components
  // wake once the whole subtree exists, and only if it ends up active). Returns its root.
  Node& Instantiate(Node& parent, std::string name, const std::function<void(Node&)>& build);
  // Moves a subtree of another scene under this scene's root, keeping its state. Its pending
  // timers, routines and tweens stay behind (they belong to the old scene's services).
  bool Adopt(Node& node);

  void Step(double deltaSeconds);
  DrawList BuildDrawList() { return DrawList::Build(*root_); }
  void BuildDrawList(DrawList& reuse) { reuse.Rebuild(*root_); }

  // --- clock ----------------------------------------------------------------------------------
  double Now() const { return now_; }
  double DeltaTime() const { return deltaTime_; }
  std::uint64_t FrameCount() const { return frameCount_; }
  bool InStep() const { return inStep_; }

  // --- services -------------------------------------------------------------------------------
  Scheduler& GetScheduler() { return scheduler_; }
  RoutineRunner& GetRoutines() { return routines_; }
  TweenManager& GetTweens() { return tweens_; }
  Input& GetInput() { return *input_; }
  MainThreadQueue& GetMainThreadQueue() { return *queue_; }
  PointerDispatcher& GetPointerDispatcher() { return pointer_; }
  const DesignCanvas& Canvas() const { return canvas_; }
  // The canvas size the screen gives (the design size by default); resizes the root.
  void SetCanvasSize(Vec2 size);

  size_t ComponentCount() const { return liveComponents_; }

 private:
  friend class Node;
  friend class Component;

  void ApplyCanvasToRoot(Node& node) const;
  // Registration of components, in creation order.
  void Register(Component& component);
  void Unregister(Component& component);
  void QueueStart(Component& component);
  void QueueDestroy(Node& node);
  void QueueDestroy(Component& component);
  void ForgetQueued(Node& node);
  void ForgetQueued(Component& component);
  void RunStarts();
  void RunUpdates();
  void FlushDestroyed();
  void DestroyNodeNow(Node& node);
  void DestroyComponentNow(Component& component);
  // Cancels what the services hold for a component or node that leaves this scene.
  void Release(Component& component);
  void Release(Node& node);
  void CompactUpdateList();
  void TearDownTree(Node& node, bool disablePhase);

  std::string name_;
  std::unique_ptr<Input> ownedInput_;
  std::unique_ptr<MainThreadQueue> ownedQueue_;
  Input* input_;
  MainThreadQueue* queue_;
  Scheduler scheduler_;
  RoutineRunner routines_;
  TweenManager tweens_;
  PointerDispatcher pointer_;
  DrawList pointerDrawList_;  // reused by each frame's pointer dispatch
  DesignCanvas canvas_;

  double now_ = 0.0;
  double deltaTime_ = 0.0;
  std::uint64_t frameCount_ = 0;
  bool inStep_ = false;

  std::vector<Component*> updateList_;  // creation order; nullptr where one left
  size_t updateHoles_ = 0;
  size_t liveComponents_ = 0;
  std::uint64_t nextCreationIndex_ = 1;
  std::vector<Component*> startQueue_;
  std::vector<Node*> nodeDestroyQueue_;
  std::vector<Component*> componentDestroyQueue_;

  // Declared last: destroyed first, while the services above still exist.
  std::unique_ptr<Node> staging_;
  std::unique_ptr<Node> root_;
};

}  // namespace engine
