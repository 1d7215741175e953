/*
 * Draws a list of pictures, texts and lines, in list order, through an SDL renderer. Draw fits the
 * design canvas into the output and gives each item a matrix to output pixels; most shapes are
 * then cut into rectangles that end in Blit. With a software target, most pixels are composed
 * straight into the surface, so SDL's queued commands are flushed first to keep the order. Loaded
 * pictures, their resampled copies and the texts are cached, with frame_ as the clock for the
 * first two. EndFrame has to follow each drawn frame, or nothing ages and the caches only grow.
 */
#include "platform/sdl/Renderer.h"

#include "platform/sdl/Compose.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include <array>
#include <cmath>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/Image.h"
#include "engine/Line.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/RightToLeftDrawing.h"
#include "engine/Text.h"

namespace sdl {

// A loaded picture: the texture drawn, and (when prescaling) its pixels to resample from.
struct Renderer::Picture {
  SDL_Texture* texture = nullptr;
  SDL_Surface* pixels = nullptr;  // ARGB8888, kept only when drawing into a software target
  // The value of frame_ when FindPicture last returned this picture. EndFrame compares it with the
  // current frame to decide what to let go.
  std::uint64_t lastUsed = 0;
  int width = 0;
  int height = 0;
  bool opaque = false;  // every pixel fully opaque: drawn without blending when its colour is too
  mutable int opaqueCentre = -1;  // sliced: 1 when the middle slice is fully opaque, 0 when not, -1 not yet known
  // Borders in the order left, bottom, right, top, pointing into slices_, which is filled before
  // the first picture is built. Null means the picture is stretched as a whole.
  const std::array<int, 4>* slices = nullptr;
};

namespace {

// Ages are counted in frames, not time. EndFrame normally sweeps on each 30th frame, so a copy
// last used in frame 10 goes in frame 120, the first sweep where 10 + 90 is less than the frame
// number.
constexpr std::uint64_t kKeepScaledFrames = 90;
constexpr std::uint64_t kKeepPictureFrames = 600;
// This is 67,108,864 bytes. A 1080 x 1920 copy takes 8,294,400, so eight of them fit and a ninth
// starts the trimming in EndFrame.
constexpr size_t kMaxScaledBytes = 64u << 20;
constexpr int kDiscSize = 128;

using engine::Affine2;
using engine::Rect;
using engine::Vec2;

SDL_FPoint ToPoint(Vec2 v) { return {v.x, v.y}; }

SDL_Color ToColor(const float rgba[4]) {
  // Clamping comes before the cast, because a value such as 1.2 would give 306, which does not fit
  // a byte. 0.5 becomes 128.
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(rgba[0]), byte(rgba[1]), byte(rgba[2]), byte(rgba[3])};
}

// Halves a surface with a 2x2 box filter (for downscaling by more than 2 without aliasing).
SDL_Surface* Halve(SDL_Surface* src) {
  // A side of one pixel stays one pixel. For an odd side such as 5 the result is 2 and the last
  // source column is not read.
  const int w = std::max(1, src->w / 2), h = std::max(1, src->h / 2);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_LockSurface(src);
  for (int y = 0; y < h; ++y) {
    // The clamps matter only for a source one pixel high or wide, where both samples then come
    // from the same row or column.
    const auto* r0 = static_cast<const Uint8*>(src->pixels) + static_cast<ptrdiff_t>(std::min(2 * y, src->h - 1)) * src->pitch;
    const auto* r1 = static_cast<const Uint8*>(src->pixels) + static_cast<ptrdiff_t>(std::min(2 * y + 1, src->h - 1)) * src->pitch;
    auto* o = static_cast<Uint8*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
    for (int x = 0; x < w; ++x) {
      const int x0 = std::min(2 * x, src->w - 1) * 4, x1 = std::min(2 * x + 1, src->w - 1) * 4;
      // Colour weighted by alpha, so transparent neighbours do not darken edges.
      const int a00 = r0[x0 + 3], a01 = r0[x1 + 3], a10 = r1[x0 + 3], a11 = r1[x1 + 3];
      const int asum = a00 + a01 + a10 + a11;
      for (int c = 0; c < 3; ++c) {
        // One opaque white pixel among three transparent black ones keeps colour 255 and gets
        // alpha 63; a plain average would turn it dark grey. When all four are transparent the
        // weights sum to zero, so the plain average is used to avoid dividing by it.
        o[x * 4 + c] = asum > 0 ? static_cast<Uint8>((r0[x0 + c] * a00 + r0[x1 + c] * a01 + r1[x0 + c] * a10 + r1[x1 + c] * a11) / asum)
                                : static_cast<Uint8>((r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c]) / 4);
      }
      o[x * 4 + 3] = static_cast<Uint8>(asum / 4);
    }
  }
  SDL_UnlockSurface(src);
  return out;
}

bool IsOpaque(SDL_Surface* argb) {
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      if ((row[x] >> 24) != 0xFF) return false;
    }
  }
  return true;
}

}  // namespace

// Scales the canvas evenly so that it fits whole, and centres what is left over. A 1080 x 1920
// canvas in a 1080 x 2400 output gets scale 1 and a bar of 240 pixels above and below. An empty
// canvas or output keeps the viewport's default scale and offsets.
Viewport FitCanvas(engine::Vec2 canvasSize, int width, int height) {
  Viewport v;
  v.width = width;
  v.height = height;
  if (canvasSize.x <= 0 || canvasSize.y <= 0 || width <= 0 || height <= 0) return v;
  v.scale = std::min(static_cast<float>(width) / canvasSize.x, static_cast<float>(height) / canvasSize.y);
  v.offsetX = (static_cast<float>(width) - canvasSize.x * v.scale) * 0.5f;
  v.offsetY = (static_cast<float>(height) - canvasSize.y * v.scale) * 0.5f;
  return v;
}

// Being given a software target is what switches on prescale_: pictures then keep their pixels
// beside the texture, because the composing code reads pixels and not textures.
Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* softwareTarget)
    : renderer_(renderer), target_(softwareTarget), prescale_(softwareTarget != nullptr),
      texts_(renderer, softwareTarget != nullptr) {}

void Renderer::FreePicture(Picture& p) {
  if (p.texture) SDL_DestroyTexture(p.texture);
  if (p.pixels) SDL_FreeSurface(p.pixels);
  // EndFrame recognises a released picture by its null texture when it erases map entries, so the
  // pointers have to be cleared here.
  p.texture = nullptr;
  p.pixels = nullptr;
}

// The textures belong to the SDL renderer, so this object has to be destroyed before that renderer
// is.
Renderer::~Renderer() {
  for (auto& [key, scaled] : scaled_) SDL_FreeSurface(scaled.surface);
  for (auto& [name, picture] : pictures_) {
    if (picture) FreePicture(*picture);
  }
  if (disc_) FreePicture(*disc_);
  if (lineProfile_) FreePicture(*lineProfile_);
}

