// The sequence animations: when they start (on enable or first start, after their delay), what
// they move, where they start from, and what disabling and stopping them does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "uikit/GUIAlphaSeqenceAnimation.h"
#include "uikit/GUIAnchorMoveSequenceAnimation.h"
#include "uikit/GUIObjectScaleSequenceAnimation.h"
#include "uikit/GUIRotateSeqenceAnimation.h"
#include "uikit/donghua.h"

namespace Quillet {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class SequenceAnimationTest : public ::testing::Test {
 protected:
  // Components read their settings when they wake, so each test builds under a node that is
  // switched on once the settings are in place (as the layouts build inside the scene's build).
  engine::Node& Staged(const char* name) {
    engine::Node& holder = scene.Root().AddChild(std::string(name) + "Holder");
    holder.SetActive(false);
    holders.push_back(&holder);
    return holder.AddChild(name);
  }
  void Go() {
    for (engine::Node* holder : holders) holder->SetActive(true);
    holders.clear();
  }
  void RunFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) scene.Step(kFrame);
  }
  engine::Scene scene;
  std::vector<engine::Node*> holders;
};

GUIAnchorMove MoveTo(engine::Vec2 to, float duration) {
  GUIAnchorMove move;
  move.endValue = to;
  move.duration = duration;
  move.useEase = true;
  move.ease = engine::Ease::Linear;
  return move;
}

TEST_F(SequenceAnimationTest, AnimationOnEnablePlaysItsKeyframesAfterTheDelayEachTimeItIsEnabled) {
  engine::Node& target = Staged("Button");
  engine::Node& carrier = target.AddChild("Enter");
  carrier.SetActive(false);
  auto& move = carrier.AddComponent<GUIAnchorMoveSequenceAnimation>();
  move.self = &target;
  move.PlayOnEnable = true;
  move.delay = 0.2f;
  move.allSequence = {MoveTo({0, 100}, 0.5f), MoveTo({50, 100}, 0.5f)};
  Go();
  scene.Step(kFrame);
  RunFor(0.5);
  EXPECT_EQ(target.Transform().anchoredPosition, (engine::Vec2{0, 0}));  // not enabled yet

  carrier.SetActive(true);
  RunFor(0.1);
  EXPECT_EQ(target.Transform().anchoredPosition, (engine::Vec2{0, 0}));  // still in its delay
  RunFor(0.35);
  EXPECT_NEAR(target.Transform().anchoredPosition.y, 50.0f, 4.0f);
  RunFor(0.6);
  EXPECT_NEAR(target.Transform().anchoredPosition.x, 35.0f, 4.0f);  // 0.35 s into the 0.5 s second keyframe
  RunFor(0.5);
  EXPECT_EQ(target.Transform().anchoredPosition, (engine::Vec2{50, 100}));

  // Off and on again: it plays again from where the target is.
  target.Transform().anchoredPosition = {0, 0};
  carrier.SetActive(false);
  carrier.SetActive(true);
  RunFor(1.3);
  EXPECT_EQ(target.Transform().anchoredPosition, (engine::Vec2{50, 100}));
}

TEST_F(SequenceAnimationTest, DisablingAMoveJumpsToItsEndOrToTheCompletePosition) {
  for (const bool toComplete : {false, true}) {
    SCOPED_TRACE(toComplete);
    engine::Node& target = Staged("Target");
    auto& move = target.AddComponent<GUIAnchorMoveSequenceAnimation>();
    move.allSequence = {MoveTo({0, 300}, 1.0f)};
    move.setToCompletePosition = toComplete;
    move.completePosition = {7, 7};
    Go();
    scene.Step(kFrame);  // first start: scheduled at once (no PlayOnEnable)
    RunFor(0.3);
    ASSERT_GT(target.Transform().anchoredPosition.y, 0.0f);
    target.SetActive(false);
    EXPECT_EQ(target.Transform().anchoredPosition, (toComplete ? engine::Vec2{7, 7} : engine::Vec2{0, 300}));
    target.Parent()->Destroy();
    scene.Step(kFrame);
  }
}

TEST_F(SequenceAnimationTest, ADisabledAnimationDoesNotStartLater) {
  engine::Node& target = Staged("Target");
  auto& move = target.AddComponent<GUIAnchorMoveSequenceAnimation>();
  move.PlayOnEnable = true;
  move.delay = 0.5f;
  move.allSequence = {MoveTo({0, 100}, 0.1f)};
  Go();
  scene.Step(kFrame);
  EXPECT_TRUE(move.IsPlayScheduled());
  target.SetActive(false);
  EXPECT_FALSE(move.IsPlayScheduled());
  RunFor(1.0);
  EXPECT_EQ(target.Transform().anchoredPosition, (engine::Vec2{0, 0}));
}

