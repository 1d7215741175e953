#pragma once
// A tappable interface element: raises onClick when a touch that started on its node ends on it,
// while it is interactable. Its node is marked an interface element, so such a touch is never a
// gesture. The node needs something the raycast hits (an image, or a text marked raycastTarget).
//
//   auto& button = node.AddComponent<engine::Button>();
//   subscriptions.Add(button.onClick.Scoped([this] { Continue(); }));

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/PointerReceiver.h"

namespace engine {

class Button : public Component, public PointerReceiver {
 public:
  bool interactable = true;
  Event<> onClick;

  // A tap as the player would make it: nothing while not interactable or not active.
  void Click();

  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void Awake() override;
};

}  // namespace engine
