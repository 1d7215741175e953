// The renderer draws test scenes offscreen; the checks read output pixels back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "support/TempDir.h"
#include "engine/TextShaper.h"
#include "platform/sdl/DemoScene.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Renderer.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

// The output is half the design canvas: one output pixel is two canvas units.
constexpr int kW = 540;
constexpr int kH = 960;

struct Rgb {
  int r, g, b;
};

Rgb Split(std::uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff), static_cast<int>(argb & 0xff)};
}

bool Near(Rgb a, Rgb b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Str(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(VERBOSA_SOURCE_DIR "/assets");
  }
  void TearDown() override { engine::Resources::SetRoot(previousRoot_); }

  // A child of the root centred at canvas point (cx, cy) (origin top left), w x h canvas units.
  Node& Box(Node& parent, const char* name, float cx, float cy, float w, float h, Color color) {
    Node& n = parent.AddChild(name);
    n.Transform().anchorMin = n.Transform().anchorMax = {0, 1};
    n.Transform().anchoredPosition = {cx, -cy};
    n.Transform().sizeDelta = {w, h};
    n.AddImage().color = color;
    return n;
  }
  // An empty node over the whole of its parent, to group others.
  static Node& Group(Node& parent, const char* name) {
    Node& n = parent.AddChild(name);
    n.Transform().SetAnchors({0, 0}, {1, 1});
    n.Transform().sizeDelta = {0, 0};
    return n;
  }
  // A plain backdrop over the whole canvas.
  void Backdrop(Color color) { Box(scene_.Root(), "backdrop", 540, 960, 1080, 1920, color); }

  Rgb At(float canvasX, float canvasY) {
    return Split(out_.Pixel(static_cast<int>(canvasX / 2), static_cast<int>(canvasY / 2)));
  }
  void Render() { out_.Render(scene_); }

  engine::Scene scene_;
  sdl::OffscreenRenderer out_{kW, kH};
  std::string previousRoot_;
};

TEST_F(RendererTest, PlainImageFillsItsRectInItsColour) {
  ASSERT_TRUE(out_.Ok());
  Backdrop(Color::Black());
  Box(scene_.Root(), "red", 300, 400, 200, 100, Color{1, 0, 0, 1});
  Render();
  EXPECT_TRUE(Near(At(300, 400), {255, 0, 0})) << Str(At(300, 400));
  EXPECT_TRUE(Near(At(210, 360), {255, 0, 0}));
  EXPECT_TRUE(Near(At(300, 470), {0, 0, 0}));  // below the rect
  EXPECT_TRUE(Near(At(420, 400), {0, 0, 0}));  // right of it
}

TEST_F(RendererTest, ColourAlphaAndAlphaGroupsBlendOverWhatIsBelow) {
  struct Case {
    const char* name;
    float colourAlpha;
    float groupAlpha;
    int expected;  // grey level of black drawn over white
  };
  const Case cases[] = {
      {"opaque", 1.0f, 1.0f, 0},
      {"half colour alpha", 0.5f, 1.0f, 128},
      {"half group alpha", 1.0f, 0.5f, 128},
      {"both multiply", 0.5f, 0.5f, 191},
      {"invisible", 0.0f, 1.0f, 255},
  };
  Backdrop(Color::White());
  float x = 100;
  for (const Case& c : cases) {
    Node& group = Group(scene_.Root(), c.name);
    group.SetAlpha(c.groupAlpha);
    Box(group, "box", x, 500, 100, 100, Color{0, 0, 0, c.colourAlpha});
    x += 200;
  }
  Render();
  x = 100;
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(At(x, 500), {c.expected, c.expected, c.expected}, 3)) << c.name << ": " << Str(At(x, 500));
    x += 200;
  }
}

