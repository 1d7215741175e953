/*
 * Fades a screen's alpha through one tween handle, so starting either fade kills the other
 * together with its pending completion. Touches switch at the start of a fade, while the sorting
 * order changes at its end. Without a ViewCanvasGroup both fades skip the tween and finish at
 * once.
 */
#include "uikit/ScreenViewFader.h"

#include <utility>

#include "engine/Node.h"
#include "engine/NodeTweens.h"

namespace Quillet {

void ScreenViewFader::Bind(engine::Node& screenRoot) {
  ViewCanvasGroup = &screenRoot;
  CanvasObject = &screenRoot;
  canvas = &screenRoot;
  if (!screenRoot.GetCanvas()) screenRoot.AddCanvas().overrideSorting = true;
}

void ScreenViewFader::FadeIn(double delay, std::function<void()> done) {
  // Killing a running fade-out keeps its final step from switching the screen off. CanvasObject is
  // not activated here, so after a completed fade-out the caller has to do that.
  fade_.Kill();
  SetTakesTouches(true);
  if (!ViewCanvasGroup) {
    SetSortingOrder(kShownSortingOrder);
    if (done) done();
    return;
  }
  fade_ = engine::TweenAlpha(*ViewCanvasGroup, 1.0f, fadeInDuration);
  fade_.SetDelay(delay).OnComplete([this, done = std::move(done)] {
    // Raised only at the end, so a leaving screen still at order 1 stays on top meanwhile.
    SetSortingOrder(kShownSortingOrder);
    if (done) done();
  });
}

void ScreenViewFader::FadeOut(std::function<void()> done) {
  fade_.Kill();
  // A leaving screen is still drawn over the one coming in: touches go through it to the new one.
  SetTakesTouches(false);
  const auto finish = [this, done = std::move(done)] {
    SetSortingOrder(kHiddenSortingOrder);
    // Runs before the canvas object is switched off, so the callback still finds it as the fade
    // left it.
    if (done) done();
    if (CanvasObject) CanvasObject->SetActive(false);
  };
  if (!ViewCanvasGroup) {
    finish();
    return;
  }
  fade_ = engine::TweenAlpha(*ViewCanvasGroup, 0.0f, fadeOutDuration);
  fade_.OnComplete(finish);
}

void ScreenViewFader::SetSortingOrder(int order) {
  if (!canvas) return;
  engine::Canvas& part = canvas->GetCanvas() ? *canvas->GetCanvas() : canvas->AddCanvas();
  part.overrideSorting = true;
  part.sortingOrder = order;
}

void ScreenViewFader::SetTakesTouches(bool takes) {
  if (!canvas) return;
  engine::Canvas& part = canvas->GetCanvas() ? *canvas->GetCanvas() : canvas->AddCanvas();
  part.raycasterEnabled = takes;
}

bool ScreenViewFader::TakesTouches() const {
  const engine::Canvas* part = canvas ? canvas->GetCanvas() : nullptr;
  // A screen without a canvas part counts as taking touches.
  return part == nullptr || part->raycasterEnabled;
}

int ScreenViewFader::SortingOrder() const {
  const engine::Canvas* part = canvas ? canvas->GetCanvas() : nullptr;
  return part ? part->sortingOrder : kHiddenSortingOrder;
}

void ScreenViewFader::ResetCanvasGroupAlpha() {
  if (ViewCanvasGroup) ViewCanvasGroup->SetAlpha(1.0f);
}

}  // namespace Quillet