void Renderer::LoadSlices() {
  // Set before reading, so a missing or broken file is tried once and not again for each new
  // picture.
  slicesLoaded_ = true;
  const auto bytes = engine::Resources::ReadBytes("ui/slices.json");
  if (!bytes) return;
  // With exceptions switched off, a syntax error gives a value that is not an object, which the
  // next check catches.
  const nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
  if (!doc.is_object()) {
    engine::Log::Error("renderer: ui/slices.json is not a JSON object");
    return;
  }
  // A border that is not a small whole number drops that picture's slicing (it is drawn
  // stretched), with a log line; a bad entry never stops the drawing.
  const auto border = [](const nlohmann::json& b, const char* side, int& out) {
    const auto it = b.find(side);
    // A side that is not named keeps the 0 it started with, so an entry may list only the borders
    // it needs.
    if (it == b.end()) return true;
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 4096) return false;
    out = static_cast<int>(it->get<int64_t>());
    return true;
  };
  for (const auto& [name, b] : doc.items()) {
    std::array<int, 4> slice{};  // left, bottom, right, top
    if (!b.is_object() || !border(b, "left", slice[0]) || !border(b, "bottom", slice[1]) ||
        !border(b, "right", slice[2]) || !border(b, "top", slice[3])) {
      engine::Log::Error("renderer: ui/slices.json: the borders of " + name + " are not whole numbers; it is drawn stretched");
      continue;
    }
    slices_[name] = slice;
  }
}

// Returns the cached picture or loads it on first use, marking it as used in this frame. The
// pointer belongs to pictures_ and holds until EndFrame drops the picture after a long time
// unused, so callers look it up again for each draw. Null means it could not be loaded.
const Renderer::Picture* Renderer::FindPicture(const std::string& sprite) {
  if (auto it = pictures_.find(sprite); it != pictures_.end()) {
    if (it->second) it->second->lastUsed = frame_;
    return it->second.get();
  }
  if (!slicesLoaded_) LoadSlices();
  std::unique_ptr<Picture> picture;
  const auto path = engine::Resources::Find(sprite, {".png", ".jpg"});
  SDL_Surface* loaded = path ? IMG_Load(path->c_str()) : nullptr;
  if (!loaded) {
    engine::Log::Error("renderer: no picture " + sprite + (path ? std::string(": ") + IMG_GetError() : std::string()));
  } else {
    // One pixel format for every picture: the software renderer then copies with its fast paths.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
      picture = std::make_unique<Picture>();
      picture->texture = SDL_CreateTextureFromSurface(renderer_, argb);
      picture->width = argb->w;
      picture->height = argb->h;
      picture->lastUsed = frame_;
      picture->opaque = !SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || IsOpaque(argb);
      if (picture->texture) {
        SDL_SetTextureBlendMode(picture->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(picture->texture, SDL_ScaleModeLinear);
      }
      // The converted surface has one owner from here on: the picture when its pixels are needed
      // for composing, otherwise it is freed as soon as the texture has been made from it.
      if (prescale_) {
        picture->pixels = argb;
      } else {
        SDL_FreeSurface(argb);
      }
      if (auto s = slices_.find(sprite); s != slices_.end()) picture->slices = &s->second;
      if (!picture->texture) {
        engine::Log::Error("renderer: cannot make a texture of " + sprite + ": " + SDL_GetError());
        // (falls through to the reset below)
        if (picture->pixels) SDL_FreeSurface(picture->pixels);
        picture.reset();
      }
    }
  }
  if (loaded) SDL_FreeSurface(loaded);
  const Picture* result = picture.get();
  // A failed load is stored as a null entry, so the file is not searched for and the error not
  // logged on each frame. Moving the unique_ptr leaves the picture where it is in memory, so
  // result stays valid.
  pictures_[sprite] = std::move(picture);
  return result;
}

namespace {
// A white picture made in code, from a coverage function of the pixel centre.
template <typename Coverage>
SDL_Surface* MakeMask(int w, int h, Coverage coverage) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < w; ++x) {
      // Adding 0.5 samples the middle of the pixel. The coverage function may go below 0 or above
      // 1, which lets it be written as a simple ramp.
      const float a = std::clamp(coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
      // The colour is white even where alpha is 0. Tinting then gives exactly the wanted colour,
      // and smooth scaling does not pull dark values into the edge.
      row[x] = (static_cast<Uint32>(std::lround(a * 255.0f)) << 24) | 0xFFFFFFu;
    }
  }
  return s;
}
}  // namespace

