// The 70 chapter backgrounds ("bg/bgi0" ... "bg/bgi69"). Each index gets its own scene - one of
// eight kinds of landscape or pattern, laid out by dice seeded with the index - painted in the
// hues of the chapter colour of that index. The indices whose letters are drawn light get night
// versions (dark skies, dark silhouettes); all others are daylight versions, light enough for
// dark letters. Landscapes keep to the lower part of the picture and the sky stays calm, so the
// board above and the wheel below read clearly.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "art/ArtBook.h"
#include "art/Svg.h"
#include "content/BackgroundControl.h"

namespace art {
namespace {

// Float copies of the picture size, so that divisions keep their fraction: H / 11 rows in Facets
// is about 87.3, where the integers would give 87.
constexpr float W = kBackgroundWidth;
constexpr float H = kBackgroundHeight;
constexpr float kPi = 3.14159265358979f;

// The colours one picture is painted with. MakePalette fills it once before the scene is drawn,
// and the painters take it as const, so sky, land and mist stay in related hues.
struct Palette {
  bool night = false;
  Rgb chapter;
  // Hue is in degrees and may run past 360 or below 0 once shifts are added; saturation and
  // lightness are fractions from 0 to 1.
  float hue = 0;
  float sat = 0;
  Rgb skyTop, skyBottom;
  // Layer colour, far (t = 0) to near (t = 1).
  Rgb Land(float t) const {
    // Night land darkens towards the viewer, from lightness 0.27 at t = 0 to 0.10 at t = 1. The
    // clamp keeps some colour even for a grey chapter: sat = 0 still gives 0.2.
    if (night) return Rgb::Hsl(hue + 8 * t, std::clamp(sat * 0.55f + 0.1f * t, 0.2f, 0.7f), 0.27f - 0.17f * t);
    // Day land runs from 0.80 down to 0.56, so far layers fade into the pale sky and near ones
    // stand out.
    return Rgb::Hsl(hue - 6 * t, std::clamp(sat * 0.42f + 0.18f * t, 0.22f, 0.6f), 0.80f - 0.24f * t);
  }
  Rgb Accent(float shift, float lightness) const { return Rgb::Hsl(hue + shift, std::clamp(sat, 0.4f, 0.85f), lightness); }
};

// The first six indices start at the levels in the table; from index 6 on each covers 20 levels.
// Index 6 gives 51, index 7 gives 71 and index 69 gives 51 + 63 * 20 = 1311. The index must not be
// negative, as it would read before the table.
int FirstLevelOfIndex(int index) {
  static constexpr int kFirst[6] = {1, 6, 11, 21, 31, 41};
  return index < 6 ? kFirst[index] : 51 + (index - 6) * 20;
}

// Takes one roll from the dice before the scene takes its own. Another roll here would shift all
// later ones and so change the layout of every background.
Palette MakePalette(int index, Dice& dice) {
  Palette p;
  p.chapter = Rgb::Hex(Quillet::BackgroundControl::ColorHexByLevel(FirstLevelOfIndex(index)));
  // Night follows from the letter colour: an index whose letters are not black needs a dark
  // picture behind them.
  p.night = !Quillet::BackgroundControl::UseBlackColorForIndex(index);
  p.hue = p.chapter.Hue();
  p.sat = p.chapter.Saturation();
  const float shift = dice.Range(-28, 28);
  if (p.night) {
    p.skyTop = Rgb::Hsl(p.hue + shift + 20, 0.55f, 0.09f);
    p.skyBottom = Rgb::Hsl(p.hue + shift, 0.5f, 0.26f);
  } else {
    p.skyTop = Rgb::Hsl(p.hue + shift, std::clamp(p.sat * 0.6f, 0.35f, 0.7f), 0.80f);
    // The lower sky takes just 0.3 of the shift plus a fixed 25 degrees, so the two ends differ in
    // hue. A shift of -28 puts the top at hue - 28 and the bottom at hue + 16.6.
    p.skyBottom = Rgb::Hsl(p.hue + shift * 0.3f + 25, std::clamp(p.sat * 0.55f, 0.35f, 0.75f), 0.93f);
  }
  return p;
}

// The smooth Catmull-Rom curve through `pts`, as path segments starting from the first point.
std::string SmoothCurve(const std::vector<std::pair<float, float>>& pts) {
  std::string d;
  // Writing the test as i + 1 < size avoids the unsigned wrap of size() - 1 on an empty list.
  // Fewer than two points give an empty string.
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    // The first and last segments have no neighbour on one side, so the end point itself stands in
    // for it.
    const auto& p0 = pts[i == 0 ? 0 : i - 1];
    const auto& p1 = pts[i];
    const auto& p2 = pts[i + 1];
    const auto& p3 = pts[std::min(i + 2, pts.size() - 1)];
    // Converts a segment to a cubic Bezier whose control points lie a sixth of the neighbours'
    // distance from its ends. For x values 0, 60, 120, 180 the middle segment gets controls at 80
    // and 100. The text holds no move command, so the caller must already have placed the pen on
    // the first point.
    d += Fmt("C%.1f %.1f %.1f %.1f %.1f %.1f ", p1.first + (p2.first - p0.first) / 6, p1.second + (p2.second - p0.second) / 6,
             p2.first - (p3.first - p1.first) / 6, p2.second - (p3.second - p1.second) / 6, p2.first, p2.second);
  }
  return d;
}

// Ground below a smooth ridge through (x, y) points from the left edge to the right.
std::string GroundPath(const std::vector<std::pair<float, float>>& pts) {
  // The outline starts and closes 10 pixels outside the picture, which keeps the side and bottom
  // edges of the shape out of sight. At least one point is needed, because front() is read.
  return Fmt("M-10 %.1f L%.1f %.1f ", H + 10, pts.front().first, pts.front().second) + SmoothCurve(pts) +
         Fmt("L%.1f %.1f Z", W + 10, H + 10);
}

// Returns bumps * 2 + 1 evenly spaced points from x = -20 to W + 20; with 2 bumps they stand 145
// pixels apart. bumps must be at least 1, since it is a divisor.
std::vector<std::pair<float, float>> Ridge(Dice& dice, float baseY, float amplitude, int bumps) {
  std::vector<std::pair<float, float>> pts;
  const float phase = dice.Range(0, 2 * kPi);
  for (int i = 0; i <= bumps * 2; ++i) {
    const float x = -20 + (W + 40) * static_cast<float>(i) / static_cast<float>(bumps * 2);
    // Each point advances the wave by a quarter turn, with a little jitter, so a full wave spans
    // four steps.
    const float wave = std::sin(phase + static_cast<float>(i) * kPi / 2.0f + dice.Range(-0.5f, 0.5f));
    // y grows downwards, so the ridge rises above baseY by up to 1.15 times the amplitude and dips
    // below it by at most 0.15. For a base of 560 and an amplitude of 110 that is 433.5 to 576.5.
    pts.emplace_back(x, baseY - amplitude * (0.5f + 0.5f * wave) + dice.Range(-amplitude, amplitude) * 0.15f);
  }
  return pts;
}

void Sky(SvgDoc& d, const Palette& p) {
  // The gradient reaches its lower colour at 62 percent of the height, about y = 595, and stays
  // flat from there down, where most scenes put their land or water.
  d.Add(RectEl(0, 0, W, H, 0, Paint(d.Linear({{0, p.skyTop}, {0.62f, p.skyBottom}, {1, p.skyBottom}}, 0, 0, 0, H))));
}

void Stars(SvgDoc& d, Dice& dice, int count, float maxY) {
  for (int i = 0; i < count; ++i) {
    const float r = dice.Range(0.6f, 1.9f);
    d.Add(CircleEl(dice.Range(0, W), dice.Range(0, maxY), r, Paint(Rgb{1, 1, 1}, dice.Range(0.35f, 0.95f))));
  }
  // Four larger sparkles with a halo are added whatever the count is; they keep 20 pixels from the
  // sides and stay in the upper 80 percent of the star area.
  for (int i = 0; i < 4; ++i) {
    const float x = dice.Range(20, W - 20), y = dice.Range(20, maxY * 0.8f);
    d.Add(CircleEl(x, y, 9, Paint(d.Radial({{0, Rgb{1, 1, 1}, 0.6f}, {1, Rgb{1, 1, 1}, 0}}, x, y, 9))));
    d.Add(PathEl(StarPath(x, y, 8, 1.4f, 4), Paint(Rgb{1, 1, 1}, 0.9f)));
  }
}

// The sun by day, the moon by night, each in its halo.
void Light(SvgDoc& d, const Palette& p, float x, float y, float r) {
  const Rgb glow = p.night ? Rgb::Hsl(p.hue + 30, 0.4f, 0.8f) : Rgb::Hsl(45, 1.0f, 0.9f);
  // The halo reaches four times the radius and is drawn first, so that the disc lies on top of it.
  d.Add(CircleEl(x, y, r * 4, Paint(d.Radial({{0, glow, p.night ? 0.35f : 0.7f}, {1, glow, 0}}, x, y, r * 4))));
  if (p.night) {
    d.Add(CircleEl(x, y, r, Paint(d.Linear({{0, Rgb::Hex(0xfffbe8)}, {1, Rgb::Hex(0xe8e2c8)}}, 0, y - r, 0, y + r))));
    d.Add(CircleEl(x - r * 0.3f, y - r * 0.2f, r * 0.22f, Paint(Rgb::Hex(0xd9d2b4), 0.6f)));
    d.Add(CircleEl(x + r * 0.35f, y + r * 0.3f, r * 0.15f, Paint(Rgb::Hex(0xd9d2b4), 0.6f)));
  } else {
    d.Add(CircleEl(x, y, r, Paint(Rgb::Hex(0xfff6d5), 0.95f)));
  }
}

void Cloud(SvgDoc& d, const Palette& p, Dice& dice, float x, float y, float s) {
  const float opacity = p.night ? 0.1f : 0.75f;
  const Rgb c = p.night ? Rgb::Hsl(p.hue, 0.3f, 0.7f) : Rgb{1, 1, 1};
  // The opacity is set on the group and not on the shapes, so overlapping puffs blend as one body
  // instead of showing denser patches where they cross.
  std::string g = "<g opacity=\"" + Fmt("%.3f", static_cast<double>(opacity)) + "\">";
  g += RectEl(x - s * 1.1f, y - s * 0.3f, s * 2.2f, s * 0.6f, s * 0.3f, Paint(c));
  const int puffs = dice.Int(3, 6);
  for (int i = 0; i < puffs; ++i) {
    // Puffs spread evenly from 0.6 s left of the centre to 0.6 s right of it: four puffs at s = 60
    // stand at -36, -12, 12 and 36. The max keeps a single puff from dividing by zero.
    const float px = x - s * 0.6f + s * 1.2f * static_cast<float>(i) / static_cast<float>(std::max(1, puffs - 1));
    g += CircleEl(px, y - s * 0.25f, s * dice.Range(0.38f, 0.6f), Paint(c));
  }
  d.Add(g + "</g>");
}

void Clouds(SvgDoc& d, const Palette& p, Dice& dice, int count) {
  for (int i = 0; i < count; ++i) Cloud(d, p, dice, dice.Range(40, W - 40), dice.Range(90, 420), dice.Range(48, 80));
}

// Paints from far to near, so each layer covers the foot of the one behind. Four layers from 560
// to 800 have bases 560, 640, 720 and 800, and their amplitude shrinks to 60 percent at the front.
// A count of 1 uses t = 1: the base is then bottom, and top has no effect.
void Layers(SvgDoc& d, const Palette& p, Dice& dice, float top, float bottom, int count, float amplitude) {
  for (int i = 0; i < count; ++i) {
    const float t = count == 1 ? 1.0f : static_cast<float>(i) / static_cast<float>(count - 1);
    const float base = top + (bottom - top) * t;
    const Rgb c = p.Land(t);
    d.Add(PathEl(GroundPath(Ridge(dice, base, amplitude * (1.0f - 0.4f * t), dice.Int(2, 4))),
                 Paint(d.Linear({{0, c}, {1, c.WithLightness(c.Lightness() * (p.night ? 0.7f : 0.9f))}}, 0, base - amplitude, 0, H))));
  }
}

void Mist(SvgDoc& d, const Palette& p, float y, float h) {
  const Rgb c = p.night ? p.skyBottom : Rgb{1, 1, 1};
  // h is widened before use: a call with 40 gives a band reaching 88 pixels above and below y,
  // strongest at y and clear at both edges.
  h *= 2.2f;
  d.Add(RectEl(0, y - h, W, h * 2, 0, Paint(d.Linear({{0, c, 0}, {0.5f, c, p.night ? 0.22f : 0.3f}, {1, c, 0}}, 0, y - h, 0, y + h))));
}

// --- the eight kinds --------------------------------------------------------------------------------

void Hills(SvgDoc& d, const Palette& p, Dice& dice) {
  Sky(d, p);
  if (p.night) Stars(d, dice, 90, 520);
  Light(d, p, dice.Range(90, W - 90), dice.Range(150, 300), p.night ? 34 : 46);
  Clouds(d, p, dice, dice.Int(2, 5));
  Layers(d, p, dice, 560, 800, 4, 110);
}

void Mountains(SvgDoc& d, const Palette& p, Dice& dice) {
  Sky(d, p);
  if (p.night) Stars(d, dice, 110, 560);
  Light(d, p, dice.Range(80, W - 80), dice.Range(140, 260), p.night ? 30 : 40);
  for (int layer = 0; layer < 3; ++layer) {
    const float t = static_cast<float>(layer) / 2.0f;
    const float base = 600 + 120 * t;
    // A flat list of x, y pairs that starts below the bottom left corner; the loop appends a peak
    // and a valley for each mountain.
    std::vector<float> xy{-10, H + 10};
    float x = -10;
    std::vector<std::pair<float, float>> peaks;
    // The last mountain may run past the right edge. The closing line back to W + 10 then still
    // lies outside the picture, so it doesn't show.
    while (x < W + 10) {
      const float w = dice.Range(70, 150);
      // Nearer ranges are lower, by up to 35 percent: 120 to 260 pixels at the back become 78 to
      // 169 in front, which leaves the far peaks in view.
      const float peak = base - dice.Range(120, 260) * (1.0f - 0.35f * t);
      xy.insert(xy.end(), {x + w * 0.5f, peak, x + w, base - dice.Range(10, 60)});
      peaks.emplace_back(x + w * 0.5f, peak);
      x += w;
    }
    xy.insert(xy.end(), {W + 10, H + 10});
    const Rgb c = p.Land(t);
    d.Add(PathEl(PolygonPath(xy), Paint(d.Linear({{0, c.WithLightness(c.Lightness() * 1.08f)}, {1, c}}, 0, base - 250, 0, base + 60))));
    // Snow goes on the farthest range alone, as a zigzag cap 44 pixels wide hung from each
    // recorded peak.
    if (layer == 0) {
      for (const auto& [px, py] : peaks) {
        d.Add(PathEl(PolygonPath({px, py, px - 22, py + 34, px - 8, py + 28, px + 4, py + 38, px + 22, py + 34}),
                     Paint(Rgb{1, 1, 1}, p.night ? 0.35f : 0.85f)));
      }
    }
    Mist(d, p, base + 20, 40);
  }
  Layers(d, p, dice, 830, 900, 1, 40);
}

void Sea(SvgDoc& d, const Palette& p, Dice& dice) {
  Sky(d, p);
  if (p.night) Stars(d, dice, 100, 560);
  // The horizon is rolled first because the light, the island, the water, the glitter and the
  // waves are all placed from it.
  const float horizon = dice.Range(590, 650);
  const float sunX = dice.Range(120, W - 120);
  Light(d, p, sunX, horizon - dice.Range(120, 240), p.night ? 32 : 44);
  Clouds(d, p, dice, dice.Int(1, 4));
  // An island on the horizon.
  const float ix = dice.Range(60, W - 60);
  // The ellipse is centred on the horizon and drawn before the water, which then hides its lower
  // half and leaves a rounded island.
  d.Add(EllipseEl(ix, horizon, dice.Range(70, 130), dice.Range(24, 46), Paint(p.Land(0.2f))));
  const Rgb sea = p.night ? Rgb::Hsl(p.hue + 10, 0.5f, 0.18f) : Rgb::Hsl(p.hue + 10, std::clamp(p.sat * 0.6f, 0.35f, 0.75f), 0.68f);
  d.Add(RectEl(-5, horizon, W + 10, H - horizon + 5, 0,
               Paint(d.Linear({{0, sea.WithLightness(sea.Lightness() * 1.12f)}, {1, sea.WithLightness(sea.Lightness() * 0.72f)}}, 0, horizon, 0, H))));
  // Glitter under the light and long soft wave lines.
  for (int i = 0; i < 14; ++i) {
    // The gaps grow with the square of i, from 8 pixels below the horizon to about 278, while the
    // streaks widen, which makes the water seem to come closer.
    const float y = horizon + 8 + static_cast<float>(i * i) * 1.6f;
    d.Add(EllipseEl(sunX + dice.Range(-10, 10), y, 16 + static_cast<float>(i) * 5, 2.5f + static_cast<float>(i) * 0.3f,
                    Paint(Rgb{1, 1, 1}, p.night ? 0.22f : 0.5f)));
  }
  for (int i = 0; i < 10; ++i) {
    const float y = horizon + 40 + static_cast<float>(i) * 30 + dice.Range(-8, 8);
    const float x = dice.Range(-40, W - 100);
    d.Add(PathEl(Fmt("M%.1f %.1f q30 -10 60 0 t60 0 t60 0", x, y), Paint("none") + Stroke(Rgb{1, 1, 1}, 3, p.night ? 0.12f : 0.3f)));
  }
  Layers(d, p, dice, 880, 900, 1, 30);
}

void Dunes(SvgDoc& d, const Palette& p, Dice& dice) {
  Sky(d, p);
  if (p.night) Stars(d, dice, 120, 600);
  // The light sits low and is painted before the dunes, so a high crest can cover its lower rim.
  Light(d, p, dice.Range(100, W - 100), dice.Range(380, 480), p.night ? 36 : 64);
  for (int i = 0; i < 4; ++i) {
    const float t = static_cast<float>(i) / 3.0f;
    const float base = 600 + 110 * t;
    const Rgb c = p.Land(t).Rotated(p.night ? 0 : 18);
    // The ridge is kept because the fill and the sheen below must follow the same points; a second
    // call would roll a different ridge.
    auto ridge = Ridge(dice, base, 80, 2);
    d.Add(PathEl(GroundPath(ridge), Paint(d.Linear({{0, c.WithLightness(std::min(0.95f, c.Lightness() * 1.1f))}, {1, c.WithLightness(c.Lightness() * 0.85f)}}, 0, base - 80, 0, H))));
    // A sheen along the crest, where the light catches the sand.
    const std::string crest = Fmt("M%.1f %.1f ", ridge.front().first, ridge.front().second) + SmoothCurve(ridge);
    d.Add(PathEl(crest, Paint("none") + Stroke(Rgb{1, 1, 1}, 3, p.night ? 0.08f : 0.3f)));
  }
}

void Forest(SvgDoc& d, const Palette& p, Dice& dice) {
  Sky(d, p);
  if (p.night) Stars(d, dice, 90, 520);
  Light(d, p, dice.Range(90, W - 90), dice.Range(160, 300), p.night ? 30 : 42);
  Clouds(d, p, dice, dice.Int(1, 3));
  Layers(d, p, dice, 620, 640, 1, 60);
  for (int row = 0; row < 3; ++row) {
    const float t = static_cast<float>(row) / 2.0f;
    // The rows stand at 660, 715 and 770, and their trees are scaled by 0.75, 1 and 1.25.
    const float base = 660 + 110 * t;
    const Rgb c = p.Land(0.35f + 0.65f * t).Rotated(p.night ? 0 : 12);
    float x = dice.Range(-30, 0);
    while (x < W + 30) {
      const float h = dice.Range(90, 170) * (0.75f + 0.5f * t);
      const float w = h * 0.42f;
      std::string tree;
      for (int tier = 0; tier < 3; ++tier) {
        // Each tier starts 0.26 h lower and is wider than the one above. The lowest ends 0.06 h
        // above the base, where it overlaps the trunk that starts 0.1 h above it.
        const float ty = base - h + static_cast<float>(tier) * h * 0.26f;
        const float tw = w * (0.55f + 0.22f * static_cast<float>(tier));
        tree += PathEl(PolygonPath({x, ty, x - tw, ty + h * 0.42f, x + tw, ty + h * 0.42f}), Paint(c));
      }
      tree += RectEl(x - 4, base - h * 0.1f, 8, h * 0.16f, 0, Paint(c.WithLightness(c.Lightness() * 0.7f)));
      d.Add(tree);
      x += w * dice.Range(0.9f, 1.6f);
    }
    // Ground in the row's own colour covers the feet of the trunks and whatever lies behind, so
    // the next row starts from a clean strip.
    d.Add(RectEl(-5, base + 4, W + 10, H - base, 0, Paint(c)));
    Mist(d, p, base - 20, 30);
  }
}

void City(SvgDoc& d, const Palette& p, Dice& dice) {
  Sky(d, p);
  if (p.night) Stars(d, dice, 80, 480);
  Light(d, p, dice.Range(90, W - 90), dice.Range(150, 280), p.night ? 30 : 44);
  Clouds(d, p, dice, dice.Int(1, 4));
  for (int layer = 0; layer < 2; ++layer) {
    const float t = static_cast<float>(layer);
    const float base = 720 + 80 * t;
    const Rgb c = p.Land(0.2f + 0.6f * t);
    float x = -10;
    while (x < W + 10) {
      const float w = dice.Range(40, 90);
      const float h = dice.Range(120, 300) * (1.0f - 0.3f * t);
      // The extra 300 pixels of height carry each building past the bottom of the picture, even
      // from the upper base of 720. The 4 pixels taken off the width leave a gap between
      // neighbours.
      d.Add(RectEl(x, base - h, w - 4, h + 300, 3, Paint(c)));
      if (dice.Unit() < 0.3f) d.Add(RectEl(x + w * 0.35f, base - h - 26, 4, 26, 0, Paint(c)));
      // Windows: lit ones at night, glints by day.
      const Rgb lit = p.night ? Rgb::Hex(0xffe08a) : c.WithLightness(std::min(0.95f, c.Lightness() + 0.12f));
      for (float wy = base - h + 14; wy < base - 10; wy += 22) {
        // The limit leaves room for a window 7 pixels wide inside the wall, which ends at x + w -
        // 4.
        for (float wx = x + 8; wx < x + w - 14; wx += 16) {
          if (dice.Unit() < (p.night ? 0.45f : 0.6f)) d.Add(RectEl(wx, wy, 7, 11, 1, Paint(lit, p.night ? dice.Range(0.5f, 0.95f) : 0.7f)));
        }
      }
      x += w;
    }
    Mist(d, p, base + 10, 30);
  }
  Layers(d, p, dice, 860, 900, 1, 20);
}

void Bokeh(SvgDoc& d, const Palette& p, Dice& dice) {
  const Rgb a = p.night ? Rgb::Hsl(p.hue, 0.6f, 0.12f) : Rgb::Hsl(p.hue, std::clamp(p.sat * 0.65f, 0.4f, 0.75f), 0.84f);
  const Rgb b = p.night ? Rgb::Hsl(p.hue + 40, 0.55f, 0.22f) : Rgb::Hsl(p.hue + 35, std::clamp(p.sat * 0.55f, 0.35f, 0.7f), 0.74f);
  d.Add(RectEl(0, 0, W, H, 0, Paint(d.Linear({{0, a}, {1, b}}, 0, 0, W * 0.4f, H))));
  for (int i = 0; i < 26; ++i) {
    const float x = dice.Range(-40, W + 40), y = dice.Range(-40, H + 40), r = dice.Range(30, 130);
    const Rgb c = p.night ? p.Accent(dice.Range(-40, 40), dice.Range(0.45f, 0.7f)) : Rgb{1, 1, 1};
    const float o = p.night ? dice.Range(0.12f, 0.3f) : dice.Range(0.2f, 0.45f);
    // At three quarters of the radius a spot still has 70 percent of its opacity and then drops to
    // nothing, so it looks like a disc with a soft rim.
    d.Add(CircleEl(x, y, r, Paint(d.Radial({{0, c, o}, {0.75f, c, o * 0.7f}, {1, c, 0}}, x, y, r))));
  }
  for (int i = 0; i < 3; ++i) {
    const float x = dice.Range(0, W);
    // A slanted beam, 120 pixels wide at top and bottom, which moves 380 pixels to the left on its
    // way down.
    d.Add(PathEl(PolygonPath({x, 0, x + 120, 0, x - 260, H, x - 380, H}), Paint(Rgb{1, 1, 1}, p.night ? 0.04f : 0.12f)));
  }
}

void Ribbons(SvgDoc& d, const Palette& p, Dice& dice) {
  Sky(d, p);
  // No land covers the lower part here, so the stars may fill the whole height.
  if (p.night) Stars(d, dice, 70, H);
  for (int i = 0; i < 6; ++i) {
    const float y0 = dice.Range(80, H - 120);
    const float thick = dice.Range(50, 140);
    const float bend = dice.Range(-160, 160);
    const Rgb c = p.night ? p.Accent(dice.Range(-50, 50), dice.Range(0.4f, 0.6f)) : p.Accent(dice.Range(-40, 40), dice.Range(0.7f, 0.85f));
    // The upper edge runs left to right and the lower edge returns right to left, with the control
    // points in reverse order. Adding bend at one control and subtracting it at the other makes
    // the S shape, and the different factors on thick let the width vary.
    const std::string path = Fmt("M-20 %.1f C%.1f %.1f %.1f %.1f %.1f %.1f L%.1f %.1f C%.1f %.1f %.1f %.1f -20 %.1f Z", y0,
                                 W * 0.35, y0 + bend, W * 0.65, y0 - bend, W + 20, y0 + bend * 0.3, W + 20,
                                 y0 + bend * 0.3 + thick, W * 0.65, y0 - bend + thick * 0.6, W * 0.35, y0 + bend + thick * 1.2,
                                 y0 + thick);
    d.Add(PathEl(path, Paint(d.Linear({{0, c, p.night ? 0.35f : 0.55f}, {1, c, 0.05f}}, 0, y0, W, y0 + thick))));
  }
}

void Facets(SvgDoc& d, const Palette& p, Dice& dice) {
  const int cols = 6, rows = 11;
  const float cw = W / cols, ch = H / rows;
  std::vector<std::pair<float, float>> grid;
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= cols; ++c) {
      // Border points keep their place across the border, so no gap opens at the picture's edge.
      // Inner points move by at most 0.3 of a cell, 27 of 90 pixels sideways, so two neighbours
      // can't change places.
      const bool edgeX = c == 0 || c == cols, edgeY = r == 0 || r == rows;
      grid.emplace_back(static_cast<float>(c) * cw + (edgeX ? 0 : dice.Range(-cw * 0.3f, cw * 0.3f)),
                        static_cast<float>(r) * ch + (edgeY ? 0 : dice.Range(-ch * 0.3f, ch * 0.3f)));
    }
  }
  // The grid is stored row by row with cols + 1 points in each, so at(1, 0) is element 7.
  auto at = [&](int r, int c) { return grid[static_cast<size_t>(r * (cols + 1) + c)]; };
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const auto a = at(r, c), b = at(r, c + 1), e = at(r + 1, c), f = at(r + 1, c + 1);
      // Each cell is cut along the diagonal from b to e: the first triangle is a, b, e and the
      // second f, e, b.
      for (int tri = 0; tri < 2; ++tri) {
        const float t = static_cast<float>(r) / rows;
        const float jitter = dice.Range(-0.04f, 0.04f);
        const float l = p.night ? 0.1f + 0.14f * t + jitter : 0.9f - 0.2f * t + jitter;
        const Rgb col = Rgb::Hsl(p.hue + dice.Range(-14, 14) + 20 * (1 - t), p.night ? 0.5f : std::clamp(p.sat * 0.55f, 0.3f, 0.7f), l);
        const auto& q = tri == 0 ? b : e;
        // The thin stroke in the fill colour covers the hairline that smoothed edges would leave
        // between touching triangles.
        d.Add(PathEl(PolygonPath({tri == 0 ? a.first : f.first, tri == 0 ? a.second : f.second, q.first, q.second,
                                  tri == 0 ? e.first : b.first, tri == 0 ? e.second : b.second}),
                     Paint(col) + Stroke(col, 1)));
      }
    }
  }
  // Stars come last because the facets cover the whole picture and would hide them.
  if (p.night) Stars(d, dice, 50, H * 0.6f);
}

