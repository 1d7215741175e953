// The packaged pictures are what the generator draws, and the backgrounds keep the promises the
// board and wheel rely on: dark pictures where letters are drawn light, light ones elsewhere,
// each in the hues of its chapter colour.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "art/ArtBook.h"
#include "art/Pixmap.h"
#include "art/Svg.h"
#include "content/BackgroundControl.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(VERBOSA_SOURCE_DIR) / "assets";

// A failed load is reported here but still returns the empty picture, so callers check its size
// before they touch pixels.
art::Pixmap LoadPacked(const art::ArtPiece& piece) {
  std::string error;
  art::Pixmap p = art::LoadPng((kAssets / (piece.name + piece.Extension())).string(), error);
  EXPECT_FALSE(p.Empty()) << error;
  return p;
}

TEST(ArtBook, EveryPictureIsPackaged) {
  int count = 0;
  for (const art::ArtPiece& piece : art::AllArt()) {
    EXPECT_TRUE(std::filesystem::exists(kAssets / (piece.name + piece.Extension()))) << piece.name;
    ++count;
  }
  // The full list must hold the interface pictures plus exactly 70 others, so adding or removing
  // one of those means changing this number.
  EXPECT_EQ(count, static_cast<int>(art::InterfaceArt().size()) + 70);
}

TEST(ArtBook, PackagedInterfacePicturesAreTheGeneratorsOutput) {
  for (const art::ArtPiece& piece : art::InterfaceArt()) {
    std::string error;
    const art::Pixmap drawn = piece.draw(error);
    ASSERT_FALSE(drawn.Empty()) << piece.name << ": " << error;
    const art::Pixmap packed = LoadPacked(piece);
    ASSERT_EQ(packed.Width(), drawn.Width()) << piece.name;
    ASSERT_EQ(packed.Height(), drawn.Height()) << piece.name;
    int differing = 0;
    // One index serves both pictures, which is valid only because the assertions above made their
    // sizes equal.
    for (size_t i = 0; i < drawn.Pixels().size(); ++i) {
      const art::Rgba a = drawn.Pixels()[i], b = packed.Pixels()[i];
      // Colour is ignored where both pixels are fully transparent: red with alpha 0 equals black
      // with alpha 0, as neither can be seen.
      if (a.a != b.a || (a.a != 0 && (a.r != b.r || a.g != b.g || a.b != b.b))) ++differing;
    }
    EXPECT_EQ(differing, 0) << piece.name << " differs from its committed picture: run scripts/make-art";
  }
}

TEST(ArtBook, SliceBordersArePackagedForTheRenderer) {
  std::ifstream in(kAssets / "ui" / "slices.json");
  std::stringstream text;
  text << in.rdbuf();
  // The file is compared as text, so a change in spacing or order fails too.
  EXPECT_EQ(text.str(), art::SlicesJson());
  for (const art::SliceBorder& b : art::SliceBorders()) {
    bool found = false;
    for (const art::ArtPiece& piece : art::InterfaceArt()) {
      if (piece.name != b.name) continue;
      found = true;
      std::string error;
      const art::Pixmap p = piece.draw(error);
      // Strictly less, so at least one pixel column is left between the left and right borders;
      // the next check does the same for rows.
      EXPECT_LT(b.left + b.right, p.Width()) << b.name;
      EXPECT_LT(b.top + b.bottom, p.Height()) << b.name;
    }
    EXPECT_TRUE(found) << b.name;
  }
}

