/*
 * Produces SVG as plain text: small functions return attribute strings, path data and whole
 * elements, and a document gathers them. Attributes from Paint and Stroke start with a space, so
 * they can be chained and passed to the element functions, whose result goes to SvgDoc::Add.
 * Gradients take another path: Linear and Radial store a definition in the document and return a
 * reference to use as the fill. Str finally puts the definitions ahead of the elements. Colours
 * and the number generator stand apart from the document and keep no link to it.
 */
#include "art/Svg.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace art {
namespace {
constexpr float kPi = 3.14159265358979f;

// One channel of the HSL to RGB conversion. Around the colour circle it climbs from p to q in the
// first sixth, stays at q until one half, falls back by two thirds and rests at p. Hsl passes a
// hue shifted by at most a third, so a single wrap in either direction is enough.
float Channel(float p, float q, float t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0f / 6) return p + (q - p) * 6 * t;
  if (t < 0.5f) return q;
  if (t < 2.0f / 3) return p + (q - p) * (2.0f / 3 - t) * 6;
  return p;
}

std::string StopsText(const std::vector<Stop>& stops) {
  std::string out;
  for (const Stop& s : stops) {
    out += Fmt("<stop offset=\"%.4f\" stop-color=\"%s\" stop-opacity=\"%.4f\"/>", static_cast<double>(s.offset),
               s.colour.Str().c_str(), static_cast<double>(s.opacity));
  }
  return out;
}
}  // namespace

// Formats twice: once without a buffer to learn the length, then into a string of that size. A
// formatting error gives a negative length, which is treated as 0.
std::string Fmt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // The measuring call uses up its argument list, so it gets a copy and `args` stays fresh for the
  // real one.
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out(static_cast<size_t>(std::max(n, 0)), '\0');
  // The extra byte is for the terminator, which lands on the string's own closing zero.
  std::vsnprintf(out.data(), out.size() + 1, format, args);
  va_end(args);
  return out;
}

// Bits above the lowest 24 are ignored. 0xff8000 gives r = 1, g = 128/255, b = 0.
Rgb Rgb::Hex(std::uint32_t v) {
  return {static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
          static_cast<float>(v & 0xff) / 255.0f};
}

// Any hue is accepted, since Rotated may pass one outside the circle; saturation and lightness are
// clamped. Hue 0 at s = 1, l = 0.5 gives q = 1 and p = 0, which is pure red.
Rgb Rgb::Hsl(float hue, float s, float l) {
  hue = std::fmod(hue, 360.0f);
  // fmod keeps the sign, so -30 stays -30 and becomes 330 here.
  if (hue < 0) hue += 360.0f;
  s = std::clamp(s, 0.0f, 1.0f);
  l = std::clamp(l, 0.0f, 1.0f);
  if (s == 0) return {l, l, l};
  const float q = l < 0.5f ? l * (1 + s) : l + s - l * s;
  const float p = 2 * l - q;
  const float h = hue / 360.0f;
  return {Channel(p, q, h + 1.0f / 3), Channel(p, q, h), Channel(p, q, h - 1.0f / 3)};
}

std::string Rgb::Str() const {
  // Channels can leave 0..1, for example through Mix with t above 1; clamping keeps each at two
  // hex digits.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return Fmt("#%02x%02x%02x", byte(r), byte(g), byte(b));
}

// The largest channel picks the third of the circle, and the difference of the other two gives the
// place within it. Magenta (1, 0, 1) yields -1, then -60, then 300 degrees. Greys have no hue and
// return 0, so raising the saturation of a grey turns it red.
float Rgb::Hue() const {
  const float mx = std::max({r, g, b});
  const float mn = std::min({r, g, b});
  const float d = mx - mn;
  if (d <= 0) return 0;
  float h;
  if (mx == r) h = std::fmod((g - b) / d, 6.0f);
  else if (mx == g) h = (b - r) / d + 2;
  else h = (r - g) / d + 4;
  h *= 60.0f;
  return h < 0 ? h + 360.0f : h;
}

float Rgb::Saturation() const {
  const float mx = std::max({r, g, b});
  const float mn = std::min({r, g, b});
  const float l = (mx + mn) / 2;
  // Also avoids dividing zero by zero for black and white, where the divisor below vanishes.
  if (mx == mn) return 0;
  return (mx - mn) / (1 - std::fabs(2 * l - 1));
}

float Rgb::Lightness() const { return (std::max({r, g, b}) + std::min({r, g, b})) / 2; }

// The weights add up to 1, so white gives 1, while pure green gives 0.7152 and pure blue only
// 0.0722.
float Rgb::Luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }

std::string SvgDoc::Linear(const std::vector<Stop>& stops, float x1, float y1, float x2, float y2) {
  // Linear and Radial share the counter, which keeps ids unique within one document. Another
  // document starts again at g0, so a reference only makes sense in the document that returned it.
  const std::string id = Fmt("g%d", nextId_++);
  // With userSpaceOnUse the end points are picture coordinates, not fractions of the painted
  // shape, so several shapes can share one continuous gradient.
  defs_ += Fmt("<linearGradient id=\"%s\" gradientUnits=\"userSpaceOnUse\" x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" "
               "y2=\"%.2f\">",
               id.c_str(), static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2),
               static_cast<double>(y2)) +
           StopsText(stops) + "</linearGradient>\n";
  return "url(#" + id + ")";
}