TEST_F(RendererTest, FillAmountDrawsOnlyTheFilledPart) {
  struct Case {
    const char* name;
    engine::FillMethod method;
    float amount;
    Vec2 filled;    // offsets from the centre, in canvas units
    Vec2 unfilled;
    bool rightToLeft = false;
  };
  const Case cases[] = {
      {"horizontal half", engine::FillMethod::Horizontal, 0.5f, {-60, 0}, {60, 0}},
      {"vertical half", engine::FillMethod::Vertical, 0.5f, {0, 60}, {0, -60}},  // from the bottom
      {"radial quarter", engine::FillMethod::Radial360, 0.25f, {50, -50}, {-50, -50}},  // top right, clockwise
      {"radial three quarters", engine::FillMethod::Radial360, 0.75f, {-50, 50}, {-50, -50}},
      {"nothing", engine::FillMethod::Horizontal, 0.0f, {-999, -999}, {0, 20}},
      // Right to left a bar grows from the right, a ring runs counter-clockwise from the top.
      {"horizontal half right to left", engine::FillMethod::Horizontal, 0.5f, {60, 0}, {-60, 0}, true},
      {"radial quarter right to left", engine::FillMethod::Radial360, 0.25f, {-50, -50}, {50, -50}, true},
      {"radial three quarters right to left", engine::FillMethod::Radial360, 0.75f, {50, 50}, {50, -50}, true},
  };
  for (const Case& c : cases) {
    engine::Scene scene;
    Node& n = scene.Root().AddChild("fill");
    if (c.rightToLeft) n.SetLayoutDirection(engine::LayoutDirection::RightToLeft);
    n.Transform().sizeDelta = {200, 200};
    engine::Image& image = n.AddImage();
    image.color = Color{0, 1, 0, 1};
    image.type = engine::ImageType::Filled;
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    out_.Render(scene);
    auto at = [&](Vec2 offset) { return Split(out_.Pixel(static_cast<int>((540 + offset.x) / 2), static_cast<int>((960 + offset.y) / 2))); };
    if (c.filled.x > -999) {
      EXPECT_TRUE(Near(at(c.filled), {0, 255, 0})) << c.name << " filled: " << Str(at(c.filled));
    }
    EXPECT_FALSE(Near(at(c.unfilled), {0, 255, 0}, 40)) << c.name << " unfilled: " << Str(at(c.unfilled));
  }
}

TEST_F(RendererTest, LaterSiblingsAndHigherSortingOrdersDrawOnTop) {
  Backdrop(Color::Black());
  Box(scene_.Root(), "under", 300, 300, 200, 200, Color{1, 0, 0, 1});
  Box(scene_.Root(), "over", 300, 300, 100, 100, Color{0, 0, 1, 1});
  // A canvas with a higher sorting order draws above later siblings with lower ones.
  Node& popup = Group(scene_.Root(), "popup");
  popup.AddCanvas().sortingOrder = 5;
  Box(popup, "popupBox", 700, 700, 200, 200, Color{0, 1, 0, 1});
  Node& screen = Group(scene_.Root(), "screen");
  screen.AddCanvas().sortingOrder = 1;
  Box(screen, "screenBox", 700, 700, 300, 300, Color{1, 1, 0, 1});
  Render();
  EXPECT_TRUE(Near(At(300, 300), {0, 0, 255}));
  EXPECT_TRUE(Near(At(230, 230), {255, 0, 0}));
  EXPECT_TRUE(Near(At(700, 700), {0, 255, 0})) << Str(At(700, 700));
  EXPECT_TRUE(Near(At(830, 830), {255, 255, 0}));
}

TEST_F(RendererTest, SpritesAreTintedByTheImageColour) {
  Backdrop(Color::Black());
  Node& coin = Box(scene_.Root(), "coin", 300, 300, 192, 192, Color::White());
  coin.AddImage().sprite = "ui/coin";
  Node& blue = Box(scene_.Root(), "blueCell", 700, 300, 158, 158, Color{0, 0, 1, 1});
  blue.AddImage().sprite = "ui/cell";
  Render();
  const Rgb gold = At(300, 250);
  EXPECT_GT(gold.r, 200) << Str(gold);
  EXPECT_GT(gold.g, 120);
  EXPECT_LT(gold.b, 140);
  const Rgb tinted = At(700, 300);  // a white tile times blue
  EXPECT_LT(tinted.r, 10);
  EXPECT_LT(tinted.g, 10);
  EXPECT_GT(tinted.b, 200) << Str(tinted);
  EXPECT_TRUE(Near(At(300, 420), {0, 0, 0}));  // outside the coin
}

TEST_F(RendererTest, MissingSpriteIsLoggedAndDrawsItsColour) {
  engine::LogCapture log;
  Backdrop(Color::Black());
  Node& n = Box(scene_.Root(), "missing", 300, 300, 100, 100, Color{1, 0, 1, 1});
  n.AddImage().sprite = "ui/no_such_picture";
  Render();
  Render();
  EXPECT_TRUE(Near(At(300, 300), {255, 0, 255}));
  EXPECT_EQ(log.Count("no picture ui/no_such_picture"), 1u);  // once, not every frame
}

