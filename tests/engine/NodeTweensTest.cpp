/*
 * Checks that tweens move a node's properties over time and end together with the node they act
 * on. One table drives the property tweens through the same frames, comparing the value at the
 * start, halfway and at the end. The other cases cover a tween whose image or text does not exist,
 * and a node destroyed while a sequence still holds one of its tweens. The scene's step advances
 * the tweens, and the frame in which a tween is made does not count towards its time.
 */
#include "engine/NodeTweens.h"

#include "engine/Node.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Ease;
using engine::Node;
using engine::Scene;
using engine::TweenHandle;
using engine::Vec2;

// The parts exist in these cases (prepare adds them); a missing one reads as NaN and fails.
float ImageRead(const Node& n, float Color::*channel) {
  // The pointer to member picks the channel, so one reader serves both the red and the alpha
  // cases.
  const engine::Image* image = n.GetImage();
  return image ? image->color.*channel : std::nanf("");
}
float TextRead(const Node& n, float Color::*channel) {
  const engine::Text* text = n.GetText();
  return text ? text->color.*channel : std::nanf("");
}

// One property under test. prepare may be empty when a bare node is enough. read returns a single
// number, and start and end belong to that number: the anchored position goes to {100, -40}, but
// only x is read, so its row says 0 to 100.
struct PropertyCase {
  const char* name;
  std::function<void(Node&)> prepare;
  std::function<TweenHandle(Node&)> tween;
  std::function<float(const Node&)> read;
  float start;
  float end;
};

// The start values are those of a fresh node, apart from the size set below. The rotation row also
// shows that angles are not wrapped: halfway to 720 it must read 360, not 0.
TEST(NodeTweens, EachPropertyMovesFromItsCurrentValueToItsEnd) {
  const std::vector<PropertyCase> cases = {
      {"anchored position", nullptr, [](Node& n) { return engine::TweenAnchoredPosition(n, {100, -40}, 1.0); },
       [](const Node& n) { return n.Transform().anchoredPosition.x; }, 0.0f, 100.0f},
      {"anchored y", nullptr, [](Node& n) { return engine::TweenAnchoredPositionY(n, -40, 1.0); },
       [](const Node& n) { return n.Transform().anchoredPosition.y; }, 0.0f, -40.0f},
      {"size delta", nullptr, [](Node& n) { return engine::TweenSizeDelta(n, {300, 200}, 1.0); },
       [](const Node& n) { return n.Transform().sizeDelta.y; }, 100.0f, 200.0f},
      {"local position", nullptr, [](Node& n) { return engine::TweenLocalPosition(n, {50, 20}, 1.0); },
       [](const Node& n) { return n.LocalPosition().x; }, 0.0f, 50.0f},
      {"world position", nullptr, [](Node& n) { return engine::TweenPosition(n, {2, 1}, 1.0); },
       [](const Node& n) { return n.WorldPosition().x; }, 0.0f, 2.0f},
      {"scale", nullptr, [](Node& n) { return engine::TweenScale(n, 2.0f, 1.0); },
       [](const Node& n) { return n.Transform().localScale.y; }, 1.0f, 2.0f},
      {"scale y", nullptr, [](Node& n) { return engine::TweenScaleY(n, 1.5f, 1.0); },
       [](const Node& n) { return n.Transform().localScale.y; }, 1.0f, 1.5f},
      {"rotation beyond a turn", nullptr, [](Node& n) { return engine::TweenRotation(n, 720.0f, 1.0); },
       [](const Node& n) { return n.Transform().localRotation; }, 0.0f, 720.0f},
      {"alpha group", nullptr, [](Node& n) { return engine::TweenAlpha(n, 0.0f, 1.0); },
       [](const Node& n) { return n.Alpha(); }, 1.0f, 0.0f},
      {"image colour", [](Node& n) { n.AddImage(); },
       [](Node& n) { return engine::TweenImageColor(n, Color{0, 0.5f, 1, 1}, 1.0); },
       [](const Node& n) { return ImageRead(n, &Color::r); }, 1.0f, 0.0f},
      {"image alpha", [](Node& n) { n.AddImage(); }, [](Node& n) { return engine::TweenImageAlpha(n, 0.0f, 1.0); },
       [](const Node& n) { return ImageRead(n, &Color::a); }, 1.0f, 0.0f},
      {"fill amount", [](Node& n) { n.AddImage(); }, [](Node& n) { return engine::TweenFillAmount(n, 0.0f, 1.0); },
       [](const Node& n) { return n.GetImage() ? n.GetImage()->fillAmount : std::nanf(""); }, 1.0f, 0.0f},
      {"text colour", [](Node& n) { n.AddText(); },
       [](Node& n) { return engine::TweenTextColor(n, Color{1, 1, 1, 1}, 1.0); },
       [](const Node& n) { return TextRead(n, &Color::g); }, 0.0f, 1.0f},
      {"text alpha", [](Node& n) { n.AddText(); }, [](Node& n) { return engine::TweenTextAlpha(n, 0.0f, 1.0); },
       [](const Node& n) { return TextRead(n, &Color::a); }, 1.0f, 0.0f},
  };
  for (const PropertyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    Node& node = scene.Root().AddChild("target");
    // Gives the size row a known start of 100, so that halfway to 200 it reads 150.
    node.Transform().sizeDelta = {100, 100};
    // Calling an empty std::function would throw, and several rows have no prepare step.
    if (c.prepare) c.prepare(node);
    // A wrong start would make the later numbers meaningless, so this stops the whole test,
    // including the remaining rows.
    ASSERT_NEAR(c.read(node), c.start, 1e-4);
    // Only a linear ease makes the halfway value the plain average of start and end.
    TweenHandle tween = c.tween(node).SetEase(Ease::Linear);
    EXPECT_EQ(tween.Target(), &node);
    // A tween of one second therefore needs three steps of 0.5: this one, which leaves the value
    // alone, then one to the middle and one to the end.
    scene.Step(0.5);  // the frame it was made in
    EXPECT_NEAR(c.read(node), c.start, 1e-4);
    scene.Step(0.5);
    EXPECT_NEAR(c.read(node), (c.start + c.end) / 2.0f, 1e-3);
    scene.Step(0.5);
    EXPECT_NEAR(c.read(node), c.end, 1e-3);
    EXPECT_EQ(scene.GetTweens().ActiveCount(), 0u);
  }
}