std::string SvgDoc::Radial(const std::vector<Stop>& stops, float cx, float cy, float r) {
  const std::string id = Fmt("g%d", nextId_++);
  defs_ += Fmt("<radialGradient id=\"%s\" gradientUnits=\"userSpaceOnUse\" cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\">",
               id.c_str(), static_cast<double>(cx), static_cast<double>(cy), static_cast<double>(r)) +
           StopsText(stops) + "</radialGradient>\n";
  return "url(#" + id + ")";
}

// The viewBox equals the size, making one unit one pixel. Nothing is cleared, so more elements can
// be added and the text built again.
std::string SvgDoc::Str() const {
  return Fmt("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n",
             width_, height_, width_, height_) +
         "<defs>\n" + defs_ + "</defs>\n" + body_ + "</svg>\n";
}

// `fill` is either a colour such as "#ff8000" or a reference returned by Linear or Radial; it is
// inserted without escaping.
std::string Paint(const std::string& fill, float opacity) {
  return Fmt(" fill=\"%s\" fill-opacity=\"%.4f\"", fill.c_str(), static_cast<double>(opacity));
}
std::string Paint(Rgb fill, float opacity) { return Paint(fill.Str(), opacity); }

std::string Stroke(Rgb colour, float width, float opacity) {
  return Fmt(" stroke=\"%s\" stroke-width=\"%.2f\" stroke-opacity=\"%.4f\" stroke-linejoin=\"round\" "
             "stroke-linecap=\"round\"",
             colour.Str().c_str(), static_cast<double>(width), static_cast<double>(opacity));
}

// `attrs` follows the last quote directly, so it must be empty or begin with a space; the other
// element functions expect the same.
std::string RectEl(float x, float y, float w, float h, float radius, const std::string& attrs) {
  return Fmt("<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\"", static_cast<double>(x),
             static_cast<double>(y), static_cast<double>(w), static_cast<double>(h), static_cast<double>(radius),
             static_cast<double>(radius)) +
         attrs + "/>";
}

std::string CircleEl(float cx, float cy, float r, const std::string& attrs) {
  return Fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\"", static_cast<double>(cx), static_cast<double>(cy),
             static_cast<double>(r)) +
         attrs + "/>";
}

std::string EllipseEl(float cx, float cy, float rx, float ry, const std::string& attrs) {
  return Fmt("<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\"", static_cast<double>(cx),
             static_cast<double>(cy), static_cast<double>(rx), static_cast<double>(ry)) +
         attrs + "/>";
}

std::string PathEl(const std::string& d, const std::string& attrs) { return "<path d=\"" + d + "\"" + attrs + "/>"; }

std::string StarPath(float cx, float cy, float outer, float inner, int points, float rotation, float roundness) {
  std::vector<std::pair<float, float>> v;
  for (int i = 0; i < points * 2; ++i) {
    const float r = (i % 2 == 0) ? outer : inner;
    // Corners alternate between outer and inner, 180 / points degrees apart. SVG's y axis points
    // down, so -90 is straight up: five points give -90, -54, -18 and so on.
    const float a = (rotation - 90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kPi / 180.0f;
    v.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  std::string d;
  if (roundness <= 0) {
    for (size_t i = 0; i < v.size(); ++i) {
      d += Fmt("%s%.2f %.2f ", i == 0 ? "M" : "L", static_cast<double>(v[i].first), static_cast<double>(v[i].second));
    }
    return d + "Z";
  }
  // Rounded tips: each corner is cut at `roundness` of its edges and joined by a quadratic curve.
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    // Adding n before subtracting 1 keeps the unsigned index from wrapping at the first corner.
    const auto& p = v[(i + n - 1) % n];
    const auto& c = v[i];
    const auto& q = v[(i + 1) % n];
    // Measured from the corner along both edges: on an edge of length 10, a roundness of 0.2 cuts
    // 2 from either end. At 0.5 neighbouring cuts meet in the middle, and beyond that they
    // overlap.
    const float ax = c.first + (p.first - c.first) * roundness, ay = c.second + (p.second - c.second) * roundness;
    const float bx = c.first + (q.first - c.first) * roundness, by = c.second + (q.second - c.second) * roundness;
    d += Fmt("%s%.2f %.2f Q%.2f %.2f %.2f %.2f ", i == 0 ? "M" : "L", static_cast<double>(ax), static_cast<double>(ay),
             static_cast<double>(c.first), static_cast<double>(c.second), static_cast<double>(bx),
             static_cast<double>(by));
  }
  return d + "Z";
}

std::string PolygonPath(const std::vector<float>& xy) {
  std::string d;
  // Takes x, y pairs. Testing i + 1 skips an odd value left at the end and copes with an empty
  // list, which yields just "Z".
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    d += Fmt("%s%.2f %.2f ", i == 0 ? "M" : "L", static_cast<double>(xy[i]), static_cast<double>(xy[i + 1]));
  }
  return d + "Z";
}

// The state advances by a fixed step, and the mixing touches only the returned copy. Overflow
// wraps by definition for unsigned types, so a seed repeats its sequence everywhere.
std::uint64_t Dice::Next() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 24 bits, as many as a float holds exactly, so the largest result stays below 1
// instead of rounding up to it.
float Dice::Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

int Dice::Int(int lo, int hi) {
  // An empty range draws no number, so the sequence does not move on. Otherwise Int(3, 8) adds a
  // remainder of 0 to 4 and returns 3 to 7.
  if (hi <= lo) return lo;
  return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo));
}

}  // namespace art