// Mean luminance, and the circular mean hue of the clearly coloured pixels.
void Measure(const art::Pixmap& p, float& luma, float& hue) {
  // Hues are added as vectors because they wrap around: 350 and 10 degrees average to 0 this way,
  // where a plain mean would give 180. Luminance is summed over every pixel, so the picture must
  // not be empty.
  double sum = 0, hx = 0, hy = 0;
  for (const art::Rgba& px : p.Pixels()) {
    const art::Rgb c{static_cast<float>(px.r) / 255.0f, static_cast<float>(px.g) / 255.0f, static_cast<float>(px.b) / 255.0f};
    sum += c.Luma();
    const float s = c.Saturation();
    // Greyish, almost black and almost white pixels are skipped because their hue means little.
    // The rest count in proportion to their saturation.
    if (s > 0.15f && c.Lightness() > 0.08f && c.Lightness() < 0.95f) {
      const double a = c.Hue() * 3.14159265358979 / 180.0;
      hx += std::cos(a) * s;
      hy += std::sin(a) * s;
    }
  }
  luma = static_cast<float>(sum / static_cast<double>(p.Pixels().size()));
  hue = static_cast<float>(std::atan2(hy, hx) * 180.0 / 3.14159265358979);
  // atan2 gives -180 to 180, so -30 becomes 330 to match a 0 to 360 scale.
  if (hue < 0) hue += 360.0f;
}

// Gives a level that lies in the background's chapter, used to look up its colour. The first six
// come from the table; after that each step is 20 levels, so index 6 gives 51 and index 7 gives
// 71.
int FirstLevelOf(int index) {
  static const int first[6] = {1, 6, 11, 21, 31, 41};
  return index < 6 ? first[index] : 51 + (index - 6) * 20;
}

TEST(Backgrounds, DarkWhereLettersAreLightAndInTheChapterHue) {
  int i = 0;
  for (const art::ArtPiece& piece : art::BackgroundArt()) {
    // The index picks both the text colour rule and the chapter, so the pictures must come in
    // numbered order.
    ASSERT_EQ(piece.name, "bg/bgi" + std::to_string(i));
    const art::Pixmap p = LoadPacked(piece);
    ASSERT_EQ(p.Width(), art::kBackgroundWidth);
    ASSERT_EQ(p.Height(), art::kBackgroundHeight);
    float luma = 0, hue = 0;
    Measure(p, luma, hue);
    // Black text needs a light picture and light text a dark one. A luminance between 0.3 and 0.55
    // fails either way.
    if (Quillet::BackgroundControl::UseBlackColorForIndex(i)) {
      EXPECT_GT(luma, 0.55f) << piece.name << " should be light";
    } else {
      EXPECT_LT(luma, 0.3f) << piece.name << " should be dark";
    }
    const art::Rgb chapter = art::Rgb::Hex(Quillet::BackgroundControl::ColorHexByLevel(FirstLevelOf(i)));
    float diff = std::fabs(hue - chapter.Hue());
    // Takes the shorter way round the colour circle: hues 350 and 10 differ by 340, which becomes
    // 20.
    diff = std::min(diff, 360.0f - diff);
    EXPECT_LT(diff, 45.0f) << piece.name << " hue " << hue << " against chapter hue " << chapter.Hue();
    ++i;
  }
  EXPECT_EQ(i, Quillet::BackgroundControl::MAX_BG_NUM);
}

TEST(Backgrounds, NoTwoAreAlike) {
  std::vector<art::Pixmap> all;
  for (const art::ArtPiece& piece : art::BackgroundArt()) all.push_back(LoadPacked(piece));
  for (size_t a = 0; a < all.size(); ++a) {
    for (size_t b = a + 1; b < all.size(); ++b) {
      double diff = 0;
      const auto& pa = all[a].Pixels();
      const auto& pb = all[b].Pixels();
      // Every 97th pixel is enough to tell two pictures apart and keeps comparing all pairs quick.
      // Both pictures must be the same size, since one index reads both.
      for (size_t k = 0; k < pa.size(); k += 97) {
        diff += std::abs(pa[k].r - pb[k].r) + std::abs(pa[k].g - pb[k].g) + std::abs(pa[k].b - pb[k].b);
      }
      // The difference adds up three channels, so 12 means about 4 steps out of 255 per channel on
      // average.
      EXPECT_GT(diff / static_cast<double>(pa.size() / 97), 12.0) << "bgi" << a << " and bgi" << b << " look the same";
    }
  }
}

}  // namespace
