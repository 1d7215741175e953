/*
 * Looks up the tagged outer scroll view on demand and caches it; a lookup that finds nothing is
 * tried again on the next call.
 */
#include "uikit/GUIScrollRect.h"

#include "engine/Node.h"
#include "engine/Scene.h"

namespace Quillet {

ScrollRect* GUIScrollRect::ParentScrollRect() {
  if (parent_ == nullptr) {
    if (engine::Node* node = GetScene().FindWithTag(kParentTag, true)) parent_ = node->GetComponent<ScrollRect>();
  }
  return parent_;
}

}  // namespace Quillet
