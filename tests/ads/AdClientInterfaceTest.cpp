/*
 * Tests the event class that ads report through, then the ad client that has no ads to serve. The
 * event tests cover subscribing from several threads during raises, changing the handler list from
 * inside a handler, and a subscription that outlives its event. The client tests check that the
 * direct calls answer false and raise nothing, and that the routine versions give the same answer
 * one frame later.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "ads/ConcurrentEvent.h"
#include "ads/DummyConfigUtilityClient.h"
#include "engine/Component.h"
#include "engine/Scene.h"

namespace Quillet {
namespace {

TEST(ConcurrentEventTest, SubscribersChangeOnManyThreadsWhileRaising) {
  ConcurrentEvent<int> event;
  // Atomic because the handlers add to it on the raising thread.
  std::atomic<long> sum{0};
  constexpr int kThreads = 4;
  constexpr int kPerThread = 200;
  std::atomic<bool> stop{false};
  // Raises without a pause, so that subscribing and unsubscribing overlap with running handlers.
  std::thread raiser([&] {
    while (!stop) event.Raise(1);
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      std::vector<engine::EventToken> tokens;
      for (int i = 0; i < kPerThread; ++i) tokens.push_back(event.Subscribe([&](int v) { sum += v; }));
      // Every other one leaves again.
      for (size_t i = 0; i < tokens.size(); i += 2) EXPECT_TRUE(event.Unsubscribe(tokens[i]));
    });
  }
  // The order matters: once the subscribers are joined the list is final, and once the raiser is
  // joined nothing else adds to sum. Only then can it be reset and a single raise counted: 4 * 200
  // / 2 = 400 handlers, each adding 1.
  for (auto& thread : threads) thread.join();
  stop = true;
  raiser.join();
  EXPECT_EQ(event.SubscriberCount(), static_cast<size_t>(kThreads * kPerThread / 2)) << "no subscription lost";
  sum = 0;
  event.Raise(1);
  EXPECT_EQ(sum, kThreads * kPerThread / 2);
}

TEST(ConcurrentEventTest, HandlersMayChangeTheListDuringARaise) {
  ConcurrentEvent<> event;
  int first = 0;
  int added = 0;
  // Declared ahead of the handler and captured by reference, because the token is known only after
  // Subscribe() returns.
  engine::EventToken self = 0;
  self = event.Subscribe([&] {
    ++first;
    event.Unsubscribe(self);
    event.Subscribe([&] { ++added; });
  });
  event.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(added, 0) << "one added during a raise runs from the next raise";
  // The first handler has removed itself, so this raise runs just the one it added.
  event.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(added, 1);
  EXPECT_FALSE(event.Unsubscribe(self));
}

TEST(ConcurrentEventTest, ScopedSubscriptionMayOutliveTheEvent) {
  engine::Subscription subscription;
  int calls = 0;
  {
    ConcurrentEvent<> event;
    subscription = event.Scoped([&] { ++calls; });
    event.Raise();
    EXPECT_EQ(event.SubscriberCount(), 1u);
  }
  subscription.Reset();  // the event is gone: nothing to remove, nothing to crash on
  EXPECT_EQ(calls, 1);

  ConcurrentEvent<> event;
  {
    // Leaving the block removes the handler, so the raise below must not move calls from 1.
    engine::Subscription scoped = event.Scoped([&] { ++calls; });
  }
  event.Raise();
  EXPECT_EQ(calls, 1);
  // A null handler gets token 0 instead of a usable one.
  EXPECT_EQ(event.Subscribe(nullptr), 0u);
}

// A component to run the client's routines on.
class Host final : public engine::Component {};

TEST(DummyConfigUtilityClientTest, ServesNothingAndNeverRaises) {
  DummyConfigUtilityClient client;
  EXPECT_EQ(client.interadListener, nullptr) << "the listeners exist only after initialize()";
  EXPECT_EQ(client.rewardListener, nullptr);
  EXPECT_EQ(client.bannerListener, nullptr);
  client.SetPreferedBannerSize(BannerSize::Banner_Height_Adaptive);
  client.initialize();
  // ASSERT rather than EXPECT, since the lines below dereference the listeners.
  ASSERT_NE(client.interadListener, nullptr);
  ASSERT_NE(client.rewardListener, nullptr);
  ASSERT_NE(client.bannerListener, nullptr);
  EXPECT_NE(dynamic_cast<DummyInterstitialAdListener*>(client.interadListener.get()), nullptr);
  // Handlers are attached before the load and show calls, so a success or reward event from those
  // calls would be counted.
  int raised = 0;
  engine::Subscriptions subscriptions;
  subscriptions.Add(client.interadListener->OnSuccess.Scoped([&](IAdListener&, const AdLoadedEventArgs&) { ++raised; }));
  subscriptions.Add(client.rewardListener->OnFinishWithReward.Scoped([&](IAdListener&, const AdLoadedEventArgs&) { ++raised; }));
  EXPECT_EQ(client.interadListener->OnSuccess.SubscriberCount(), 1u) << "it keeps subscriptions";

  client.LoadInterstitial();
  client.LoadRewardVideo();
  client.ShowBanner(0, BannerPosition::Bottom);
  EXPECT_FALSE(client.IsBannerLoaded());
  EXPECT_FALSE(client.IsInterstitialLoaded(0));
  EXPECT_FALSE(client.ShowInterstitial(0));
  EXPECT_FALSE(client.IsRewardLoaded());
  EXPECT_FALSE(client.ShowRewardAd());
  client.CleanUp();
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(DummyConfigUtilityClient::BannerADID, std::vector<std::string>{"dummyid"});
  EXPECT_EQ(DummyConfigUtilityClient::InterADID, std::vector<std::string>{"dummyid"});
  // Pins the numeric values, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(BannerSize::Banner_Height_Adaptive), 6);
  EXPECT_EQ(static_cast<int>(BannerPosition::Bottom), 2);
}

TEST(DummyConfigUtilityClientTest, RoutinesAnswerFalseAfterOneFrame) {
  engine::Scene scene;
  Host& host = scene.Root().AddChild("host").AddComponent<Host>();
  DummyConfigUtilityClient client;
  client.initialize();
  // An empty optional means no answer yet, which a plain bool could not tell from the answer
  // false.
  std::vector<std::optional<bool>> answers(5);
  host.StartRoutine(client.IsBannerLoadedCo([&](bool r) { answers[0] = r; }));
  host.StartRoutine(client.IsInterstitialLoadedCo(0, [&](bool r) { answers[1] = r; }));
  host.StartRoutine(client.ShowInterstitialCo(0, [&](bool r) { answers[2] = r; }));
  host.StartRoutine(client.IsRewardLoadedCo([&](bool r) { answers[3] = r; }));
  host.StartRoutine(client.ShowRewardAdCo([&](bool r) { answers[4] = r; }));
  host.StartRoutine(client.ShowRewardAdCo(nullptr));  // no callback: the result is dropped
  for (const auto& answer : answers) EXPECT_FALSE(answer.has_value()) << "not in the same frame";
  // One frame is enough for all the routines to answer.
  scene.Step(1.0 / 60.0);
  for (const auto& answer : answers) {
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
  }
  // Also covers the routine without a callback, which has no answer to check but must still end.
  EXPECT_EQ(scene.GetRoutines().RunningCount(), 0u);
}

}  // namespace
}  // namespace Quillet
