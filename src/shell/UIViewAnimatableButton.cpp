/*
 * Replays slide animations by reactivating their carrier nodes, and records in didEnter which way
 * the button last went.
 */
#include "shell/UIViewAnimatableButton.h"

#include "engine/Node.h"

namespace Quillet {
namespace {

void Replay(const std::vector<engine::Node*>& carriers) {
  for (engine::Node* carrier : carriers) {
    if (carrier == nullptr) continue;
    // A carrier that is already off needs only the switch on.
    if (carrier->ActiveSelf()) carrier->SetActive(false);
    carrier->SetActive(true);
  }
}

}  // namespace

void UIViewAnimatableButton::Enter() {
  Replay(EnterAnimationControlObject);
  didEnter = true;
}

void UIViewAnimatableButton::Evacuate() {
  Replay(EvacuateAnimationControlObject);
  didEnter = false;
}

}  // namespace Quillet
