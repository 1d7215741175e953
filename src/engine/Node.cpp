/*
 * Implements a tree in which each node owns its children and components, while parent and scene
 * are plain back pointers. Three states are cached and pushed down the tree when they change:
 * active in hierarchy, layout direction and being destroyed. Rects, matrices and effective alpha
 * are not cached; they are worked out on demand by walking up to the root. Changes that can run
 * component callbacks finish their own bookkeeping first, so the callbacks see a consistent tree.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

Node::Node(Key, Scene& scene, Node* parent, std::string name)
    : scene_(&scene), parent_(parent), name_(std::move(name)) {}

Node::~Node() {
  // A nonzero slot means the scene's destroy queue still refers to this node, so the scene has to
  // hear of it before the memory goes.
  if (destroySlot_ != 0) scene_->ForgetQueued(*this);
  // Components first: their destructors still see an intact node.
  components_.clear();
  children_.clear();
}

std::string Node::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// --- hierarchy ---------------------------------------------------------------------------------

Node& Node::AddChild(std::string name) {
  auto child = std::make_unique<Node>(Key{}, *scene_, this, std::move(name));
  // A fresh node has no components, so taking over the flags needs no callbacks.
  child->activeInHierarchy_ = activeInHierarchy_;
  child->rightToLeft_ = rightToLeft_;
  // A child added under a node that is already going away is going away too.
  child->destroying_ = destroying_;
  children_.push_back(std::move(child));
  return *children_.back();
}

// Starts at the parent, so a node is not its own descendant; SetParent therefore tests for the
// node itself separately.
bool Node::IsDescendantOf(const Node& ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_) {
    if (n == &ancestor) return true;
  }
  return false;
}

// Needs a parent. The returned pointer is the sole owner of this node, so dropping it destroys the
// node while its own method may still be running.
std::unique_ptr<Node> Node::DetachFromParent() {
  auto& siblings = parent_->children_;
  const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  std::unique_ptr<Node> owned = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return owned;
}

// For example, when a node queued by its own Destroy moves under a healthy parent, inherited is
// false but its nonzero slot keeps it marked. A node that was marked only through its old parent
// is cleared.
void Node::MarkDestroying(bool inherited) {
  // A node or component that was itself destroyed stays marked whatever its parent does.
  destroying_ = inherited || destroySlot_ != 0;
  for (auto& c : components_) c->destroying_ = destroying_ || c->destroySlot_ != 0;
  for (auto& child : children_) child->MarkDestroying(destroying_);
}

// All refusals come before the first change, so a false result leaves the tree untouched. Passing
// the current parent is allowed and moves the node to the last place.
bool Node::SetParent(Node& newParent, bool keepWorldPosition) {
  if (!parent_) {
    Log::Error("Node: the root of a tree cannot be moved: " + name_);
    return false;
  }
  if (newParent.scene_ != scene_) {
    Log::Error("Node: cannot move " + Path() + " under a node of another scene");
    return false;
  }
  if (&newParent == this || newParent.IsDescendantOf(*this)) {
    Log::Error("Node: cannot move " + Path() + " into its own subtree");
    return false;
  }
  // Must be read before detaching, since it depends on the old ancestors. Only the pivot's
  // position is kept; rotation and scale follow the new parent.
  const Vec2 world = keepWorldPosition ? WorldPosition() : Vec2{};
  std::unique_ptr<Node> owned = DetachFromParent();
  parent_ = &newParent;
  newParent.children_.push_back(std::move(owned));
  MarkDestroying(newParent.destroying_);
  UpdateDirection(newParent.rightToLeft_);
  if (keepWorldPosition) SetWorldPosition(world);
  // Comes last because it may run callbacks, which should find the new parent, direction and
  // position already in place.
  RefreshActivation();
  return true;
}

size_t Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  return static_cast<size_t>(it - siblings.begin());
}

void Node::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const size_t from = SiblingIndex();
  // The list holds at least this node, so the subtraction cannot wrap below zero.
  const size_t to = std::min(index, siblings.size() - 1);
  if (from == to) return;
  std::unique_ptr<Node> owned = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  // The target is the index after the removal: moving A to 2 in A, B, C, D first leaves B, C, D,
  // then gives B, C, A, D.
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(owned));
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

// Follows the first child matching each part and does not go back to try a later sibling of the
// same name. A trailing slash is harmless: "A/" leaves an empty rest after A, so A is returned.
Node* Node::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const Node* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Node* next = nullptr;
    for (const auto& child : current->children_) {
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Node*>(current);
}

Node* Node::FindByName(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (Node* found = child->FindByName(name)) return found;
  }
  return nullptr;
}

Node* Node::FindWithTag(std::string_view tag, bool includeInactive) const {
  // The whole subtree can be skipped, since nothing below an inactive node is active in the
  // hierarchy.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (tag_ == tag) return const_cast<Node*>(this);
  for (const auto& child : children_) {
    if (Node* found = child->FindWithTag(tag, includeInactive)) return found;
  }
  return nullptr;
}

// --- activation ----------------------------------------------------------------------------------

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivation();
}

// Two passes: the flags of the whole subtree are settled before any component is synced, so a
// callback that asks about another node here gets the new state. The root counts as having an
// active parent.
void Node::RefreshActivation() {
  UpdateActiveFlags(parent_ ? parent_->activeInHierarchy_ : true);
  SyncSubtree();
}

void Node::UpdateActiveFlags(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
  for (auto& child : children_) child->UpdateActiveFlags(activeInHierarchy_);
}

void Node::SyncSubtree() {
  // Callbacks may add components or move children, so iterate by index over a snapshot.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->Sync();
  std::vector<Node*> kids;
  kids.reserve(children_.size());
  for (auto& child : children_) kids.push_back(child.get());
  for (Node* kid : kids) {
    // A child that a callback moved elsewhere is skipped; SetParent has already synced it in its
    // new place.
    if (kid->parent_ == this) kid->SyncSubtree();
  }
}

void Node::Destroy() {
  // A node marked only through an ancestor passes this test and is queued itself, so it stays
  // doomed even if it is later moved out.
  if (destroying_ && destroySlot_ != 0) return;
  if (!parent_) {
    Log::Error("Node: the root of a tree cannot be destroyed: " + name_);
    return;
  }
  scene_->QueueDestroy(*this);
  MarkDestroying(true);
}

// --- rect transform ------------------------------------------------------------------------------

Rect Node::ParentRect() const { return parent_ ? parent_->LocalRect() : Rect{}; }

// Recurses through ParentRect up to the root, whose parent rect is a default Rect, so the cost
// grows with depth.
Rect Node::LocalRect() const { return Placement().LocalRect(ParentRect()); }

// The anchors' span is the same mirrored or not.
void Node::SetSizeWithCurrentAnchors(Axis axis, float size) {
  transform_.SetSizeWithCurrentAnchors(ParentRect(), axis, size);
}

Vec2 Node::LocalPosition() const { return Placement().LocalPosition(ParentRect()); }

void Node::SetLocalPosition(Vec2 position) {
  if (parent_ == nullptr || !parent_->rightToLeft_) {
    transform_.SetLocalPosition(ParentRect(), position);
    return;
  }
  // The position is solved on a mirrored copy, then x is flipped back for storage: a mirrored x of
  // -30 is stored as 30. Only the anchored position is copied, so the stored anchors and pivot
  // stay left to right.
  RectTransform mirrored = transform_.MirroredX();
  mirrored.SetLocalPosition(ParentRect(), position);
  transform_.anchoredPosition = {-mirrored.anchoredPosition.x, mirrored.anchoredPosition.y};
}

void Node::SetLayoutDirection(LayoutDirection direction) {
  direction_ = direction;
  UpdateDirection(parent_ != nullptr && parent_->rightToLeft_);
}

// An explicit direction shuts out the parent's: under a right-to-left panel an inheriting child
// gets true, while a LeftToRight child gets false and passes that on.
void Node::UpdateDirection(bool parentRightToLeft) {
  rightToLeft_ = direction_ == LayoutDirection::Inherit ? parentRightToLeft : direction_ == LayoutDirection::RightToLeft;
  for (auto& child : children_) child->UpdateDirection(rightToLeft_);
}

Affine2 Node::LocalToWorld() const {
  const Affine2 local = Placement().LocalMatrix(ParentRect());
  return parent_ ? parent_->LocalToWorld() * local : local;
}

void Node::SetWorldPosition(Vec2 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

std::array<Vec2, 4> Node::WorldCorners() const {
  const Affine2 m = LocalToWorld();
  const Rect r = LocalRect();
  const Vec2 min = r.Min();
  const Vec2 max = r.Max();
  // Each corner is transformed separately, because a rotated rect is no longer described by its
  // minimum and maximum alone.
  return {m.Apply(min), m.Apply({min.x, max.y}), m.Apply(max), m.Apply({max.x, min.y})};
}

Vec2 Node::CanvasToLocal(Vec2 canvasPoint) const {
  return InverseTransformPoint(scene_->Canvas().ToWorld(canvasPoint));
}

float Node::EffectiveAlpha() const {
  float alpha = 1.0f;
  // Factors multiply: 0.5 under a parent of 0.5 gives 0.25.
  for (const Node* n = this; n; n = n->parent_) alpha *= n->alpha_;
  return alpha;
}

// --- components ----------------------------------------------------------------------------------

bool Node::IsComponentDestroying(const Component& component) { return component.IsDestroying(); }

// The back pointer and destroying flag are set before the scene learns of the component, and Sync
// runs last because it may wake the component at once.
void Node::Attach(std::unique_ptr<Component> owned) {
  Component& component = *owned;
  component.node_ = this;
  component.destroying_ = destroying_;
  components_.push_back(std::move(owned));
  scene_->Register(component);
  component.Sync();
}

// Hands ownership to the caller without syncing or unregistering anything here; null means the
// component is not on this node.
std::unique_ptr<Component> Node::TakeComponent(Component& component) {
  const auto it = std::find_if(components_.begin(), components_.end(),
                               [&component](const auto& c) { return c.get() == &component; });
  if (it == components_.end()) return nullptr;
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  return owned;
}

}  // namespace engine
