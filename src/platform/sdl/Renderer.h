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
struct SDL_Rect;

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

// What the legibility check learns of one text as a software target draws it: the output pixels
// its letters cover solidly, and what those pixels held just before the text (outline included)
// was drawn and just after.
struct TextProbe {
  const engine::DrawItem* item = nullptr;  // valid while the draw list is
  float canvasSize = 0;                    // the letters' size in canvas units, as drawn
  bool bold = false;
  bool upright = true;                     // false: turned or skewed, not sampled
  float alpha = 1;                         // the text colour's alpha with its groups' alpha
  engine::Color outline = engine::Color::Clear();  // alpha included; clear when there is none
  float outlineCanvas = 0;                 // its width in canvas units
  std::vector<std::uint32_t> where;        // y * width + x of each sampled pixel
  std::vector<std::uint32_t> before;       // 0xAARRGGBB
  std::vector<std::uint32_t> after;
  // Some pixels of the runs' boxes that the letters leave bare, with what they held after the
  // text: a later shade darkens these even where it leaves dark letters as they were.
  std::vector<std::uint32_t> bare;
  std::vector<std::uint32_t> bareAfter;
};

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
  // While set (software targets only), every text Draw draws adds a probe to the list.
  void SetTextProbes(std::vector<TextProbe>* probes) { probes_ = probes; }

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
  void BlitRuns(const TextLayout& layout, const engine::DrawItem& item, const engine::Affine2& m, float sx, float sy,
                const engine::Color* only, engine::Vec2 shift);
  // An outlined text as one picture composed once (software targets, upright texts); false
  // where it cannot be, and the ring is then drawn copy by copy.
  bool DrawOutlinedPicture(const TextLayout& layout, const engine::DrawItem& item, const engine::Text& text,
                           const engine::Affine2& m, float outlinePixels);
  void ReadProbe(const std::vector<std::uint32_t>& where, std::vector<std::uint32_t>& into);
  void DrawLine(const engine::DrawItem& item, const engine::Affine2& toPixels, const engine::Affine2& worldToPixels);
  void DrawRounded(const engine::Rect& rect, float radius, const engine::Affine2& m, const float rgba[4]);
  void DrawRadial(const Picture* picture, const engine::Rect& rect, float amount, bool counterClockwise,
                  const engine::Affine2& m, const float rgba[4]);
  // The output pixels an item covers with opaque colour (upright pictures and rects in an opaque
  // colour: opaque pictures whole, sliced ones by their middle), as Blit rounds them.
  std::optional<SDL_Rect> OpaqueCover(const engine::DrawItem& item, const engine::Affine2& m);
  void DrawSliced(const Picture& picture, const engine::Rect& rect, const engine::Affine2& m, const float rgba[4]);
  // Draws the part `src` of a picture (null: a plain colour) over the local rect `dst`.
  void Blit(const Picture* picture, const engine::Rect& src, const engine::Rect& dst, const engine::Affine2& m,
            const float rgba[4]);
  // The output's clip rect, or the whole software target when none is set.
  SDL_Rect SoftwareClip() const;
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
  std::vector<TextProbe>* probes_ = nullptr;
  std::vector<SDL_Rect> hiddenBehind_;  // per item of the frame: what later opaque items cover
  const SDL_Rect* hidden_ = nullptr;    // the item being drawn's
};

}  // namespace sdl