TEST_F(RendererTest, SlicedPicturesKeepTheirCornersAtAnySize) {
  Backdrop(Color::Black());
  Node& panel = Box(scene_.Root(), "panel", 540, 900, 900, 1000, Color::White());
  panel.AddImage().sprite = "ui/popup";
  panel.AddImage().type = engine::ImageType::Sliced;
  Render();
  // The rounded corner (52 units of the picture) stays 52 units: the very corner is empty,
  // while a point 30 units in along the edge is already panel.
  EXPECT_TRUE(Near(At(92, 402), {0, 0, 0})) << Str(At(92, 402));
  EXPECT_GT(At(540, 410).r, 200);
  EXPECT_GT(At(96, 900).r, 200);
  EXPECT_GT(At(540, 900).g, 230);
}

// A hand-edited slicing table with a border of the wrong kind costs that picture its slicing
// (with a log line), never the drawing.
TEST_F(RendererTest, SlicingEntryOfTheWrongKindIsDroppedWithALogLine) {
  testing_support::TempDir assets{"renderer-slices"};
  std::filesystem::create_directories(assets.path() / "ui");
  std::filesystem::copy_file(VERBOSA_SOURCE_DIR "/assets/ui/popup.png", assets.path() / "ui" / "popup.png");
  std::ofstream(assets.path() / "ui" / "slices.json") << R"({"ui/popup": {"left": "64", "bottom": 64}})";
  engine::Resources::SetRoot(assets.path().string());
  engine::LogCapture log;
  Backdrop(Color::Black());
  Node& panel = Box(scene_.Root(), "panel", 540, 900, 900, 1000, Color::White());
  panel.AddImage().sprite = "ui/popup";
  panel.AddImage().type = engine::ImageType::Sliced;
  Render();
  EXPECT_TRUE(log.Contains("the borders of ui/popup are not whole numbers"));
  EXPECT_GT(At(540, 900).g, 230) << "still drawn";
}

TEST_F(RendererTest, RoundedPlainRectsCutTheirCorners) {
  Backdrop(Color::Black());
  Node& tile = Box(scene_.Root(), "tile", 540, 960, 400, 400, Color::White());
  tile.AddImage().cornerRadius = 80;
  Render();
  EXPECT_TRUE(Near(At(345, 765), {0, 0, 0})) << Str(At(345, 765));  // in the cut corner
  EXPECT_TRUE(Near(At(540, 765), {255, 255, 255}));                 // top edge, middle
  EXPECT_TRUE(Near(At(540, 960), {255, 255, 255}));
  EXPECT_TRUE(Near(At(400, 800), {255, 255, 255}));                 // inside the corner's arc
}

TEST_F(RendererTest, TurnedImagesDrawAsTurnedQuads) {
  Backdrop(Color::Black());
  Node& n = Box(scene_.Root(), "diamond", 540, 960, 300, 300, Color{1, 0, 0, 1});
  n.Transform().localRotation = 45;
  Render();
  EXPECT_TRUE(Near(At(540, 960), {255, 0, 0}));
  EXPECT_TRUE(Near(At(540, 960 - 200), {255, 0, 0}));            // a tip of the diamond
  EXPECT_TRUE(Near(At(540 - 140, 960 - 140), {0, 0, 0}, 20));    // the unturned square's corner
}

// A picture of four coloured quarters, turned: each quarter lands where the turn takes it (not
// mirrored), tinted and faded as an upright picture is, and nothing lands outside its square; also
// when it is far larger than the output (as a level end's turning rays are).
TEST_F(RendererTest, TurnedPicturesKeepTheirQuartersWhereTheTurnPutsThem) {
  testing_support::TempDir assets{"renderer-quarters"};
  std::filesystem::create_directories(assets.path() / "test");
  SDL_Surface* quarters = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(quarters, nullptr);
  const Uint32 colours[2][2] = {{0xFFFF0000u, 0xFF00FF00u}, {0xFF0000FFu, 0xFFFFFFFFu}};  // [row][column]
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(quarters->pixels) + y * quarters->pitch)[x] = colours[y / 32][x / 32];
    }
  }
  ASSERT_EQ(IMG_SavePNG(quarters, (assets.path() / "test" / "quarters.png").string().c_str()), 0);
  SDL_FreeSurface(quarters);
  engine::Resources::SetRoot(assets.path().string());

  struct Case {
    const char* name;
    float degrees;  // anticlockwise on screen
    float side;     // canvas units
    Color tint;
    // The colour seen 100 canvas units up-left, up-right, down-left and down-right of the centre.
    Rgb upLeft, upRight, downLeft, downRight;
  };
  const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
  const Case cases[] = {
      {"a quarter turn", 90, 400, Color::White(), green, white, red, blue},
      {"a half turn", 180, 400, Color::White(), white, blue, green, red},
      {"three quarters", 270, 400, Color::White(), blue, red, white, green},
      {"a quarter turn, tinted half-faded", 90, 400, Color{1, 1, 0, 0.5f}, {0, 128, 0}, {128, 128, 0}, {128, 0, 0}, {0, 0, 0}},
      {"a quarter turn, six times the output's height", 90, 12000, Color::White(), green, white, red, blue},
  };
  for (const Case& c : cases) {
    engine::Scene scene;
    Box(scene.Root(), "backdrop", 540, 960, 1080, 1920, Color::Black());
    Node& n = Box(scene.Root(), "quarters", 540, 960, c.side, c.side, c.tint);
    n.AddImage().sprite = "test/quarters";  // the box's own image
    // A hair off the exact turn, so that the picture is drawn as a turned quad.
    n.Transform().localRotation = c.degrees + 0.01f;
    out_.Render(scene);
    EXPECT_TRUE(Near(At(440, 860), c.upLeft, 8)) << c.name << ": " << Str(At(440, 860));
    EXPECT_TRUE(Near(At(640, 860), c.upRight, 8)) << c.name << ": " << Str(At(640, 860));
    EXPECT_TRUE(Near(At(440, 1060), c.downLeft, 8)) << c.name << ": " << Str(At(440, 1060));
    EXPECT_TRUE(Near(At(640, 1060), c.downRight, 8)) << c.name << ": " << Str(At(640, 1060));
    if (c.side < 1000) {
      EXPECT_TRUE(Near(At(540, 730), {0, 0, 0})) << c.name << ": above the square";
      EXPECT_TRUE(Near(At(770, 960), {0, 0, 0})) << c.name << ": right of the square";
    }
  }
}

