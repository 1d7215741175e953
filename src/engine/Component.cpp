/*
 * Drives a component's life from its node's state. Sync compares whether the component should be
 * live with live_ and makes the callbacks for the change, with Awake once before the first
 * OnEnable and Start queued on the scene. Teardown comes in two calls, disable and then destroy.
 */
#include "engine/Component.h"

#include "engine/Scene.h"

namespace engine {

Component::~Component() {
  if (node_) node_->scene_->Unregister(*this);
}

Scene& Component::GetScene() const { return node_->GetScene(); }

bool Component::IsActiveAndEnabled() const { return live_ && !destroying_; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (node_) Sync();
}

void Component::Destroy() {
  if (destroySlot_ != 0 || destroyed_ || !node_) return;
  // IsActiveAndEnabled turns false at once, while live_ stays set until teardown so that OnDisable
  // still runs.
  destroying_ = true;
  node_->scene_->QueueDestroy(*this);
}

void Component::Sync() {
  if (tearingDown_) return;
  const Node& node = *node_;
  if (node.activeInHierarchy_ && !awoken_) {
    // Set before the callbacks, so a Sync they cause, for example through SetEnabled, does not run
    // Awake again.
    awoken_ = true;
    BeforeAwake();
    Awake();
  }
  // Awake may have changed the node's state, so decide after it.
  const bool shouldLive = awoken_ && enabled_ && node.activeInHierarchy_ && !tearingDown_;
  if (shouldLive && !live_) {
    live_ = true;
    OnEnable();
    if (!started_) node_->scene_->QueueStart(*this);
  } else if (!shouldLive && live_) {
    // Cleared before OnDisable, so StartRoutine refuses new routines from inside it.
    live_ = false;
    node_->scene_->routines_.StopOwner(this);
    OnDisable();
  }
}

void Component::RunStart() {
  startQueued_ = false;
  // A component disabled before its turn keeps started_ false, so the next enable queues Start
  // again.
  if (started_ || !live_ || destroying_) return;
  started_ = true;
  Start();
}

void Component::TearDownCallbacks(bool disablePhase) {
  if (disablePhase) {
    // Makes Sync return early, so OnDisable cannot bring the component back to life.
    tearingDown_ = true;
    if (live_) {
      live_ = false;
      node_->scene_->routines_.StopOwner(this);
      OnDisable();
    }
    return;
  }
  if (destroyed_) return;
  destroyed_ = true;
  // A component that never awoke gets no OnDestroy.
  if (awoken_) {
    OnDestroy();
    AfterDestroy();
  }
}

TimerHandle Component::After(double seconds, std::function<void()> fn) {
  return node_->scene_->scheduler_.After(this, seconds, std::move(fn));
}

bool Component::CancelTimer(TimerHandle handle) { return node_->scene_->scheduler_.Cancel(handle); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!IsActiveAndEnabled()) return 0;
  return node_->scene_->routines_.Start(this, std::move(routine));
}

bool Component::StopRoutine(RoutineHandle handle) { return node_->scene_->routines_.Stop(handle); }

void Component::StopAllRoutines() { node_->scene_->routines_.StopOwner(this); }

}  // namespace engine
