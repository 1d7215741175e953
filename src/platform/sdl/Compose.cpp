/*
 * Blends pictures and plain colours into 32-bit SDL surfaces on the CPU, one row at a time. Each
 * drawing function clips its area to the destination, then hands row pointers and a pixel count to
 * small row loops that do the arithmetic. Straight-alpha sources are multiplied by their alpha on
 * the way into the blend; a picture built by AddLayer stays premultiplied and reaches the output
 * through ComposePremultiplied once its layers are in. No state is kept between calls, so call
 * order is painting order. Source and destination pixels must not overlap, since the row loops
 * take __restrict pointers.
 */
#include "platform/sdl/Compose.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// On x86-64 Linux with GCC or Clang the loops are also built for AVX2 and the loader picks the
// build the processor can run (twice the pixels a step); elsewhere they are built once.
#if defined(__x86_64__) && defined(__linux__) && (defined(__GNUC__) || defined(__clang__))
#define VERBOSA_PIXEL_LOOP __attribute__((target_clones("avx2", "default")))
// target_clones affects just the function it marks. Forcing the row loops inline puts their bodies
// inside each clone, so they are compiled for AVX2 there; a loop left as a separate call would run
// its baseline build.
#define VERBOSA_ROW inline __attribute__((always_inline))
#else
#define VERBOSA_PIXEL_LOOP
#define VERBOSA_ROW inline
#endif

namespace sdl {
namespace {

// (a * b) / 255, rounded, for 8-bit values; 16-bit arithmetic so it vectorises.
inline std::uint16_t Mul255(std::uint16_t a, std::uint16_t b) {
  // The largest sum is 255 * 255 + 128 = 65153, which still fits 16 bits. Adding t >> 8 turns the
  // division by 256 into one by 255: for 128 * 127, t is 16384 and the result is 64 (63.75
  // rounded). Multiplying by 255 returns the other value unchanged.
  const std::uint16_t t = static_cast<std::uint16_t>(a * b + 128);
  return static_cast<std::uint16_t>((t + (t >> 8)) >> 8);
}

// A premultiplied source pixel (a, r, g, b) over the pixel q.
VERBOSA_ROW std::uint32_t Over(std::uint32_t q, std::uint16_t a, std::uint16_t r, std::uint16_t g, std::uint16_t b) {
  // The channels are packed without masking, so none may pass 255. That holds while r, g and b are
  // at most a: the destination's share is at most 255 - a. Over an opaque pixel the alpha comes
  // out as a + (255 - a) = 255.
  const std::uint16_t inv = static_cast<std::uint16_t>(255 - a);
  const std::uint16_t oa = static_cast<std::uint16_t>(a + Mul255(static_cast<std::uint16_t>(q >> 24), inv));
  // `or` is an operator word in C++ and cannot name a variable.
  const std::uint16_t orr = static_cast<std::uint16_t>(r + Mul255(static_cast<std::uint16_t>((q >> 16) & 0xFF), inv));
  const std::uint16_t og = static_cast<std::uint16_t>(g + Mul255(static_cast<std::uint16_t>((q >> 8) & 0xFF), inv));
  const std::uint16_t ob = static_cast<std::uint16_t>(b + Mul255(static_cast<std::uint16_t>(q & 0xFF), inv));
  return (static_cast<std::uint32_t>(oa) << 24) | (static_cast<std::uint32_t>(orr) << 16) |
         (static_cast<std::uint32_t>(og) << 8) | ob;
}

// Branch-free source-over for one row (forwards); the compiler turns it into vector code.
template <bool Tinted>
VERBOSA_ROW void Row(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int count, SDL_Color tint) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t p = s[i];
    const std::uint32_t q = d[i];
    std::uint16_t a = static_cast<std::uint16_t>(p >> 24);
    std::uint16_t r = static_cast<std::uint16_t>((p >> 16) & 0xFF);
    std::uint16_t g = static_cast<std::uint16_t>((p >> 8) & 0xFF);
    std::uint16_t b = static_cast<std::uint16_t>(p & 0xFF);
    // The tint goes in before the colour is multiplied by alpha, so tint.a dims the colour as
    // well. The untinted build drops these four multiplications.
    if constexpr (Tinted) {
      a = Mul255(a, tint.a);
      r = Mul255(r, tint.r);
      g = Mul255(g, tint.g);
      b = Mul255(b, tint.b);
    }
    // Half-transparent red 0x80FF0000 with tint alpha 128 gives a = 64 and a premultiplied red of
    // 64. Over opaque white the result is red 64 + 191 = 255, green and blue 191, alpha 255.
    d[i] = Over(q, a, Mul255(r, a), Mul255(g, a), Mul255(b, a));
  }
}