TEST_F(SequenceAnimationTest, AlphaStartsFromTheAlphaItWokeWith) {
  engine::Node& glow = Staged("Glow");
  engine::Image& image = glow.AddImage();
  image.color.a = 0.8f;
  auto& fade = glow.AddComponent<GUIAlphaSeqenceAnimation>();
  fade.PlayOnEnable = true;
  fade.allSequence = {{0.2f, 0.5f}};
  Go();
  scene.Step(kFrame);
  RunFor(0.6);
  EXPECT_FLOAT_EQ(image.color.a, 0.2f);

  // Something set it to 0 while it was away; showing it again starts from the original alpha.
  glow.SetActive(false);
  image.color.a = 0.0f;
  glow.SetActive(true);
  scene.Step(kFrame);
  scene.Step(kFrame);
  EXPECT_GT(image.color.a, 0.7f);
}

TEST_F(SequenceAnimationTest, AlphaAnimationWithoutPlayOnStartWaitsToBeStarted) {
  engine::Node& glow = Staged("Glow");
  engine::Image& image = glow.AddImage();
  auto& fade = glow.AddComponent<GUIAlphaSeqenceAnimation>();
  fade.PlayOnStart = false;
  fade.allSequence = {{0.0f, 0.2f}};
  Go();
  RunFor(0.5);
  EXPECT_FLOAT_EQ(image.color.a, 1.0f);
  fade.Play();
  RunFor(0.3);
  EXPECT_FLOAT_EQ(image.color.a, 0.0f);
}

TEST_F(SequenceAnimationTest, ScaleFromZeroGrowsAndLoopsWithItsInterval) {
  engine::Node& star = Staged("Star");
  auto& pop = star.AddComponent<GUIObjectScaleSequenceAnimation>();
  pop.startFromZero = true;
  pop.PlayOnEnable = true;
  pop.isLoop = true;
  pop.interval = 0.5f;
  pop.loops = 2;
  pop.allSequence = {{{2.0f, 2.0f, 1.0f}, 0.5f}};
  Go();
  scene.Step(kFrame);
  EXPECT_EQ(star.Transform().localScale, (engine::Vec2{0, 0}));  // set back to the origin first
  RunFor(0.55);
  EXPECT_NEAR(star.Transform().localScale.x, 2.0f, 1e-4f);
  RunFor(0.6);  // the interval, then the second loop from the start
  EXPECT_LT(star.Transform().localScale.x, 1.5f);
  RunFor(0.6);
  EXPECT_NEAR(star.Transform().localScale.x, 2.0f, 1e-4f);
  RunFor(1.2);  // two loops only
  EXPECT_NEAR(star.Transform().localScale.x, 2.0f, 1e-4f);
}

TEST_F(SequenceAnimationTest, StopCompletesTheSequenceAndRunsItsAction) {
  engine::Node& badge = Staged("Badge");
  auto& turn = badge.AddComponent<GUIRotateSeqenceAnimation>();
  GUIRotate keyframe;
  keyframe.rotateValue = {0, 0, 90};
  keyframe.duration = 1.0f;
  turn.allSequence = {keyframe};
  Go();
  scene.Step(kFrame);
  RunFor(0.2);
  int stopped = 0;
  turn.Stop([&stopped] { ++stopped; });
  EXPECT_EQ(stopped, 1);
  EXPECT_FLOAT_EQ(badge.Transform().localRotation, 90.0f);
  turn.Stop([&stopped] { ++stopped; });  // nothing plays: the action runs at once
  EXPECT_EQ(stopped, 2);
}

TEST_F(SequenceAnimationTest, RotationTakesTheShortWayUnlessToldToTurnBeyond360) {
  engine::Node& node = scene.Root().AddChild("Node");
  scene.Step(kFrame);
  GUIRotate keyframe;
  keyframe.rotateValue = {0, 0, 350};
  keyframe.duration = 0.1f;
  GUIRotateSeqenceAnimation::RotateTween(node, keyframe);
  RunFor(0.2);
  EXPECT_NEAR(node.Transform().localRotation, -10.0f, 1e-3f);

  node.Transform().localRotation = 0.0f;
  keyframe.rotateMode = RotateMode::FastBeyond360;
  keyframe.rotateValue = {0, 0, 720};
  GUIRotateSeqenceAnimation::RotateTween(node, keyframe);
  RunFor(0.2);
  EXPECT_NEAR(node.Transform().localRotation, 720.0f, 1e-3f);
}

TEST_F(SequenceAnimationTest, OrnamentLoopsPauseWhenDisabledAndRestartWhenEnabled) {
  engine::Node& rays = Staged("Rays");
  rays.AddComponent<donghua>().Type = 0;
  Go();
  RunFor(2.5);
  const float turned = rays.Transform().localRotation;
  EXPECT_NEAR(turned, 90.0f, 3.0f);  // a quarter of the 10 s turn
  rays.SetActive(false);
  RunFor(1.0);
  EXPECT_FLOAT_EQ(rays.Transform().localRotation, turned);
  rays.SetActive(true);  // restarts from the beginning of the turn
  scene.Step(kFrame);
  scene.Step(kFrame);
  EXPECT_LT(rays.Transform().localRotation, 5.0f);
}

}  // namespace
}  // namespace Quillet
