#pragma once
// Presents popover views (the guides) from prefab templates under a parent object, shown at once
// or grown from nothing, and keeps a registry of the views presented by key so that presenting a
// registered one again reuses it.
//
// The registry never holds a destroyed view: each registered view carries a small component that
// takes it out of the registry when the view goes.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Ease.h"
#include "engine/Geometry.h"

namespace engine {
class Node;
class Prefabs;
class Scene;
}  // namespace engine

namespace Quillet {

class GUIView {
 public:
  enum class presentType { animation = 0, directly = 1 };

  // Finds the parent by hierarchy path ("Guide/GuideCanvas") or by unique name in the scene.
  static engine::Node* PresentPopoverViewFormPath(engine::Scene& scene, std::string_view targetTransformParent,
                                                  std::string_view objectPath, engine::Vec2 localScale,
                                                  engine::Vec2 targetLocalPos, presentType type, float duration,
                                                  engine::Ease ease, bool ignoreTimeScale, bool addToSubviews);
  // Under a given parent; no registry.
  static engine::Node* PresentPopoverViewFormObject(engine::Node* targetObject, std::string_view objectPath,
                                                    engine::Vec2 localScale, engine::Vec2 targetLocalPos,
                                                    presentType type, float duration, engine::Ease ease,
                                                    bool ignoreTimeScale);
  // The template is `objectName` of a content bundle (a prefab registry of its own); registered
  // under "<objectName>_objAtBundle".
  static engine::Node* PresentPopoverViewFormAssetBundle(engine::Scene& scene, std::string_view targetTransformParent,
                                                         const engine::Prefabs& bundle, std::string_view objectName,
                                                         engine::Vec2 localScale, engine::Vec2 targetLocalPos,
                                                         presentType type, float duration, engine::Ease ease,
                                                         bool ignoreTimeScale, bool addToSubviews);

  static void DestroyTargetObject(engine::Node* TargetView);
  static void HideTargetView(engine::Node* TargetView);
  static void ScaleViewToZero(engine::Node* viewToShow, float duration, bool deactiveAfterComplete,
                              bool directlyDisplay, bool destroyAfterComplete);

  static void AddSubview(const std::string& key, engine::Node& rect);
  static bool ContainView(std::string_view key);
  static engine::Node* Subview(std::string_view key);
  static void CleanSubviews();
  // Called by a registered view's guard when the view goes.
  static void ForgetView(const engine::Node& rect);

 private:
  using Registry = std::map<std::string, engine::Node*, std::less<>>;
  static std::unique_ptr<Registry>& subviews();
  static engine::Node* Present(engine::Node& parent, const engine::Prefabs& templates, std::string_view templatePath,
                               const std::string& registryKey, engine::Vec2 localScale, engine::Vec2 targetLocalPos,
                               presentType type, float duration, engine::Ease ease, bool ignoreTimeScale,
                               bool addToSubviews);
  static engine::Node* Reuse(std::string_view key, presentType type, float duration, engine::Ease ease,
                             bool ignoreTimeScale);
  static void Appear(engine::Node& view, float duration, engine::Ease ease, bool ignoreTimeScale);
};

}  // namespace Quillet
