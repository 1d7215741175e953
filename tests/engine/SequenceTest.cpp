/*
 * Builds sequences from tweens, intervals and callbacks, then steps a TweenManager by chosen
 * amounts and compares the animated floats with values worked out by hand. The tweens write
 * through pointers to locals, so those locals must live as long as the manager plays them. The
 * tests make a first Advance(0.0) after building: it starts playback and fires callbacks placed at
 * time 0, and the steps after it then add up to the timeline position. Linear easing keeps a value
 * equal to its share of elapsed time, which makes the expected numbers easy to derive.
 */
#include "engine/Log.h"
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::TweenHandle;
using engine::TweenManager;

// A null target leaves the tween out of reach of KillTarget; the tests that need one pass an
// address.
TweenHandle Linear(TweenManager& tweens, float* value, float end, double seconds, const void* target = nullptr) {
  return tweens.To(value, end, seconds, target).SetEase(Ease::Linear);
}

// a [0, 1] joined by b [0, 0.5], c appended [1, 2], d inserted [0.25, 0.75], an interval to 2.5
// and a callback at 2.5.
struct Timeline {
  // The tweens point at the floats below and the callback captures this, so a Timeline must stay
  // where it was built and not be copied or moved.
  TweenManager tweens;
  float a = 0, b = 0, c = 0, d = 0;
  std::vector<double> calls;
  // Timeline position reached so far, from which AdvanceTo derives its next step.
  double now = 0.0;
  Sequence sequence;

  Timeline() {
    sequence = tweens.NewSequence();
    sequence.Append(Linear(tweens, &a, 1, 1.0))
        .Join(Linear(tweens, &b, 1, 0.5))
        .Append(Linear(tweens, &c, 1, 1.0))
        .Insert(0.25, Linear(tweens, &d, 1, 0.5))
        .AppendInterval(0.5)
        .AppendCallback([this] { calls.push_back(now); });
    // Spends the starting advance here, so that AdvanceTo(t) lands exactly on t.
    tweens.Advance(0.0);
  }
  void AdvanceTo(double t) {
    tweens.Advance(t - now);
    // Updated after the advance, so a callback that fires during it records the previous position:
    // 2.25 for the step to 2.5. The tests therefore check how many calls there were, not their
    // times.
    now = t;
  }
};

TEST(Sequence, AppendJoinInsertIntervalAndCallbackPlaceItemsOnTheTimeline) {
  struct Case {
    double time;
    float a, b, c, d;
    std::size_t calls;
  };
  // At 0.5, b has just ended and d is halfway, (0.5 - 0.25) / 0.5. At 1.5, c is halfway through
  // [1, 2]. 2.25 falls in the interval, where nothing moves, and the callback fires on reaching
  // 2.5 exactly.
  const std::vector<Case> cases = {
      {0.25, 0.25f, 0.5f, 0.0f, 0.0f, 0},
      {0.5, 0.5f, 1.0f, 0.0f, 0.5f, 0},
      {1.5, 1.0f, 1.0f, 0.5f, 1.0f, 0},
      {2.25, 1.0f, 1.0f, 1.0f, 1.0f, 0},
      {2.5, 1.0f, 1.0f, 1.0f, 1.0f, 1},
  };
  Timeline line;
  EXPECT_DOUBLE_EQ(line.sequence.Duration(), 2.5);
  EXPECT_EQ(line.tweens.ActiveCount(), 1u);  // nested tweens count as their sequence
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    line.AdvanceTo(c.time);
    EXPECT_FLOAT_EQ(line.a, c.a);
    EXPECT_FLOAT_EQ(line.b, c.b);
    EXPECT_FLOAT_EQ(line.c, c.c);
    EXPECT_FLOAT_EQ(line.d, c.d);
    EXPECT_EQ(line.calls.size(), c.calls);
  }
  // Reaching the end kills the sequence by default, which empties the manager.
  EXPECT_FALSE(line.sequence.IsActive());
  EXPECT_EQ(line.tweens.ActiveCount(), 0u);
}

TEST(Sequence, OneBigStepPlaysEverythingToItsEnd) {
  Timeline line;
  // The step overshoots the 2.5 s timeline; items that begin and end within it must still get
  // their end values, and the callback must run once.
  line.AdvanceTo(10.0);
  EXPECT_FLOAT_EQ(line.a + line.b + line.c + line.d, 4.0f);
  EXPECT_EQ(line.calls.size(), 1u);
}