TEST(NodeTweens, TweenOfAMissingPartOnlyWaits) {
  Scene scene;
  Node& node = scene.Root().AddChild("bare");
  bool done = false;
  // The tween still runs its time and completes, and it does not add the image it lacks. The step
  // of 0.1 is the uncounted first frame; the step of 0.5 covers the whole duration.
  engine::TweenImageColor(node, Color{0, 0, 0, 0}, 0.5).OnComplete([&] { done = true; });
  engine::TweenTextAlpha(node, 0.0f, 0.5);
  scene.Step(0.1);
  scene.Step(0.5);
  EXPECT_TRUE(done);
  EXPECT_EQ(node.GetImage(), nullptr);
}

TEST(NodeTweens, TweensDieWithTheirNodeEvenInsideASequence) {
  Scene scene;
  Node& survivor = scene.Root().AddChild("survivor");
  Node& doomed = scene.Root().AddChild("doomed");
  auto& tweens = scene.GetTweens();
  engine::TweenScale(doomed, 3.0f, 1.0);
  // The sequence belongs to the survivor, though its first tween acts on the doomed node. Losing
  // that tween must not end the sequence or stop the one joined to it.
  engine::Sequence sequence = tweens.NewSequence(&survivor);
  sequence.Append(engine::TweenAlpha(doomed, 0.0f, 1.0).SetEase(Ease::Linear))
      .Join(engine::TweenAlpha(survivor, 0.0f, 1.0).SetEase(Ease::Linear));
  scene.Step(0.1);
  scene.Step(0.25);
  // The loose scale tween and the sequence make two; the tweens inside the sequence are not
  // counted separately.
  EXPECT_EQ(tweens.ActiveCount(), 2u);
  doomed.Destroy();
  scene.Step(0.25);  // the node goes at the end of this frame
  scene.Step(0.25);
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  EXPECT_TRUE(sequence.IsActive());
  // Three steps of 0.25 have counted since the first frame, so a linear fade from 1 to 0 over one
  // second stands at 0.25.
  EXPECT_NEAR(survivor.Alpha(), 0.25f, 1e-4);
  scene.Step(0.5);
  EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
