#pragma once
// An RGBA picture in memory (straight alpha, rows top to bottom) and the few operations the art
// generator needs on it: rasterising an SVG document, compositing, soft shadows, and writing PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Pixmap {
 public:
  Pixmap() = default;
  Pixmap(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width * height)) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }
  Rgba& At(int x, int y) { return pixels_[static_cast<size_t>(y * width_ + x)]; }
  const Rgba& At(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }
  std::vector<Rgba>& Pixels() { return pixels_; }
  const std::vector<Rgba>& Pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

// Renders an SVG document at width x height pixels; an empty pixmap (and `error`) on failure.
Pixmap Rasterize(const std::string& svg, int width, int height, std::string& error);

// Draws `src` over `dst` with its top-left corner at (dx, dy), scaled by `opacity`.
void DrawOver(Pixmap& dst, const Pixmap& src, int dx, int dy, float opacity = 1.0f);

// A soft shadow of `shape`: its alpha, blurred by `radius` pixels, in `colour` at `opacity`.
Pixmap Shadow(const Pixmap& shape, int radius, Rgba colour, float opacity);

// Gives fully transparent pixels the colour of their nearest visible neighbours, so that a
// renderer filtering the picture while scaling does not pull dark fringes into its edges.
void BleedEdges(Pixmap& pixmap);

bool SavePng(const Pixmap& pixmap, const std::string& path, std::string& error);
// Opaque pictures only; alpha is dropped.
bool SaveJpeg(const Pixmap& pixmap, const std::string& path, int quality, std::string& error);
Pixmap LoadPng(const std::string& path, std::string& error);

}  // namespace art