TEST(Sequence, KeyframesReadTheirStartWhenReached) {
  TweenManager tweens;
  float scale = 1.0f;
  Sequence keyframes = tweens.NewSequence();
  // No keyframe names its start. The second one must pick up the 1.2 left by the first; had it
  // read scale while being built, it would run from 1.0 and give 0.9 at its middle instead of 1.0.
  keyframes.Append(Linear(tweens, &scale, 1.2f, 0.5))
      .Append(Linear(tweens, &scale, 0.8f, 0.5))
      .Append(Linear(tweens, &scale, 1.0f, 0.5));
  tweens.Advance(0.0);
  tweens.Advance(0.25);
  EXPECT_FLOAT_EQ(scale, 1.1f);
  tweens.Advance(0.5);
  EXPECT_FLOAT_EQ(scale, 1.0f);  // halfway from 1.2 to 0.8
  tweens.Advance(0.5);
  EXPECT_FLOAT_EQ(scale, 0.9f);
}

TEST(Sequence, RestartLoopsRewindToTheFirstStartAndFireCallbacksEachLoop) {
  TweenManager tweens;
  float x = 0.0f;
  std::vector<std::string> log;
  int steps = 0;
  Sequence loop = tweens.NewSequence();
  // One loop lasts 2.5 s: x goes 0 to 10, then 10 to 4, then rests for 0.5 s. At 1.5 it is halfway
  // down, at 7.
  loop.AppendCallback([&] { log.push_back("begin"); })
      .Append(Linear(tweens, &x, 10.0f, 1.0))
      .Append(Linear(tweens, &x, 4.0f, 1.0))
      .AppendInterval(0.5)
      .AppendCallback([&] { log.push_back("end"); })
      .SetLoops(3)
      .OnStepComplete([&] { ++steps; });
  tweens.Advance(0.0);
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  tweens.Advance(1.5);
  EXPECT_FLOAT_EQ(x, 7.0f);
  // The step crosses the loop boundary, so "end" of the first loop comes before "begin" of the
  // second, and x starts again from 0 rather than from the 4 it ended on.
  tweens.Advance(1.5);  // 3.0: half a second into the second loop
  EXPECT_FLOAT_EQ(x, 5.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "end", "begin"}));
  // Far more time than is left: the remaining loops still fire their callbacks in order, and x
  // rests on the last tween's end value.
  tweens.Advance(100.0);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "end", "begin", "end", "begin", "end"}));
  EXPECT_FLOAT_EQ(x, 4.0f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Sequence, YoyoLoopsPlayBackwardsAndPassEachCallbackOncePerPass) {
  TweenManager tweens;
  float x = 0.0f;
  std::vector<double> mids;
  double now = 0.0;
  Sequence yoyo = tweens.NewSequence();
  yoyo.Append(Linear(tweens, &x, 10.0f, 1.0))
      .InsertCallback(0.5, [&] { mids.push_back(now); })
      .SetLoops(-1, LoopType::Yoyo);
  tweens.Advance(0.0);
  // Passes last 1 s and alternate in direction. 1.25 is a quarter into the way back, giving 7.5;
  // 2.25 is a quarter into the third pass, forward again, giving 2.5. The last step, 2.25 to 3.5,
  // goes over the callback twice.
  const std::vector<std::pair<double, float>> frames = {{0.25, 2.5f}, {1.0, 10.0f}, {1.25, 7.5f},
                                                        {1.75, 2.5f}, {2.25, 2.5f}, {3.5, 5.0f}};
  for (const auto& [time, expected] : frames) {
    const double step = time - now;
    // Set before the advance, unlike in Timeline, so the callback records the time of the frame
    // that passed it. The step has to be computed first, from the old value.
    now = time;
    tweens.Advance(step);
    EXPECT_FLOAT_EQ(x, expected) << "at " << time;
  }
  // Passes the middle at 0.5 (forward), 1.5 (back), 2.5 (forward) and 3.5 (back).
  EXPECT_EQ(mids, (std::vector<double>{1.0, 1.75, 3.5, 3.5}));
  EXPECT_TRUE(yoyo.IsActive());
}

