/*
 * Exercises single tweens by stepping a TweenManager with chosen amounts and comparing the
 * animated values with hand-worked ones. A tween created outside Advance spends its first advance
 * on starting, so most tests call Advance(0.0) before the steps that count. The manager owns the
 * tweens, and a TweenHandle merely refers to one: it may outlive both the tween and the manager,
 * and its calls then do nothing. Values are written through pointers or setters into locals, which
 * must stay alive while their tween can still run.
 */
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TweenHandle;
using engine::TweenManager;

// Has just the operators that interpolation needs, start + (end - start) * s, to show that a tween
// accepts a user-defined type.
struct Vec2 {
  float x = 0;
  float y = 0;
  Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
};

struct Colour {
  float r = 0, g = 0, b = 0, a = 0;
  Colour operator+(const Colour& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Colour operator-(const Colour& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  Colour operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
};

TEST(Tween, FirstAdvanceOnlyCapturesTheStartThenTimeCounts) {
  TweenManager tweens;
  float value = 2.0f;
  bool done = false;
  tweens.To(&value, 4.0f, 1.0).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  // The 0.5 is not counted: the value stays at 2, and the following 0.25 moves it by a quarter of
  // the way, to 2.5.
  tweens.Advance(0.5);  // the creation frame
  EXPECT_FLOAT_EQ(value, 2.0f);
  tweens.Advance(0.25);
  EXPECT_FLOAT_EQ(value, 2.5f);
  tweens.Advance(0.75);
  EXPECT_FLOAT_EQ(value, 4.0f);
  EXPECT_TRUE(done);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tween, DefaultEaseIsOutQuadAndVectorsAndColoursTween) {
  TweenManager tweens;
  float f = 0.0f;
  Vec2 v{1, 1};
  Colour c{0, 0, 0, 1};
  tweens.To(&f, 1.0f, 1.0);
  // For types given by getter and setter, the first argument is just the target's identity;
  // reading and writing go through the two functions.
  tweens.To<Vec2>(&v, [&] { return v; }, [&](const Vec2& n) { v = n; }, Vec2{3, 5}, 1.0);
  tweens.To<Colour>(&c, [&] { return c; }, [&](const Colour& n) { c = n; }, Colour{1, 1, 1, 0}, 1.0)
      .SetEase(Ease::Linear);
  tweens.Advance(0.0);
  tweens.Advance(0.5);
  // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, so v.x is 1 + 2 * 0.75 = 2.5 and v.y is 1 + 4
  // * 0.75 = 4. The colour is linear and sits at 0.5.
  EXPECT_FLOAT_EQ(f, 0.75f);
  EXPECT_FLOAT_EQ(v.x, 2.5f);
  EXPECT_FLOAT_EQ(v.y, 4.0f);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
}

TEST(Tween, DelayHoldsTheStartValueUntilItEnds) {
  TweenManager tweens;
  float value = 0.0f;
  tweens.To(&value, 10.0f, 1.0).SetEase(Ease::Linear).SetDelay(0.5);
  value = 1.0f;  // the start value is read when the tween starts, after the delay
  tweens.Advance(0.0);
  tweens.Advance(0.4);
  EXPECT_FLOAT_EQ(value, 1.0f);
  // Uses up the rest of the delay. The next 0.5 is half the duration, from the late start value of
  // 1: 1 + 9 * 0.5 = 5.5.
  tweens.Advance(0.1);
  tweens.Advance(0.5);
  EXPECT_FLOAT_EQ(value, 5.5f);
}

// Values of a 0 -> 10 linear tween of 1 s per loop at chosen times.
TEST(Tween, LoopTypesGiveTheirValuesAtChosenTimes) {
  struct Case {
    LoopType type;
    int loops;
    double time;
    float expected;
  };
  // The loop count includes the first run. Yoyo at 1.25 is a quarter into the way back, giving
  // 7.5, and with two loops it ends where it began, at 0. Incremental adds the full change per
  // finished loop: 2.25 gives 20 + 2.5. A count of -1 never ends, so 101.5 is the middle of a
  // backward pass.
  const std::vector<Case> cases = {
      {LoopType::Restart, 3, 0.5, 5.0f},     {LoopType::Restart, 3, 1.25, 2.5f},
      {LoopType::Restart, 3, 2.75, 7.5f},    {LoopType::Restart, 3, 9.0, 10.0f},
      {LoopType::Yoyo, 3, 0.5, 5.0f},        {LoopType::Yoyo, 3, 1.0, 10.0f},
      {LoopType::Yoyo, 3, 1.25, 7.5f},       {LoopType::Yoyo, 3, 2.25, 2.5f},
      {LoopType::Yoyo, 2, 5.0, 0.0f},        {LoopType::Yoyo, -1, 101.5, 5.0f},
      {LoopType::Incremental, 3, 1.5, 15.0f}, {LoopType::Incremental, 3, 2.25, 22.5f},
      {LoopType::Incremental, 3, 4.0, 30.0f}, {LoopType::Restart, -1, 1000.25, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " loops " + std::to_string(c.loops) +
                 " at " + std::to_string(c.time));
    TweenManager tweens;
    float value = 0.0f;
    tweens.To(&value, 10.0f, 1.0).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    tweens.Advance(0.0);
    // The whole time is given in a single step, so one advance has to cross many loop boundaries,
    // a thousand in the last case.
    tweens.Advance(c.time);
    EXPECT_NEAR(value, c.expected, 1e-3);
  }
}

TEST(Tween, StepCompleteRunsPerLoopAndCompleteOnceAtTheEnd) {
  TweenManager tweens;
  float value = 0.0f;
  int steps = 0;
  int completes = 0;
  tweens.To(&value, 1.0f, 0.5).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
  tweens.Advance(0.0);
  // Ten steps make 2.0 s against 1.5 s of loops. Steps of 0.2 don't line up with loops of 0.5, and
  // the surplus steps must not add further calls.
  for (int i = 0; i < 10; ++i) tweens.Advance(0.2);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
}

TEST(Tween, KillWithAndWithoutCompleting) {
  struct Case {
    bool complete;
    float expectedValue;
    int expectedCompletes;
  };
  for (const Case& c : {Case{false, 5.0f, 0}, Case{true, 10.0f, 1}}) {
    SCOPED_TRACE(c.complete);
    TweenManager tweens;
    float value = 0.0f;
    int completes = 0;
    int kills = 0;
    TweenHandle tween = tweens.To(&value, 10.0f, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    tweens.Advance(0.0);
    tweens.Advance(0.5);
    // Completing moves the value from 5 to its end and runs OnComplete; OnKill runs once either
    // way.
    tween.Kill(c.complete);
    EXPECT_FLOAT_EQ(value, c.expectedValue);
    EXPECT_EQ(completes, c.expectedCompletes);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    tweens.Advance(1.0);
    EXPECT_FLOAT_EQ(value, c.expectedValue);
    // A dead handle is safe to use.
    tween.Kill(true);
    tween.Restart();
    // The new OnComplete is dropped along with the other settings, so completes doesn't change.
    tween.SetEase(Ease::InBack).SetLoops(2).OnComplete([&] { ++completes; });
    EXPECT_EQ(completes, c.expectedCompletes);
  }
}

TEST(Tween, KillTargetKillsOnlyThatTargetsTweens) {
  TweenManager tweens;
  int nodeA = 0;
  int nodeB = 0;
  float a = 0.0f;
  float b = 0.0f;
  // Two tweens share one target, and KillTarget has to remove both.
  tweens.To(&a, 1.0f, 1.0, &nodeA);
  tweens.To(&a, 1.0f, 1.0, &nodeA);
  tweens.To(&b, 1.0f, 1.0, &nodeB);
  EXPECT_TRUE(tweens.IsTweening(&nodeA));
  tweens.KillTarget(&nodeA);
  // Null matches no target, so the tween on nodeB stays.
  tweens.KillTarget(nullptr);
  EXPECT_FALSE(tweens.IsTweening(&nodeA));
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  tweens.Advance(0.0);
  tweens.Advance(1.0);
  EXPECT_FLOAT_EQ(a, 0.0f);
  EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST(Tween, PausePlayAndRestart) {
  TweenManager tweens;
  float value = 0.0f;
  TweenHandle tween = tweens.To(&value, 10.0f, 1.0).SetEase(Ease::Linear).SetDelay(0.5);
  tweens.Advance(0.0);
  // Half of this second goes to the delay, leaving 0.5 of the tween: value 5.
  tweens.Advance(1.0);
  EXPECT_FLOAT_EQ(value, 5.0f);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  // Time that passes while paused is not made up for later: Play continues from 5.
  tweens.Advance(10.0);
  EXPECT_FLOAT_EQ(value, 5.0f);
  tween.Play();
  tweens.Advance(0.25);
  EXPECT_FLOAT_EQ(value, 7.5f);
  tween.Restart();  // back to the start value, delay included
  EXPECT_FLOAT_EQ(value, 0.0f);
  tweens.Advance(0.0);
  // The restarted delay takes 0.5 again, leaving 0.25 of the tween.
  tweens.Advance(0.75);
  EXPECT_FLOAT_EQ(value, 2.5f);
  // Passing false skips the delay, so 0.5 s is now half the tween.
  tween.Restart(false);
  tweens.Advance(0.0);
  tweens.Advance(0.5);
  EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST(Tween, RelativeFromAndFromTo) {
  TweenManager tweens;
  float relative = 3.0f;
  float from = 3.0f;
  float fixed = 100.0f;
  // Relative makes 2 an offset from the start: 3 to 5, halfway 4.
  tweens.To(&relative, 2.0f, 1.0).SetEase(Ease::Linear).SetRelative();
  tweens.To(&from, 7.0f, 1.0).SetEase(Ease::Linear).From();
  EXPECT_FLOAT_EQ(from, 7.0f);  // jumps to the from value at once
  // Both ends are given, so no getter is needed, and the 100 already in fixed is ignored.
  tweens.FromTo<float>(&fixed, [&](const float& v) { fixed = v; }, 0.0f, 1.0f, 1.0).SetEase(Ease::Linear);
  tweens.Advance(0.0);
  tweens.Advance(0.5);
  EXPECT_FLOAT_EQ(relative, 4.0f);
  EXPECT_FLOAT_EQ(from, 5.0f);
  EXPECT_FLOAT_EQ(fixed, 0.5f);
  tweens.Advance(0.5);
  EXPECT_FLOAT_EQ(relative, 5.0f);
  EXPECT_FLOAT_EQ(from, 3.0f);
}

TEST(Tween, UnscaledTweensUseTheSecondClock) {
  TweenManager tweens;
  float scaled = 0.0f;
  float unscaled = 0.0f;
  tweens.To(&scaled, 1.0f, 1.0).SetEase(Ease::Linear);
  tweens.To(&unscaled, 1.0f, 1.0).SetEase(Ease::Linear).SetUnscaled();
  tweens.Advance(0.0);
  // The first argument is the scaled step, the second the unscaled one; SetUnscaled selects the
  // second.
  tweens.Advance(0.0, 0.5);  // the game is paused (time scale 0)
  EXPECT_FLOAT_EQ(scaled, 0.0f);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST(Tween, TweenMadeInsideAdvanceStartsWithTheNextFrameInFull) {
  TweenManager tweens;
  float first = 0.0f;
  float second = 0.0f;
  tweens.To(&first, 1.0f, 0.5).SetEase(Ease::Linear).OnComplete([&] {
    // Unlike a tween made between frames, this one doesn't lose the next advance to starting: 0.25
    // of its 0.5 s gives 0.5 straight away.
    tweens.To(&second, 1.0f, 0.5).SetEase(Ease::Linear);
  });
  tweens.Advance(0.0);
  tweens.Advance(0.5);
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  tweens.Advance(0.25);
  EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST(Tween, KillingOtherTweensAndTheirTargetsFromCallbacksIsSafe) {
  TweenManager tweens;
  int target = 0;
  float a = 0.0f;
  float b = 0.0f;
  // Declared before the tween whose callback captures it, and filled in once the second tween
  // exists.
  TweenHandle later;
  tweens.To(&a, 1.0f, 1.0).OnUpdate([&] {
    // Changes the manager's tweens while it is advancing them. The second kill finds its tween
    // already dead, and b never moves.
    later.Kill();
    tweens.KillTarget(&target);
  });
  later = tweens.To(&b, 1.0f, 1.0, &target);
  tweens.Advance(0.0);
  tweens.Advance(0.5);
  EXPECT_FALSE(later.IsActive());
  EXPECT_FLOAT_EQ(b, 0.0f);
  EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST(Tween, KilledTweenReleasesItsCallbacks) {
  TweenManager tweens;
  auto payload = std::make_shared<int>(1);
  std::weak_ptr<int> watch = payload;
  float value = 0.0f;
  TweenHandle tween = tweens.To(&value, 1.0f, 1.0).OnComplete([payload] {});
  // Leaves the copy inside the OnComplete callback as the last owner of the int.
  payload.reset();
  EXPECT_FALSE(watch.expired());
  // Kill must destroy the callback right away, although the handle is still around; otherwise
  // captured objects would live on with it.
  tween.Kill();
  EXPECT_TRUE(watch.expired());
}

TEST(Tween, GotoJumpsAndPausesOrPlays) {
  TweenManager tweens;
  float value = 0.0f;
  int completes = 0;
  TweenHandle tween = tweens.To(&value, 10.0f, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  // Works before any advance, reading the start value itself, and pauses unless told to play.
  tween.Goto(0.3);
  EXPECT_FLOAT_EQ(value, 3.0f);
  tweens.Advance(0.5);
  EXPECT_FLOAT_EQ(value, 3.0f);  // paused there
  // Playing on from 0.6 counts the next 0.2 in full, giving 8.
  tween.Goto(0.6, true);
  tweens.Advance(0.2);
  EXPECT_FLOAT_EQ(value, 8.0f);
  // A time past the end is limited to the end, which completes the tween and kills it.
  tween.Goto(5.0);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST(Tween, CompleteWithoutAutoKillKeepsTheTweenForARestart) {
  TweenManager tweens;
  float value = 0.0f;
  int completes = 0;
  TweenHandle tween = tweens.To(&value, 1.0f, 1.0).SetAutoKill(false).OnComplete([&] { ++completes; });
  tween.Complete();
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
  // Completing a finished tween again changes nothing; OnComplete has to wait for a restart to run
  // once more.
  tween.Complete();
  EXPECT_EQ(completes, 1);
  tween.Restart();
  EXPECT_FLOAT_EQ(value, 0.0f);
  tweens.Advance(0.0);
  tweens.Advance(2.0);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST(Tween, CustomCurveReplacesTheEase) {
  TweenManager tweens;
  float value = 0.0f;
  // The curve's result scales the change in value: 0 keeps the start, 1 gives the end, so the
  // value jumps between 0.4 and 0.6.
  tweens.To(&value, 10.0f, 1.0).SetEase([](double t) { return t < 0.5 ? 0.0 : 1.0; });
  tweens.Advance(0.0);
  tweens.Advance(0.4);
  EXPECT_FLOAT_EQ(value, 0.0f);
  tweens.Advance(0.2);
  EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST(Tween, TargetWidePauseAndPlayAndKillAll) {
  TweenManager tweens;
  int node = 0;
  float a = 0.0f;
  float b = 0.0f;
  int kills = 0;
  tweens.To(&a, 1.0f, 1.0, &node).SetEase(Ease::Linear).OnKill([&] { ++kills; });
  tweens.To(&b, 1.0f, 1.0).SetEase(Ease::Linear).OnKill([&] { ++kills; });
  tweens.Advance(0.0);
  // Affects the tween on node alone; b has no target and keeps moving.
  tweens.PauseTarget(&node);
  tweens.Advance(0.5);
  EXPECT_FLOAT_EQ(a, 0.0f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  tweens.PlayTarget(&node);
  tweens.Advance(0.25);
  EXPECT_FLOAT_EQ(a, 0.25f);
  // Completes both before removing them, so each reaches 1 and runs its OnKill.
  tweens.KillAll(true);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tween, OnUpdateRunsEachPlayingFrameAfterTheValueIsSet) {
  TweenManager tweens;
  float value = 0.0f;
  std::vector<float> seen;
  tweens.To(&value, 1.0f, 0.5).SetEase(Ease::Linear).SetDelay(0.25).OnUpdate([&] { seen.push_back(value); });
  tweens.Advance(0.0);
  for (int i = 0; i < 5; ++i) tweens.Advance(0.25);
  // Updates begin once the 0.25 delay is over, at value 0, and stop with completion; the last two
  // advances add nothing. Quarter steps are exact in binary, so the floats can be compared
  // directly.
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.5f, 1.0f}));
}

TEST(Tween, ManagerDestructionLeavesHandlesSafe) {
  // Declared outside the block so that it outlives the manager and its tween.
  TweenHandle tween;
  float value = 0.0f;
  {
    TweenManager tweens;
    tween = tweens.To(&value, 1.0f, 1.0);
  }
  EXPECT_FALSE(tween.IsActive());
  tween.Kill(true);
  tween.Restart();
}

}  // namespace
