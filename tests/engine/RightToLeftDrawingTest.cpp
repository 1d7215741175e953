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
      EXPECT_EQ(engine::FillsFromRight(item), rightToLeft);
    }
  }
}

}  // namespace