// What lies under an opaque rect need not be drawn; around its edges, through its rounded
// corners and under a faded one, it shows as before.
TEST_F(RendererTest, WhatShowsAroundAndThroughACoverIsDrawn) {
  struct Case {
    const char* name;
    const char* sprite;  // "" for a plain rect
    bool sliced;
    float radius;
    float alpha;
    Rgb inside;
    bool cornerShowsBelow;  // the cover's very corner pixel
  };
  const Case cases[] = {
      {"plain opaque", "", false, 0, 1, {0, 255, 0}, false},
      {"plain, faded", "", false, 0, 0.5f, {0, 128, 128}, false},
      {"rounded", "", false, 40, 1, {0, 255, 0}, true},
      {"sliced panel", "ui/panel", true, 0, 1, {0, 255, 0}, true},
  };
  for (const Case& c : cases) {
    engine::Scene scene;
    Box(scene.Root(), "backdrop", 540, 960, 1080, 1920, Color::Black());
    // Under the cover: an upright and a turned rect, both blue.
    Box(scene.Root(), "under", 540, 960, 600, 600, Color{0, 0, 1, 1});
    Box(scene.Root(), "underTurned", 540, 960, 560, 560, Color{0, 0, 1, 1}).Transform().localRotation = 0.01f;
    Node& cover = Box(scene.Root(), "cover", 540, 960, 400, 300, Color{0, 1, 0, c.alpha});
    engine::Image& image = cover.AddImage();  // the box's own
    image.sprite = c.sprite;
    image.cornerRadius = c.radius;
    if (c.sliced) image.type = engine::ImageType::Sliced;
    out_.Render(scene);
    // The cover spans output pixels x 170..369 and y 405..554.
    const auto pixel = [this](int x, int y) { return Split(out_.Pixel(x, y)); };
    EXPECT_TRUE(Near(pixel(270, 480), c.inside)) << c.name << ": " << Str(pixel(270, 480));
    for (const auto& [x, y] : {std::pair{169, 480}, {370, 480}, {270, 404}, {270, 555}}) {
      EXPECT_TRUE(Near(pixel(x, y), {0, 0, 255})) << c.name << " at " << x << "," << y << ": " << Str(pixel(x, y));
    }
    EXPECT_EQ(Near(pixel(170, 405), {0, 0, 255}, 40), c.cornerShowsBelow) << c.name << ": " << Str(pixel(170, 405));
  }
  // A backdrop that leaves a column of the output bare: the column is cleared, the last frame's
  // pixels do not stay.
  engine::Scene full;
  Box(full.Root(), "backdrop", 540, 960, 1080, 1920, Color{1, 0, 0, 1});
  out_.Render(full);
  engine::Scene narrow;
  Box(narrow.Root(), "backdrop", 538, 960, 1076, 1920, Color{1, 0, 0, 1});
  out_.Render(narrow);
  EXPECT_TRUE(Near(Split(out_.Pixel(kW - 1, 480)), {12, 12, 20})) << Str(Split(out_.Pixel(kW - 1, 480)));
  EXPECT_TRUE(Near(Split(out_.Pixel(kW - 3, 480)), {255, 0, 0}));
}

