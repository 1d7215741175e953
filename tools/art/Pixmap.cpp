/*
 * Moves pictures between SDL surfaces and plain pixel arrays, and does the blending, blurring and
 * edge filling directly on those arrays. Rasterising and loading both end in FromSurface, which
 * settles on one byte layout, so the other functions can count on four bytes per pixel in r, g, b,
 * a order. A shadow comes back as a separate picture of the same size as its shape, ready to be
 * composited with DrawOver. Failure shows as an empty pixmap or a false result.
 */
#include "art/Pixmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace art {
namespace {

// Copies an SDL surface (any format) into a pixmap.
Pixmap FromSurface(SDL_Surface* surface) {
  // RGBA32 means r, g, b, a in memory order on any byte order, which matches the fields of Rgba.
  // The conversion makes a new surface, freed below; the one passed in still belongs to the
  // caller.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return {};
  Pixmap out(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one by one because SDL may pad them: the pitch can be larger than width * 4.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    std::memcpy(&out.At(0, y), row, static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

// One horizontal and one vertical running-sum pass over a float plane.
void BoxBlur(std::vector<float>& plane, int width, int height, int radius) {
  // A radius of 0 is a window of one pixel, which would change nothing.
  if (radius <= 0) return;
  std::vector<float> line(static_cast<size_t>(std::max(width, height)));
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  // Blurs `count` lines of `length` values, with `index` mapping (line, position) to the plane.
  // The sum slides along, so the cost per pixel does not grow with the radius. Positions beyond an
  // end repeat the border value: with radius 1 the row 0 0 9 0 becomes 0 3 3 3.
  auto pass = [&](int count, int length, auto index) {
    for (int i = 0; i < count; ++i) {
      float sum = 0;
      for (int k = -radius; k <= radius; ++k) sum += plane[index(i, std::clamp(k, 0, length - 1))];
      for (int j = 0; j < length; ++j) {
        // Results wait in `line` because the sliding sum must still subtract the original values
        // behind it.
        line[static_cast<size_t>(j)] = sum * scale;
        sum += plane[index(i, std::min(j + radius + 1, length - 1))];
        sum -= plane[index(i, std::max(j - radius, 0))];
      }
      for (int j = 0; j < length; ++j) plane[index(i, j)] = line[static_cast<size_t>(j)];
    }
  };
  pass(height, width, [width](int row, int col) { return static_cast<size_t>(row * width + col); });
  pass(width, height, [width](int col, int row) { return static_cast<size_t>(row * width + col); });
}

// Clamping comes before the narrowing cast, which would otherwise wrap: 256 would turn into 0.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

Pixmap Rasterize(const std::string& svg, int width, int height, std::string& error) {
  // The stream reads straight from the string's memory without copying it, so it has to be closed
  // before `svg` can go away.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    error = std::string("cannot rasterise SVG: ") + IMG_GetError();
    return {};
  }
  Pixmap out = FromSurface(surface);
  SDL_FreeSurface(surface);
  if (out.Empty()) error = std::string("cannot convert SVG picture: ") + SDL_GetError();
  return out;
}

// Straight-alpha "over" blending; parts of `src` that fall outside `dst` are clipped. White at
// opacity 0.5 over opaque black gives sa = 0.5, oa = 1 and a channel of 127.5, stored as 128.
void DrawOver(Pixmap& dst, const Pixmap& src, int dx, int dy, float opacity) {
  for (int y = 0; y < src.Height(); ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= dst.Height()) continue;
    for (int x = 0; x < src.Width(); ++x) {
      const int tx = x + dx;
      if (tx < 0 || tx >= dst.Width()) continue;
      const Rgba s = src.At(x, y);
      const float sa = static_cast<float>(s.a) / 255.0f * opacity;
      // Besides saving work, this keeps oa above zero for the division in `mix`.
      if (sa <= 0) continue;
      Rgba& d = dst.At(tx, ty);
      const float da = static_cast<float>(d.a) / 255.0f;
      const float oa = sa + da * (1 - sa);
      auto mix = [&](std::uint8_t sc, std::uint8_t dc) {
        return ToByte((static_cast<float>(sc) * sa + static_cast<float>(dc) * da * (1 - sa)) / oa);
      };
      // All four values are computed from the old pixel before `d` is overwritten.
      d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), ToByte(oa * 255.0f)};
    }
  }
}

