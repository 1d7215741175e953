#pragma once
// Turns the frame's pointer state into receiver events (see PointerReceiver.h) by raycasting the
// draw list from the top. Remembers which receiver node is pressed and which is hovered; the
// scene tells it when a node goes away.

#include <vector>

#include "engine/DesignCanvas.h"
#include "engine/PointerReceiver.h"

namespace engine {

class DrawList;
class Input;
class Node;

class PointerDispatcher {
 public:
  void Dispatch(Input& input, const DrawList& drawList, const DesignCanvas& canvas);
  // Drops references to the node (it is being destroyed or leaves the scene).
  void Forget(const Node& node);
  Node* Pressed() const { return pressed_; }
  Node* Hovered() const { return hovered_; }

  // The nearest node at or above `hit` with an active receiver; nullptr when none.
  static Node* ReceiverNode(Node* hit);
  // Whether `hit` or one of its ancestors is marked an interface element.
  static bool IsOnInterfaceElement(const Node* hit);

 private:
  enum class Kind { Down, Enter, Exit, Up, Click };
  static void Send(Node* node, Kind kind, const PointerEvent& event);
  void SetHovered(Node* node, const PointerEvent& event);
  void Release(Node* target, const PointerEvent& event);

  Node* pressed_ = nullptr;
  Node* hovered_ = nullptr;
};

}  // namespace engine
