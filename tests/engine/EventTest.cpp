/*
 * Pins down how an event keeps and calls its handlers: their order, removal by token, and what
 * happens when a handler changes the event, raises it again or destroys it while a raise is
 * running. Handlers capture local vectors and counters by reference and record there what they
 * saw, so the expectations compare which calls were made and in what order. The last case covers
 * subscriptions that end by themselves, alone or in a bag, including one that outlives its event.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Event;
using engine::EventToken;

TEST(Event, HandlersRunInSubscriptionOrderWithArguments) {
  Event<const std::string&, int> event;
  std::vector<std::string> seen;
  event.Subscribe([&](const std::string& word, int n) { seen.push_back("a:" + word + std::to_string(n)); });
  event.Subscribe([&](const std::string& word, int n) { seen.push_back("b:" + word + std::to_string(n)); });
  event.Raise("cat", 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"a:cat3", "b:cat3"}));
}

TEST(Event, RaisingWithoutSubscribersDoesNothingAndEmptyHandlerIsRefused) {
  Event<int> event;
  event.Raise(1);
  // Zero is the answer for a refused handler; it never enters the list, so a raise cannot reach an
  // empty function.
  EXPECT_EQ(event.Subscribe(nullptr), 0u);
  EXPECT_TRUE(event.Empty());
}

TEST(Event, UnsubscribeByToken) {
  Event<> event;
  std::vector<int> seen;
  const EventToken first = event.Subscribe([&] { seen.push_back(1); });
  event.Subscribe([&] { seen.push_back(2); });
  EXPECT_TRUE(event.Unsubscribe(first));
  EXPECT_FALSE(event.Unsubscribe(first));
  event.Raise();
  EXPECT_EQ(seen, (std::vector<int>{2}));
  EXPECT_EQ(event.SubscriberCount(), 1u);
}

// What changes during a raise: a table of handlers that modify the event from inside it.
TEST(Event, ChangesDuringARaiseFollowTheRules) {
  // firstRaise holds the calls of the raise in which the change is made, secondRaise those of the
  // next. A removal takes effect at once for handlers not yet reached, while an added handler
  // waits for the next raise.
  struct Case {
    const char* name;
    std::vector<int> firstRaise;
    std::vector<int> secondRaise;
  };
  // Handlers 1, 2, 3 subscribed in order; handler 1 does the change of the case.
  const std::vector<Case> cases = {
      {"removes itself", {1, 2, 3}, {2, 3}},
      {"removes a later one", {1, 3}, {1, 3}},
      {"adds a new one", {1, 2, 3}, {1, 2, 3, 4}},
      {"clears all", {1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Event<> event;
    std::vector<int> seen;
    const std::string name = c.name;
    // Captured by reference because tokens[1] and tokens[2] are assigned only after handler 1 is
    // built; a copy would hold zeros. Slot 0 stays unused so that the index matches the handler's
    // number.
    EventToken tokens[4] = {};
    bool changed = false;
    tokens[1] = event.Subscribe([&] {
      seen.push_back(1);
      // Without this, the second raise of "adds a new one" would subscribe yet another handler 4.
      if (changed) return;
      changed = true;
      if (name == "removes itself") event.Unsubscribe(tokens[1]);
      if (name == "removes a later one") event.Unsubscribe(tokens[2]);
      if (name == "adds a new one") event.Subscribe([&] { seen.push_back(4); });
      if (name == "clears all") event.Clear();
    });
    tokens[2] = event.Subscribe([&] { seen.push_back(2); });
    tokens[3] = event.Subscribe([&] { seen.push_back(3); });
    event.Raise();
    EXPECT_EQ(seen, c.firstRaise);
    seen.clear();
    event.Raise();
    EXPECT_EQ(seen, c.secondRaise);
  }
}

TEST(Event, HandlerRemovingItselfKeepsItsCapturesAliveUntilItReturns) {
  Event<> event;
  auto payload = std::make_shared<std::string>("still here");
  std::string read;
  EventToken token = 0;
  token = event.Subscribe([&, payload] {
    event.Unsubscribe(token);
    read = *payload;  // the handler's own captures must survive its removal
  });
  // Drops the test's own reference, so the string now lives only through the handler's capture.
  payload.reset();
  event.Raise();
  EXPECT_EQ(read, "still here");
  EXPECT_TRUE(event.Empty());
}

TEST(Event, NestedRaiseSeesTheSameHandlers) {
  Event<int> event;
  std::vector<int> seen;
  event.Subscribe([&](int depth) {
    seen.push_back(depth);
    if (depth == 0) event.Raise(1);
  });
  event.Subscribe([&](int depth) { seen.push_back(10 + depth); });
  event.Raise(0);
  // The inner raise runs both handlers to the end, giving 1 and 11, before the outer one goes on
  // to its second handler, giving 10.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 11, 10}));
}

TEST(Event, DestroyingTheEventDuringARaiseEndsTheRaise) {
  auto event = std::make_unique<Event<>>();
  std::vector<int> seen;
  event->Subscribe([&] {
    seen.push_back(1);
    // The event is gone once this handler returns, so Raise cannot look at the event's own members
    // to learn that it has to stop.
    event.reset();
  });
  event->Subscribe([&] { seen.push_back(2); });
  event->Raise();
  EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST(Event, ScopedSubscriptionUnsubscribesWhenResetOrDestroyedAndMayOutliveTheEvent) {
  Event<> event;
  int calls = 0;
  {
    engine::Subscription scoped = event.Scoped([&] { ++calls; });
    EXPECT_TRUE(scoped.Active());
    event.Raise();
  }
  event.Raise();
  EXPECT_EQ(calls, 1);

  engine::Subscriptions bag;
  bag.Add(event.Scoped([&] { ++calls; }));
  bag.Add(event.Scoped([&] { ++calls; }));
  event.Raise();
  // One call from the scoped handler above plus one from each of the two in the bag.
  EXPECT_EQ(calls, 3);
  bag.Clear();
  event.Raise();
  EXPECT_EQ(calls, 3);

  engine::Subscription outliving;
  {
    Event<> shortLived;
    outliving = shortLived.Scoped([&] { ++calls; });
  }
  outliving.Reset();  // the event is gone: nothing to do, nothing to break
  EXPECT_FALSE(outliving.Active());
}

}  // namespace
