#include "platform/web/WebDrawItems.h"

#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/Text.h"

namespace {

// A right-to-left item reaches the page as the desktop draws it: a mirroring picture's matrix
// mirrored about its rect, its fill marked to start from the right (a bar) or run
// counter-clockwise (a ring) unless the mirrored matrix already turns it, a left-aligned label
// right-aligned; left to right, as it stands.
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
    // Its mirrored matrix already starts the fill at the right: no second turn.
    EXPECT_EQ(image[19], 0.0f);
    // A ring whose picture stays as it is runs counter-clockwise right to left; a bar grows
    // from the right.
    for (const engine::FillMethod method : {engine::FillMethod::Radial360, engine::FillMethod::Horizontal}) {
      engine::Image fill;
      fill.type = engine::ImageType::Filled;
      fill.fillMethod = method;
      fill.fillAmount = 0.25f;
      item.image = &fill;
      const web::ImageNumbers numbers = web::ImageParameters(item, toOutput);
      EXPECT_EQ(numbers[1], static_cast<float>(method));
      EXPECT_EQ(numbers[19], rightToLeft ? 1.0f : 0.0f);
    }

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

// An outlined label reaches the page with its ring's colour and width in output pixels (scaled
// like its letters, faded with its groups); a plain one, or one whose ink cannot show, without.
TEST(WebDrawItems, OutlinesReachThePageInOutputPixels) {
  struct Case {
    const char* name;
    float width, inkAlpha, itemAlpha, scale;
    float pixels, alpha;  // what the page is handed
  };
  const Case cases[] = {
      {"plain", 0.0f, 1.0f, 1.0f, 2.0f, 0.0f, 0.0f},
      {"outlined", 3.0f, 1.0f, 1.0f, 2.0f, 6.0f, 1.0f},
      {"outlined, smaller output", 3.0f, 1.0f, 1.0f, 0.5f, 1.5f, 1.0f},
      {"outlined, faded", 4.0f, 0.8f, 0.5f, 1.0f, 4.0f, 0.4f},
      {"clear ink", 3.0f, 0.0f, 1.0f, 2.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Text label;
    label.text = "1/5";
    label.outlineWidth = c.width;
    label.outlineColor = {0.1f, 0.2f, 0.3f, c.inkAlpha};
    engine::DrawItem item;
    item.localRect = {0.0f, 0.0f, 100.0f, 40.0f};
    item.alpha = c.itemAlpha;
    item.text = &label;
    const web::TextNumbers text = web::TextParameters(item, {c.scale, 0.0f, 0.0f, -c.scale, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(text[7], c.pixels);
    EXPECT_FLOAT_EQ(text[21], c.alpha);
    if (c.pixels > 0.0f) {
      EXPECT_FLOAT_EQ(text[18], 0.1f);
      EXPECT_FLOAT_EQ(text[19], 0.2f);
      EXPECT_FLOAT_EQ(text[20], 0.3f);
    }
    EXPECT_FLOAT_EQ(text[6], c.itemAlpha);  // the letters' own alpha stays as it was
  }
}

}  // namespace
