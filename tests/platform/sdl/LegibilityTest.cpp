// The legibility check on small scenes: each label over a backdrop, judged as a player would see it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/sdl/Legibility.h"

namespace {

using engine::Color;
using engine::Node;

// The output is half the 1080 x 1920 canvas that the boxes and labels are laid out in, so a font
// size of 80 is 40 output pixels.
constexpr int kW = 540;
constexpr int kH = 960;

// Holds one scene for a test to build with Box and Label and then judge with Only. The resource
// root is shared state outside the fixture, so SetUp remembers it and TearDown puts it back for
// the tests that follow.
class LegibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(VERBOSA_SOURCE_DIR "/assets");
  }
  void TearDown() override { engine::Resources::SetRoot(previousRoot_); }

  // Adds a plain rect centred at x 540, cy units below the parent's top edge. The y is negated
  // because the anchor is the top left corner and positions grow upwards.
  Node& Box(Node& parent, const char* name, float cy, float w, float h, Color color) {
    Node& n = parent.AddChild(name);
    n.Transform().anchorMin = n.Transform().anchorMax = {0, 1};
    n.Transform().anchoredPosition = {540, -cy};
    n.Transform().sizeDelta = {w, h};
    n.AddImage().color = color;
    return n;
  }
  // Places a 900 x 200 text box the way Box places a rect, and returns the text so that a caller
  // can still change its outline, font or wording before the check.
  engine::Text& Label(Node& parent, const char* name, float cy, int size, Color color) {
    Node& n = parent.AddChild(name);
    n.Transform().anchorMin = n.Transform().anchorMax = {0, 1};
    n.Transform().anchoredPosition = {540, -cy};
    n.Transform().sizeDelta = {900, 200};
    engine::Text& text = n.AddText();
    text.text = "Level 23";
    text.fontSize = size;
    text.color = color;
    return text;
  }
  // Expects exactly one report for the scene. The expectation does not stop the test, so an empty
  // result yields a default report instead of a read from an empty vector.
  sdl::TextLegibility Only() {
    const std::vector<sdl::TextLegibility> all = sdl::CheckLegibility(scene_, kW, kH);
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? sdl::TextLegibility{} : all.front();
  }

  engine::Scene scene_;
  // The group of the previous case, null before the first. It is switched off before the next case
  // is judged, or Only would find two labels.
  Node* last_ = nullptr;
  std::string previousRoot_;
};

// The ratio does not depend on the order of the colours. Black on white gives (1 + 0.05) / (0 +
// 0.05) = 21, and a colour on itself gives 1.
TEST_F(LegibilityTest, ContrastRatioFollowsTheWcagFormula) {
  EXPECT_NEAR(sdl::ContrastRatio(0xff000000u, 0xffffffffu), 21.0f, 0.01f);
  EXPECT_NEAR(sdl::ContrastRatio(0xffffffffu, 0xff000000u), 21.0f, 0.01f);
  EXPECT_NEAR(sdl::ContrastRatio(0xff777777u, 0xffffffffu), 4.48f, 0.02f);
  EXPECT_NEAR(sdl::ContrastRatio(0xff336699u, 0xff336699u), 1.0f, 0.001f);
}

