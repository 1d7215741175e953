#pragma once
// A screen object of a scene: name, optional tag, parent and ordered children, activation, a rect
// transform, an alpha group, a drawing layer, an optional canvas and optional visual parts, plus
// the behaviour components attached to it.
//
// Nodes are created by their parent (`AddChild`) and owned by it; the scene owns the root.
// Components are owned by their node. `Destroy` takes effect at the end of the frame: until then
// the node stays in the tree but is skipped by updates.
//
// Activation: a node is active in the hierarchy when it and all its ancestors are active.
// Whenever that changes, the components of every affected node are brought in line: the first
// time a node is active its components wake (`Awake`), and enabled components of active nodes get
// `OnEnable`; components of nodes that stop being active get `OnDisable`.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/LayerManager.h"
#include "engine/Line.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace engine {

class Component;
class Scene;

// How a node lays out its children: as its parent does (the root: left to right), or one way
// whatever its parent does. Right to left mirrors every child's placement (anchors, pivot,
// x position) and turns left-aligned texts and left-to-right fills of its own parts around;
// the values stored in the rect transforms stay as they were written, left to right.
enum class LayoutDirection { Inherit, LeftToRight, RightToLeft };

class Node {
  // Only the scene and nodes create nodes.
  class Key {
    friend class Node;
    friend class Scene;
    Key() = default;
  };

 public:
  Node(Key, Scene& scene, Node* parent, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // --- identity -----------------------------------------------------------------------------
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // "Root/Home/PlayButton": the names from the root down, for logs.
  std::string Path() const;
  Scene& GetScene() const { return *scene_; }

  // --- hierarchy ----------------------------------------------------------------------------
  Node* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Node& Child(size_t index) const { return *children_[index]; }
  // A new active child, last among its siblings.
  Node& AddChild(std::string name);
  // Moves this node (and its subtree) under `newParent`, last among its siblings. With
  // keepWorldPosition the pivot keeps its world position. Refused (logged, false) for the root,
  // for a parent in another scene and for a parent inside this node's own subtree.
  bool SetParent(Node& newParent, bool keepWorldPosition = false);
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);  // clamped to the last place
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsDescendantOf(const Node& ancestor) const;

  // Relative path of child names, "A/B/C" (A a child of this node); inactive nodes included.
  Node* Find(std::string_view path) const;
  // First node of this subtree (itself excluded, depth-first) with that name; inactive included.
  Node* FindByName(std::string_view name) const;
  // First node of this subtree (itself included, depth-first) with that tag.
  Node* FindWithTag(std::string_view tag, bool includeInactive = false) const;

  // --- activation and destruction -----------------------------------------------------------
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Removes the node and its subtree at the end of the frame (OnDisable, then OnDestroy).
  void Destroy();
  bool IsDestroying() const { return destroying_; }

