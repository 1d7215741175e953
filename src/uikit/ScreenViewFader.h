#pragma once
// What every screen's view controller shares: a canvas group faded in and out, a drawing group
// sorted above the others (order 1) while shown and back to 0 when hidden, a canvas object turned
// off after the fade-out, and the two appear / disappear events.
//
// A new fade replaces a running one, so a screen shown again while it still fades out stays on.
// A screen takes no touches from the start of its fade-out to the start of its next fade-in.

#include <functional>

#include "engine/Event.h"
#include "engine/Tween.h"

namespace engine {
class Node;
}

namespace Quillet {

class ScreenViewFader {
 public:
  static constexpr int kShownSortingOrder = 1;
  static constexpr int kHiddenSortingOrder = 0;

  engine::Event<> onViewWillAppear;
  engine::Event<> onViewWillDisAppear;
  engine::Node* ViewCanvasGroup = nullptr;  // the node whose alpha group is faded
  engine::Node* CanvasObject = nullptr;     // turned off after the fade-out
  engine::Node* canvas = nullptr;           // the node carrying the screen's canvas part
  float fadeOutDuration = 0.5f;
  float fadeInDuration = 0.5f;

  // Every field on one node (the screen's root): group, canvas object and canvas.
  void Bind(engine::Node& screenRoot);

  // Alpha to 1 over fadeInDuration after `delay`; then sorting order 1 and `done`.
  void FadeIn(double delay = 0.0, std::function<void()> done = {});
  // Alpha to 0 over fadeOutDuration; then sorting order 0, `done`, and the canvas object off.
  void FadeOut(std::function<void()> done = {});
  void SetSortingOrder(int order);
  int SortingOrder() const;
  void SetTakesTouches(bool takes);
  bool TakesTouches() const;
  void ResetCanvasGroupAlpha();  // alpha back to 1 at once
  bool IsFading() const { return fade_.IsActive(); }

 private:
  engine::TweenHandle fade_;
};

}  // namespace Quillet