TEST_F(LegibilityTest, JudgesEachLabelByItsColoursItsSizeAndItsOutline) {
  const Color grey = Color::FromBytes(0x77, 0x77, 0x77);  // 4.48 against white
  const Color pale = Color::FromBytes(0x99, 0x99, 0x99);  // 2.85 against white
  struct Case {
    const char* name;
    Color backdrop;
    Color fill;
    int size;
    Color outline;
    float outlineWidth;
    // An empty name leaves the default font, which counts as bold: at size 60 it needs 3.0, where
    // the regular font needs 4.5.
    std::string font;
    bool legible;
    // The contrast ratio the label must reach, 3.0 for large text and 4.5 for the rest.
    float needed;
  };
  // The grey's 4.48 misses 4.5 at size 40 but passes 3.0 at size 80, while the pale 2.85 fails
  // both. Black at alpha 0.3 over white comes out as a light grey with a ratio of about 2.1, so
  // the fade has to be counted in.
  const Case cases[] = {
      {"black on white", Color::White(), Color::Black(), 40, Color::Clear(), 0, "", true, 4.5f},
      {"white on white", Color::White(), Color::White(), 40, Color::Clear(), 0, "", false, 4.5f},
      {"white on white, dark outline", Color::White(), Color::White(), 40, Color::FromBytes(40, 30, 60), 4, "", true, 4.5f},
      {"white on white, pale outline", Color::White(), Color::White(), 40, Color::FromBytes(220, 220, 220), 4, "", false, 4.5f},
      {"grey body text just short", Color::White(), grey, 40, Color::Clear(), 0, "", false, 4.5f},
      {"the same grey large", Color::White(), grey, 80, Color::Clear(), 0, "", true, 3.0f},
      {"bold is large from 56 units", Color::White(), grey, 60, Color::Clear(), 0, "", true, 3.0f},
      {"regular is not large at 60", Color::White(), grey, 60, Color::Clear(), 0, "fonts/NotoSans-Regular", false, 4.5f},
      {"pale even when large", Color::White(), pale, 80, Color::Clear(), 0, "", false, 3.0f},
      {"half-faded black on white", Color::White(), Color{0, 0, 0, 0.3f}, 40, Color::Clear(), 0, "", false, 4.5f},
  };
  for (const Case& c : cases) {
    // Each case in a group of its own; the last case's group is switched off.
    if (last_ != nullptr) last_->SetActive(false);
    Node& group = scene_.Root().AddChild(c.name);
    last_ = &group;
    Box(group, "backdrop", 960, 1080, 1920, c.backdrop);
    engine::Text& text = Label(group, "label", 600, c.size, c.fill);
    text.outlineColor = c.outline;
    text.outlineWidth = c.outlineWidth;
    text.font = c.font;
    const sdl::TextLegibility got = Only();
    EXPECT_EQ(got.Legible(), c.legible) << c.name << ": " << got.Describe();
    EXPECT_EQ(got.needed, c.needed) << c.name;
    EXPECT_EQ(got.path, std::string("/") + c.name + "/label") << c.name;
  }
}

TEST_F(LegibilityTest, AGradientBehindCountsWhereTheLettersAre) {
  // A dark band behind the left part of the word, white elsewhere: white letters over it are
  // only partly readable, and nine tenths of the letters is the measure.
  Box(scene_.Root(), "backdrop", 960, 1080, 1920, Color::White());
  // The band spans x 440 to 640 on the canvas. Letters beyond its edges are white on white.
  Box(scene_.Root(), "band", 600, 200, 300, Color::FromBytes(20, 20, 60));
  Label(scene_.Root(), "label", 600, 80, Color::White());
  EXPECT_FALSE(Only().Legible());
}

TEST_F(LegibilityTest, TextsDrawnOverAreHiddenOrReported) {
  struct Case {
    const char* name;
    float coverWidth;
    Color cover;
    // A hidden label is still reported and its Legible() is true, so hidden is what tells it from
    // one that can be read.
    bool hidden;
    bool legible;
  };
  const Case cases[] = {
      {"a popup's shade over the whole screen", 1080, Color{0, 0, 0, 0.6f}, true, true},
      {"a white panel over the label", 1000, Color::White(), true, true},
      {"an icon over the first letters", 90, Color::FromBytes(250, 200, 40), false, false},
  };
  for (const Case& c : cases) {
    if (last_ != nullptr) last_->SetActive(false);
    Node& group = scene_.Root().AddChild(c.name);
    last_ = &group;
    Box(group, "backdrop", 960, 1080, 1920, Color::White());
    Node& label = group.AddChild("label");
    label.Transform().anchorMin = label.Transform().anchorMax = {0, 1};
    label.Transform().anchoredPosition = {540, -600};
    label.Transform().sizeDelta = {900, 200};
    engine::Text& text = label.AddText();
    text.text = "Level 23";
    text.fontSize = 80;
    text.color = Color::Black();
    // Added after the label, so it is drawn over it.
    Node& cover = Box(group, "cover", 600, c.coverWidth, 220, c.cover);
    // The narrow cover moves to x 400 and spans 355 to 445. The rest of the word stays in view, so
    // the label is not hidden but fails as partly covered.
    if (c.coverWidth < 1000) cover.Transform().anchoredPosition.x = 540 - 140;
    const sdl::TextLegibility got = Only();
    EXPECT_EQ(got.hidden, c.hidden) << c.name << ": " << got.Describe();
    EXPECT_EQ(got.Legible(), c.legible) << c.name << ": " << got.Describe();
  }
}

TEST_F(LegibilityTest, TextsOffTheScreenOrEmptyAreLeftOut) {
  Box(scene_.Root(), "backdrop", 960, 1080, 1920, Color::White());
  // Its box spans y 2500 to 2700, below the canvas end at 1920. Both labels here are white on
  // white, so either would be reported as illegible if it were judged.
  Label(scene_.Root(), "below the screen", 2600, 40, Color::White());
  Label(scene_.Root(), "empty", 600, 40, Color::White()).text.clear();
  EXPECT_TRUE(sdl::CheckLegibility(scene_, kW, kH).empty());
}

}  // namespace