// (a * b) / 255 rounded down, as SDL's own blended fill works it out.
inline std::uint16_t Mul255Down(std::uint16_t a, std::uint16_t b) {
  // The + 1 makes exact multiples of 255 come out right: 255 * 1 gives (255 + 1 + 0) >> 8 = 1,
  // where 0 would result without it. Unlike Mul255, 128 * 127 gives 63 here, so swapping the two
  // helpers changes pixels.
  const std::uint16_t t = static_cast<std::uint16_t>(a * b);
  return static_cast<std::uint16_t>((t + 1 + (t >> 8)) >> 8);
}

// Source-over of one straight-alpha colour for one row, with the arithmetic of SDL's blended
// fill (so the pixels do not change); the colour's products are worked out once.
VERBOSA_ROW void FillRow(std::uint32_t* __restrict d, int count, SDL_Color colour) {
  const std::uint16_t a = colour.a, inv = static_cast<std::uint16_t>(255 - colour.a);
  const std::uint16_t r = Mul255Down(colour.r, a), g = Mul255Down(colour.g, a), b = Mul255Down(colour.b, a);
  for (int i = 0; i < count; ++i) {
    const std::uint32_t q = d[i];
    const std::uint16_t oa = static_cast<std::uint16_t>(a + Mul255Down(static_cast<std::uint16_t>(q >> 24), inv));
    const std::uint16_t orr = static_cast<std::uint16_t>(r + Mul255Down(static_cast<std::uint16_t>((q >> 16) & 0xFF), inv));
    const std::uint16_t og = static_cast<std::uint16_t>(g + Mul255Down(static_cast<std::uint16_t>((q >> 8) & 0xFF), inv));
    const std::uint16_t ob = static_cast<std::uint16_t>(b + Mul255Down(static_cast<std::uint16_t>(q & 0xFF), inv));
    d[i] = (static_cast<std::uint32_t>(oa) << 24) | (static_cast<std::uint32_t>(orr) << 16) |
           (static_cast<std::uint32_t>(og) << 8) | ob;
  }
}

// A straight-alpha, tinted source over a premultiplied destination.
VERBOSA_ROW void LayerRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int count, SDL_Color tint) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t p = s[i];
    const std::uint32_t q = d[i];
    // Colour is multiplied by the combined alpha, tint included, which keeps it at or below a as
    // Over requires. Over a fully transparent pixel the result is this premultiplied source
    // itself.
    const std::uint16_t a = Mul255(static_cast<std::uint16_t>(p >> 24), tint.a);
    const std::uint16_t r = Mul255(Mul255(static_cast<std::uint16_t>((p >> 16) & 0xFF), tint.r), a);
    const std::uint16_t g = Mul255(Mul255(static_cast<std::uint16_t>((p >> 8) & 0xFF), tint.g), a);
    const std::uint16_t b = Mul255(Mul255(static_cast<std::uint16_t>(p & 0xFF), tint.b), a);
    d[i] = Over(q, a, r, g, b);
  }
}

