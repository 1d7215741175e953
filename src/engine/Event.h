#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;  // 0 is never a valid token

// Removes a subscription when it goes out of scope (or on Reset). Safe to outlive its event.
// Components that subscribe in OnEnable keep these and Reset them in OnDisable.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
  }
  bool Active() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

// A bag of subscriptions released together: `subscriptions.Add(hub.onWordFound.Scoped(...))` in
// OnEnable, `subscriptions.Clear()` in OnDisable.
class Subscriptions {
 public:
  void Add(Subscription subscription) { items_.push_back(std::move(subscription)); }
  void Clear() {
    auto items = std::move(items_);
    items_.clear();
    for (auto& item : items) item.Reset();
  }
  std::size_t Size() const { return items_.size(); }

 private:
  std::vector<Subscription> items_;
};

// Handlers run synchronously in subscription order. During a raise a handler may subscribe or
// unsubscribe any handler: one removed does not run later in that raise, one added runs from the
// next raise. Raising with no subscriber does nothing. Destroying the event inside a raise ends
// that raise.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { state_->destroyed = true; }

  EventToken Subscribe(Handler handler) {
    if (!handler) return 0;
    const EventToken token = state_->nextToken++;
    state_->slots.push_back(std::make_unique<Slot>(Slot{token, std::move(handler), true}));
    return token;
  }

  // Subscribes for as long as the returned Subscription lives.
  [[nodiscard]] Subscription Scoped(Handler handler) {
    const EventToken token = Subscribe(std::move(handler));
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, token] {
      if (auto state = weak.lock(); state && !state->destroyed) Remove(*state, token);
    });
  }

  // false when the token is not (or no longer) subscribed.
  bool Unsubscribe(EventToken token) { return Remove(*state_, token); }

  void Clear() {
    for (auto& slot : state_->slots) slot->alive = false;
    Compact(*state_);
  }

  void Raise(Args... args) const {
    const std::shared_ptr<State> state = state_;  // survives a handler destroying this event
    const std::size_t count = state->slots.size();
    state->raising++;
    for (std::size_t i = 0; i < count && !state->destroyed; ++i) {
      Slot& slot = *state->slots[i];
      if (slot.alive) slot.handler(args...);
    }
    state->raising--;
    Compact(*state);
  }

  std::size_t SubscriberCount() const {
    std::size_t count = 0;
    for (const auto& slot : state_->slots) {
      if (slot->alive) ++count;
    }
    return count;
  }
  bool Empty() const { return SubscriberCount() == 0; }

 private:
  struct Slot {
    EventToken token;
    Handler handler;
    bool alive;  // false once unsubscribed; during a raise the slot (and the handler, which may
                 // be the one running) is dropped only when the raise ends
  };
  struct State {
    std::vector<std::unique_ptr<Slot>> slots;
    EventToken nextToken = 1;
    int raising = 0;
    bool destroyed = false;
  };

  static bool Remove(State& state, EventToken token) {
    for (auto& slot : state.slots) {
      if (slot->token == token && slot->alive) {
        slot->alive = false;
        Compact(state);
        return true;
      }
    }
    return false;
  }

  static void Compact(State& state) {
    if (state.raising > 0) return;
    std::erase_if(state.slots, [](const std::unique_ptr<Slot>& slot) { return !slot->alive; });
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
