#pragma once
// Building SVG documents in code: colours with HSL adjustments, gradients, shapes and paths.
// Coordinates are pixels of the picture being drawn.

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// printf-style formatting into a string (numbers written with '.' whatever the locale).
std::string Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));

struct Rgb {
  float r = 0, g = 0, b = 0;  // 0..1

  static Rgb Hex(std::uint32_t rrggbb);
  static Rgb Hsl(float hueDegrees, float saturation, float lightness);
  std::string Str() const;  // "#rrggbb"
  float Hue() const;
  float Saturation() const;
  float Lightness() const;
  // Relative luminance, 0 black .. 1 white.
  float Luma() const;
  Rgb WithLightness(float lightness) const { return Hsl(Hue(), Saturation(), lightness); }
  Rgb WithSaturation(float saturation) const { return Hsl(Hue(), saturation, Lightness()); }
  Rgb Rotated(float degrees) const { return Hsl(Hue() + degrees, Saturation(), Lightness()); }
  static Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
};

struct Stop {
  float offset;
  Rgb colour;
  float opacity = 1.0f;
};

class SvgDoc {
 public:
  SvgDoc(int width, int height) : width_(width), height_(height) {}

  // Each returns the paint to use ("url(#g3)").
  std::string Linear(const std::vector<Stop>& stops, float x1, float y1, float x2, float y2);
  std::string Radial(const std::vector<Stop>& stops, float cx, float cy, float r);
  // Adds an element as written.
  void Add(const std::string& element) { body_ += element; body_ += '\n'; }
  std::string Str() const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_;
  int height_;
  int nextId_ = 0;
  std::string defs_;
  std::string body_;
};

// Paint attributes: fill="…" fill-opacity="…" (and a stroke when width > 0).
std::string Paint(const std::string& fill, float opacity = 1.0f);
std::string Paint(Rgb fill, float opacity = 1.0f);
std::string Stroke(Rgb colour, float width, float opacity = 1.0f);

std::string RectEl(float x, float y, float w, float h, float radius, const std::string& attrs);
std::string CircleEl(float cx, float cy, float r, const std::string& attrs);
std::string EllipseEl(float cx, float cy, float rx, float ry, const std::string& attrs);
std::string PathEl(const std::string& d, const std::string& attrs);

// Path data of a star with `points` tips, the first one straight up.
std::string StarPath(float cx, float cy, float outer, float inner, int points, float rotationDegrees = 0,
                     float roundness = 0);
// Path data of a closed polygon.
std::string PolygonPath(const std::vector<float>& xy);

// A small deterministic generator, so the same art comes out on every machine.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
  std::uint64_t Next();
  float Unit();                        // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  int Int(int lo, int hiExclusive);    // [lo, hi)

 private:
  std::uint64_t state_;
};

}  // namespace art