// A premultiplied source, its alpha times `alpha`, over the output.
VERBOSA_ROW void PremultipliedRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int count,
                                  std::uint16_t alpha) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t p = s[i];
    const std::uint32_t q = d[i];
    // All four channels are scaled, since the colour already contains the alpha. With pixel
    // 0x80800000 and alpha 128, a and red both become 64; scaling a alone would leave red at 128,
    // and 128 + 191 over white would spill into the alpha bits.
    const std::uint16_t a = Mul255(static_cast<std::uint16_t>(p >> 24), alpha);
    const std::uint16_t r = Mul255(static_cast<std::uint16_t>((p >> 16) & 0xFF), alpha);
    const std::uint16_t g = Mul255(static_cast<std::uint16_t>((p >> 8) & 0xFF), alpha);
    const std::uint16_t b = Mul255(static_cast<std::uint16_t>(p & 0xFF), alpha);
    d[i] = Over(q, a, r, g, b);
  }
}

// An opaque source in an opaque tint replaces what is below: the tinted source, nothing read back.
VERBOSA_ROW void TintRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int count, SDL_Color tint) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t p = s[i];
    const std::uint16_t r = Mul255(static_cast<std::uint16_t>((p >> 16) & 0xFF), tint.r);
    const std::uint16_t g = Mul255(static_cast<std::uint16_t>((p >> 8) & 0xFF), tint.g);
    const std::uint16_t b = Mul255(static_cast<std::uint16_t>(p & 0xFF), tint.b);
    // Alpha is written as 255 without looking at the source, so the caller must have checked both
    // the tint and the row.
    d[i] = 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
  }
}

// ANDs the whole row together, so one alpha bit missing anywhere clears it in the result. There is
// no early exit, which leaves a plain loop to vectorise; an empty row counts as opaque.
VERBOSA_ROW bool RowOpaque(const std::uint32_t* s, int count) {
  std::uint32_t all = 0xFF000000u;
  for (int i = 0; i < count; ++i) all &= s[i];
  return (all & 0xFF000000u) == 0xFF000000u;
}

// The parts of [x0, x1) on row y that `hidden` leaves: none, one or two.
struct Spans {
  int first[2] = {0, 0}, end[2] = {0, 0};
  int count = 0;
};

// Expects x0 < x1. With [10, 100) and a hidden rectangle covering columns 30 to 49, the spans are
// [10, 30) and [50, 100). A rectangle that covers the whole range leaves count at 0, and one that
// misses the row or the range leaves a single full span.
VERBOSA_ROW Spans VisibleSpans(const SDL_Rect* hidden, int y, int x0, int x1) {
  Spans spans;
  if (hidden == nullptr || y < hidden->y || y >= hidden->y + hidden->h || hidden->x >= x1 || hidden->x + hidden->w <= x0) {
    spans.first[0] = x0;
    spans.end[0] = x1;
    spans.count = 1;
    return spans;
  }
  if (hidden->x > x0) {
    spans.first[spans.count] = x0;
    spans.end[spans.count++] = hidden->x;
  }
  if (hidden->x + hidden->w < x1) {
    spans.first[spans.count] = hidden->x + hidden->w;
    spans.end[spans.count++] = x1;
  }
  return spans;
}

}  // namespace