TEST_F(RendererTest, LinesHaveTheirWidthColourAndRoundEnds) {
  Backdrop(Color::Black());
  Node& path = scene_.Root().AddChild("path");
  engine::Line& line = path.AddLine();
  // World points: one world unit is 192 canvas units; (0, 0) is the canvas centre.
  line.points = {{-1, 0}, {1, 0}, {1, 1}};
  line.width = 0.25f;  // 48 canvas units
  line.color = Color{0, 1, 1, 1};
  Render();
  EXPECT_TRUE(Near(At(540, 960), {0, 255, 255})) << Str(At(540, 960));
  EXPECT_TRUE(Near(At(540, 960 + 18), {0, 255, 255}));   // inside the half width
  EXPECT_TRUE(Near(At(540, 960 + 40), {0, 0, 0}));       // outside it
  EXPECT_TRUE(Near(At(540 + 192, 960 - 96), {0, 255, 255}));  // on the second segment
  EXPECT_TRUE(Near(At(540 - 192 - 14, 960), {0, 255, 255}, 30));  // the round start cap
  EXPECT_TRUE(Near(At(540 - 192 - 40, 960), {0, 0, 0}));
}

// Bright pixels of a rect of the output (canvas units), counted to tell drawn text from none.
int CountBright(sdl::OffscreenRenderer& out, float x0, float y0, float x1, float y1, bool (*test)(Rgb)) {
  int n = 0;
  for (int y = static_cast<int>(y0 / 2); y < static_cast<int>(y1 / 2); ++y) {
    for (int x = static_cast<int>(x0 / 2); x < static_cast<int>(x1 / 2); ++x) n += test(Split(out.Pixel(x, y))) ? 1 : 0;
  }
  return n;
}