  // --- rect transform -----------------------------------------------------------------------
  RectTransform& Transform() { return transform_; }
  const RectTransform& Transform() const { return transform_; }
  // The transform as the parent lays it out: Transform(), mirrored when the parent lays out
  // right to left. Every position, rect and corner below is of this placement.
  RectTransform Placement() const {
    return parent_ != nullptr && parent_->rightToLeft_ ? transform_.MirroredX() : transform_;
  }
  void SetLayoutDirection(LayoutDirection direction);
  LayoutDirection GetLayoutDirection() const { return direction_; }
  // Whether this node lays out its children (and its own texts and fills) right to left.
  bool LaysOutRightToLeft() const { return rightToLeft_; }
  // The rect in this node's own local space (origin at the pivot).
  Rect LocalRect() const;
  float Width() const { return LocalRect().width; }
  float Height() const { return LocalRect().height; }
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Position of the pivot in the parent's local space.
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 position);
  // Local space -> world space (world units of the camera).
  Affine2 LocalToWorld() const;
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }
  Vec2 WorldPosition() const { return LocalToWorld().Apply({0, 0}); }
  void SetWorldPosition(Vec2 world);
  // The rect's corners in world space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vec2, 4> WorldCorners() const;
  // A pointer position (design-canvas point, origin top left) in this node's local space.
  Vec2 CanvasToLocal(Vec2 canvasPoint) const;

  // --- alpha group, layer, interface element ------------------------------------------------
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  // This node's alpha times its ancestors'.
  float EffectiveAlpha() const;
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Buttons and popups: a touch that starts on (or under) such a node is not a gesture.
  bool IsInterfaceElement() const { return interfaceElement_; }
  // Set by Engine::KeepAcrossScenes: the node moves into the next loaded scene.
  bool KeptAcrossScenes() const { return keptAcrossScenes_; }
  void SetKeptAcrossScenes(bool value) { keptAcrossScenes_ = value; }
  void SetInterfaceElement(bool value) { interfaceElement_ = value; }

  // --- optional parts -----------------------------------------------------------------------
  Canvas& AddCanvas() { return Ensure(canvas_); }
  Canvas* GetCanvas() { return canvas_ ? &*canvas_ : nullptr; }
  const Canvas* GetCanvas() const { return canvas_ ? &*canvas_ : nullptr; }
  void RemoveCanvas() { canvas_.reset(); }
  Image& AddImage() { return Ensure(image_); }
  Image* GetImage() { return image_ ? &*image_ : nullptr; }
  const Image* GetImage() const { return image_ ? &*image_ : nullptr; }
  void RemoveImage() { image_.reset(); }
  Text& AddText() { return Ensure(text_); }
  Text* GetText() { return text_ ? &*text_ : nullptr; }
  const Text* GetText() const { return text_ ? &*text_ : nullptr; }
  void RemoveText() { text_.reset(); }
  Line& AddLine() { return Ensure(line_); }
  Line* GetLine() { return line_ ? &*line_ : nullptr; }
  const Line* GetLine() const { return line_ ? &*line_ : nullptr; }
  void RemoveLine() { line_.reset(); }
  bool HasVisualPart() const { return image_ || text_ || line_; }

  // --- components ---------------------------------------------------------------------------
  // Constructs T(args...) on this node. On an active node it wakes and is enabled at once; its
  // Start runs before its first Update.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    Attach(std::move(owned));
    return component;
  }
  // First component of type T on this node (components being destroyed are skipped).
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !IsComponentDestroying(*c)) return typed;
    }
    return nullptr;
  }
  // First T on this node or below, depth-first; only active nodes unless includeInactive.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  // Every T on this node or below, depth-first; only active nodes unless includeInactive.
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectComponents<T>(out, includeInactive);
    return out;
  }
  size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(size_t index) const { return *components_[index]; }

 private:
  friend class Scene;
  friend class Component;

  template <typename P>
  static P& Ensure(std::optional<P>& part) {
    if (!part) part.emplace();
    return *part;
  }
  template <typename T>
  void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !IsComponentDestroying(*c)) out.push_back(typed);
    }
    for (const auto& child : children_) child->CollectComponents<T>(out, includeInactive);
  }
  static bool IsComponentDestroying(const Component& component);

  void Attach(std::unique_ptr<Component> component);
  Rect ParentRect() const;
  // Recomputes activeInHierarchy_ for this subtree; then brings components in line.
  void RefreshActivation();
  void UpdateActiveFlags(bool parentActive);
  void UpdateDirection(bool parentRightToLeft);
  void SyncSubtree();
  std::unique_ptr<Node> DetachFromParent();
  std::unique_ptr<Component> TakeComponent(Component& component);
  // Marks this subtree as going away with an ancestor (or not, when moved out of one).
  void MarkDestroying(bool inherited);

  Scene* scene_;
  Node* parent_;
  std::string name_;
  std::string tag_;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform transform_;
  std::optional<Canvas> canvas_;
  std::optional<Image> image_;
  std::optional<Text> text_;
  std::optional<Line> line_;
  float alpha_ = 1.0f;
  int layer_ = LayerManager::UI;
  LayoutDirection direction_ = LayoutDirection::Inherit;
  bool rightToLeft_ = false;  // the direction in effect, kept in line with the ancestors'
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool blocksRaycasts_ = true;
  bool interfaceElement_ = false;
  bool keptAcrossScenes_ = false;
  bool destroying_ = false;   // Destroy was called on it or an ancestor
  size_t destroySlot_ = 0;    // 1 + index in the scene's destroy queue, 0 when not queued
};

}  // namespace engine