using Kind = void (*)(SvgDoc&, const Palette&, Dice&);
// KindOf returns positions in this table, so adding, removing or moving an entry changes which
// scene the indices get.
constexpr Kind kKinds[] = {Hills, Sea, Mountains, Bokeh, Forest, Dunes, City, Ribbons, Facets};

constexpr int kKindCount = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));

// The kind of picture of each index. Neighbouring chapters get different kinds, and so do two
// chapters of nearly the same colour (the pictures would otherwise look alike); the dice vary
// each one further.
int KindOf(int index) {
  // The whole table is built on the first call and kept, since the choice for an index depends on
  // the kinds given to all indices before it.
  static const std::vector<int> kinds = [] {
    std::vector<int> out;
    std::vector<std::pair<float, bool>> looks;  // hue and night of each index so far
    for (int i = 0; i < Quillet::BackgroundControl::MAX_BG_NUM; ++i) {
      const Rgb c = Rgb::Hex(Quillet::BackgroundControl::ColorHexByLevel(FirstLevelOfIndex(i)));
      const bool night = !Quillet::BackgroundControl::UseBlackColorForIndex(i);
      int best = 0;
      float bestDistance = -1;
      for (int k = 0; k < kKindCount; ++k) {
        // The search starts at a different kind for each of nine indices in a row, and i /
        // kKindCount moves the pattern on for the next nine: indices 0, 1, 2, 3 start at 0, 4, 8,
        // 3, and index 9 at 1. Adding k then tries every kind once.
        const int kind = (i * 4 + i / kKindCount + k) % kKindCount;
        // Hues are at most 180 degrees apart, so 360 marks a kind not yet used under the same
        // light, and it is accepted at once.
        float nearest = 360;
        for (size_t j = 0; j < out.size(); ++j) {
          if (out[j] != kind || looks[j].second != night) continue;
          float d = std::fabs(looks[j].first - c.Hue());
          // Distance goes the shorter way round the colour circle: hues 350 and 10 are 20 apart,
          // not 340.
          nearest = std::min(nearest, std::min(d, 360 - d));
        }
        if (nearest >= 30) {
          best = kind;
          break;
        }
        // When no kind is 30 degrees clear, the one whose nearest match is farthest away wins.
        // Starting from -1 lets even a distance of 0 be taken.
        if (nearest > bestDistance) {
          bestDistance = nearest;
          best = kind;
        }
      }
      out.push_back(best);
      looks.emplace_back(c.Hue(), night);
    }
    return out;
  }();
  return kinds[static_cast<size_t>(index)];
}

