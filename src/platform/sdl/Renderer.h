#pragma once
// Draws the engine's draw list with an SDL renderer: images (colour, alpha, sprite, nine-slice,
// fill amount, rounded plain rects), texts and lines, in the list's order, with the design
// canvas fitted into the output (letterboxed when the aspect ratios differ).
//
// Pictures are loaded by packaged name on first use ("ui/coin" -> assets/ui/coin.png, or .jpg)
// and kept while they are drawn (a picture no frame drew for a while is let go). Drawing into a
// software target (SDL's software renderer on a memory surface), a picture drawn upright at
// another size is resampled once into a cached copy of that size, and upright copies are
// composed by Compose's loop instead of SDL's blitters; turned pictures, fills and lines go
// through the SDL renderer either way.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/DesignCanvas.h"
#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "platform/sdl/TextCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace sdl {

// Where the canvas lands in an output of width x height pixels.
struct Viewport {
  float scale = 1;  // pixels per canvas unit
  float offsetX = 0;
  float offsetY = 0;
  int width = 0;
  int height = 0;
  // Output pixel -> canvas point (origin top left, as the engine's input takes it).
  engine::Vec2 ToCanvas(float x, float y) const { return {(x - offsetX) / scale, (y - offsetY) / scale}; }
};
Viewport FitCanvas(engine::Vec2 canvasSize, int width, int height);

class Renderer {
 public:
  // `softwareTarget`: the surface a software renderer draws into, or null for a GPU renderer.
  Renderer(SDL_Renderer* renderer, SDL_Surface* softwareTarget);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears the output and draws the list. Call EndFrame once the frame is shown.
  void Draw(const engine::DrawList& list, const engine::DesignCanvas& canvas);
  void EndFrame();
  const Viewport& LastViewport() const { return viewport_; }
  TextCache& Texts() { return texts_; }

 private:
  struct Picture;
  struct Scaled {
    SDL_Surface* surface = nullptr;
    std::uint64_t lastUsed = 0;
    size_t bytes = 0;
  };
  // Key of a scaled copy: source picture, source rect, size.
  using ScaledKey = std::tuple<const Picture*, int, int, int, int, int, int>;

  const Picture* FindPicture(const std::string& sprite);
  const Picture& Disc();
  const Picture& LineProfile();
  void LoadSlices();

  void DrawImage(const engine::DrawItem& item, const engine::Affine2& toPixels);
  void DrawText(const engine::DrawItem& item, const engine::Affine2& toPixels);
  void DrawLine(const engine::DrawItem& item, const engine::Affine2& toPixels, const engine::Affine2& worldToPixels);
  void DrawRounded(const engine::Rect& rect, float radius, const engine::Affine2& m, const float rgba[4]);
  void DrawRadial(const Picture* picture, const engine::Rect& rect, float amount, const engine::Affine2& m,
                  const float rgba[4]);
  void DrawSliced(const Picture& picture, const engine::Rect& rect, const engine::Affine2& m, const float rgba[4]);
  // Draws the part `src` of a picture (null: a plain colour) over the local rect `dst`.
  void Blit(const Picture* picture, const engine::Rect& src, const engine::Rect& dst, const engine::Affine2& m,
            const float rgba[4]);
  SDL_Surface* ScaledCopy(const Picture& picture, int sx, int sy, int sw, int sh, int dw, int dh);
  void FreePicture(Picture& picture);

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  bool prescale_;
  TextCache texts_;
  Viewport viewport_;
  std::map<std::string, std::unique_ptr<Picture>> pictures_;
  std::unique_ptr<Picture> disc_;
  std::unique_ptr<Picture> lineProfile_;
  std::map<std::string, std::array<int, 4>> slices_;  // left, bottom, right, top
  bool slicesLoaded_ = false;
  std::map<ScaledKey, Scaled> scaled_;
  size_t scaledBytes_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace sdl
