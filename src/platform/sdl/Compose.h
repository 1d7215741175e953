#pragma once
// The software renderer's hot path: an upright, unscaled copy of part of a picture over the
// output surface, tinted and blended, written as a plain loop the compiler can vectorise. SDL's
// own blitters take several times as long for tinted, blended copies, which is most of a frame.

#include <SDL.h>

#include <cstdint>

namespace sdl {

// Draws `from` of `src` over `dst` with its top-left corner at (x, y), clipped to `clip`.
// Both surfaces are ARGB8888 with straight alpha; `tint` multiplies the source (alpha included).
// `flip` is a combination of SDL_FLIP_HORIZONTAL and SDL_FLIP_VERTICAL. The draws here leave
// out the pixels of `hidden` (when given): something opaque drawn later covers them.
void Compose(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* src, const SDL_Rect& from, int x, int y,
             SDL_Color tint, int flip, const SDL_Rect* hidden = nullptr);

// Fills `rect` of `dst` (clipped to `clip`) with a plain colour, blended over what is there
// unless the colour is opaque. SDL's blended fill goes pixel by pixel, which made a screen's
// full-size backdrop cost as much as the rest of its frame.
void Fill(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color colour,
          const SDL_Rect* hidden = nullptr);

// Pictures made of several layers keep premultiplied colour (straight alpha cannot be composed
// over a transparent picture without a division a pixel). `AddLayer` draws `src` (straight
// alpha, tinted) over `dst` (premultiplied) at (x, y); `ComposePremultiplied` draws `src`
// (premultiplied) over the output at (x, y) with its alpha times `alpha`.
void AddLayer(SDL_Surface* dst, const SDL_Surface* src, int x, int y, SDL_Color tint);
void ComposePremultiplied(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* src, int x, int y,
                          std::uint8_t alpha);

// A parallelogram in output pixels: where the top-left corner of the source lands, and the steps
// that go along its width and down its height.
struct Quad {
  float originX = 0, originY = 0;
  float acrossX = 0, acrossY = 0;
  float downX = 0, downY = 0;
};

// Draws `from` of `src` (null: the plain colour `tint`) over a turned or skewed parallelogram:
// each output pixel whose centre lies inside takes the source pixel under it (no filtering, as
// SDL's own triangles), tinted and blended. SDL's geometry fills pixel by pixel through its
// generic blitter, which made a full-screen turning picture cost several frames' worth.
void ComposeQuad(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* src, const SDL_Rect& from, const Quad& quad,
                 SDL_Color tint, const SDL_Rect* hidden = nullptr);

}  // namespace sdl
