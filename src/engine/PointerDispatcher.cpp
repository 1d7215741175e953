/*
 * Each frame, Dispatch raycasts at the pointer, climbs from the hit node to the nearest one with
 * an active receiver, and compares that target with the remembered pressed and hovered nodes to
 * choose the events. SetHovered and Release change those two pointers before Send runs the
 * handlers. The nodes are not owned here, so Forget has to be called before a remembered one is
 * destroyed.
 */
#include "engine/PointerDispatcher.h"

#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/Input.h"
#include "engine/Node.h"

namespace engine {
namespace {

std::vector<PointerReceiver*> ActiveReceivers(const Node& node) {
  std::vector<PointerReceiver*> out;
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component& component = node.ComponentAt(i);
    // A cross-cast: the receiver interface is a separate base beside Component, so only the
    // dynamic type tells.
    auto* receiver = dynamic_cast<PointerReceiver*>(&component);
    if (receiver && component.IsActiveAndEnabled()) out.push_back(receiver);
  }
  return out;
}

}  // namespace

Node* PointerDispatcher::ReceiverNode(Node* hit) {
  for (Node* n = hit; n; n = n->Parent()) {
    if (!ActiveReceivers(*n).empty()) return n;
  }
  return nullptr;
}

bool PointerDispatcher::IsOnInterfaceElement(const Node* hit) {
  for (const Node* n = hit; n; n = n->Parent()) {
    if (n->IsInterfaceElement()) return true;
  }
  return false;
}

void PointerDispatcher::Send(Node* node, Kind kind, const PointerEvent& event) {
  if (!node) return;
  // Collected first: a handler may add components to the node.
  for (PointerReceiver* receiver : ActiveReceivers(*node)) {
    switch (kind) {
      case Kind::Down: receiver->OnPointerDown(event); break;
      case Kind::Enter: receiver->OnPointerEnter(event); break;
      case Kind::Exit: receiver->OnPointerExit(event); break;
      case Kind::Up: receiver->OnPointerUp(event); break;
      case Kind::Click: receiver->OnPointerClick(event); break;
    }
  }
}

void PointerDispatcher::SetHovered(Node* node, const PointerEvent& event) {
  if (node == hovered_) return;
  Node* previous = hovered_;
  hovered_ = node;
  // Exit goes out before Enter, and a handler that asks Hovered() already sees the new node.
  Send(previous, Kind::Exit, event);
  Send(node, Kind::Enter, event);
}

void PointerDispatcher::Release(Node* target, const PointerEvent& event) {
  Node* pressed = pressed_;
  pressed_ = nullptr;
  Send(pressed, Kind::Up, event);
  if (pressed && pressed == target) Send(pressed, Kind::Click, event);
  SetHovered(nullptr, event);
}

void PointerDispatcher::Dispatch(Input& input, const DrawList& drawList, const DesignCanvas& canvas) {
  // An inactive pointer still goes through while a node is pressed or hovered, so that Release
  // below can end it.
  if (!input.PointerActive() && !pressed_ && !hovered_) return;
  PointerEvent event;
  event.position = input.PointerPosition();
  event.worldPosition = canvas.ToWorld(event.position);
  const DrawItem* hit = drawList.Raycast(event.worldPosition);
  event.hit = hit ? hit->node : nullptr;
  Node* target = ReceiverNode(event.hit);

  // Released and pressed again between two frames: the old touch ends before the new one starts.
  const bool releaseFirst = input.PointerUp() && input.PointerHeld();
  if (releaseFirst) Release(target, event);
  if (input.PointerDown()) {
    input.SetPointerStartedOnInterfaceElement(IsOnInterfaceElement(event.hit));
    SetHovered(target, event);
    // Set before the handlers run, so that Forget can clear it if one of them destroys the node.
    pressed_ = target;
    Send(target, Kind::Down, event);
  } else if (input.PointerHeld()) {
    SetHovered(target, event);
  }
  // Not an else branch: a touch that starts and ends within one frame gets Down above and then Up
  // here.
  if ((input.PointerUp() && !releaseFirst) || (!input.PointerActive())) Release(target, event);
}

void PointerDispatcher::Forget(const Node& node) {
  if (pressed_ == &node) pressed_ = nullptr;
  if (hovered_ == &node) hovered_ = nullptr;
}

}  // namespace engine
