// The level-complete screen's layout on every canvas shape: the panel and its parts between the
// bar and the button row, the row at the height of the bottom area's buttons, nothing left
// empty on tall phones. (LevelCompletionTest checks that the screen places its parts so.)
#include <gtest/gtest.h>

#include <string>

#include "progress/CompleteGameView.h"

namespace Quillet {
namespace {

using Layout = CompleteGameView::Layout;

struct Canvas {
  const char* name;
  engine::Vec2 size;
  float banner;
};

const Canvas kCanvases[] = {
    {"9:16", {1080, 1920}, 0},         {"9:16 with a banner", {1080, 1920}, 150},
    {"9:20", {1080, 2400}, 0},         {"9:20 with a banner", {1080, 2400}, 150},
    {"9:22", {1080, 2640}, 0},         {"3:4", {1440, 1920}, 0},
    {"3:4 with a banner", {1440, 1920}, 150},
};

// The parts' extents as Build draws them (scale 1, from each area's centre).
constexpr float kBarBottomFromTop = 130.0f;  // the coin counter's foot
constexpr float kPraiseRibbonHalf = 98.0f, kPraiseRibbonInTitle = 200.0f, kTitleFoot = 85.0f;
constexpr float kBrillianceTop = 115.0f, kBrillianceFoot = 110.0f;
constexpr float kChapterRibbonFoot = 208.0f, kFrameHalf = 132.0f, kBadgeY = -110.0f;
constexpr float kPraiseRibbonWidth = 880.0f, kBrillianceWidth = 800.0f, kPanelWidth = 932.0f;

TEST(CompleteScreenLayout, PartsStackBetweenTheBarAndTheButtonRowOnEveryShape) {
  for (const Canvas& c : kCanvases) {
    for (const bool chapter : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (chapter ? ", chapter end" : ", level end"));
      const Layout l = CompleteGameView::LayoutFor(c.size, c.banner, chapter);
      const float half = c.size.y / 2;
      const float s = l.partScale;
      // The row: at the bottom area's buttons' height, above the banner, within thumb reach.
      EXPECT_FLOAT_EQ(l.rowFromBottom, CompleteGameView::kRowFromBottom + c.banner);
      EXPECT_FLOAT_EQ(l.rowY, -half + l.rowFromBottom);
      EXPECT_LE(l.rowFromBottom - c.banner, c.size.y * 0.2f);
      EXPECT_GE(l.trayTop, l.rowY + CompleteGameView::kButtonHalfHeight);
      // Top to bottom, each part clear of the next: the praise ribbon under the bar, the title,
      // the brilliance row, the progress (or the chapter's picture and ribbon), the panel's foot,
      // the tray.
      const float ribbonTop = l.titleY + (kPraiseRibbonInTitle + kPraiseRibbonHalf) * s;
      EXPECT_LE(ribbonTop, half - kBarBottomFromTop);
      EXPECT_GT(l.panelTop, l.titleY);
      EXPECT_LT(l.panelTop, ribbonTop);
      EXPECT_GE(l.titleY - kTitleFoot * s, l.brillianceY + kBrillianceTop * s);
      const float progressTop = chapter ? l.progressY + kBadgeY + l.frameY + kFrameHalf * l.pictureScale
                                        : l.progressY + 35.0f * s;
      const float progressFoot = chapter ? l.progressY - kChapterRibbonFoot : l.progressY - 35.0f * s;
      EXPECT_GE(l.brillianceY - kBrillianceFoot * s, progressTop);
      EXPECT_GT(progressFoot, l.panelBottom);
      EXPECT_GT(l.panelBottom, l.trayTop);
      // Nothing left empty: no stretch of bare background an eighth of the height, above the
      // panel or between it and the tray (a 9:22 phone's level end once left a fifth above).
      EXPECT_LT((half - kBarBottomFromTop) - ribbonTop, c.size.y / 8);
      EXPECT_LT(l.panelBottom - l.trayTop, c.size.y / 8);
      // Wide parts stay on the canvas, the brilliance row inside the panel.
      EXPECT_LE(kPraiseRibbonWidth * s, c.size.x);
      EXPECT_LE(kBrillianceWidth * s, kPanelWidth);
      // The confetti starts inside the panel.
      EXPECT_GT(l.confettiY, l.panelBottom);
      EXPECT_LT(l.confettiY, l.panelTop);
    }
  }
}

TEST(CompleteScreenLayout, ATallPhoneGivesItsHeightToTheParts) {
  const Layout base = CompleteGameView::LayoutFor({1080, 1920}, 0, true);
  const Layout tall = CompleteGameView::LayoutFor({1080, 2400}, 0, true);
  EXPECT_FLOAT_EQ(base.partScale, 1.0f);
  EXPECT_FLOAT_EQ(base.pictureScale, 1.0f);
  EXPECT_GT(tall.partScale, base.partScale);
  EXPECT_GT(tall.pictureScale, tall.partScale) << "the chapter's picture takes most of the room";
  EXPECT_GT(tall.panelTop - tall.panelBottom, (base.panelTop - base.panelBottom) + 300.0f);
  // A banner takes room from the parts rather than pushing them under the bar.
  const Layout banner = CompleteGameView::LayoutFor({1080, 1920}, 150, true);
  EXPECT_LT(banner.partScale, 1.0f);
  // The level end's parts do not drift apart: past a point the room goes to the rays above.
  const Layout levelTall = CompleteGameView::LayoutFor({1080, 2640}, 0, false);
  EXPECT_LT(levelTall.panelTop, 2640.0f / 2 - 400.0f);
}

}  // namespace
}  // namespace Quillet