bool IsWhite(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool IsRed(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool IsGreen(Rgb c) { return c.g > 200 && c.r < 60 && c.b < 60; }

Node& Label(Node& parent, const std::string& text, engine::TextAlignment alignment, Color colour = Color::White()) {
  Node& n = parent.AddChild("label");
  n.Transform().sizeDelta = {800, 200};  // centred on the canvas: x 140..940, y 860..1060
  engine::Text& t = n.AddText();
  t.text = text;
  t.fontSize = 80;
  t.color = colour;
  t.alignment = alignment;
  return n;
}

TEST_F(RendererTest, TextIsDrawnWhereItsAlignmentPutsIt) {
  struct Case {
    engine::TextAlignment alignment;
    bool left, right, top, bottom;  // which quarters of the box get ink
  };
  const Case cases[] = {
      {engine::TextAlignment::UpperLeft, true, false, true, false},
      {engine::TextAlignment::MiddleCenter, false, false, false, false},
      {engine::TextAlignment::LowerRight, false, true, false, true},
  };
  for (const Case& c : cases) {
    engine::Scene scene;
    Label(scene.Root(), "Word", c.alignment);
    out_.Render(scene);
    const int left = CountBright(out_, 140, 860, 340, 1060, IsWhite);
    const int right = CountBright(out_, 740, 860, 940, 1060, IsWhite);
    const int top = CountBright(out_, 140, 860, 940, 900, IsWhite);
    const int bottom = CountBright(out_, 140, 1020, 940, 1060, IsWhite);
    const int all = CountBright(out_, 140, 860, 940, 1060, IsWhite);
    const int index = static_cast<int>(c.alignment);
    EXPECT_GT(all, 100) << index;
    EXPECT_EQ(left > 0, c.left) << index << " left " << left;
    EXPECT_EQ(right > 0, c.right) << index << " right " << right;
    EXPECT_EQ(top > 0, c.top) << index << " top " << top;
    EXPECT_EQ(bottom > 0, c.bottom) << index << " bottom " << bottom;
  }
}

TEST_F(RendererTest, ColourTagsColourTheirRuns) {
  Label(scene_.Root(), "<color=#ff0000>RED</color> <color=#00ff00>GREEN</color>", engine::TextAlignment::MiddleCenter);
  Render();
  const int redLeft = CountBright(out_, 140, 860, 540, 1060, IsRed);
  const int greenLeft = CountBright(out_, 140, 860, 420, 1060, IsGreen);
  const int greenRight = CountBright(out_, 540, 860, 940, 1060, IsGreen);
  EXPECT_GT(redLeft, 50);
  EXPECT_EQ(greenLeft, 0);
  EXPECT_GT(greenRight, 50);
  EXPECT_EQ(CountBright(out_, 140, 860, 940, 1060, IsWhite), 0);  // no tag is drawn as text
}

TEST_F(RendererTest, AnOutlineRingsTheLettersInItsInkUnderTheLetters) {
  // White letters over navy, without and with a red outline: the ring shows around them and the
  // letters keep their white (the ring goes under them, not over).
  for (const float width : {0.0f, 6.0f}) {
    engine::Scene scene;
    Box(scene.Root(), "backdrop", 540, 960, 1080, 1920, Color{0.05f, 0.05f, 0.3f, 1});
    engine::Text* text = Label(scene.Root(), "Word", engine::TextAlignment::MiddleCenter).GetText();
    text->outlineColor = Color{1, 0, 0, 1};
    text->outlineWidth = width;
    out_.Render(scene);
    const int red = CountBright(out_, 140, 860, 940, 1060, IsRed);
    const int white = CountBright(out_, 140, 860, 940, 1060, IsWhite);
    EXPECT_GT(white, 100) << width;
    if (width == 0.0f) {
      EXPECT_EQ(red, 0);
    } else {
      EXPECT_GT(red, 100);
    }
  }
}

// An outlined text drawn frame after frame follows its colours, its ring and its fade as they
// change (the software target keeps the ring and letters as one picture between frames).
TEST_F(RendererTest, AnOutlinedTextFollowsItsColoursRingAndFadeFromFrameToFrame) {
  engine::Scene scene;
  Box(scene.Root(), "backdrop", 540, 960, 1080, 1920, Color::Black());
  Node& label = Label(scene.Root(), "Word", engine::TextAlignment::MiddleCenter);
  engine::Text* text = label.GetText();
  ASSERT_NE(text, nullptr);
  text->outlineColor = Color{1, 0, 0, 1};
  text->outlineWidth = 6;
  struct Step {
    const char* name;
    void (*change)(Node&, engine::Text&);
    bool whiteShows, redShows, greenShows;
  };
  const Step steps[] = {
      {"white on a red ring", [](Node&, engine::Text&) {}, true, true, false},
      {"the ring turns green", [](Node&, engine::Text& t) { t.outlineColor = Color{0, 1, 0, 1}; }, true, false, true},
      {"the letters turn red", [](Node&, engine::Text& t) { t.color = Color{1, 0, 0, 1}; }, false, true, true},
      {"the ring goes", [](Node&, engine::Text& t) { t.outlineWidth = 0; }, false, true, false},
      {"the ring comes back, the letters white", [](Node&, engine::Text& t) {
         t.outlineWidth = 6;
         t.color = Color::White();
       }, true, false, true},
      {"faded to a third", [](Node& n, engine::Text&) { n.SetAlpha(0.33f); }, false, false, false},
  };
  for (const Step& step : steps) {
    step.change(label, *text);
    out_.Render(scene);
    EXPECT_EQ(CountBright(out_, 140, 860, 940, 1060, IsWhite) > 100, step.whiteShows) << step.name;
    EXPECT_EQ(CountBright(out_, 140, 860, 940, 1060, IsRed) > 100, step.redShows) << step.name;
    EXPECT_EQ(CountBright(out_, 140, 860, 940, 1060, IsGreen) > 100, step.greenShows) << step.name;
  }
  // Faded, the ring still shows as a dim green around dim letters.
  int dimGreen = 0;
  for (int y = 430; y < 530; ++y) {
    for (int x = 70; x < 470; ++x) {
      const Rgb c = Split(out_.Pixel(x, y));
      dimGreen += (c.g > 60 && c.g < 110 && c.r < 20) ? 1 : 0;
    }
  }
  EXPECT_GT(dimGreen, 100);
}

TEST_F(RendererTest, ArabicAndThaiTextFindTheirGlyphs) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"arabic shaped", engine::ShapeRightToLeft("\u0645\u0631\u062d\u0628\u0627")},
      {"arabic unshaped", "\u0645\u0631\u062d\u0628\u0627"},
      {"thai", "\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    engine::Scene scene;
    Label(scene.Root(), c.text, engine::TextAlignment::MiddleCenter);
    out_.Render(scene);
    EXPECT_GT(CountBright(out_, 140, 860, 940, 1060, IsWhite), 100) << c.name;
    EXPECT_FALSE(log.Contains("font")) << c.name;
  }
}

