#pragma once
// What the board needs from parts built above it: the events it listens to and the few calls it
// makes. Those parts link the board (not the other way round), so each installs its entries when
// it wakes and clears them when it goes; the board and its cells subscribe to the events when
// they first start. An unset event means nothing to hear.
//
//   BoardLinks::links().pickupNewLevelWordEvent = [] { return &PickupedLetterHandler::Instance()->onPickupNewLevelWord; };

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Event.h"

namespace Quillet {

struct BoardLinks {
  using WordEvent = engine::Event<std::string>;

  // The evaluator: a new level word was spelled / a found level word was spelled again.
  std::function<WordEvent*()> pickupNewLevelWordEvent;
  std::function<WordEvent*()> pickupExistedLevelWordEvent;
  // The tutorial guides, with the guide type.
  std::function<WordEvent*()> guideViewPresentEvent;
  std::function<WordEvent*()> guideViewDismissEvent;
  // The play screen is about to disappear.
  std::function<engine::Event<>*()> viewWillDisappearEvent;

  // The coin manager: charge one hint / pay the star letters uncovered. Unset: nothing is paid
  // or charged (and a hint is refused, so none is ever free).
  std::function<void()> playerUseAHint;
  std::function<void(int)> playerRevealStarWord;

  static BoardLinks& links() {
    static BoardLinks links;
    return links;
  }

  // Subscribes `handler` to the event `member` names, if one is installed.
  template <typename E, typename H>
  static engine::Subscription Subscribe(std::function<E*()> BoardLinks::*member, H handler) {
    const auto& get = links().*member;
    E* event = get ? get() : nullptr;
    return event != nullptr ? event->Scoped(std::move(handler)) : engine::Subscription{};
  }
};

}  // namespace Quillet
