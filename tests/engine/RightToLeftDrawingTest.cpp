#include "engine/RightToLeftDrawing.h"

#include <gtest/gtest.h>

#include "engine/Image.h"

namespace {

using engine::TextAlignment;

TEST(RightToLeftDrawing, AlignmentSwapsLeftAndRightAndKeepsTheRow) {
  const struct {
    TextAlignment own, drawn;
  } cases[] = {
      {TextAlignment::UpperLeft, TextAlignment::UpperRight},     {TextAlignment::UpperCenter, TextAlignment::UpperCenter},
      {TextAlignment::UpperRight, TextAlignment::UpperLeft},     {TextAlignment::MiddleLeft, TextAlignment::MiddleRight},
      {TextAlignment::MiddleCenter, TextAlignment::MiddleCenter}, {TextAlignment::MiddleRight, TextAlignment::MiddleLeft},
      {TextAlignment::LowerLeft, TextAlignment::LowerRight},     {TextAlignment::LowerCenter, TextAlignment::LowerCenter},
      {TextAlignment::LowerRight, TextAlignment::LowerLeft},
  };
  for (const auto& c : cases) {
    engine::Text text;
    text.alignment = c.own;
    engine::DrawItem item;
    item.text = &text;
    EXPECT_EQ(engine::DrawnAlignment(item), c.own) << static_cast<int>(c.own);
    item.rightToLeft = true;
    EXPECT_EQ(engine::DrawnAlignment(item), c.drawn) << static_cast<int>(c.own);
  }
}

// Only a picture that mirrors with the layout, under a right-to-left layout, is drawn mirrored:
// its rect lands where it lands unmirrored, left and right ends swapped.
TEST(RightToLeftDrawing, MirroringPictureSwapsItsEndsInPlace) {
  const engine::Affine2 toOutput{2.0f, 0.0f, 0.0f, -2.0f, 100.0f, 300.0f};  // canvas to pixels, y down
  for (const bool rightToLeft : {false, true}) {
    for (const bool mirrors : {false, true}) {
      engine::Image image;
      image.mirrorsWithLayout = mirrors;
      engine::DrawItem item;
      item.image = &image;
      item.localRect = {10.0f, -5.0f, 40.0f, 20.0f};
      item.rightToLeft = rightToLeft;
      const bool mirrored = rightToLeft && mirrors;
      EXPECT_EQ(engine::MirrorsPicture(item), mirrored);
      const engine::Affine2 m = engine::PictureMatrix(item, toOutput);
      const engine::Vec2 left = m.Apply({10.0f, 0.0f}), right = m.Apply({50.0f, 0.0f});
      EXPECT_FLOAT_EQ(left.x, mirrored ? 200.0f : 120.0f) << rightToLeft << mirrors;
      EXPECT_FLOAT_EQ(right.x, mirrored ? 120.0f : 200.0f) << rightToLeft << mirrors;
      EXPECT_FLOAT_EQ(left.y, 300.0f);
    }
  }
}

// On screen every fill starts where the layout starts: right to left a bar grows from the right
// and a ring runs counter-clockwise from the top, whether or not its picture is drawn mirrored
// (the mirrored matrix must not turn the fill back).
TEST(RightToLeftDrawing, FillsStartOnScreenWhereTheLayoutStarts) {
  const engine::Affine2 toOutput{2.0f, 0.0f, 0.0f, -2.0f, 100.0f, 300.0f};  // canvas to pixels, y down
  const engine::Rect rect{10.0f, -5.0f, 40.0f, 20.0f};
  const engine::Vec2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
  for (const engine::FillMethod method : {engine::FillMethod::Horizontal, engine::FillMethod::Radial360}) {
    for (const bool rightToLeft : {false, true}) {
      for (const bool mirrors : {false, true}) {
        SCOPED_TRACE(::testing::Message() << (method == engine::FillMethod::Horizontal ? "bar" : "ring")
                                          << (rightToLeft ? " right to left" : " left to right")
                                          << (mirrors ? ", mirroring picture" : ""));
        engine::Image image;
        image.type = engine::ImageType::Filled;
        image.fillMethod = method;
        image.mirrorsWithLayout = mirrors;
        engine::DrawItem item;
        item.image = &image;
        item.localRect = rect;
        item.rightToLeft = rightToLeft;
        const engine::Affine2 m = engine::PictureMatrix(item, toOutput);
        const float middle = m.Apply(centre).x;
        if (method == engine::FillMethod::Horizontal) {
          // Where the fill's first sliver is drawn, on screen.
          const float start = engine::FillsFromRight(item) ? rect.x + rect.width - 1.0f : rect.x + 1.0f;
          EXPECT_EQ(m.Apply({start, centre.y}).x > middle, rightToLeft);
        } else {
          // The ring's first step from the top: rightwards on screen is clockwise.
          const float step = engine::FillsCounterClockwise(item) ? -1.0f : 1.0f;
          const float top = rect.y + rect.height;
          EXPECT_EQ(m.Apply({centre.x + step, top}).x < m.Apply({centre.x, top}).x, rightToLeft);
        }
      }
    }
  }
}

}  // namespace
