#pragma once
// An event whose subscriber list may be changed and raised from any thread: ad SDKs report
// loads, rewards and closings on their own threads while the game subscribes on the main one.
//
// The list is immutable once published: a subscribe or unsubscribe builds a new list and swaps
// it in under a short lock, and a raise takes the current list and runs its handlers with no
// lock held (so a handler may subscribe, unsubscribe or raise again). A handler removed on
// another thread while a raise is under way may still run once in that raise.
//
// Handlers run on the raising thread: one that touches game state posts its work to the
// main-thread queue.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Event.h"

namespace Quillet {

template <typename... Args>
class ConcurrentEvent {
 public:
  using Handler = std::function<void(Args...)>;

  ConcurrentEvent() : state_(std::make_shared<State>()) {}
  ConcurrentEvent(const ConcurrentEvent&) = delete;
  ConcurrentEvent& operator=(const ConcurrentEvent&) = delete;

  engine::EventToken Subscribe(Handler handler) { return Add(*state_, std::move(handler)); }

  // Subscribes for as long as the returned Subscription lives; safe to outlive the event.
  [[nodiscard]] engine::Subscription Scoped(Handler handler) {
    const engine::EventToken token = Add(*state_, std::move(handler));
    std::weak_ptr<State> weak = state_;
    return engine::Subscription([weak, token] {
      if (auto state = weak.lock()) Remove(*state, token);
    });
  }

  // false when the token is not (or no longer) subscribed.
  bool Unsubscribe(engine::EventToken token) { return Remove(*state_, token); }

  void Raise(Args... args) const {
    std::shared_ptr<const List> list;
    {
      std::lock_guard lock(state_->mutex);
      list = state_->slots;
    }
    for (const Slot& slot : *list) (*slot.handler)(args...);
  }

  std::size_t SubscriberCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->slots->size();
  }

 private:
  struct Slot {
    engine::EventToken token;
    std::shared_ptr<const Handler> handler;
  };
  using List = std::vector<Slot>;
  struct State {
    std::mutex mutex;
    std::shared_ptr<const List> slots = std::make_shared<const List>();
    engine::EventToken nextToken = 1;
  };

  static engine::EventToken Add(State& state, Handler handler) {
    if (!handler) return 0;
    auto shared = std::make_shared<const Handler>(std::move(handler));
    std::lock_guard lock(state.mutex);
    auto next = std::make_shared<List>(*state.slots);
    const engine::EventToken token = state.nextToken++;
    next->push_back(Slot{token, std::move(shared)});
    state.slots = std::move(next);
    return token;
  }

  static bool Remove(State& state, engine::EventToken token) {
    std::lock_guard lock(state.mutex);
    const List& current = *state.slots;
    for (std::size_t i = 0; i < current.size(); ++i) {
      if (current[i].token != token) continue;
      auto next = std::make_shared<List>(current);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      state.slots = std::move(next);
      return true;
    }
    return false;
  }

  std::shared_ptr<State> state_;
};

}  // namespace Quillet