// Clipping is done on the destination side alone, so `from` has to lie inside `src`. Positions in
// the source are worked out from the unclipped x and y, which keeps the picture in place when its
// top or left edge is cut off.
VERBOSA_PIXEL_LOOP void Compose(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* src, const SDL_Rect& from,
                                int x, int y, SDL_Color tint, int flip, const SDL_Rect* hidden) {
  if (tint.a == 0 || from.w <= 0 || from.h <= 0) return;
  const int x0 = std::max({x, clip.x, 0}), y0 = std::max({y, clip.y, 0});
  const int x1 = std::min({x + from.w, clip.x + clip.w, dst->w}), y1 = std::min({y + from.h, clip.y + clip.h, dst->h});
  if (x0 >= x1 || y0 >= y1) return;
  const bool flipX = (flip & SDL_FLIP_HORIZONTAL) != 0, flipY = (flip & SDL_FLIP_VERTICAL) != 0;
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  const int count = x1 - x0;
  std::uint32_t reversed[4096];
  for (int ty = y0; ty < y1; ++ty) {
    // With from.h = 10, the row at ty = y reads source row from.y, or from.y + 9 when flipped
    // vertically.
    const int sy = from.y + (flipY ? from.h - 1 - (ty - y) : ty - y);
    auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) +
                                               static_cast<std::ptrdiff_t>(ty) * dst->pitch) + x0;
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                             static_cast<std::ptrdiff_t>(sy) * src->pitch);
    const std::uint32_t* s = row + from.x + (x0 - x);
    if (flipX) {
      // Mirrored rows are read into a forward buffer first, so one loop serves both.
      if (count > 4096) continue;
      // The source pixel for output column x0, counted back from the right edge. With from.x = 0,
      // from.w = 8 and x = -2, two columns are clipped, so reading starts at column 5 and runs
      // left.
      const std::uint32_t* last = row + from.x + from.w - 1 - (x0 - x);
      for (int i = 0; i < count; ++i) reversed[i] = *(last - i);
      s = reversed;
    }
    const Spans spans = VisibleSpans(hidden, ty, x0, x1);
    for (int k = 0; k < spans.count; ++k) {
      std::uint32_t* dk = d + (spans.first[k] - x0);
      const std::uint32_t* sk = s + (spans.first[k] - x0);
      const int n = spans.end[k] - spans.first[k];
      // Opacity is tested per visible span, so see-through pixels under `hidden` do not force the
      // slower blend. The test reads the source once more, but a span that passes needs no
      // destination reads.
      if (tint.a == 255 && RowOpaque(sk, n)) {
        if (tinted) {
          TintRow(dk, sk, n, tint);
        } else {
          std::memcpy(dk, sk, static_cast<size_t>(n) * 4);
        }
      } else if (tinted) {
        Row<true>(dk, sk, n, tint);
      } else {
        Row<false>(dk, sk, n, tint);
      }
    }
  }
}

VERBOSA_PIXEL_LOOP void Fill(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color colour,
                             const SDL_Rect* hidden) {
  if (colour.a == 0 || rect.w <= 0 || rect.h <= 0) return;
  const int x0 = std::max({rect.x, clip.x, 0}), y0 = std::max({rect.y, clip.y, 0});
  const int x1 = std::min({rect.x + rect.w, clip.x + clip.w, dst->w});
  const int y1 = std::min({rect.y + rect.h, clip.y + clip.h, dst->h});
  if (x0 >= x1 || y0 >= y1) return;
  const std::uint32_t solid = (0xFFu << 24) | (static_cast<std::uint32_t>(colour.r) << 16) |
                              (static_cast<std::uint32_t>(colour.g) << 8) | colour.b;
  for (int y = y0; y < y1; ++y) {
    auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * dst->pitch) + x0;
    const Spans spans = VisibleSpans(hidden, y, x0, x1);
    for (int k = 0; k < spans.count; ++k) {
      // At alpha 255 FillRow would keep nothing of the destination and yield the colour itself, so
      // a plain store gives the same pixels.
      if (colour.a == 255) {
        std::fill_n(d + (spans.first[k] - x0), spans.end[k] - spans.first[k], solid);
      } else {
        FillRow(d + (spans.first[k] - x0), spans.end[k] - spans.first[k], colour);
      }
    }
  }
}

// Layers go bottom first, each over what `dst` already holds. A fade of the whole picture belongs
// in ComposePremultiplied's alpha: applied to the finished picture, it does not let lower layers
// show through upper ones.
VERBOSA_PIXEL_LOOP void AddLayer(SDL_Surface* dst, const SDL_Surface* src, int x, int y, SDL_Color tint) {
  if (tint.a == 0) return;
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + src->w, dst->w), y1 = std::min(y + src->h, dst->h);
  for (int ty = y0; ty < y1; ++ty) {
    auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) +
                                               static_cast<std::ptrdiff_t>(ty) * dst->pitch) + x0;
    const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                           static_cast<std::ptrdiff_t>(ty - y) * src->pitch) + (x0 - x);
    if (x0 < x1) LayerRow(d, s, x1 - x0, tint);
  }
}

