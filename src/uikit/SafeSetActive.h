#pragma once
// Activation that only touches a node when its own active flag really changes, so that
// re-showing a shown view does not run its enable callbacks again.

#include "engine/Node.h"

namespace Quillet {

inline void SafeSetActive(engine::Node& obj, bool active) {
  if (obj.ActiveSelf() != active) obj.SetActive(active);
}

// A missing node is ignored.
inline void SafeSetActive(engine::Node* obj, bool active) {
  if (obj != nullptr) SafeSetActive(*obj, active);
}

}  // namespace Quillet
