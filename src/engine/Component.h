#pragma once
// Behaviour attached to a node, with the lifecycle
//   Awake      once, the first time its node is active in the hierarchy (even when disabled);
//   OnEnable   each time it becomes enabled on an active node;
//   Start      once, before its first Update (in the frame's Start phase);
//   Update     every frame while enabled on an active node;
//   OnDisable  each time it stops being enabled or its node stops being active;
//   OnDestroy  once, at the end of the frame it (or its node) was destroyed in, after OnDisable;
//              only for components that woke.
// The conveniences After and StartRoutine pass the component as owner: its routines stop when it
// is disabled, and when it is destroyed its timers are cancelled and tweens on it and on its node
// are killed.

#include <cstdint>
#include <functional>

#include "engine/Routine.h"
#include "engine/Scheduler.h"

namespace engine {

class Node;
class Scene;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& GetNode() const { return *node_; }
  Scene& GetScene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its node active in the hierarchy (and not being destroyed).
  bool IsActiveAndEnabled() const;
  // Removes this component at the end of the frame.
  void Destroy();
  bool IsDestroying() const { return destroying_; }

  // A timed callback owned by this component (engine clock, main thread).
  TimerHandle After(double seconds, std::function<void()> fn);
  bool CancelTimer(TimerHandle handle);
  // Starts a routine owned by this component; it runs at once up to its first co_await. A
  // component that is not active and enabled starts nothing (returns 0).
  RoutineHandle StartRoutine(Routine routine);
  bool StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  template <typename T>
  T* GetComponent() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Scene;
  template <typename T>
  friend class SingleInstance;

  // Engine-level hooks around Awake and OnDestroy, for bases like SingleInstance, so that a
  // subclass overriding Awake cannot forget them.
  virtual void BeforeAwake() {}
  virtual void AfterDestroy() {}

  // Runs the callbacks that bring this component in line with its node's activation.
  void Sync();
  void RunStart();
  // OnDisable (if enabled) and OnDestroy (if woke), for destruction.
  void TearDownCallbacks(bool disablePhase);

  Node* node_ = nullptr;
  std::uint64_t creationIndex_ = 0;
  size_t updateSlot_ = 0;     // 1 + index in the scene's update list, 0 when not listed
  size_t destroySlot_ = 0;    // 1 + index in the scene's destroy queue, 0 when not queued
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;         // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  bool tearingDown_ = false;  // being destroyed: no more enable callbacks
  bool destroyed_ = false;    // OnDestroy ran (or was due)
};

}  // namespace engine

#include "engine/Node.h"

template <typename T>
T* engine::Component::GetComponent() const {
  return node_->GetComponent<T>();
}