// The result keeps the size of `shape`, so a blur that reaches past the border is cut off; leave a
// transparent margin around the shape. A radius of 10 gives a step of 3, and three passes then
// spread the alpha by up to 9 pixels. Even radius 0 is blurred with a step of 1.
Pixmap Shadow(const Pixmap& shape, int radius, Rgba colour, float opacity) {
  const int w = shape.Width();
  const int h = shape.Height();
  std::vector<float> alpha(static_cast<size_t>(w * h));
  for (int i = 0; i < w * h; ++i) alpha[static_cast<size_t>(i)] = shape.Pixels()[static_cast<size_t>(i)].a;
  // Three box passes come close to a Gaussian.
  const int step = std::max(1, radius / 3);
  for (int i = 0; i < 3; ++i) BoxBlur(alpha, w, h, step);
  Pixmap out(w, h);
  for (int i = 0; i < w * h; ++i) {
    Rgba& p = out.Pixels()[static_cast<size_t>(i)];
    p = colour;
    // Replaces the alpha of `colour`, which therefore has no effect; `opacity` alone sets the
    // strength.
    p.a = ToByte(alpha[static_cast<size_t>(i)] * opacity);
  }
  return out;
}

void BleedEdges(Pixmap& pixmap) {
  const int w = pixmap.Width();
  const int h = pixmap.Height();
  // A few rounds of spreading colour outwards are enough for bilinear sampling at any scale
  // above a quarter.
  for (int round = 0; round < 4; ++round) {
    // Reading from `pixmap` and writing to `next` lets colour travel exactly one pixel per round;
    // working in place would smear it along the scan direction.
    Pixmap next = pixmap;
    bool changed = false;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Only pixels with zero alpha and zero colour are filled. Visible black and transparent
        // pixels that already carry a colour stay as they are.
        if (pixmap.At(x, y).a != 0 || (pixmap.At(x, y).r | pixmap.At(x, y).g | pixmap.At(x, y).b) != 0) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int oy = -1; oy <= 1; ++oy) {
          for (int ox = -1; ox <= 1; ++ox) {
            const int nx = x + ox, ny = y + oy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const Rgba& q = pixmap.At(nx, ny);
            if (q.a == 0 && (q.r | q.g | q.b) == 0) continue;
            r += q.r; g += q.g; b += q.b; ++n;
          }
        }
        // No coloured neighbour yet; a later round may reach this pixel.
        if (n == 0) continue;
        // Never exactly black, so this pixel counts as filled in the next round.
        next.At(x, y) = {static_cast<std::uint8_t>(std::max(1, r / n)), static_cast<std::uint8_t>(g / n),
                         static_cast<std::uint8_t>(b / n), 0};
        changed = true;
      }
    }
    pixmap = std::move(next);
    if (!changed) break;
  }
}

bool SavePng(const Pixmap& pixmap, const std::string& path, std::string& error) {
  // The surface borrows the pixmap's memory instead of copying it, so the pixmap must outlive it.
  // Freeing the surface leaves the pixels alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Rgba*>(pixmap.Pixels().data()), pixmap.Width(), pixmap.Height(), 32, pixmap.Width() * 4,
      SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  // Opaque pictures are written without their alpha channel: a quarter smaller.
  const bool opaque = std::all_of(pixmap.Pixels().begin(), pixmap.Pixels().end(), [](const Rgba& p) { return p.a == 255; });
  if (opaque) {
    // The conversion owns its pixels, so the borrowing surface can be freed at once, even when the
    // conversion fails.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(surface);
    surface = rgb;
    if (!surface) {
      error = SDL_GetError();
      return false;
    }
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

bool SaveJpeg(const Pixmap& pixmap, const std::string& path, int quality, std::string& error) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Rgba*>(pixmap.Pixels().data()), pixmap.Width(), pixmap.Height(), 32, pixmap.Width() * 4,
      SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  // `quality` is handed on to SDL_image unchecked by this function.
  const bool ok = IMG_SaveJPG(surface, path.c_str(), quality) == 0;
  if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

Pixmap LoadPng(const std::string& path, std::string& error) {
  // IMG_Load recognises the format itself, and FromSurface evens out the pixel layout, so palette
  // or RGB pictures also arrive as RGBA.
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) {
    error = "cannot read " + path + ": " + IMG_GetError();
    return {};
  }
  Pixmap out = FromSurface(surface);
  SDL_FreeSurface(surface);
  return out;
}

}  // namespace art