// Made on first use and kept for the renderer's life, outside the picture map that EndFrame
// sweeps. If the surface cannot be made, the entry stays without a texture and Blit draws nothing
// for it.
const Renderer::Picture& Renderer::Disc() {
  if (!disc_) {
    disc_ = std::make_unique<Picture>();
    const float r = kDiscSize * 0.5f;
    SDL_Surface* s = MakeMask(kDiscSize, kDiscSize, [r](float x, float y) {
      // The ramp is one pixel wide around the radius of 64: a pixel centre 63.5 from the middle is
      // fully covered, one at 64 half, one at 64.5 not at all.
      return r - std::sqrt((x - r) * (x - r) + (y - r) * (y - r)) + 0.5f;
    });
    if (s) {
      disc_->texture = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_SetTextureBlendMode(disc_->texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(disc_->texture, SDL_ScaleModeLinear);
      disc_->width = disc_->height = kDiscSize;
      if (prescale_) disc_->pixels = s; else SDL_FreeSurface(s);
    }
  }
  return *disc_;
}

// Only the height carries information: coverage rises from 0 at an edge to 1 at 2.5 rows in, which
// leaves 27 of the 32 rows solid. DrawLine relies on that 27 when it widens its quads. The four
// columns are alike, so a line can sample the middle without touching a side edge.
const Renderer::Picture& Renderer::LineProfile() {
  if (!lineProfile_) {
    lineProfile_ = std::make_unique<Picture>();
    // Across a line: soft at both edges so that drawn lines get smooth sides.
    SDL_Surface* s = MakeMask(4, 32, [](float, float y) { return std::min(y, 32.0f - y) / 2.5f; });
    if (s) {
      lineProfile_->texture = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_SetTextureBlendMode(lineProfile_->texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(lineProfile_->texture, SDL_ScaleModeLinear);
      lineProfile_->width = 4;
      lineProfile_->height = 32;
      if (prescale_) lineProfile_->pixels = s; else SDL_FreeSurface(s);
    }
  }
  return *lineProfile_;
}

// Gives the part (sx, sy, sw, sh) of a picture resampled to dw x dh, from the cache when that
// exact part and size was made before. The cache owns the surface, so callers must not free it. A
// size animated over many frames makes a new copy for each whole-pixel size. Null comes back for a
// picture without pixels, a size outside 1 to 8192, or a failed allocation.
SDL_Surface* Renderer::ScaledCopy(const Picture& picture, int sx, int sy, int sw, int sh, int dw, int dh) {
  const ScaledKey key{&picture, sx, sy, sw, sh, dw, dh};
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.lastUsed = frame_;
    return it->second.surface;
  }
  if (!picture.pixels || dw <= 0 || dh <= 0 || dw > 8192 || dh > 8192) return nullptr;
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!src) return nullptr;
  SDL_Rect from{sx, sy, sw, sh};
  // Without this the blit would blend into the empty surface instead of copying alpha and colour
  // unchanged.
  SDL_SetSurfaceBlendMode(picture.pixels, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(picture.pixels, &from, src, nullptr);
  // Halving first keeps strong reductions from aliasing; the last step is bilinear.
  while (src->w >= 2 * dw * 2 && src->h >= 2 * dh * 2) {
    // Both sides have to be at least four times the target for another pass. From 1000 x 1000 to
    // 250 x 250 one pass gives 500 x 500, and the bilinear step does the rest.
    SDL_Surface* half = Halve(src);
    SDL_FreeSurface(src);
    src = half;
    if (!src) return nullptr;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) {
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    if (src->w == dw && src->h == dh) {
      SDL_BlitSurface(src, nullptr, out, nullptr);
    } else if (SDL_SoftStretchLinear(src, nullptr, out, nullptr) != 0) {
      // SDL's linear stretch can refuse a surface; the nearest-pixel stretch then still fills the
      // copy.
      SDL_SoftStretch(src, nullptr, out, nullptr);
    }
  }
  SDL_FreeSurface(src);
  if (!out) return nullptr;
  const size_t bytes = static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4;
  scaled_[key] = {out, frame_, bytes};
  // scaledBytes_ has to match the sum of the entries in scaled_. It grows only here and shrinks
  // only in EndFrame's drop.
  scaledBytes_ += bytes;
  return out;
}

SDL_Rect Renderer::SoftwareClip() const {
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  // SDL reports an empty rectangle when no clip is set, which here means the whole target and not
  // nothing.
  if (SDL_RectEmpty(&clip)) clip = {0, 0, target_->w, target_->h};
  return clip;
}

// Draws the part src of a picture, in picture pixels with y down, into dst, in local units with y
// up, placed by m. A null picture gives a plain coloured rectangle. Upright results are snapped to
// whole pixels and copied; turned or skewed ones go out as a quad. On a software target the
// composing calls also receive hidden_, the area that later items cover.
void Renderer::Blit(const Picture* picture, const Rect& src, const Rect& dst, const Affine2& m, const float rgba[4]) {
  if (rgba[3] <= 0.0f || dst.width == 0 || dst.height == 0) return;
  const SDL_Color colour = ToColor(rgba);
  if (colour.a == 0) return;
  // Pixel corners: top-left, top-right, bottom-right, bottom-left of the local rect (y up).
  const Vec2 tl = m.Apply({dst.x, dst.y + dst.height});
  const Vec2 tr = m.Apply({dst.x + dst.width, dst.y + dst.height});
  const Vec2 br = m.Apply({dst.x + dst.width, dst.y});
  const Vec2 bl = m.Apply({dst.x, dst.y});
  // This asks only whether the sides are parallel to the axes, so mirrored pictures and half turns
  // also take this path and are handled by the flips. A quarter turn does not.
  const bool upright = std::fabs(tr.y - tl.y) < 1e-3f && std::fabs(bl.x - tl.x) < 1e-3f;
  SDL_Texture* texture = picture ? picture->texture : nullptr;
  if (picture && !texture) return;

  if (upright) {
    const float x0 = std::min(tl.x, tr.x), x1 = std::max(tl.x, tr.x);
    const float y0 = std::min(tl.y, bl.y), y1 = std::max(tl.y, bl.y);
    if (!texture) {
      // The edges are rounded and the size taken from them, so two rectangles sharing an edge meet
      // without a gap. An edge at 20.6 ends one at 21 and starts the next at 21.
      const SDL_Rect r{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                       static_cast<int>(std::lround(x1)) - static_cast<int>(std::lround(x0)),
                       static_cast<int>(std::lround(y1)) - static_cast<int>(std::lround(y0))};
      if (target_) {
        // SDL may still hold earlier commands in its queue. They have to reach the surface first,
        // or they would later land on top of what is written here directly.
        SDL_RenderFlush(renderer_);
        Fill(target_, SoftwareClip(), r, colour, hidden_);
        return;
      }
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
      SDL_RenderFillRect(renderer_, &r);
      return;
    }
    // Output y runs down, so an unflipped picture has its top left corner at the smaller x and the
    // smaller y. A corner pair in the other order means that axis is mirrored.
    const int flip = (tr.x < tl.x ? SDL_FLIP_HORIZONTAL : 0) | (bl.y < tl.y ? SDL_FLIP_VERTICAL : 0);
    SDL_Rect from{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                  static_cast<int>(std::lround(src.width)), static_cast<int>(std::lround(src.height))};
    int dx0 = static_cast<int>(std::lround(x0)), dy0 = static_cast<int>(std::lround(y0));
    int dw = static_cast<int>(std::lround(x1)) - dx0, dh = static_cast<int>(std::lround(y1)) - dy0;
    // Within a pixel of the picture's own size: copy it 1:1 rather than resample it.
    if (std::fabs((x1 - x0) - src.width) < 0.75f) dw = from.w;
    // For example, a 100-pixel picture drawn 100.6 high rounds to 101 rows; using 100 avoids
    // softening the whole picture for the sake of one row.
    if (std::fabs((y1 - y0) - src.height) < 0.75f) dh = from.h;
    if (dw <= 0 || dh <= 0) return;
    if (target_) {
      // Software target: the copy is composed here, at the picture's own size or from a
      // cached copy resampled to the drawn size.
      const SDL_Surface* source = picture->pixels;
      if (source && (dw != from.w || dh != from.h)) {
        source = ScaledCopy(*picture, from.x, from.y, from.w, from.h, dw, dh);
        // The resampled copy holds just the requested part, so the source rectangle now starts at
        // its origin.
        from = {0, 0, dw, dh};
      }
      if (source) {
        SDL_RenderFlush(renderer_);
        Compose(target_, SoftwareClip(), source, from, dx0, dy0, colour, flip, hidden_);
        return;
      }
    }
    // Colour and alpha stay set on a texture, and the texture is shared by each draw of the
    // picture, so they are set again every time.
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    // An opaque picture in an opaque colour replaces what is below: a plain copy, far cheaper
    // than blending a full-screen background pixel by pixel.
    SDL_SetTextureBlendMode(texture, picture->opaque && colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect to{dx0, dy0, dw, dh};
    SDL_RenderCopyEx(renderer_, texture, &from, &to, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  if (target_ && (!picture || picture->pixels)) {
    // Software target: the quad is composed here too.
    SDL_RenderFlush(renderer_);
    const SDL_Rect from = picture ? SDL_Rect{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                                             static_cast<int>(std::lround(src.width)), static_cast<int>(std::lround(src.height))}
                                  : SDL_Rect{};
    // The quad is given as its top left corner and two edges, one along the top and one down the
    // left side. The matrix is affine, so the fourth corner follows from these.
    ComposeQuad(target_, SoftwareClip(), picture ? picture->pixels : nullptr, from,
                {tl.x, tl.y, tr.x - tl.x, tr.y - tl.y, bl.x - tl.x, bl.y - tl.y}, colour, hidden_);
    return;
  }
  // Turned or skewed: two triangles.
  const float u0 = picture ? src.x / static_cast<float>(picture->width) : 0;
  const float v0 = picture ? src.y / static_cast<float>(picture->height) : 0;
  const float u1 = picture ? (src.x + src.width) / static_cast<float>(picture->width) : 1;
  const float v1 = picture ? (src.y + src.height) / static_cast<float>(picture->height) : 1;
  const SDL_Vertex v[4] = {{ToPoint(tl), colour, {u0, v0}}, {ToPoint(tr), colour, {u1, v0}},
                           {ToPoint(br), colour, {u1, v1}}, {ToPoint(bl), colour, {u0, v1}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

void Renderer::DrawRounded(const Rect& rect, float radius, const Affine2& m, const float rgba[4]) {
  // The radius cannot exceed half of either side, or the corners would overlap. A 100 x 60
  // rectangle with radius 40 gets 30, which leaves a middle band 40 wide and side bands of height
  // 0 that Blit skips.
  const float r = std::min({radius, rect.width * 0.5f, rect.height * 0.5f});
  const Picture& disc = Disc();
  const float q = kDiscSize * 0.5f;
  const float x0 = rect.x, x1 = rect.x + rect.width, y0 = rect.y, y1 = rect.y + rect.height;
  // A middle band, two side bands and four quarter discs; they meet without overlapping.
  Blit(nullptr, {}, {x0 + r, y0, rect.width - 2 * r, rect.height}, m, rgba);
  Blit(nullptr, {}, {x0, y0 + r, r, rect.height - 2 * r}, m, rgba);
  Blit(nullptr, {}, {x1 - r, y0 + r, r, rect.height - 2 * r}, m, rgba);
  // The disc picture has its rows running down while the rectangle's y runs up, so the upper left
  // quarter of the disc goes to the corner at y1.
  Blit(&disc, {0, 0, q, q}, {x0, y1 - r, r, r}, m, rgba);
  Blit(&disc, {q, 0, q, q}, {x1 - r, y1 - r, r, r}, m, rgba);
  Blit(&disc, {0, q, q, q}, {x0, y0, r, r}, m, rgba);
  Blit(&disc, {q, q, q, q}, {x1 - r, y0, r, r}, m, rgba);
}

void Renderer::DrawRadial(const Picture* picture, const Rect& rect, float amount, bool counterClockwise, const Affine2& m,
                          const float rgba[4]) {
  // From the top, clockwise: the fan of the swept part of the rect, in unit rect coordinates
  // (u to the right, v up). Counter-clockwise is the same fan mirrored left for right (the
  // picture under it stays as it is).
  const float sweep = std::clamp(amount, 0.0f, 1.0f) * 2.0f * 3.14159265f;
  auto boundary = [](float angle) {
    const float dx = std::sin(angle), dy = std::cos(angle);
    // Stretches the direction until it touches the unit square. At an angle of a quarter pi both
    // parts are 0.7071, t is 0.7071 too, and the point is the corner (1, 1).
    const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return Vec2{0.5f + dx * t, 0.5f + dy * t};
  };
  std::vector<Vec2> rim{boundary(0)};
  const float corners[4] = {0.25f, 0.75f, 1.25f, 1.75f};  // top-right, bottom-right, bottom-left, top-left (x pi)
  const Vec2 cornerPoints[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    // The corners already passed by the sweep have to be rim points, or the fan would cut straight
    // across them. At half the sweep is pi: the rim runs top middle, top right, bottom right,
    // bottom middle, and makes three triangles.
    if (corners[i] * 3.14159265f < sweep) rim.push_back(cornerPoints[i]);
  }
  rim.push_back(boundary(sweep));
  if (counterClockwise) {
    for (Vec2& point : rim) point.x = 1.0f - point.x;
  }
  const SDL_Color colour = ToColor(rgba);
  SDL_Texture* texture = picture ? picture->texture : nullptr;
  auto vertex = [&](Vec2 uv) {
    const Vec2 p = m.Apply({rect.x + uv.x * rect.width, rect.y + uv.y * rect.height});
    // The texture position follows the place in the rectangle and not the angle, so the picture
    // stays still while the sweep uncovers it. The 1 - uv.y turns upward units into downward
    // picture rows.
    return SDL_Vertex{ToPoint(p), colour, {uv.x, 1.0f - uv.y}};
  };
  std::vector<SDL_Vertex> vertices;
  const SDL_Vertex centre = vertex({0.5f, 0.5f});
  for (size_t i = 0; i + 1 < rim.size(); ++i) {
    vertices.push_back(centre);
    vertices.push_back(vertex(rim[i]));
    vertices.push_back(vertex(rim[i + 1]));
  }
  if (!vertices.empty()) SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

namespace {

// Where the nine parts of a sliced picture go: local rect edges (xs, ys) and picture edges (us, vs).
struct SliceGrid {
  // Four edges bound three parts on each axis. ys rises from the bottom of the rectangle while vs
  // falls from the picture's last row, so the same index names the same edge in both.
  float xs[4], ys[4], us[4], vs[4];
};

// Works out the edges for DrawSliced and OpaqueCover alike, so what counts as the middle is the
// same for both.
SliceGrid GridOf(const std::array<int, 4>& b, int width, int height, const Rect& rect) {
  // Borders: left, bottom, right, top, in picture pixels = canvas units.
  const float pw = static_cast<float>(width), ph = static_cast<float>(height);
  const float l = static_cast<float>(b[0]), bo = static_cast<float>(b[1]), r = static_cast<float>(b[2]),
              t = static_cast<float>(b[3]);
  // A rect smaller than its borders shrinks them in proportion.
  const float kx = std::min(1.0f, rect.width / std::max(1.0f, l + r));
  // With bottom and top borders of 20 each and a rectangle 30 high, the factor is 0.75: each
  // border is drawn 15 high and the middle gets no height. The max avoids a division by zero for a
  // picture without borders.
  const float ky = std::min(1.0f, rect.height / std::max(1.0f, bo + t));
  SliceGrid g{{rect.x, rect.x + l * kx, rect.x + rect.width - r * kx, rect.x + rect.width},
              {rect.y, rect.y + bo * ky, rect.y + rect.height - t * ky, rect.y + rect.height},
              {0, l, pw - r, pw},
              {ph, ph - bo, t, 0}};  // picture rows run downwards
  // Borders that leave no middle (a pill sliced at half its height): the middle stretches the
  // one row or column between them.
  if (g.us[2] - g.us[1] < 1) g.us[1] = g.us[2] = std::floor(pw * 0.5f), g.us[2] += 1, g.us[1] = std::max(0.0f, g.us[1]);
  // For a picture 64 high with borders of 32 and 32, both inner edges fall on 32. They become 32
  // and 33, so one row is left to stretch.
  if (g.vs[1] - g.vs[2] < 1) g.vs[2] = std::floor(ph * 0.5f), g.vs[1] = g.vs[2] + 1;
  return g;
}

}  // namespace

void Renderer::DrawSliced(const Picture& picture, const Rect& rect, const Affine2& m, const float rgba[4]) {
  const SliceGrid g = GridOf(*picture.slices, picture.width, picture.height, rect);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const Rect dst{g.xs[i], g.ys[j], g.xs[i + 1] - g.xs[i], g.ys[j + 1] - g.ys[j]};
      // The larger index is the upper edge in the picture, so the part starts at vs[j + 1] and its
      // height is counted down to vs[j].
      const Rect src{g.us[i], g.vs[j + 1], g.us[i + 1] - g.us[i], g.vs[j] - g.vs[j + 1]};
      // Parts with no size are left out, such as the sides of a picture with only top and bottom
      // borders, or a middle squeezed away in a small rectangle.
      if (dst.width > 0 && dst.height > 0 && src.width > 0 && src.height > 0) Blit(&picture, src, dst, m, rgba);
    }
  }
}

// Tells which output pixels an image is certain to cover with full opacity, so Draw can spare the
// work beneath it. In doubt it answers with nothing: a missed rectangle only costs time, while one
// that is too large would leave holes in the picture. It therefore has to keep in step with
// DrawImage and Blit whenever their placing or rounding changes.
std::optional<SDL_Rect> Renderer::OpaqueCover(const engine::DrawItem& item, const Affine2& m) {
  if (!item.image || std::fabs(m.b) > 1e-4f || std::fabs(m.c) > 1e-4f) return std::nullopt;
  const engine::Image& image = *item.image;
  const float rgba[4] = {image.color.r, image.color.g, image.color.b, image.color.a * item.alpha};
  // The same rounding to a byte as in drawing decides, so an alpha of 0.999 counts as opaque
  // because it is drawn as 255.
  if (ToColor(rgba).a != 255) return std::nullopt;
  if (image.type == engine::ImageType::Filled && image.fillAmount < 1.0f) return std::nullopt;
  Rect src{}, dst = item.localRect;
  bool plain = image.sprite.empty();
  if (plain) {
    if (image.cornerRadius > 0) return std::nullopt;
  } else {
    const Picture* picture = FindPicture(image.sprite);
    if (!picture || !picture->pixels) return std::nullopt;
    if (image.type == engine::ImageType::Sliced && picture->slices) {
      // Mirrored, the borders change sides; such panels are left out rather than worked out.
      if (engine::MirrorsPicture(item)) return std::nullopt;
      // A panel's corners and borders are often see-through, so only its middle part is claimed,
      // and only once its pixels have been checked.
      const SliceGrid g = GridOf(*picture->slices, picture->width, picture->height, dst);
      src = {g.us[1], g.vs[2], g.us[2] - g.us[1], g.vs[1] - g.vs[2]};
      dst = {g.xs[1], g.ys[1], g.xs[2] - g.xs[1], g.ys[2] - g.ys[1]};
      // The scan reads each pixel of the middle, so its answer is kept in the picture. It depends
      // only on the picture and its borders, not on the size drawn.
      if (picture->opaqueCentre < 0) {
        const SDL_Rect centre{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                              static_cast<int>(std::lround(src.width)), static_cast<int>(std::lround(src.height))};
        bool opaque = centre.w > 0 && centre.h > 0;
        for (int y = centre.y; opaque && y < centre.y + centre.h; ++y) {
          const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels->pixels) +
                                                            static_cast<ptrdiff_t>(y) * picture->pixels->pitch);
          for (int x = centre.x; opaque && x < centre.x + centre.w; ++x) opaque = (row[x] >> 24) == 0xFF;
        }
        picture->opaqueCentre = opaque ? 1 : 0;
      }
      if (picture->opaqueCentre != 1) return std::nullopt;
    } else {
      // A picture that keeps its aspect may leave part of its rectangle bare, so the rectangle
      // cannot be claimed as covered.
      if (!picture->opaque || image.preserveAspect) return std::nullopt;
      src = {0, 0, static_cast<float>(picture->width), static_cast<float>(picture->height)};
    }
  }
  if (dst.width <= 0 || dst.height <= 0) return std::nullopt;
  // The output pixels Blit writes for it, rounded as Blit rounds them.
  const Vec2 a = m.Apply({dst.x, dst.y + dst.height}), b = m.Apply({dst.x + dst.width, dst.y});
  const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  SDL_Rect r{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
  r.w = static_cast<int>(std::lround(x1)) - r.x;
  r.h = static_cast<int>(std::lround(y1)) - r.y;
  if (!plain) {
    // Blit copies at the picture's own size when the difference is under 0.75 pixel. The claimed
    // width has to follow that, or it could reach one column beyond what is really painted.
    if (std::fabs((x1 - x0) - src.width) < 0.75f) r.w = static_cast<int>(std::lround(src.width));
    if (std::fabs((y1 - y0) - src.height) < 0.75f) r.h = static_cast<int>(std::lround(src.height));
  }
  if (r.w <= 0 || r.h <= 0) return std::nullopt;
  return r;
}

// Chooses how an image is drawn: partly filled first, then plain or rounded colour, sliced, and
// last the whole picture stretched or fitted. A filled image at 1 or more skips the fill branch
// and is drawn like any other.
void Renderer::DrawImage(const engine::DrawItem& item, const Affine2& drawn) {
  const engine::Image& image = *item.image;
  const Affine2 m = engine::PictureMatrix(item, drawn);
  const float rgba[4] = {image.color.r, image.color.g, image.color.b, image.color.a * item.alpha};
  if (rgba[3] <= 0.0f) return;
  const Picture* picture = image.sprite.empty() ? nullptr : FindPicture(image.sprite);
  Rect rect = item.localRect;
  if (image.type == engine::ImageType::Filled && image.fillAmount < 1.0f) {
    const float amount = std::max(0.0f, image.fillAmount);
    if (amount <= 0.0f) return;
    const float pw = picture ? static_cast<float>(picture->width) : 1, ph = picture ? static_cast<float>(picture->height) : 1;
    switch (image.fillMethod) {
      case engine::FillMethod::Horizontal:
        if (engine::FillsFromRight(item)) {
          // Picture and rectangle are cut by the same share, so the visible part keeps its scale.
          // With amount 0.25, a picture 200 wide on a rectangle 400 wide shows its last 50 pixels
          // in the last 100 units.
          Blit(picture, {pw * (1 - amount), 0, pw * amount, ph},
               {rect.x + rect.width * (1 - amount), rect.y, rect.width * amount, rect.height}, m, rgba);
        } else {
          Blit(picture, {0, 0, pw * amount, ph}, {rect.x, rect.y, rect.width * amount, rect.height}, m, rgba);
        }
        return;
      case engine::FillMethod::Vertical:
        // Fills from the bottom up. The rectangle starts at its lower edge, and the matching
        // picture rows are the last ones, because rows run down.
        Blit(picture, {0, ph * (1 - amount), pw, ph * amount}, {rect.x, rect.y, rect.width, rect.height * amount}, m, rgba);
        return;
      case engine::FillMethod::Radial360:
        DrawRadial(picture, rect, amount, engine::FillsCounterClockwise(item), m, rgba);
        return;
    }
  }
  if (!picture) {
    if (image.cornerRadius > 0) {
      DrawRounded(rect, image.cornerRadius, m, rgba);
    } else {
      Blit(nullptr, {}, rect, m, rgba);
    }
    return;
  }
  if (image.type == engine::ImageType::Sliced && picture->slices) {
    DrawSliced(*picture, rect, m, rgba);
    return;
  }
  if (image.preserveAspect && picture->width > 0 && picture->height > 0 && rect.width > 0 && rect.height > 0) {
    const float aspect = static_cast<float>(picture->width) / static_cast<float>(picture->height);
    // The side that has room to spare is cut and the result centred. A 200 x 100 picture in a 300
    // x 300 rectangle is drawn 300 x 150, with 75 units free above and below.
    if (rect.width / rect.height > aspect) {
      const float w = rect.height * aspect;
      rect = {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
    } else {
      const float h = rect.width / aspect;
      rect = {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
    }
  }
  Blit(picture, {0, 0, static_cast<float>(picture->width), static_cast<float>(picture->height)}, rect, m, rgba);
}

// Draws the pieces of a laid-out text one by one. A given colour in only replaces the colours of
// the runs, which is how the outline ring reuses the letters' shapes.
void Renderer::BlitRuns(const TextLayout& layout, const engine::DrawItem& item, const Affine2& m, float sx, float sy,
                        const engine::Color* only, Vec2 shift) {
  const engine::Text& text = *item.text;
  const Rect& rect = item.localRect;
  // The shift is applied after m and so counts in output pixels, whatever the scale of the node.
  const Affine2 moved = Affine2::Translation(shift) * m;
  for (const TextRun& run : layout.runs) {
    const engine::Color c = only ? *only : run.color.value_or(text.color);
    const float rgba[4] = {c.r, c.g, c.b, c.a * item.alpha};
    // Runs are placed in output pixels, downwards from the top left of the text box. Dividing by
    // sx and sy turns that into local units, which m then scales back, so letters land at the size
    // they were made.
    const float top = rect.y + rect.height - static_cast<float>(run.y) / sy;
    const Rect dst{rect.x + static_cast<float>(run.x) / sx, top - static_cast<float>(run.height) / sy,
                   static_cast<float>(run.width) / sx, static_cast<float>(run.height) / sy};
    // A short-lived wrapper that lets Blit treat a run as a picture. It has no destructor, so the
    // texture and surface it points to are not freed with it.
    Picture picture;
    picture.texture = run.texture;
    picture.pixels = run.surface;  // owned by the text cache
    picture.width = run.width;
    picture.height = run.height;
    Blit(&picture, {0, 0, static_cast<float>(run.width), static_cast<float>(run.height)}, dst, moved, rgba);
  }
}

namespace {

std::uint32_t Argb(const engine::Color& c) {
  const float rgba[4] = {c.r, c.g, c.b, c.a};
  const SDL_Color b = ToColor(rgba);
  return (static_cast<std::uint32_t>(b.a) << 24) | (static_cast<std::uint32_t>(b.r) << 16) |
         (static_cast<std::uint32_t>(b.g) << 8) | b.b;
}

}  // namespace

// Joins outline and letters into one picture, kept with the layout, so a steady outlined text
// costs one blend per frame instead of nine. Returns false when the text is turned or mirrored,
// when there is no software target, or when a surface is missing; DrawText then draws the ring
// copy by copy.
bool Renderer::DrawOutlinedPicture(const TextLayout& layout, const engine::DrawItem& item, const engine::Text& text,
                                   const Affine2& m, float outlinePixels) {
  // Only where the runs land 1:1, upright and unmirrored, on a software target.
  if (!target_ || layout.runs.empty() || std::fabs(m.b) > 1e-4f || std::fabs(m.c) > 1e-4f || m.a <= 0 || m.d >= 0) {
    return false;
  }
  for (const TextRun& run : layout.runs) {
    if (!run.surface) return false;
  }
  const int straight = static_cast<int>(std::lround(outlinePixels));
  const int diagonal = static_cast<int>(std::lround(outlinePixels * 0.7071f));
  const std::uint32_t outline = Argb(text.outlineColor), letters = Argb(text.color);
  OutlinedPicture& picture = layout.outlined;
  // The cached picture is good only for these colours and offsets in whole pixels. The item's
  // alpha is left out on purpose and applied while composing, so a fading text does not rebuild
  // it.
  if (!picture.surface || picture.outline != outline || picture.letters != letters || picture.straight != straight ||
      picture.diagonal != diagonal) {
    if (picture.surface) SDL_FreeSurface(picture.surface);
    // Cleared before the new surface is requested, so a failed allocation leaves no pointer to the
    // freed one.
    picture = {};
    int left = layout.runs[0].x, top = layout.runs[0].y, right = left, bottom = top;
    for (const TextRun& run : layout.runs) {
      left = std::min(left, run.x);
      top = std::min(top, run.y);
      right = std::max(right, run.x + run.width);
      bottom = std::max(bottom, run.y + run.height);
    }
    // The shifted copies reach this far beyond the letters on each side. With an outline of 4
    // pixels, straight is 4 and diagonal 3, so letters spanning 100 x 40 need a surface of 108 x
    // 48.
    const int pad = std::max(straight, diagonal);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, right - left + 2 * pad, bottom - top + 2 * pad, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_FillRect(surface, nullptr, 0);
    const auto tint = [](const engine::Color& c) {
      const float rgba[4] = {c.r, c.g, c.b, c.a};
      return ToColor(rgba);
    };
    const int offsets[8][2] = {{straight, 0}, {-straight, 0}, {0, straight}, {0, -straight},
                               {diagonal, diagonal}, {-diagonal, diagonal}, {diagonal, -diagonal}, {-diagonal, -diagonal}};
    for (const auto& o : offsets) {
      for (const TextRun& run : layout.runs) {
        AddLayer(surface, run.surface, run.x - left + pad + o[0], run.y - top + pad + o[1], tint(text.outlineColor));
      }
    }
    // The letters are added after all ring copies, of every run, so that no neighbour's ring
    // covers them.
    for (const TextRun& run : layout.runs) {
      AddLayer(surface, run.surface, run.x - left + pad, run.y - top + pad, tint(run.color.value_or(text.color)));
    }
    // The position is stored relative to the text box's corner, so the text can move across the
    // screen without being rebuilt.
    picture = {surface, left - pad, top - pad, outline, letters, straight, diagonal};
  }
  // The box's top-left corner in output pixels.
  const Vec2 corner = m.Apply({item.localRect.x, item.localRect.y + item.localRect.height});
  const float alpha = std::clamp(item.alpha, 0.0f, 1.0f) * 255.0f;
  SDL_RenderFlush(renderer_);
  ComposePremultiplied(target_, SoftwareClip(), picture.surface, static_cast<int>(std::lround(corner.x)) + picture.x,
                       static_cast<int>(std::lround(corner.y)) + picture.y, static_cast<std::uint8_t>(std::lround(alpha)));
  return true;
}

// Reads the target's present colours at the listed positions, each packed as y * width + x. The
// results keep the order of the list, so readings taken before and after a draw can be compared
// index by index. It needs a software target, and the flush makes sure drawing so far has really
// reached it.
void Renderer::ReadProbe(const std::vector<std::uint32_t>& where, std::vector<std::uint32_t>& into) {
  SDL_RenderFlush(renderer_);
  into.resize(where.size());
  const auto* pixels = static_cast<const Uint8*>(target_->pixels);
  for (size_t i = 0; i < where.size(); ++i) {
    const int x = static_cast<int>(where[i] % static_cast<std::uint32_t>(target_->w));
    const int y = static_cast<int>(where[i] / static_cast<std::uint32_t>(target_->w));
    into[i] = reinterpret_cast<const Uint32*>(pixels + static_cast<ptrdiff_t>(y) * target_->pitch)[x];
  }
}

// Lays the text out at its final pixel size and draws the runs, with an outline ring first if
// there is one. When probes are set, it also notes where the letters fall and reads those pixels
// just before and just after drawing.
void Renderer::DrawText(const engine::DrawItem& item, const Affine2& m) {
  if (item.text->text.empty()) return;
  std::optional<engine::Text> mirrored;
  if (engine::DrawnAlignment(item) != item.text->alignment) {
    // The item belongs to the draw list, so a changed alignment goes into a copy used for this
    // draw alone.
    mirrored = *item.text;
    mirrored->alignment = engine::DrawnAlignment(item);
  }
  const engine::Text& text = mirrored ? *mirrored : *item.text;
  // The lengths of the matrix's two axes give the scale even for a turned text. A font size of 40
  // with sy 0.5 is laid out at 20 pixels, rather than made large and shrunk.
  const float sx = std::sqrt(m.a * m.a + m.b * m.b);
  const float sy = std::sqrt(m.c * m.c + m.d * m.d);
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * sy));
  if (pixelSize < 1 || sx <= 0 || sy <= 0) return;
  const Rect& rect = item.localRect;
  const int boxW = static_cast<int>(std::lround(rect.width * sx));
  const int boxH = static_cast<int>(std::lround(rect.height * sy));
  const TextLayout& layout = texts_.Get(text, pixelSize, boxW, boxH);
  const float outlinePixels = text.outlineWidth * sy;
  const bool outlined = outlinePixels > 0.0f && text.outlineColor.a > 0.0f;

  TextProbe* probe = nullptr;
  if (probes_ != nullptr && target_ != nullptr) {
    // The pointer is used only within this call; the next text's entry may move the whole vector.
    probe = &probes_->emplace_back();
    probe->item = &item;
    probe->alpha = text.color.a * item.alpha;
    // Taken from the layout and not from the font size asked for, so a text shrunk to fit is
    // judged at the size it really has.
    probe->canvasSize = static_cast<float>(layout.pixelSize) / (viewport_.scale > 0 ? viewport_.scale : 1.0f);
    probe->bold = text.font.empty() || text.font.find("Bold") != std::string::npos;
    if (outlined) {
      probe->outline = text.outlineColor;
      probe->outline.a *= item.alpha;
      probe->outlineCanvas = text.outlineWidth * sy / (viewport_.scale > 0 ? viewport_.scale : 1.0f);
    }
    probe->upright = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
    if (probe->upright) {
      // The letters' solid pixels (three quarters covered or more), where the run lands 1:1.
      SDL_Rect clip;
      // Pixels outside the clip are not painted, so they must not be counted as letters.
      SDL_RenderGetClipRect(renderer_, &clip);
      if (SDL_RectEmpty(&clip)) clip = {0, 0, target_->w, target_->h};
      for (const TextRun& run : layout.runs) {
        if (run.surface == nullptr) continue;
        const float top = rect.y + rect.height - static_cast<float>(run.y) / sy;
        const Vec2 corner = m.Apply({rect.x + static_cast<float>(run.x) / sx, top});
        const int x0 = static_cast<int>(std::lround(std::min(corner.x, corner.x + m.a * static_cast<float>(run.width) / sx)));
        const int y0 = static_cast<int>(std::lround(corner.y));
        const bool flipped = m.a < 0;
        SDL_LockSurface(run.surface);
        for (int y = 0; y < run.surface->h; ++y) {
          const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(run.surface->pixels) +
                                                            static_cast<ptrdiff_t>(y) * run.surface->pitch);
          for (int x = 0; x < run.surface->w; ++x) {
            const std::uint32_t coverage = row[x] >> 24;
            // 192 of 255 is about three quarters. The soft rims of the letters are left out,
            // because their blended colours would lower the measured contrast.
            const bool solid = coverage >= 192;
            // Of the fully empty pixels around the letters only one in five is kept, along
            // diagonals, which is enough to tell whether the box was covered later. Partly covered
            // pixels go into neither list.
            if (!solid && (coverage != 0 || (x + y) % 5 != 0)) continue;
            // A mirrored run is drawn from its last column to its first, so the column is counted
            // from the other side.
            const int px = x0 + (flipped ? run.surface->w - 1 - x : x), py = y0 + y;
            if (px < clip.x || py < clip.y || px >= clip.x + clip.w || py >= clip.y + clip.h) continue;
            (solid ? probe->where : probe->bare)
                .push_back(static_cast<std::uint32_t>(py) * static_cast<std::uint32_t>(target_->w) +
                           static_cast<std::uint32_t>(px));
          }
        }
        SDL_UnlockSurface(run.surface);
      }
      // This has to happen before any part of the text, outline included, is drawn. The bare
      // pixels need no such reading, as they are only compared after the text and at the end.
      ReadProbe(probe->where, probe->before);
    }
  }

  if (!outlined) {
    BlitRuns(layout, item, m, sx, sy, nullptr, {0, 0});
  } else if (!DrawOutlinedPicture(layout, item, text, m, outlinePixels)) {
    // Eight copies around the letters make the ring; the letters go on top.
    const float d = outlinePixels, e = outlinePixels * 0.7071f;
    // The factor 0.7071 puts the diagonal copies at the same distance as the straight ones: for 10
    // pixels they move 7.07 each way, which is 10 along the diagonal.
    const Vec2 offsets[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
    for (const Vec2& o : offsets) BlitRuns(layout, item, m, sx, sy, &text.outlineColor, o);
    BlitRuns(layout, item, m, sx, sy, nullptr, {0, 0});
  }
  // Read at once, before the next item can paint over the letters. Later covering shows up as a
  // difference between these values and the finished frame.
  if (probe != nullptr && probe->upright) {
    ReadProbe(probe->where, probe->after);
    ReadProbe(probe->bare, probe->bareAfter);
  }
}

// Draws each segment as a soft-edged quad and then a disc on every point, which fills the wedge
// between two segments at a bend and rounds the ends.
void Renderer::DrawLine(const engine::DrawItem& item, const Affine2& m, const Affine2& worldToPixels) {
  const engine::Line& line = *item.line;
  // Only a line without points stops here; a single point goes on and is drawn as one disc.
  if (line.points.size() < 2 && line.points.size() != 1) return;
  const Affine2& toPixels = line.worldSpace ? worldToPixels : m;
  // The root of the determinant is an average scale for the width when the axes differ: factors of
  // 2 and 8 give 4.
  const float scale = std::sqrt(std::fabs(toPixels.Determinant()));
  const float width = line.width * scale;
  const float rgba[4] = {line.color.r, line.color.g, line.color.b, line.color.a * item.alpha};
  if (width <= 0 || rgba[3] <= 0) return;
  const SDL_Color colour = ToColor(rgba);
  const Picture& profile = LineProfile();
  std::vector<SDL_Vertex> vertices;
  std::vector<Vec2> points;
  points.reserve(line.points.size());
  for (const Vec2& p : line.points) points.push_back(toPixels.Apply(p));
  // The soft profile is a little wider than the line so its edge blur sits on the line's edge.
  const float half = width * 0.5f * 32.0f / 27.0f;
  // The factor 32 / 27 in half makes the solid rows of the profile as wide as the line. For a
  // width of 27 pixels the quad is 32 across, and the blur takes the 2.5 on either side.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 a = points[i], b = points[i + 1];
    const Vec2 d = b - a;
    const float len = d.Length();
    // Points on the same spot have no direction, and dividing by their distance would spoil the
    // corners. The disc still marks the place.
    if (len <= 1e-4f) continue;
    const Vec2 n{-d.y / len * half, d.x / len * half};
    if (target_ && profile.pixels) {
      // Software target: the segment is a quad across the profile's middle column.
      SDL_RenderFlush(renderer_);
      const Vec2 corner = a + n;
      // One column of the profile is stretched along the segment, since the profile only varies
      // across it. The quad starts at a + n, runs along d and goes back across by twice the
      // normal.
      ComposeQuad(target_, SoftwareClip(), profile.pixels, {profile.width / 2, 0, 1, profile.height},
                  {corner.x, corner.y, d.x, d.y, -2.0f * n.x, -2.0f * n.y}, colour);
      continue;
    }
    const SDL_Vertex q[4] = {{ToPoint(a + n), colour, {0.5f, 0}}, {ToPoint(b + n), colour, {0.5f, 0}},
                             {ToPoint(b - n), colour, {0.5f, 1}}, {ToPoint(a - n), colour, {0.5f, 1}}};
    // SDL draws triangles, so each quad becomes two sharing the diagonal from q[0] to q[2]. All
    // segments go out in a single call below.
    vertices.insert(vertices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
  }
  if (!vertices.empty() && profile.texture) {
    SDL_RenderGeometry(renderer_, profile.texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
  }
  // Round joins and ends.
  // The points are pixels already; the flip about each point's row makes Blit's "y up" rect
  // land on the same square.
  const Picture& disc = Disc();
  for (const Vec2& p : points) {
    Blit(&disc, {0, 0, kDiscSize, kDiscSize}, {p.x - width * 0.5f, p.y - width * 0.5f, width, width},
         Affine2{1, 0, 0, -1, 0, 2 * p.y}, rgba);
  }
}

// Draws one frame in two passes over the list: from the last item to the first to learn what will
// be covered, then forwards to paint. The clip keeps items inside the fitted canvas, so nothing
// spills into the bars beside it.
void Renderer::Draw(const engine::DrawList& list, const engine::DesignCanvas& canvas) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  viewport_ = FitCanvas(canvas.size, w, h);
  const SDL_Rect clip{static_cast<int>(std::lround(viewport_.offsetX)), static_cast<int>(std::lround(viewport_.offsetY)),
                      static_cast<int>(std::lround(canvas.size.x * viewport_.scale)),
                      static_cast<int>(std::lround(canvas.size.y * viewport_.scale))};
  // World (y up, origin at the canvas centre) -> output pixels (y down).
  const float k = canvas.UnitsPerWorldUnit() * viewport_.scale;
  // The negative k turns the y axis over, and the offsets move the world's origin to the middle of
  // the canvas. A scale of 1 on a 1080 x 1920 canvas puts the origin at pixel (540, 960).
  const Affine2 worldToPixels{k, 0, 0, -k, canvas.size.x * 0.5f * viewport_.scale + viewport_.offsetX,
                              canvas.size.y * 0.5f * viewport_.scale + viewport_.offsetY};
  const std::vector<engine::DrawItem>& items = list.Items();
  // On a software target, each item learns the largest opaque rect drawn after it: its pixels
  // there would be covered anyway (a level end's turning rays and backdrop behind its panel).
  // Not while texts are probed: a probe reads what lies under a text as drawn.
  hiddenBehind_.assign(items.size(), SDL_Rect{0, 0, 0, 0});
  SDL_Rect largest{0, 0, 0, 0};
  if (target_ && !probes_) {
    const auto area = [](const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; };
    for (size_t i = items.size(); i-- > 0;) {
      // Stored before the item's own cover is looked at, so an item is never hidden by itself,
      // only by those drawn after it.
      hiddenBehind_[i] = largest;
      if (const auto cover = OpaqueCover(items[i], worldToPixels * items[i].localToWorld)) {
        SDL_Rect clipped;
        // Only one rectangle is remembered, not a union: two panels of 400 x 300 side by side hide
        // no more than one of them. Cutting to the clip first keeps an oversized background from
        // winning by area that is not on screen.
        if (SDL_IntersectRect(&*cover, &clip, &clipped) && area(clipped) > area(largest)) largest = clipped;
      }
    }
  }
  // The clear shows only where nothing opaque covers the whole output.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 12, 12, 20, 255);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The clear runs with the clip removed so that the bars beside the canvas are cleared too. Since
  // covers are cut to the canvas, an output with such bars is always cleared.
  if (largest.x > 0 || largest.y > 0 || largest.x + largest.w < w || largest.y + largest.h < h) SDL_RenderClear(renderer_);
  SDL_RenderSetClipRect(renderer_, &clip);
  for (size_t i = 0; i < items.size(); ++i) {
    const engine::DrawItem& item = items[i];
    hidden_ = hiddenBehind_[i].w > 0 && hiddenBehind_[i].h > 0 ? &hiddenBehind_[i] : nullptr;
    const Affine2 m = worldToPixels * item.localToWorld;
    // An item that carries more than one kind is drawn in this order, so its text lies over its
    // own image.
    if (item.image) DrawImage(item, m);
    if (item.text) DrawText(item, m);
    if (item.line) DrawLine(item, m, worldToPixels);
  }
  // It points into hiddenBehind_, which the next frame refills, so it must not outlive the loop.
  hidden_ = nullptr;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Advances the frame count and lets the caches age. The sweep runs on each 30th frame, or at once
// when the scaled copies exceed their budget, so most frames return early.
void Renderer::EndFrame() {
  ++frame_;
  texts_.EndFrame();
  if (frame_ % 30 != 0 && scaledBytes_ <= kMaxScaledBytes) return;
  // Removes one copy with its surface and its share of the byte count, and returns the next entry
  // so that a loop can go on after erasing.
  auto drop = [this](std::map<ScaledKey, Scaled>::iterator it) {
    scaledBytes_ -= it->second.bytes;
    SDL_FreeSurface(it->second.surface);
    return scaled_.erase(it);
  };
  // Pictures no frame drew for a while are let go (with their scaled copies): a long session
  // passes through many chapter backgrounds.
  for (auto& [name, picture] : pictures_) {
    if (!picture || !picture->texture || picture->lastUsed + kKeepPictureFrames >= frame_) continue;
    for (auto it = scaled_.begin(); it != scaled_.end();) {
      // The key holds the picture's address. Its copies have to go before the picture does, or a
      // new picture placed at the same address would be given the old one's pixels.
      it = std::get<0>(it->first) == picture.get() ? drop(it) : std::next(it);
    }
    FreePicture(*picture);
  }
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    // Released pictures are erased so that FindPicture loads them afresh when they are needed
    // again. Null entries, the names that failed to load, stay remembered.
    it = (it->second && !it->second->texture) ? pictures_.erase(it) : std::next(it);
  }
  // Scaled copies not drawn for a while go; over the budget, the oldest go first.
  std::vector<std::pair<std::uint64_t, ScaledKey>> byAge;
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (it->second.lastUsed + kKeepScaledFrames < frame_) {
      it = drop(it);
    } else {
      byAge.emplace_back(it->second.lastUsed, it->first);
      ++it;
    }
  }
  if (scaledBytes_ <= kMaxScaledBytes) return;
  // Pairs sort by their first part, so the copies with the lowest last-used frame come first. Each
  // key was taken from an entry that survived the loop above, so the find below succeeds.
  std::sort(byAge.begin(), byAge.end());
  for (const auto& [age, key] : byAge) {
    // Trimming goes down to half the budget, not just below it, so a scene near the limit does not
    // trim on every frame. Nine copies of 1080 x 1920 are cut to four, which is 33,177,600 bytes.
    if (scaledBytes_ <= kMaxScaledBytes / 2) break;
    drop(scaled_.find(key));
  }
}

}  // namespace sdl
