// The popover presenter: presenting from a template under a parent found by path or name, the
// registry that reuses a registered view and never hands out a destroyed one, and the error lines
// for a missing parent or view.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Prefabs.h"
#include "uikit/GUIView.h"
#include "uikit/WidgetsTestSupport.h"

namespace Quillet::testing {
namespace {

// Serves both as the path the template is registered under and as the key of the view registry.
// Its last part, "Popover", becomes the name of the presented node.
constexpr const char* kTemplate = "Tests/Prefabs/Popover";

class GUIViewTest : public ::testing::Test {
 protected:
  // The view registry is static and outlasts a test, so it is emptied here and again in the
  // destructor. Otherwise a test could be handed a view from a scene that no longer exists.
  GUIViewTest() {
    engine::Prefabs::Shared().Register(kTemplate, [](engine::Node& root) {
      root.Transform().sizeDelta = {300, 200};
      root.AddImage();
    });
    engine::Node& guide = world.scene.Root().AddChild("Guide");
    canvas = &guide.AddChild("GuideCanvas");
    GUIView::CleanSubviews();
  }
  // A destructor's body runs before the members are destroyed, so the registry is emptied while
  // the scene and its views still exist.
  ~GUIViewTest() override { GUIView::CleanSubviews(); }

  // Fixes what the tests share: target scale 1, position (10, 20) and a linear growth over 0.5 s.
  // The last argument decides whether the view goes into the registry.
  engine::Node* Present(GUIView::presentType type, bool registered) {
    return GUIView::PresentPopoverViewFormPath(world.scene, "Guide/GuideCanvas", kTemplate, {1, 1}, {10, 20}, type,
                                               0.5f, engine::Ease::Linear, true, registered);
  }

  WidgetScene world;
  engine::Node* canvas = nullptr;
};

TEST_F(GUIViewTest, PresentsTheTemplateUnderTheParentDirectlyOrGrowingFromNothing) {
  engine::Node* direct = Present(GUIView::presentType::directly, false);
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(direct->Parent(), canvas);
  EXPECT_EQ(direct->Name(), "Popover");
  EXPECT_EQ(direct->LocalPosition(), (engine::Vec2{10, 20}));
  EXPECT_EQ(direct->Transform().localScale, (engine::Vec2{1, 1}));

  engine::Node* grown = Present(GUIView::presentType::animation, false);
  ASSERT_NE(grown, nullptr);
  // The scale is already zero before the first step, so the view never shows at full size ahead of
  // its growth.
  EXPECT_EQ(grown->Transform().localScale, (engine::Vec2{0, 0}));
  world.RunFor(0.25);
  // 0.25 s of the 0.5 s growth gives about half the scale; the tolerance leaves room for whole
  // frames. The next run passes the end, where the scale must be exactly 1.
  EXPECT_NEAR(grown->Transform().localScale.x, 0.5f, 0.05f);  // linear
  world.RunFor(0.3);
  EXPECT_EQ(grown->Transform().localScale, (engine::Vec2{1, 1}));
}

TEST_F(GUIViewTest, ARegisteredViewIsReusedUntilItIsDestroyed) {
  engine::Node* first = Present(GUIView::presentType::directly, true);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(GUIView::ContainView(kTemplate));
  // Presenting a hidden registered view again must return the same node and also switch it back
  // on.
  first->SetActive(false);
  EXPECT_EQ(Present(GUIView::presentType::directly, true), first);
  EXPECT_TRUE(first->ActiveSelf());

  first->Destroy();
  EXPECT_FALSE(GUIView::ContainView(kTemplate));  // going away counts as gone
  // Lets the scene carry out the pending destruction, so the next check covers a node that is
  // really gone, not just marked.
  world.Step();
  EXPECT_FALSE(GUIView::ContainView(kTemplate));
  engine::Node* second = Present(GUIView::presentType::directly, true);
  ASSERT_NE(second, nullptr);  // a new view (its memory may be the old one's)
  EXPECT_FALSE(second->IsDestroying());
  // One child means that the old view has left the canvas and the new one was added once.
  EXPECT_EQ(canvas->ChildCount(), 1u);
  EXPECT_EQ(GUIView::Subview(kTemplate), second);

  GUIView::CleanSubviews();
  EXPECT_FALSE(GUIView::ContainView(kTemplate));
}

TEST_F(GUIViewTest, AMissingParentOrViewIsLoggedAndNothingShows) {
  engine::LogCapture log;
  EXPECT_EQ(GUIView::PresentPopoverViewFormPath(world.scene, "Guide/Nowhere", kTemplate, {1, 1}, {}, GUIView::presentType::directly,
                                                0.5f, engine::Ease::Linear, true, false),
            nullptr);
  EXPECT_EQ(GUIView::PresentPopoverViewFormObject(nullptr, kTemplate, {1, 1}, {}, GUIView::presentType::directly, 0.5f,
                                                  engine::Ease::Linear, true),
            nullptr);
  // One line comes from the path that leads nowhere and one from the null parent.
  EXPECT_EQ(log.Count("targetTransformParent is null."), 2u);
  EXPECT_EQ(canvas->ChildCount(), 0u);

  // Null views are accepted by all three calls: each logs one line and returns, which makes the
  // count 3.
  GUIView::HideTargetView(nullptr);
  GUIView::DestroyTargetObject(nullptr);
  GUIView::ScaleViewToZero(nullptr, 0.2f, true, false, false);
  EXPECT_EQ(log.Count("gameobject cann't be null"), 3u);
}

TEST_F(GUIViewTest, ScalingAViewToZeroEndsInTheAskedWay) {
  engine::Node* hidden = Present(GUIView::presentType::directly, false);
  engine::Node* destroyed = Present(GUIView::presentType::directly, false);
  ASSERT_NE(hidden, nullptr);
  ASSERT_NE(destroyed, nullptr);
  // The two calls differ in all three flags: this view shrinks over 0.2 s and is then hidden but
  // kept, while the other is destroyed without an animation.
  GUIView::ScaleViewToZero(hidden, 0.2f, true, false, false);
  GUIView::ScaleViewToZero(destroyed, 0.2f, false, true, true);
  EXPECT_TRUE(destroyed->IsDestroying());  // at once when shown directly
  world.RunFor(0.1);
  // After 0.1 s of the 0.2 s the view is still active; hiding waits for the end of the shrinking.
  EXPECT_TRUE(hidden->ActiveSelf());
  world.RunFor(0.15);
  EXPECT_FALSE(hidden->ActiveSelf());
  // The scale stays at zero after hiding, so activating the node alone would not make it visible
  // again.
  EXPECT_EQ(hidden->Transform().localScale, (engine::Vec2{0, 0}));
}

TEST_F(GUIViewTest, ATemplateFromABundleIsRegisteredUnderItsBundleKey) {
  engine::Prefabs bundle;
  bundle.Register("Badge", [](engine::Node& root) { root.AddImage(); });
  // The parent is given by its bare name here, with the flag before the last set to false, where
  // Present() passes a full path and true.
  engine::Node* view = GUIView::PresentPopoverViewFormAssetBundle(world.scene, "GuideCanvas", bundle, "Badge", {1, 1}, {},
                                                                  GUIView::presentType::directly, 0.5f,
                                                                  engine::Ease::Linear, false, true);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Parent(), canvas);
  // The key is the template's name plus a suffix, which keeps it apart from a view registered
  // under plain "Badge".
  EXPECT_TRUE(GUIView::ContainView("Badge_objAtBundle"));
}

}  // namespace
}  // namespace Quillet::testing
