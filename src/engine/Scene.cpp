/*
 * Runs a scene's frame and owns its node trees, component lists and deferred destruction. Step
 * sets the clocks, then handles input, starts, updates, timers, routines, tweens and queued
 * main-thread work, and destroys queued objects last. Callbacks may add or remove objects while a
 * list is being walked, so loops go by index and entries are blanked instead of erased. Objects
 * store their place in the update and destroy lists as index plus one, with 0 meaning absent.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"

namespace engine {

Scene::Scene(std::string name)
    : name_(std::move(name)),
      ownedInput_(std::make_unique<Input>()),
      ownedQueue_(std::make_unique<MainThreadQueue>()),
      input_(ownedInput_.get()),
      queue_(ownedQueue_.get()) {
  root_ = std::make_unique<Node>(Node::Key{}, *this, nullptr, "Root");
  // The root has no parent to take its activation from, so the flag is set directly.
  root_->activeInHierarchy_ = true;
  ApplyCanvasToRoot(*root_);
  // Prefab subtrees are built here, off the tree, so their components wake only once complete.
  staging_ = std::make_unique<Node>(Node::Key{}, *this, nullptr, "Staging");
  staging_->activeSelf_ = false;
  ApplyCanvasToRoot(*staging_);
}

// Delegation first creates a private input and queue, which are then dropped for the caller's. The
// scene does not own those, so they must outlive its use of them.
Scene::Scene(std::string name, Input& input, MainThreadQueue& queue) : Scene(std::move(name)) {
  ownedInput_.reset();
  ownedQueue_.reset();
  input_ = &input;
  queue_ = &queue;
}

Scene::~Scene() {
  for (Node* top : {root_.get(), staging_.get()}) {
    // The disable pass covers the whole tree before the destroy pass begins, and no node has been
    // freed yet in either.
    TearDownTree(*top, true);
    TearDownTree(*top, false);
  }
  // Freed explicitly so that node destructors run while the scene's other members still exist.
  root_.reset();
  staging_.reset();
}

void Scene::ApplyCanvasToRoot(Node& node) const {
  RectTransform& t = node.transform_;
  t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0.5f};
  t.anchoredPosition = {0, 0};
  t.sizeDelta = canvas_.size;
  // With 100 units per world unit the scale is 0.01, so a 200-unit width spans 2 world units.
  const float scale = 1.0f / canvas_.UnitsPerWorldUnit();
  t.localScale = {scale, scale};
}

void Scene::SetCanvasSize(Vec2 size) {
  if (size.x <= 0 || size.y <= 0) {
    Log::Error("Scene: ignoring a canvas size that is not positive");
    return;
  }
  canvas_.size = size;
  ApplyCanvasToRoot(*root_);
  ApplyCanvasToRoot(*staging_);
}

// --- building ----------------------------------------------------------------------------------

void Scene::Build(const std::function<void(Scene&)>& build) {
  // The tree is inactive while build runs and is switched on in one go, so components do not wake
  // among half-built neighbours.
  root_->SetActive(false);
  build(*this);
  root_->SetActive(true);
}

Node& Scene::Instantiate(Node& parent, std::string name, const std::function<void(Node&)>& build) {
  Node& node = staging_->AddChild(std::move(name));
  if (build) build(node);
  // If build has already moved the node out of staging, that placement is kept and parent is
  // ignored.
  if (node.parent_ == staging_.get() && !node.SetParent(parent)) {
    // Another scene's parent: keep the node but under this scene's root, so it is not lost.
    node.SetParent(*root_);
  }
  return node;
}

bool Scene::Adopt(Node& node) {
  Scene& old = *node.scene_;
  if (&old == this) return node.SetParent(*root_);
  if (!node.parent_) {
    Log::Error("Scene: cannot adopt the root of another scene");
    return false;
  }
  if (node.destroying_) {
    Log::Error("Scene: cannot adopt a node that is being destroyed: " + node.Path());
    return false;
  }
  // Timers, routines and tweens belonging to the subtree end with the old scene; they are not
  // carried over.
  old.Release(node);
  std::unique_ptr<Node> owned = node.DetachFromParent();
  std::vector<Node*> stack{&node};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    old.pointer_.Forget(*n);
    // Read before ForgetQueued clears the slot, so that a pending destruction can be queued again
    // in this scene.
    const bool queued = n->destroySlot_ != 0;
    old.ForgetQueued(*n);
    n->scene_ = this;
    if (queued) QueueDestroy(*n);
    for (auto& c : n->components_) {
      // Unregister also drops the component from the old start and destroy queues, which is why
      // both are tested and refilled below.
      old.Unregister(*c);
      Register(*c);
      if (c->live_ && !c->started_) QueueStart(*c);
      if (c->destroying_) QueueDestroy(*c);
    }
    for (auto& child : n->children_) stack.push_back(child.get());
  }
  // The new parent must be in place before RefreshActivation, as the node now sits under a
  // different root.
  node.parent_ = root_.get();
  root_->children_.push_back(std::move(owned));
  node.RefreshActivation();
  return true;
}

// --- registration -------------------------------------------------------------------------------

void Scene::Register(Component& component) {
  component.creationIndex_ = nextCreationIndex_++;
  updateList_.push_back(&component);
  // Taken after the push, so the size is the index plus one: the first component gets slot 1.
  component.updateSlot_ = updateList_.size();
  ++liveComponents_;
}

void Scene::Unregister(Component& component) {
  if (component.updateSlot_ != 0) {
    // Erasing would shift later components, making their slots wrong and disturbing a running
    // update loop.
    updateList_[component.updateSlot_ - 1] = nullptr;
    component.updateSlot_ = 0;
    ++updateHoles_;
    --liveComponents_;
  }
  if (component.startQueued_) {
    // The start queue has no stored slots, so the entry is found by a linear search; startQueued_
    // avoids that cost for components not waiting.
    std::replace(startQueue_.begin(), startQueue_.end(), &component, static_cast<Component*>(nullptr));
    component.startQueued_ = false;
  }
  ForgetQueued(component);
}

void Scene::QueueStart(Component& component) {
  if (component.startQueued_) return;
  component.startQueued_ = true;
  startQueue_.push_back(&component);
}

void Scene::QueueDestroy(Node& node) {
  if (node.destroySlot_ != 0) return;
  nodeDestroyQueue_.push_back(&node);
  node.destroySlot_ = nodeDestroyQueue_.size();
}

void Scene::QueueDestroy(Component& component) {
  if (component.destroySlot_ != 0) return;
  componentDestroyQueue_.push_back(&component);
  component.destroySlot_ = componentDestroyQueue_.size();
}

void Scene::ForgetQueued(Node& node) {
  if (node.destroySlot_ == 0) return;
  nodeDestroyQueue_[node.destroySlot_ - 1] = nullptr;
  node.destroySlot_ = 0;
}

void Scene::ForgetQueued(Component& component) {
  if (component.destroySlot_ == 0) return;
  componentDestroyQueue_[component.destroySlot_ - 1] = nullptr;
  component.destroySlot_ = 0;
}

// --- the frame ----------------------------------------------------------------------------------

void Scene::Step(double deltaSeconds) {
  inStep_ = true;
  deltaTime_ = deltaSeconds;
  now_ += deltaSeconds;
  ++frameCount_;
  // Both clocks move before any callback runs, so waits begun during this frame count from its
  // time.
  scheduler_.SetNow(now_);
  routines_.SetNow(now_);
  queue_->BeginFrame();
  input_->BeginFrame();
  // A remaining press or hover keeps dispatch going after the pointer turns inactive; otherwise
  // the draw list rebuild is skipped.
  if (input_->PointerActive() || pointer_.Pressed() || pointer_.Hovered()) {
    pointerDrawList_.Rebuild(*root_);
    pointer_.Dispatch(*input_, pointerDrawList_, canvas_);
  }
  RunStarts();
  RunUpdates();
  scheduler_.RunDue(now_);
  routines_.Resume(now_);
  tweens_.Advance(deltaSeconds);
  queue_->RunReady();
  // Destruction comes after all callbacks of the frame, so objects queued earlier in the step stay
  // allocated until here.
  FlushDestroyed();
  CompactUpdateList();
  inStep_ = false;
}

void Scene::RunStarts() {
  // A Start may enable more components; their Starts run in this same phase.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c) continue;
    // Blanked before the call, with the pointer already copied out, because RunStart may append to
    // the queue and reallocate it.
    startQueue_[i] = nullptr;
    c->RunStart();
  }
  startQueue_.clear();
}

void Scene::RunUpdates() {
  // Components added during this phase wait for their Start, so the count is fixed up front.
  const size_t count = updateList_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = updateList_[i];
    // The flags are checked at each turn, so a component disabled or marked for destruction by an
    // earlier Update is skipped in this same pass.
    if (c && c->started_ && c->live_ && !c->destroying_) c->Update();
  }
}

void Scene::FlushDestroyed() {
  // OnDisable/OnDestroy may destroy more; keep going until both queues are drained.
  bool any = true;
  // Destroying a node can queue a component after the first loop has finished, so passes repeat
  // until one finds nothing.
  while (any) {
    any = false;
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
      Component* c = componentDestroyQueue_[i];
      if (!c) continue;
      componentDestroyQueue_[i] = nullptr;
      // Cleared first, so a ForgetQueued call during the destruction returns at once.
      c->destroySlot_ = 0;
      DestroyComponentNow(*c);
      any = true;
    }
    for (size_t i = 0; i < nodeDestroyQueue_.size(); ++i) {
      Node* n = nodeDestroyQueue_[i];
      if (!n) continue;
      nodeDestroyQueue_[i] = nullptr;
      n->destroySlot_ = 0;
      DestroyNodeNow(*n);
      any = true;
    }
  }
  // Cleared only when drained, because stored slots are indexes into these vectors.
  componentDestroyQueue_.clear();
  nodeDestroyQueue_.clear();
}

void Scene::TearDownTree(Node& node, bool disablePhase) {
  for (size_t i = 0; i < node.components_.size(); ++i) node.components_[i]->TearDownCallbacks(disablePhase);
  // Works from a copy of the child list, since callbacks may change it; the parent test below
  // skips a child that was moved elsewhere.
  std::vector<Node*> kids;
  kids.reserve(node.children_.size());
  for (auto& child : node.children_) kids.push_back(child.get());
  for (Node* kid : kids) {
    if (kid->parent_ == &node) TearDownTree(*kid, disablePhase);
  }
}

void Scene::DestroyNodeNow(Node& node) {
  node.MarkDestroying(true);
  TearDownTree(node, true);
  TearDownTree(node, false);
  // Runs after the callbacks, so that timers, routines and tweens they started on the subtree are
  // cancelled too.
  Release(node);
  if (node.parent_) node.DetachFromParent();  // the returned owner frees the subtree here
}

void Scene::DestroyComponentNow(Component& component) {
  component.TearDownCallbacks(true);
  component.TearDownCallbacks(false);
  Release(component);
  component.node_->TakeComponent(component);  // the returned owner frees it here
}

void Scene::Release(Component& component) {
  scheduler_.CancelOwner(&component);
  routines_.StopOwner(&component);
  tweens_.KillTarget(&component);
}

// Walks the whole subtree, because tweens may target a node or a component, while timers and
// routines are cancelled here by component.
void Scene::Release(Node& node) {
  tweens_.KillTarget(&node);
  pointer_.Forget(node);
  for (auto& c : node.components_) Release(*c);
  for (auto& child : node.children_) Release(*child);
}

// Compacts from a quarter of holes upwards: with 100 entries, 24 holes stay (96 < 100) and 25
// trigger it. Step calls it after the update loop, when no index into the list is in use.
void Scene::CompactUpdateList() {
  // Holes are cheap to skip; compact once they are a noticeable share of the list.
  if (updateHoles_ == 0 || updateHoles_ * 4 < updateList_.size()) return;
  std::erase(updateList_, nullptr);
  // Erasing moved the survivors, so each slot is rewritten; Unregister would otherwise blank the
  // wrong entry.
  for (size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateSlot_ = i + 1;
  updateHoles_ = 0;
}

}  // namespace engine
