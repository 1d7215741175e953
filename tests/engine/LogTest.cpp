#include "engine/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(Log, CaptureSeesLinesAtOrAboveMinimumLevel) {
  engine::Log::SetConsole(false);
  engine::LogCapture capture;
  engine::Log::SetMinLevel(engine::LogLevel::Info);
  engine::Log::Debug("hidden");
  engine::Log::Info("<Admob levels> shown");
  engine::Log::Error("broken");
  engine::Log::SetMinLevel(engine::LogLevel::Debug);
  EXPECT_FALSE(capture.Contains("hidden"));
  EXPECT_TRUE(capture.Contains("<Admob levels>"));
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[1].level, engine::LogLevel::Error);
}

TEST(Log, LinesFromOtherThreadsAreAllCaptured) {
  engine::Log::SetConsole(false);
  engine::LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 250; ++i) engine::Log::Info("worker line");
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(capture.Count("worker line"), 1000u);
}

TEST(Log, CaptureStopsWhenDestroyed) {
  engine::Log::SetConsole(false);
  engine::LogCapture outer;
  { engine::LogCapture inner; }
  engine::Log::Info("after");
  EXPECT_TRUE(outer.Contains("after"));
}

TEST(Log, ExcerptOfAnOutsideTextIsOneShortLine) {
  const struct {
    std::string text;
    size_t limit;
    std::string expected;
  } cases[] = {
      {"short", 10, "short"},
      {"two\nlines\r\t", 20, "two lines  "},
      {std::string(30, 'a'), 10, "aaaaaaaaaa... (30 bytes)"},
      // "\xc3\xa9" is one letter: the cut goes before it, not through it.
      {"abcdefghi\xc3\xa9xyz", 10, "abcdefghi... (14 bytes)"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::LogExcerpt(c.text, c.limit), c.expected) << c.text;
}

TEST(Log, ACaptureMayGoWhileAnotherThreadWrites) {
  // A background build logs while the main thread's captures come and go; under the address
  // sanitizer a line landing in a capture already gone is a use after free.
  engine::Log::SetConsole(false);
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    while (!stop) engine::Log::Info("background line");
  });
  for (int i = 0; i < 2000; ++i) {
    engine::LogCapture capture;
    engine::Log::Info("main line");
    EXPECT_EQ(capture.Count("main line"), 1u);
  }
  stop = true;
  writer.join();
}

}  // namespace