// Shaped Arabic is in visual order, its first word at the right end: wrapped, the first line
// holds the words read first. A long first word and a short second one on two lines: the wide
// line on top.
TEST_F(RendererTest, WrappedArabicReadsItsFirstWordsOnTheFirstLine) {
  sdl::TextCache& texts = out_.GetRenderer().Texts();
  const std::string first = "\u0627\u0644\u0627\u0633\u062a\u0642\u0644\u0627\u0644\u064a\u0629";
  const std::string second = "\u0648";
  engine::Text text;
  text.text = engine::ShapeRightToLeft(first + " " + second);
  const sdl::TextLayout& one = texts.Get(text, 40, 2000, 200);
  ASSERT_EQ(one.runs.size(), 1u);
  const sdl::TextLayout& wrapped = texts.Get(text, 40, one.runs[0].width - 10, 200);
  ASSERT_EQ(wrapped.runs.size(), 2u);
  const sdl::TextRun& top = wrapped.runs[0].y < wrapped.runs[1].y ? wrapped.runs[0] : wrapped.runs[1];
  const sdl::TextRun& bottom = &top == &wrapped.runs[0] ? wrapped.runs[1] : wrapped.runs[0];
  EXPECT_GT(top.width, bottom.width) << "the first word went to the second line";
}

TEST_F(RendererTest, UnchangedTextIsNotRenderedAgain) {
  sdl::TextCache& texts = out_.GetRenderer().Texts();
  engine::Text text;
  text.text = "Bonus";
  const sdl::TextLayout& first = texts.Get(text, 40, 300, 80);
  ASSERT_FALSE(first.runs.empty());
  SDL_Texture* const texture = first.runs[0].texture;
  text.color = Color{1, 0, 0, 1};  // a colour change reuses the white run
  EXPECT_EQ(texts.Get(text, 40, 300, 80).runs[0].texture, texture);
  EXPECT_EQ(texts.Entries(), 1u);
  text.text = "Bonus!";
  EXPECT_NE(&texts.Get(text, 40, 300, 80), &first);
  EXPECT_EQ(texts.Entries(), 2u);
}

TEST_F(RendererTest, BestFitShrinksTextThatDoesNotFit) {
  sdl::TextCache& texts = out_.GetRenderer().Texts();
  engine::Text text;
  text.text = "Extraordinarily";
  text.bestFit = true;
  const sdl::TextLayout& fitted = texts.Get(text, 80, 200, 100);
  EXPECT_LT(fitted.pixelSize, 80);
  int right = 0;
  for (const auto& run : fitted.runs) right = std::max(right, run.x + run.width);
  EXPECT_LE(right, 200 + 2);
  text.bestFit = false;
  EXPECT_EQ(texts.Get(text, 80, 200, 100).pixelSize, 80);
}

// Best fit shrinks a wrapped text only as far as it must, and no wrapped line is drawn wider than
// its box: the wrap is decided on the width the line is drawn at. (A sum of separately measured
// words can be a few pixels short of it; a fit test misled by that failed at sizes that fit, and
// the search fell to half the size, on boxes where four lines just do not fit and three do.)
TEST_F(RendererTest, BestFitShrinksAWrappedTextOnlyAsFarAsItMust) {
  sdl::TextCache& texts = out_.GetRenderer().Texts();
  engine::Text text;
  text.text = "You found a bonus word! Collect enough of them to earn coins.";
  for (int size = 20; size <= 32; ++size) {
    for (int width = size * 11; width <= size * 14; width += 2) {
      const int height = size * 5;
      text.bestFit = true;
      const sdl::TextLayout& fitted = texts.Get(text, size, width, height);
      EXPECT_GE(fitted.pixelSize, size * 3 / 4) << "size " << size << " in " << width << " x " << height;
      int right = 0;
      for (const auto& run : fitted.runs) right = std::max(right, run.x + run.width);
      EXPECT_LE(right, width) << "size " << size << " in " << width << " x " << height;
    }
  }
}

// Long texts wrap inside their box: at spaces, and a word longer than the box is cut rather than
// drawn past its edge.
TEST_F(RendererTest, LongTextWrapsInsideItsBox) {
  sdl::TextCache& texts = out_.GetRenderer().Texts();
  struct Case {
    const char* name;
    const char* text;
    int minLines;
  };
  const Case cases[] = {
      {"words", "one two three four five six", 2},
      {"compound", "Donaudampfschifffahrtsgesellschaftskapitän", 3},
      {"coloured words", "<color=#ff0000>one two</color> three four five six", 2},
  };
  for (const Case& c : cases) {
    engine::Text text;
    text.text = c.text;
    const sdl::TextLayout& layout = texts.Get(text, 40, 200, 400);
    int lines = 0, lastY = -1;
    for (const auto& run : layout.runs) {
      if (run.y != lastY) ++lines;
      lastY = run.y;
      EXPECT_LE(run.x + run.width, 202) << c.name;
      EXPECT_GE(run.x, -2) << c.name;
    }
    EXPECT_GE(lines, c.minLines) << c.name;
  }
}

