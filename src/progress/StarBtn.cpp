/*
 * Shrinks its node to nothing when home's disappear event fires. It looks for home once, on the
 * first update, so home must exist by then.
 */
#include "progress/StarBtn.h"

#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "progress/HomeViewController.h"

namespace Quillet {

void StarBtn::Update() {
  if (updatedOnce_) return;
  updatedOnce_ = true;
  if (HomeViewController* home = HomeViewController::Instance()) {
    disappear_ = home->onViewWillDisAppear.Scoped([this] { onViewDisappear(); });
  }
}

void StarBtn::onViewDisappear() {
  engine::TweenScale(rt != nullptr ? *rt : GetNode(), 0.0f, kShrinkDuration);
}

}  // namespace Quillet