TEST(Sequence, KillWithAndWithoutCompleting) {
  for (const bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    TweenManager tweens;
    float a = 0.0f;
    float b = 0.0f;
    int completes = 0;
    int ends = 0;
    Sequence sequence = tweens.NewSequence();
    sequence.Append(Linear(tweens, &a, 1.0f, 1.0))
        .Append(Linear(tweens, &b, 1.0f, 1.0))
        .AppendCallback([&] { ++ends; })
        .OnComplete([&] { ++completes; });
    tweens.Advance(0.0);
    tweens.Advance(0.5);
    // Completing also plays what has not begun: b jumps from 0 to 1 and the callback at 2.0 fires
    // before the sequence is gone. Without completing, a stays at 0.5 and neither callback runs.
    sequence.Kill(complete);
    EXPECT_FLOAT_EQ(a, complete ? 1.0f : 0.5f);
    EXPECT_FLOAT_EQ(b, complete ? 1.0f : 0.0f);
    EXPECT_EQ(completes, complete ? 1 : 0);
    EXPECT_EQ(ends, complete ? 1 : 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST(Sequence, EndlessLoopKilledCompletingEndsOnTheEndValues) {
  TweenManager tweens;
  float x = 0.0f;
  Sequence yoyo = tweens.NewSequence();
  yoyo.Append(Linear(tweens, &x, 10.0f, 1.0)).SetLoops(-1, LoopType::Yoyo);
  tweens.Advance(0.0);
  tweens.Advance(1.5);  // on the way back
  // An endless loop has no last pass to finish on, so completing takes the end of the forward
  // direction, 10, although x was at 5 and heading for 0.
  yoyo.Kill(true);
  EXPECT_FLOAT_EQ(x, 10.0f);
}

TEST(Sequence, NestedTweenWhoseTargetDiesIsLeftAloneWhileTheSequenceRunsOn) {
  TweenManager tweens;
  int dying = 0;
  int owner = 0;
  float mine = 0.0f;
  float theirs = 0.0f;
  Sequence sequence = tweens.NewSequence(&owner);
  // The two nested tweens differ in target: one belongs to dying, the other has none and depends
  // on the sequence, which belongs to owner.
  sequence.Append(Linear(tweens, &theirs, 1.0f, 1.0, &dying)).Join(Linear(tweens, &mine, 1.0f, 1.0));
  tweens.Advance(0.0);
  tweens.Advance(0.5);
  tweens.KillTarget(&dying);
  EXPECT_TRUE(sequence.IsActive());
  tweens.Advance(0.25);
  EXPECT_FLOAT_EQ(theirs, 0.5f);
  EXPECT_FLOAT_EQ(mine, 0.75f);
  // Killing the sequence through its own target also stops the nested tween without a target, so
  // mine stays at 0.75.
  tweens.KillTarget(&owner);
  EXPECT_FALSE(sequence.IsActive());
  tweens.Advance(0.25);
  EXPECT_FLOAT_EQ(mine, 0.75f);
}

TEST(Sequence, RestartReplaysFromTheStart) {
  TweenManager tweens;
  float x = 0.0f;
  int begins = 0;
  Sequence sequence = tweens.NewSequence();
  // Without SetAutoKill(false) the handle would be dead once the sequence completes, and Restart
  // would have nothing to act on.
  sequence.AppendCallback([&] { ++begins; }).Append(Linear(tweens, &x, 10.0f, 1.0)).SetAutoKill(false);
  tweens.Advance(0.0);
  tweens.Advance(2.0);
  EXPECT_TRUE(sequence.IsComplete());
  EXPECT_TRUE(sequence.IsActive());
  // Puts x back to 0 at once, before the next advance. The callback at time 0 fires again in the
  // replay, hence two begins.
  sequence.Restart();
  EXPECT_FLOAT_EQ(x, 0.0f);
  tweens.Advance(0.0);
  tweens.Advance(0.5);
  EXPECT_FLOAT_EQ(x, 5.0f);
  EXPECT_EQ(begins, 2);
}

TEST(Sequence, PrependAndPrependIntervalMoveTheRestLater) {
  TweenManager tweens;
  float a = 0.0f;
  float b = 0.0f;
  Sequence sequence = tweens.NewSequence();
  // Prepend puts b at [0, 1] and moves a to [1, 2]; the interval then shifts both by 0.5. So b is
  // halfway at 1.0 and a at 2.0.
  sequence.Append(Linear(tweens, &a, 1.0f, 1.0)).Prepend(Linear(tweens, &b, 1.0f, 1.0)).PrependInterval(0.5);
  EXPECT_DOUBLE_EQ(sequence.Duration(), 2.5);
  tweens.Advance(0.0);
  tweens.Advance(1.0);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_FLOAT_EQ(a, 0.0f);
  tweens.Advance(1.0);
  EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST(Sequence, BuildingIsRefusedOncePlayingAndNestedTweensAreNotControlledDirectly) {
  engine::Log::SetConsole(false);
  engine::LogCapture capture;
  TweenManager tweens;
  float a = 0.0f;
  float b = 0.0f;
  TweenHandle nested = Linear(tweens, &a, 1.0f, 1.0);
  Sequence sequence = tweens.NewSequence();
  // Of these three calls the first succeeds; the others are refused and logged, and the duration
  // stays at 1.0.
  sequence.Append(nested);
  sequence.Append(nested);  // already in a sequence
  sequence.Append(sequence);  // itself
  EXPECT_DOUBLE_EQ(sequence.Duration(), 1.0);
  tweens.Advance(0.0);
  sequence.Append(Linear(tweens, &b, 1.0f, 1.0));  // the sequence plays already
  EXPECT_DOUBLE_EQ(sequence.Duration(), 1.0);
  EXPECT_EQ(tweens.ActiveCount(), 2u);  // the refused tween plays on its own
  // Neither call has an effect, since the sequence drives this tween: a still reaches 0.5.
  nested.Kill();
  nested.Pause();
  tweens.Advance(0.5);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_TRUE(capture.Contains("sequence: cannot add"));
}

TEST(Sequence, NestedSequencesAndCallbacksAtZero) {
  TweenManager tweens;
  float x = 0.0f;
  float y = 0.0f;
  int starts = 0;
  Sequence inner = tweens.NewSequence();
  inner.AppendCallback([&] { ++starts; }).Append(Linear(tweens, &y, 1.0f, 1.0));
  Sequence outer = tweens.NewSequence();
  // The inner sequence takes [1, 2] of a 2 s loop, so its own time 0 is at 1.0 in the first loop
  // and at 3.0 in the second.
  outer.Append(Linear(tweens, &x, 1.0f, 1.0)).Append(inner).SetLoops(2);
  EXPECT_DOUBLE_EQ(outer.Duration(), 2.0);
  tweens.Advance(0.0);
  tweens.Advance(1.5);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_EQ(starts, 1);
  tweens.Advance(1.0);  // 2.5: second loop, inner rewound to its start
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(y, 0.0f);
  tweens.Advance(1.0);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_EQ(starts, 2);
}

TEST(Sequence, OnlyCallbacksFireAtTheirTimes) {
  TweenManager tweens;
  std::vector<int> fired;
  Sequence sequence = tweens.NewSequence();
  // Inserted out of order to show that time decides, while the two callbacks at 0.1 keep their
  // insertion order: 1, then 2.
  sequence.InsertCallback(0.3, [&] { fired.push_back(3); })
      .InsertCallback(0.1, [&] { fired.push_back(1); })
      .InsertCallback(0.0, [&] { fired.push_back(0); })
      .InsertCallback(0.1, [&] { fired.push_back(2); });
  tweens.Advance(0.0);
  EXPECT_EQ(fired, (std::vector<int>{0}));
  tweens.Advance(0.1);
  EXPECT_EQ(fired, (std::vector<int>{0, 1, 2}));
  tweens.Advance(0.1);
  EXPECT_EQ(fired.size(), 3u);
  tweens.Advance(0.1);
  EXPECT_EQ(fired, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Sequence, FromTweenMayBeAppended) {
  TweenManager tweens;
  float alpha = 1.0f;
  Sequence sequence = tweens.NewSequence();
  // From swaps the direction: alpha jumps to 0 while the sequence is still being built, then runs
  // back to the 1 it held before.
  sequence.Append(Linear(tweens, &alpha, 0.0f, 1.0).From());
  EXPECT_FLOAT_EQ(alpha, 0.0f);
  EXPECT_DOUBLE_EQ(sequence.Duration(), 1.0);
  tweens.Advance(0.0);
  tweens.Advance(0.25);
  EXPECT_FLOAT_EQ(alpha, 0.25f);
}

TEST(Sequence, EasedTimelineShapesTheWholeSequence) {
  TweenManager tweens;
  float x = 0.0f;
  Sequence sequence = tweens.NewSequence();
  // The ease bends the sequence's own time: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and the linear
  // tween inside shows that position unchanged.
  sequence.Append(Linear(tweens, &x, 1.0f, 1.0)).SetEase(Ease::OutQuad);
  tweens.Advance(0.0);
  tweens.Advance(0.5);
  EXPECT_FLOAT_EQ(x, 0.75f);
}

}  // namespace