// Best fit would rather shrink a long word than cut it, even where the box has room for more lines.
TEST_F(RendererTest, BestFitShrinksALongWordRatherThanCuttingIt) {
  sdl::TextCache& texts = out_.GetRenderer().Texts();
  engine::Text text;
  text.text = "Extraordinarily";
  text.bestFit = true;
  const sdl::TextLayout& fitted = texts.Get(text, 80, 200, 600);
  EXPECT_LT(fitted.pixelSize, 80);
  ASSERT_EQ(fitted.runs.size(), 1u);
  EXPECT_LE(fitted.runs[0].x + fitted.runs[0].width, 202);
}

// Each colour run is drawn, also one that begins with the space after a coloured word.
TEST_F(RendererTest, TextAfterAColouredWordIsDrawn) {
  sdl::TextCache& texts = out_.GetRenderer().Texts();
  engine::Text text;
  text.text = "<color=#ff0000>Bonus</color> words";
  const sdl::TextLayout& layout = texts.Get(text, 40, 600, 80);
  ASSERT_EQ(layout.runs.size(), 2u);
  EXPECT_TRUE(layout.runs[0].color.has_value());
  EXPECT_FALSE(layout.runs[1].color.has_value());
  EXPECT_GT(layout.runs[1].width, 40);
  EXPECT_GT(layout.runs[1].x, layout.runs[0].x + layout.runs[0].width - 2);
}

TEST(Viewport, CanvasIsFittedAndCentred) {
  struct Case {
    int w, h;
    float scale, offsetX, offsetY;
  };
  const Case cases[] = {
      {540, 960, 0.5f, 0, 0},
      {1080, 1920, 1, 0, 0},
      {1000, 960, 0.5f, 230, 0},      // wider: bars left and right
      {540, 1200, 0.5f, 0, 120},      // taller: bars above and below
  };
  for (const Case& c : cases) {
    const sdl::Viewport v = sdl::FitCanvas({1080, 1920}, c.w, c.h);
    EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(v.offsetY, c.offsetY);
    const Vec2 centre = v.ToCanvas(static_cast<float>(c.w) / 2, static_cast<float>(c.h) / 2);
    EXPECT_FLOAT_EQ(centre.x, 540);
    EXPECT_FLOAT_EQ(centre.y, 960);
  }
}

TEST_F(RendererTest, ScreenshotIsAReadablePngOfTheFrame) {
  Backdrop(Color{0, 0, 1, 1});
  Box(scene_.Root(), "red", 540, 960, 400, 400, Color{1, 0, 0, 1});
  const std::filesystem::path file = std::filesystem::path(VERBOSA_BINARY_DIR) / "renderer_test_shot.png";
  std::filesystem::remove(file);
  ASSERT_TRUE(sdl::RenderToPng(scene_, 270, 480, file.string()));
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(argb->w, 270);
  EXPECT_EQ(argb->h, 480);
  auto pixel = [&](int x, int y) {
    return Split(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch)[x]);
  };
  EXPECT_TRUE(Near(pixel(135, 240), {255, 0, 0}));
  EXPECT_TRUE(Near(pixel(10, 10), {0, 0, 255}));
  SDL_FreeSurface(argb);
  EXPECT_FALSE(sdl::RenderToPng(scene_, 270, 480, "/no/such/folder/shot.png"));
}

}  // namespace

namespace {

// Draws the demo play scene on a light and a dark background and writes the frames next to the
// build, for a person to look over; the checks only make sure the art was all found.
TEST(DemoScene, DrawsWithAllItsArt) {
  const std::string previous = engine::Resources::Root();
  engine::Resources::SetRoot(VERBOSA_SOURCE_DIR "/assets");
  struct Case {
    const char* file;
    sdl::DemoSceneOptions options;
  };
  const Case cases[] = {
      {"demo_light.png", {"bg/bgi3", engine::Color::FromBytes(0x00, 0xa0, 0xe9), true}},
      {"demo_dark.png", {"bg/bgi7", engine::Color::FromBytes(0x00, 0xaf, 0x11), false}},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    engine::Scene scene;
    sdl::BuildDemoPlayScene(scene.Root(), c.options);
    const std::string file = std::string(VERBOSA_BINARY_DIR) + "/" + c.file;
    EXPECT_TRUE(sdl::RenderToPng(scene, 540, 960, file));
    EXPECT_FALSE(log.Contains("renderer:")) << c.file;
    EXPECT_FALSE(log.Contains("text:")) << c.file;
  }
  engine::Resources::SetRoot(previous);
}

}  // namespace
