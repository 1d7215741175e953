#pragma once
// The popup that lists the bonus words found in the level. Opening it lists every found word once;
// closing plays the close animation, fades the shade and takes it off the popup stack. Its word
// items live only while it is open: they are destroyed when it closes, so a reopened popup lists
// each word once.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Tween.h"
#include "uikit/ViewInterfaces.h"

namespace Quillet {

class BonusDictionaryViewController final : public engine::Component, public IPopupView {
 public:
  static constexpr float kShadowAlpha = 0.7f;
  static constexpr double kShadowInSeconds = 0.5;
  static constexpr double kShadowOutSeconds = 0.3;
  // The panel's height with words to list, and with none yet (its title and what to do only).
  static constexpr float kPanelHeight = 1100.0f;
  static constexpr float kEmptyPanelHeight = 500.0f;

  engine::Node* backgroundShadow = nullptr;  // image behind the popup
  engine::Node* panel = nullptr;             // the popup's frame, as tall as its list needs
  engine::Node* wordItemTransform = nullptr; // the items' container
  std::string itemPrefab;                    // one item (a prefab path)
  engine::Node* showAnimationObj = nullptr;  // switching it on plays the open animation
  engine::Node* hideAnimationObj = nullptr;  // ... and the close animation
  engine::Node* detailObject = nullptr;      // not used

  // The close button, and the popup stack when it pops this popup (a second call does nothing).
  void CloseView() override;
  void CheckDetailForWord(const std::string& /*word*/) {}
  bool Closing() const { return closing_; }

  // "BonusDictionaryView" under `parent`, inactive until it is opened.
  static engine::Node& Build(engine::Node& parent);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SwitchAnimations(engine::Node* play);
  void DestroyItems();

  engine::TweenHandle shadowFade_;
  std::vector<engine::Node*> items_;
  bool closing_ = false;
};

}  // namespace Quillet