VERBOSA_PIXEL_LOOP void ComposePremultiplied(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* src, int x, int y,
                                             std::uint8_t alpha) {
  if (alpha == 0) return;
  const int x0 = std::max({x, clip.x, 0}), y0 = std::max({y, clip.y, 0});
  const int x1 = std::min({x + src->w, clip.x + clip.w, dst->w}), y1 = std::min({y + src->h, clip.y + clip.h, dst->h});
  for (int ty = y0; ty < y1 && x0 < x1; ++ty) {
    auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) +
                                               static_cast<std::ptrdiff_t>(ty) * dst->pitch) + x0;
    const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                           static_cast<std::ptrdiff_t>(ty - y) * src->pitch) + (x0 - x);
    PremultipliedRow(d, s, x1 - x0, alpha);
  }
}

namespace {

// Narrows [lo, hi) to where 0 <= c0 + c1 * x < 1.
VERBOSA_ROW void Narrow(float c0, float c1, float& lo, float& hi) {
  if (std::fabs(c1) < 1e-9f) {
    // The value is constant along the row, so the row is either untouched or emptied. An emptied
    // range stays empty in a later call, which can raise lo or lower hi but not widen the range.
    if (c0 < 0.0f || c0 >= 1.0f) hi = lo;
    return;
  }
  // The columns where the value reaches 0 and 1. With c0 = -2 and c1 = 0.1 they are 20 and 30; a
  // falling value meets 1 first, hence the swap.
  float a = -c0 / c1, b = (1.0f - c0) / c1;
  if (a > b) std::swap(a, b);
  lo = std::max(lo, a);
  hi = std::min(hi, b);
}

}  // namespace