Pixmap DrawBackground(int index, std::string& error) {
  // The seed depends on the index alone, 17 for index 0 and 7936 for index 1, so drawing a
  // background again repeats its layout. The palette and the scene share these dice, in that
  // order.
  Dice dice(static_cast<std::uint64_t>(index) * 7919u + 17u);
  const Palette p = MakePalette(index, dice);
  SvgDoc d(static_cast<int>(W), static_cast<int>(H));
  kKinds[KindOf(index)](d, p, dice);
  // A soft vignette pulls the eye to the middle.
  d.Add(RectEl(0, 0, W, H, 0, Paint(d.Radial({{0, Rgb{0, 0, 0}, 0}, {0.7f, Rgb{0, 0, 0}, 0}, {1, Rgb{0, 0, 0}, p.night ? 0.35f : 0.12f}}, W / 2, H / 2, H * 0.62f))));
  Pixmap out = Rasterize(d.Str(), d.Width(), d.Height(), error);
  // Backgrounds are opaque.
  for (Rgba& px : out.Pixels()) px.a = 255;
  return out;
}

}  // namespace

std::string BackgroundName(int index) { return "bg/bgi" + std::to_string(index); }

std::vector<ArtPiece> BackgroundArt() {
  std::vector<ArtPiece> out;
  for (int i = 0; i < Quillet::BackgroundControl::MAX_BG_NUM; ++i) {
    // Nothing is drawn yet: the piece holds a function, and i is captured by value because the
    // loop variable is gone when it runs.
    out.push_back({BackgroundName(i), [i](std::string& e) { return DrawBackground(i, e); }, PictureFormat::Jpeg});
  }
  return out;
}

std::vector<ArtPiece> AllArt() {
  std::vector<ArtPiece> out = InterfaceArt();
  // The temporary list lives until the loop ends, so its pieces can be moved out instead of
  // copied.
  for (ArtPiece& piece : BackgroundArt()) out.push_back(std::move(piece));
  return out;
}

}  // namespace art
