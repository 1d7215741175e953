#pragma once
// What the board needs from parts built above it: the events it listens to and the few calls it
// makes. Those parts link the board (not the other way round), so the main scene's wiring
// (WireGameLinks) fills these at start-up; the board and its cells subscribe to the events when
// they first start.
//
//   BoardLinks::links().pickupNewLevelWordEvent = [] { return &PickupedLetterHandler::Instance()->onPickupNewLevelWord; };

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Link.h"
#include "engine/Log.h"

namespace Quillet {

struct BoardLinks {
  using WordEvent = engine::Event<std::string>;

  // The evaluator: a new level word was spelled / a found level word was spelled again.
  engine::Link<WordEvent*()> pickupNewLevelWordEvent{"BoardLinks.pickupNewLevelWordEvent"};
  engine::Link<WordEvent*()> pickupExistedLevelWordEvent{"BoardLinks.pickupExistedLevelWordEvent"};
  // The tutorial guides, with the guide type.
  engine::Link<WordEvent*()> guideViewPresentEvent{"BoardLinks.guideViewPresentEvent"};
  engine::Link<WordEvent*()> guideViewDismissEvent{"BoardLinks.guideViewDismissEvent"};
  // The play screen is about to disappear.
  engine::Link<engine::Event<>*()> viewWillDisappearEvent{"BoardLinks.viewWillDisappearEvent"};

  // The coin manager: whether there is one to charge a hint (without one a hint is refused, so
  // none is ever free); charge one hint / pay the star letters uncovered.
  engine::Link<bool()> canChargeHint{"BoardLinks.canChargeHint"};
  engine::Link<void()> playerUseAHint{"BoardLinks.playerUseAHint"};
  engine::Link<void(int)> playerRevealStarWord{"BoardLinks.playerRevealStarWord"};
  // The dictionary page on these found words (a tap on a filled cell); without a page, nothing.
  engine::Link<void(const std::vector<std::string>&)> showWordExplanation{"BoardLinks.showWordExplanation",
                                                                          engine::LinkNeed::Optional};

  static BoardLinks& links();

  // Subscribes `handler` to the event `member` names. An unset link reports itself; a link whose
  // part is missing (no event) logs an error, since the board would then never hear it.
  template <typename E, typename H>
  static engine::Subscription Subscribe(engine::Link<E*()> BoardLinks::*member, H handler) {
    const engine::Link<E*()>& link = links().*member;
    E* event = link();
    if (event == nullptr) {
      if (link) engine::Log::Error(std::string(link.Name()) + " has no event to subscribe to; the board will not hear it");
      return engine::Subscription{};
    }
    return event->Scoped(std::move(handler));
  }
};

// Made at start-up (not on first use), so every slot is listed before the wiring is checked.
inline BoardLinks theBoardLinks;
inline BoardLinks& BoardLinks::links() { return theBoardLinks; }

}  // namespace Quillet
