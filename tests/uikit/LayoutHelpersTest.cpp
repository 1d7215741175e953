// The layout helpers and button feedback: pictures that cover the screen without distortion,
// proportional sizes, scaling to the designed width, the grid, the pressed picture of a button
// and the switch's look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uikit/AspectRatioFillView.h"
#include "uikit/AutoDestroyOnDisable.h"
#include "uikit/GUIAutoLayout.h"
#include "uikit/GUIViewScaler.h"
#include "uikit/GridLayoutGroup.h"
#include "uikit/ScaleController.h"
#include "uikit/UISwitchButton.h"
#include "uikit/UIViewButton.h"
#include "uikit/WidgetsTestSupport.h"

namespace Quillet::testing {
namespace {

// The picture's width or height is pinned to the screen's and the other follows from the aspect,
// so the choice must be the one that leaves no gap. On 1440x1920 with aspect 0.5625, going by the
// height would give a width of only about 1082, so the width leads; with aspect 2.0 going by the
// width would give a height of 542, so the height leads.
TEST(AspectRatioFillViewTest, APictureCoversItsParentKeepingItsShape) {
  struct Case {
    engine::Vec2 screen;
    float aspect;
    // The leading side is 4 units longer than the screen's: 1080 + 4 = 1084, and 1084 / 0.5625 is
    // about 1927.1, which still covers 1920.
    engine::Vec2 size;  // expected
  };
  // A 9:16 picture on a 9:16 screen fills it; on a 3:4 screen it takes the full width and runs
  // past the top and bottom; a wide picture on a tall screen takes the full height.
  for (const Case c : {Case{{1080, 1920}, 0.5625f, {1084, 1084 / 0.5625f}},
                       Case{{1440, 1920}, 0.5625f, {1444, 1444 / 0.5625f}},
                       Case{{1080, 1920}, 2.0f, {1924 * 2.0f, 1924}}}) {
    WidgetScene world;
    engine::Node& screen = world.Staged("Screen");
    screen.Transform().sizeDelta = c.screen;
    engine::Node& picture = screen.AddChild("Picture");
    picture.AddImage().sprite = "bg/bgi0";
    // The aspect is width over height, so values below 1 are upright pictures.
    picture.AddComponent<AspectRatioFillView>().pictureAspect = c.aspect;
    world.Go();
    world.Step();
    EXPECT_NEAR(picture.Width(), c.size.x, 0.5f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(picture.Height(), c.size.y, 0.5f);
    EXPECT_EQ(picture.LocalPosition(), (engine::Vec2{0, 0}));
  }
}

// Without a sprite there is no picture to fit, so the component must not touch the node: the width
// of 10 set by hand outlives a step.
TEST(AspectRatioFillViewTest, AnImageWithoutPictureIsLeftAsItIs) {
  WidgetScene world;
  engine::Node& picture = world.Staged("Picture");
  picture.Transform().sizeDelta = {10, 10};
  picture.AddImage();
  picture.AddComponent<AspectRatioFillView>();
  world.Go();
  world.Step();
  EXPECT_EQ(picture.Width(), 10.0f);
}

// The followed side is the reference's same side * aspectRatio + constant, worked out anew on a
// step; the other side keeps the value it has.
TEST(GUIAutoLayoutTest, OneSideFollowsTheReferenceEveryFrame) {
  WidgetScene world;
  engine::Node& reference = world.Staged("Reference");
  reference.Transform().sizeDelta = {200, 100};
  engine::Node& follower = world.Staged("Follower");
  follower.Transform().sizeDelta = {50, 60};
  auto& layout = follower.AddComponent<GUIAutoLayout>();
  layout.ReferenceObject = &reference;
  layout.aspectRatio = 0.5f;
  layout.constant = 10.0f;
  world.Go();
  world.Step();
  // The constraint is still the default, which follows the width: 200 * 0.5 + 10 = 110. The height
  // stays at 60.
  EXPECT_FLOAT_EQ(follower.Width(), 110.0f);
  EXPECT_FLOAT_EQ(follower.Height(), 60.0f);
  reference.Transform().sizeDelta = {400, 100};
  layout.constraint = LayoutConstraint::EqualHeight;
  world.Step();
  EXPECT_FLOAT_EQ(follower.Height(), 60.0f);  // 100 * 0.5 + 10
  // The width is no longer followed: the reference's new 400 would have made it 210.
  EXPECT_FLOAT_EQ(follower.Width(), 110.0f);
}

// The factor is the node's own width over the designed one, 540 / 1080 = 0.5. It multiplies the
// scale the node was built with, so {2, 3} becomes {1, 1.5} and the proportions set in the layout
// survive.
TEST(GUIViewScalerTest, ScalesByItsWidthAgainstTheDesignedWidth) {
  WidgetScene world;
  engine::Node& view = world.Staged("View");
  view.Transform().sizeDelta = {540, 100};
  view.Transform().localScale = {2, 3};
  auto& scaler = view.AddComponent<GUIViewScaler>();
  scaler.designedWidth = 1080;
  engine::Node& fixed = world.Staged("Fixed");
  // ScaleController works from a fixed scale instead of a width; of its three values x and y reach
  // the node's scale.
  fixed.AddComponent<ScaleController>().Scale = {0.5f, 0.25f, 1.0f};
  world.Go();
  world.Step();
  EXPECT_FLOAT_EQ(scaler.scaleFactor, 0.5f);
  EXPECT_EQ(view.Transform().localScale, (engine::Vec2{1.0f, 1.5f}));
  EXPECT_EQ(fixed.Transform().localScale, (engine::Vec2{0.5f, 0.25f}));
}

// A cell's centre lies at x = 50 + column * (100 + 10) and y = -25 - row * (50 + 20), y being
// negative below the top edge. Columns and rows count active children, not child indices.
TEST(GridLayoutGroupTest, CellsFillRowsFromTheTopLeftAndTheNodeFitsThem) {
  WidgetScene world;
  engine::Node& grid = world.Staged("Grid");
  grid.Transform().SetAnchors({0, 1}, {0, 1});
  auto& layout = grid.AddComponent<GridLayoutGroup>();
  layout.cellSize = {100, 50};
  layout.spacing = {10, 20};
  layout.columns = 3;
  for (int i = 0; i < 5; ++i) grid.AddChild("Cell" + std::to_string(i));
  grid.Child(2).SetActive(false);  // inactive cells take no place
  world.Go();
  world.Step();
  EXPECT_EQ(grid.Child(0).Transform().anchoredPosition, (engine::Vec2{50, -25}));
  EXPECT_EQ(grid.Child(1).Transform().anchoredPosition, (engine::Vec2{160, -25}));
  // Child 2 is inactive, so child 3 takes the third column: 50 + 2 * 110 = 270. Child 4 then opens
  // the second row at -25 - 70 = -95.
  EXPECT_EQ(grid.Child(3).Transform().anchoredPosition, (engine::Vec2{270, -25}));
  EXPECT_EQ(grid.Child(4).Transform().anchoredPosition, (engine::Vec2{50, -95}));
  // Gaps lie between cells only: 3 * 100 + 2 * 10 = 320 wide, and 2 * 50 + 20 = 120 high for the
  // two rows in use.
  EXPECT_FLOAT_EQ(grid.Width(), 320.0f);
  EXPECT_FLOAT_EQ(grid.Height(), 120.0f);
}

// A centred short last row moves by half the cells it lacks; full rows and a grid of one row stay.
TEST(GridLayoutGroupTest, ACentredShortLastRowSitsInTheMiddleUnderTheFullRows) {
  struct Case {
    int cells, columns;
    std::vector<float> lastRowX;  // the last row's cell centres
  };
  // Each missing cell moves the last row by half a cell step, 110 / 2 = 55. Five cells in three
  // columns lack one, so 50 and 160 become 105 and 215; ten in four lack two, so the row starts at
  // 50 + 110 = 160.
  const Case cases[] = {
      {5, 3, {105, 215}},       // 3 + 2: half a cell and a gap in
      {7, 3, {160}},            // 3 + 3 + 1: the one under the middle one
      {6, 3, {50, 160, 270}},   // full rows
      {2, 3, {50, 160}},        // one row: the node fits it, nothing to centre under
      {10, 4, {160, 270}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cells) + " in " + std::to_string(c.columns));
    WidgetScene world;
    engine::Node& grid = world.Staged("Grid");
    grid.Transform().SetAnchors({0, 1}, {0, 1});
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.cellSize = {100, 50};
    layout.spacing = {10, 20};
    layout.columns = c.columns;
    layout.centreLastRow = true;
    for (int i = 0; i < c.cells; ++i) grid.AddChild("Cell" + std::to_string(i));
    world.Go();
    world.Step();
    // The expected centres are for the last children: with 5 cells and 2 centres the comparison
    // starts at child 3.
    const size_t first = static_cast<size_t>(c.cells) - c.lastRowX.size();
    for (size_t i = 0; i < c.lastRowX.size(); ++i) {
      EXPECT_FLOAT_EQ(grid.Child(first + i).Transform().anchoredPosition.x, c.lastRowX[i]) << i;
    }
    EXPECT_FLOAT_EQ(grid.Child(0).Transform().anchoredPosition.x, 50.0f);  // the rows above start at the left
  }
}

// The delay lies between the two checks: the picture is still hidden 0.2 s after the press and
// shown after 0.35 s. The release hides it in the same call, with no step in between.
TEST(UIViewButtonTest, ThePressedPictureShowsAfterItsDelayOnlyWhileStillPressed) {
  WidgetScene world;
  engine::Node& button = world.Staged("Button");
  button.Transform().sizeDelta = {300, 200};
  button.AddImage();
  engine::Node& pressed = button.AddChild("Pressed");
  // The component switches this node on and off, so it has to start inactive for the first check
  // to mean anything.
  pressed.SetActive(false);
  auto& feedback = button.AddComponent<UIViewButton>();
  feedback.pointerDownImage = &pressed;
  world.Go();
  world.Step();

  world.Press(world.Centre(button));
  EXPECT_TRUE(feedback.pointerDown);
  world.RunFor(0.2);
  EXPECT_FALSE(pressed.ActiveSelf());
  world.RunFor(0.15);
  EXPECT_TRUE(pressed.ActiveSelf());
  world.Release();
  EXPECT_FALSE(pressed.ActiveSelf());
  EXPECT_FALSE(feedback.pointerDown);

  // A quick tap: released before the delay, the picture never shows; the button bounces.
  world.Tap(button);
  // Longer than the delay, so a show still pending from the tap would be seen here. The further
  // 0.3 s let the bounce end with the scale back at exactly one.
  world.RunFor(0.4);
  EXPECT_FALSE(pressed.ActiveSelf());
  world.RunFor(0.3);
  EXPECT_EQ(button.Transform().localScale, (engine::Vec2{1, 1}));
}

TEST(UIViewButtonTest, WithoutTheDelayThePressedPictureShowsAtOnce) {
  WidgetScene world;
  engine::Node& button = world.Staged("Button");
  button.Transform().sizeDelta = {300, 200};
  button.AddImage();
  engine::Node& pressed = button.AddChild("Pressed");
  pressed.SetActive(false);
  auto& feedback = button.AddComponent<UIViewButton>();
  feedback.pointerDownImage = &pressed;
  // With the delay off the press itself shows the picture, which is why no time runs before the
  // check.
  feedback.DelayShowPointerDownImage = false;
  feedback.ScaleWhenPointerClick = false;
  world.Go();
  world.Step();
  world.Press(world.Centre(button));
  EXPECT_TRUE(pressed.ActiveSelf());
  world.Release();
  world.RunFor(0.2);
  EXPECT_EQ(button.Transform().localScale, (engine::Vec2{1, 1}));  // no bounce
}

// SetButtonState applies the whole look in the call, without a step: the knob's position, and
// exactly one of the two labels active.
TEST(UISwitchButtonTest, TheKnobAndTheLabelFollowTheState) {
  WidgetScene world;
  engine::Node& toggle = world.Staged("Toggle");
  toggle.AddImage();
  engine::Node& knob = toggle.AddChild("Knob");
  engine::Node& on = toggle.AddChild("On");
  engine::Node& off = toggle.AddChild("Off");
  auto& look = toggle.AddComponent<UISwitchButton>();
  look.xiaobaidian = &knob;
  look.onPosition = {40, 0};
  look.offPosition = {-40, 0};
  look.onText = &on;
  look.offText = &off;
  world.Go();
  // Going on, off and on again covers both changes of state as well as the first setting.
  for (const bool state : {true, false, true}) {
    look.SetButtonState(state);
    EXPECT_EQ(knob.Transform().anchoredPosition, state ? look.onPosition : look.offPosition);
    EXPECT_EQ(on.ActiveSelf(), state);
    EXPECT_EQ(off.ActiveSelf(), !state);
  }
  // btnImage gives the Image on the switch's own node, not one from the knob or the labels.
  EXPECT_EQ(look.btnImage(), toggle.GetImage());
}

// Turning the node off marks it for destruction within SetActive itself. The node can still be
// read right afterwards, but code that hides such a popup must not plan to show it again.
TEST(AutoDestroyOnDisableTest, TheObjectGoesWhenItIsTurnedOff) {
  WidgetScene world;
  engine::Node& popup = world.Staged("Popup");
  popup.AddComponent<AutoDestroyOnDisable>();
  world.Go();
  world.Step();
  EXPECT_FALSE(popup.IsDestroying());
  popup.SetActive(false);
  EXPECT_TRUE(popup.IsDestroying());
}

}  // namespace
}  // namespace Quillet::testing
