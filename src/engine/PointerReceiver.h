#pragma once
// Pointer events for components. A component that also derives from PointerReceiver receives
// the pointer events of its node: the scene raycasts from the top of the draw order and hands
// each event to the receivers on the nearest node at or above the hit that has any.
//   press  (OnPointerDown)  the touch started over it;
//   enter / exit            the held pointer moved onto / off it (a touch starting over it enters
//                           first; lifting the finger exits);
//   up     (OnPointerUp)    the touch that pressed it ended, wherever it ended;
//   click  (OnPointerClick) the touch that pressed it ended over it.

#include "engine/Geometry.h"

namespace engine {

class Node;

struct PointerEvent {
  Vec2 position;       // design-canvas point, origin top left
  Vec2 worldPosition;  // the same point in world units
  Node* hit = nullptr; // the node the raycast hit (may be a child of the receiver's node)
};

class PointerReceiver {
 public:
  virtual ~PointerReceiver() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace engine