VERBOSA_PIXEL_LOOP void ComposeQuad(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* src, const SDL_Rect& from,
                                    const Quad& q, SDL_Color tint, const SDL_Rect* hidden) {
  if (tint.a == 0 || (src != nullptr && (from.w <= 0 || from.h <= 0))) return;
  // The signed area of the parallelogram, negative for a mirrored quad. The test below is written
  // as !(... >= ...) so that a NaN fails it too.
  const float det = q.acrossX * q.downY - q.acrossY * q.downX;
  // A quad with no area, or one whose corners are not numbers (a scale of zero or infinity on
  // the way), draws nothing.
  if (!(std::fabs(det) >= 1e-6f) || !std::isfinite(det) || !std::isfinite(q.originX) || !std::isfinite(q.originY)) {
    return;
  }
  // Output point p -> source coordinates (s, t) in the unit square:
  //   s = ( downY (px - ox) - downX (py - oy)) / det,  t = (-acrossY (px - ox) + acrossX (py - oy)) / det
  const float sx = q.downY / det, tx = -q.acrossY / det;
  const float xs[4] = {q.originX, q.originX + q.acrossX, q.originX + q.downX, q.originX + q.acrossX + q.downX};
  const float ys[4] = {q.originY, q.originY + q.acrossY, q.originY + q.downY, q.originY + q.acrossY + q.downY};
  const float minX = std::min({xs[0], xs[1], xs[2], xs[3]}), maxX = std::max({xs[0], xs[1], xs[2], xs[3]});
  const float minY = std::min({ys[0], ys[1], ys[2], ys[3]}), maxY = std::max({ys[0], ys[1], ys[2], ys[3]});
  const int left = std::max({clip.x, 0}), right = std::min({clip.x + clip.w, dst->w});
  const int top = std::max(clip.y, 0), bottom = std::min(clip.y + clip.h, dst->h);
  if (left >= right || top >= bottom || maxX < static_cast<float>(left) || minX > static_cast<float>(right) ||
      maxY < static_cast<float>(top) || minY > static_cast<float>(bottom)) {
    return;
  }
  // Rows whose centres y + 0.5 lie within [minY, maxY], bounded first so the casts stay in range.
  const int y0 = static_cast<int>(std::ceil(std::max(minY - 0.5f, static_cast<float>(top))));
  // The end is exclusive: maxY = 20.5 gives 20, so row 19 is the last.
  const int y1 = static_cast<int>(std::ceil(std::min(maxY - 0.5f, static_cast<float>(bottom))));
  if (y0 >= y1) return;
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  // Source pixels are gathered into this buffer first and blended by Row afterwards, so the blend
  // loop is shared with Compose and the stack use stays fixed however wide the quad is.
  constexpr int kChunk = 512;
  std::uint32_t fetched[kChunk];
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f - q.originY;
    // s and t at output x = 0 on this row; sx and tx are their steps per pixel. For origin (100,
    // 50), across (200, 0) and down (0, 100), row 50 has s0 = -0.5 and sx = 0.005, so Narrow
    // leaves about [100, 300).
    const float s0 = (-q.downY * q.originX - q.downX * py) / det;
    const float t0 = (q.acrossY * q.originX + q.acrossX * py) / det;
    float lo = static_cast<float>(left) + 0.5f, hi = static_cast<float>(right) + 0.5f;
    Narrow(s0, sx, lo, hi);
    Narrow(t0, tx, lo, hi);
    // Pixel x is in when its centre x + 0.5 is in [lo, hi).
    const int first = std::max(left, static_cast<int>(std::ceil(lo - 0.5f)));
    const int end = std::min(right, static_cast<int>(std::ceil(hi - 0.5f)));
    if (first >= end) continue;
    auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * dst->pitch);
    const Spans spans = VisibleSpans(hidden, y, first, end);
    if (src == nullptr) {
      for (int k = 0; k < spans.count; ++k) FillRow(d + spans.first[k], spans.end[k] - spans.first[k], tint);
      continue;
    }
    // Source pixels as one array with a row stride, so that the fetch below is a plain gather.
    const auto* pixels = static_cast<const std::uint32_t*>(src->pixels);
    // The stride counts pixels, while SDL's pitch counts bytes.
    const int stride = src->pitch / 4;
    const int base = from.y * stride + from.x;
    const float w = static_cast<float>(from.w), h = static_cast<float>(from.h);
    // In source pixels: where the row's pixel centres start and how far a pixel steps.
    const float u0 = (s0 + sx * 0.5f) * w, du = sx * w;
    const float v0 = (t0 + tx * 0.5f) * h, dv = tx * h;
    const int lastU = from.w - 1, lastV = from.h - 1;
    for (int k = 0; k < spans.count; ++k) {
      for (int x = spans.first[k]; x < spans.end[k]; x += kChunk) {
        const int count = std::min(kChunk, spans.end[k] - x);
        // Positions are computed afresh from x and i instead of adding du repeatedly, so rounding
        // errors do not build up along the row.
        const float ux = u0 + du * static_cast<float>(x), vx = v0 + dv * static_cast<float>(x);
        for (int i = 0; i < count; ++i) {
          const float fi = static_cast<float>(i);
          // Rounding at the quad's edges can land just outside the source, such as 64.0 for a
          // width of 64. The clamp turns that into 63, so neighbouring pixels outside `from` are
          // not read.
          const int u = std::clamp(static_cast<int>(ux + du * fi), 0, lastU);
          const int v = std::clamp(static_cast<int>(vx + dv * fi), 0, lastV);
          fetched[i] = pixels[base + v * stride + u];
        }
        if (tinted) {
          Row<true>(d + x, fetched, count, tint);
        } else {
          Row<false>(d + x, fetched, count, tint);
        }
      }
    }
  }
}

}  // namespace sdl
