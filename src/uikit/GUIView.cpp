/*
 * Creates popovers from prefab templates, places them, and optionally registers them by key in one
 * map shared by the whole program. The path and bundle entry points first look for a live view
 * under the key and hand it to Reuse; otherwise they find the parent and go through Present. The
 * map holds plain pointers and does not own the views: a guard component on each registered view
 * removes its entries when the view is freed, and lookups skip views already being destroyed.
 */
#include "uikit/GUIView.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "engine/Prefabs.h"
#include "engine/Scene.h"
#include "uikit/SafeSetActive.h"

namespace Quillet {
namespace {

constexpr const char* kNullTargetView = "gameobject cann't be null";

// Takes its view out of the registry when the view is freed (woken or not).
class SubviewGuard final : public engine::Component {
 public:
  explicit SubviewGuard(const engine::Node* view) : view_(view) {}
  // Runs while the node is being torn down, so ForgetView may use the address but must not call
  // into the node.
  ~SubviewGuard() override { GUIView::ForgetView(*view_); }
  SubviewGuard(const SubviewGuard&) = delete;
  SubviewGuard& operator=(const SubviewGuard&) = delete;

 private:
  const engine::Node* view_;  // only compared, never read: it is being freed
};

// A name with a slash is resolved as a path by the scene; a plain name is searched for from the
// scene's root.
engine::Node* FindParent(engine::Scene& scene, std::string_view nameOrPath) {
  if (nameOrPath.find('/') != std::string_view::npos) return scene.Find(nameOrPath);
  return scene.Root().FindByName(nameOrPath);
}

// A node marked for destruction can stay in the registry until it is freed, so a null check alone
// would hand out a dying view.
bool Alive(const engine::Node* node) { return node != nullptr && !node->IsDestroying(); }

}  // namespace

// Returned by reference to the pointer itself, because CleanSubviews resets it. Users must handle
// null until AddSubview creates the map again.
std::unique_ptr<GUIView::Registry>& GUIView::subviews() {
  static std::unique_ptr<Registry> registry = std::make_unique<Registry>();
  return registry;
}

void GUIView::Appear(engine::Node& view, float duration, engine::Ease ease, bool ignoreTimeScale) {
  // The current scale is the tween's end value, so it has to be read before the node is set to
  // zero, and callers must set the final scale before calling Appear.
  const engine::Vec2 scale = view.Transform().localScale;
  view.Transform().localScale = {0.0f, 0.0f};
  engine::TweenScale(view, scale, duration).SetEase(ease).SetUnscaled(ignoreTimeScale);
}

// Shows the registered view again under its existing parent and at its existing position; the
// scale and position passed to the presenting call are not applied.
engine::Node* GUIView::Reuse(std::string_view key, presentType type, float duration, engine::Ease ease,
                             bool ignoreTimeScale) {
  engine::Node* view = Subview(key);
  if (view == nullptr) return nullptr;
  SafeSetActive(*view, true);
  if (type != presentType::directly) Appear(*view, duration, ease, ignoreTimeScale);
  return view;
}

engine::Node* GUIView::Present(engine::Node& parent, const engine::Prefabs& templates, std::string_view templatePath,
                               const std::string& registryKey, engine::Vec2 localScale, engine::Vec2 targetLocalPos,
                               presentType type, float duration, engine::Ease ease, bool ignoreTimeScale,
                               bool addToSubviews) {
  engine::Node* view = templates.Instantiate(templatePath, parent);
  if (view == nullptr) return nullptr;
  // Scale comes before Appear, which takes it as the size to grow to.
  view->Transform().localScale = localScale;
  view->SetLocalPosition(targetLocalPos);
  if (addToSubviews) AddSubview(registryKey, *view);
  if (type != presentType::directly) Appear(*view, duration, ease, ignoreTimeScale);
  return view;
}

engine::Node* GUIView::PresentPopoverViewFormPath(engine::Scene& scene, std::string_view targetTransformParent,
                                                  std::string_view objectPath, engine::Vec2 localScale,
                                                  engine::Vec2 targetLocalPos, presentType type, float duration,
                                                  engine::Ease ease, bool ignoreTimeScale, bool addToSubviews) {
  // With addToSubviews false the registry is neither searched nor filled, so a new instance is
  // made even when the key is registered. The reuse check also comes before the parent lookup, so
  // a live view is returned even if the named parent is gone.
  if (addToSubviews && ContainView(objectPath)) return Reuse(objectPath, type, duration, ease, ignoreTimeScale);
  engine::Node* parent = FindParent(scene, targetTransformParent);
  if (parent == nullptr) {
    engine::Log::Error("targetTransformParent is null.");
    return nullptr;
  }
  return Present(*parent, engine::Prefabs::Shared(), objectPath, std::string(objectPath), localScale, targetLocalPos,
                 type, duration, ease, ignoreTimeScale, addToSubviews);
}

engine::Node* GUIView::PresentPopoverViewFormObject(engine::Node* targetObject, std::string_view objectPath,
                                                    engine::Vec2 localScale, engine::Vec2 targetLocalPos,
                                                    presentType type, float duration, engine::Ease ease,
                                                    bool ignoreTimeScale) {
  if (targetObject == nullptr) {
    engine::Log::Error("targetTransformParent is null.");
    return nullptr;
  }
  // The final false keeps the view unregistered, so repeated calls create separate instances.
  return Present(*targetObject, engine::Prefabs::Shared(), objectPath, std::string(objectPath), localScale,
                 targetLocalPos, type, duration, ease, ignoreTimeScale, false);
}

engine::Node* GUIView::PresentPopoverViewFormAssetBundle(engine::Scene& scene, std::string_view targetTransformParent,
                                                         const engine::Prefabs& bundle, std::string_view objectName,
                                                         engine::Vec2 localScale, engine::Vec2 targetLocalPos,
                                                         presentType type, float duration, engine::Ease ease,
                                                         bool ignoreTimeScale, bool addToSubviews) {
  // The suffix keeps a bundle template apart from a path template of the same name: "Tip" is
  // registered here as "Tip_objAtBundle".
  const std::string key = std::string(objectName) + "_objAtBundle";
  if (addToSubviews && ContainView(key)) return Reuse(key, type, duration, ease, ignoreTimeScale);
  engine::Node* parent = FindParent(scene, targetTransformParent);
  if (parent == nullptr) {
    engine::Log::Error("targetTransformParent is null.");
    return nullptr;
  }
  return Present(*parent, bundle, objectName, key, localScale, targetLocalPos, type, duration, ease, ignoreTimeScale,
                 addToSubviews);
}

void GUIView::DestroyTargetObject(engine::Node* TargetView) {
  if (TargetView == nullptr) {
    engine::Log::Error(kNullTargetView);
    return;
  }
  TargetView->Destroy();
}

void GUIView::HideTargetView(engine::Node* TargetView) {
  if (TargetView == nullptr) {
    engine::Log::Error(kNullTargetView);
    return;
  }
  TargetView->SetActive(false);
}

void GUIView::ScaleViewToZero(engine::Node* viewToShow, float duration, bool deactiveAfterComplete,
                              bool directlyDisplay, bool destroyAfterComplete) {
  if (viewToShow == nullptr) {
    engine::Log::Error(kNullTargetView);
    return;
  }
  // Destroying takes precedence when both flags are set. With neither, the view stays active at
  // zero scale.
  const auto finish = [viewToShow, deactiveAfterComplete, destroyAfterComplete] {
    if (destroyAfterComplete) {
      viewToShow->Destroy();
    } else if (deactiveAfterComplete) {
      viewToShow->SetActive(false);
    }
  };
  // Skips the tween and ignores duration: the end action has already run when the call returns.
  if (directlyDisplay) {
    viewToShow->Transform().localScale = {0.0f, 0.0f};
    finish();
    return;
  }
  engine::TweenScale(*viewToShow, 0.0f, duration).OnComplete(finish);
}

void GUIView::AddSubview(const std::string& key, engine::Node& rect) {
  std::unique_ptr<Registry>& registry = subviews();
  if (!registry) registry = std::make_unique<Registry>();
  const auto it = registry->find(key);
  // The first live view keeps its key; a later one is left unregistered and gets no guard here. An
  // entry whose view is being destroyed is replaced.
  if (it != registry->end() && Alive(it->second)) return;
  (*registry)[key] = &rect;
  // One guard is enough for a view under several keys, since ForgetView removes entries by
  // address.
  if (rect.GetComponent<SubviewGuard>() == nullptr) rect.AddComponent<SubviewGuard>(&rect);
}

engine::Node* GUIView::Subview(std::string_view key) {
  const std::unique_ptr<Registry>& registry = subviews();
  if (!registry) return nullptr;
  const auto it = registry->find(key);
  return it != registry->end() && Alive(it->second) ? it->second : nullptr;
}

bool GUIView::ContainView(std::string_view key) { return Subview(key) != nullptr; }

// Drops the entries only; the views stay in the scene, and their guards later find nothing to
// remove.
void GUIView::CleanSubviews() { subviews().reset(); }

void GUIView::ForgetView(const engine::Node& rect) {
  std::unique_ptr<Registry>& registry = subviews();
  if (!registry) return;
  // Compares addresses, not keys. If a new view took over the key of a dying one, the old view's
  // guard leaves the new entry alone.
  std::erase_if(*registry, [&rect](const auto& entry) { return entry.second == &rect; });
}

}  // namespace Quillet
