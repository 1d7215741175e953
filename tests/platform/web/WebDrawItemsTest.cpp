#include "platform/web/WebDrawItems.h"

#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/Text.h"

namespace {

// A right-to-left item reaches the page as the desktop draws it: a mirroring picture's matrix
// mirrored about its rect, its horizontal fill marked to grow from the right, a left-aligned
// label right-aligned; left to right, as it stands.
TEST(WebDrawItems, ItemsReachThePageWithTheirDirectionApplied) {
  const engine::Affine2 toOutput{2.0f, 0.0f, 0.0f, -2.0f, 100.0f, 300.0f};
  for (const bool rightToLeft : {false, true}) {
    SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
    engine::Image bar;
    bar.type = engine::ImageType::Filled;
    bar.fillAmount = 0.25f;
    bar.mirrorsWithLayout = true;
    bar.color.a = 0.5f;
    engine::Text label;
    label.text = "12/40";
    label.alignment = engine::TextAlignment::MiddleLeft;
    engine::DrawItem item;
    item.localRect = {10.0f, -5.0f, 40.0f, 20.0f};
    item.alpha = 0.5f;
    item.rightToLeft = rightToLeft;

    item.image = &bar;
    const web::ImageNumbers image = web::ImageParameters(item, toOutput);
    EXPECT_FLOAT_EQ(image[8], 0.25f);  // the picture's alpha times the groups'
    const engine::Affine2 drawn{image[9], image[10], image[11], image[12], image[13], image[14]};
    EXPECT_FLOAT_EQ(drawn.Apply({10.0f, 0.0f}).x, rightToLeft ? 200.0f : 120.0f);
    EXPECT_FLOAT_EQ(drawn.Apply({50.0f, 0.0f}).x, rightToLeft ? 120.0f : 200.0f);
    EXPECT_EQ(image[15], 10.0f);
    EXPECT_EQ(image[18], 20.0f);
    EXPECT_EQ(image[19], rightToLeft ? 1.0f : 0.0f);

    item.image = nullptr;
    item.text = &label;
    const web::TextNumbers text = web::TextParameters(item, toOutput);
    EXPECT_EQ(static_cast<engine::TextAlignment>(static_cast<int>(text[1])),
              rightToLeft ? engine::TextAlignment::MiddleRight : engine::TextAlignment::MiddleLeft);
    // Texts are never mirrored: only their alignment changes sides.
    const engine::Affine2 placed{text[8], text[9], text[10], text[11], text[12], text[13]};
    EXPECT_FLOAT_EQ(placed.Apply({10.0f, 0.0f}).x, 120.0f);
    EXPECT_EQ(web::TextSegments(item), std::string("\x02") + "12/40" + "\x01");
  }
}

}  // namespace
