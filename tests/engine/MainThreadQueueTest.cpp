/*
 * Checks that work posted from other threads runs later on the thread that runs the frames, in
 * posting order and without loss. A step waits in the queue until a frame begins, which makes it
 * ready, and then runs during that frame. The first two cases go through a scene's step; the last
 * drives the queue's two calls by hand, BeginFrame before RunReady.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(MainThreadQueue, StepsPostedFromAnotherThreadRunOnTheNextFrameInOrder) {
  std::vector<int> ran;
  std::thread::id ranOn;
  engine::Scene scene;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) {
      // The index is copied because the step runs long after the loop has moved on. The vector
      // needs no lock: only the main thread writes it, when the steps run.
      scene.GetMainThreadQueue().Post([&ran, &ranOn, i] {
        ran.push_back(i);
        ranOn = std::this_thread::get_id();
      });
    }
  });
  worker.join();
  EXPECT_TRUE(ran.empty());
  scene.Step(kFrame);
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(scene.GetMainThreadQueue().PendingCount(), 0u);
}

TEST(MainThreadQueue, StepPostedDuringAFrameWaitsForTheNextOne) {
  std::vector<std::string> journal;
  engine::Scene scene;
  struct Poster : engine::Component {
    std::vector<std::string>* journal = nullptr;
    bool posted = false;
    void Update() override {
      journal->push_back("update");
      if (posted) return;
      posted = true;
      // Captures the journal pointer by value rather than the component, so the step does not
      // depend on the component still existing.
      GetScene().GetMainThreadQueue().Post([j = journal] {
        j->push_back("posted step");
        // A step posted by a step waits another frame.
      });
    }
  };
  scene.Root().AddChild("n").AddComponent<Poster>().journal = &journal;
  scene.Step(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"update"}));
  scene.Step(kFrame);
  // In the second frame the component updates before the posted step runs.
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "update", "posted step"}));
}

TEST(MainThreadQueue, ManyThreadsPostingWhileFramesRunLoseNothing) {
  engine::MainThreadQueue queue;
  int count = 0;
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) queue.Post([&count] { ++count; });
      // Counted after the thread's last post, so once the main loop sees 8, every step is already
      // queued and one more frame collects the rest.
      ++finished;
    });
  }
  while (finished < 8) {  // the main thread keeps running frames while they post
    queue.BeginFrame();
    queue.RunReady();
  }
  for (auto& th : threads) th.join();
  queue.BeginFrame();
  queue.RunReady();
  EXPECT_EQ(count, 4000);
}

}  // namespace
