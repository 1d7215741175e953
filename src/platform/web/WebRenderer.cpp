/*
 * Turns the engine's draw list into calls on the page's renderer, framed by one begin and one end.
 * Draw fits the design canvas into the output, builds the world-to-pixel matrix from that fit and
 * gives each item its own matrix in pixels. The item methods drop what would be invisible and pack
 * the rest into float arrays that the page reads straight from wasm memory. The fit stays in
 * viewport_, where pointer input reads it back to turn pixels into canvas units.
 */
#include "platform/web/WebRenderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Line.h"
#include "engine/Text.h"
#include "platform/web/WebDrawItems.h"

namespace web {
namespace {

// clang-format off
EM_JS(void, verbosa_draw_begin, (const float* f), { Module.verbosaRenderer.begin(HEAPF32.subarray(f >> 2, (f >> 2) + 6)); });
// Shifting the byte address by 2 gives the index into HEAPF32. The subarray is a view, not a copy,
// so the page has to use the numbers during the call; the length here must agree with what
// ImageParameters fills.
EM_JS(void, verbosa_draw_image, (const char* sprite, const float* f), {
  Module.verbosaRenderer.image(sprite ? UTF8ToString(sprite) : "", HEAPF32.subarray(f >> 2, (f >> 2) + 20));
});
EM_JS(void, verbosa_draw_text, (const char* segments, const char* font, const float* f), {
  Module.verbosaRenderer.text(UTF8ToString(segments), UTF8ToString(font), HEAPF32.subarray(f >> 2, (f >> 2) + 22));
});
EM_JS(void, verbosa_draw_line, (const float* points, int count, const float* f), {
  Module.verbosaRenderer.line(HEAPF32.subarray(points >> 2, (points >> 2) + 2 * count), HEAPF32.subarray(f >> 2, (f >> 2) + 5));
});
EM_JS(void, verbosa_draw_end, (), { Module.verbosaRenderer.end(); });
// clang-format on

}  // namespace

Viewport FitCanvas(engine::Vec2 canvasSize, int width, int height) {
  Viewport v;
  // An empty canvas or output gives the default viewport with scale 1, so ToCanvas does not divide
  // by zero.
  if (canvasSize.x <= 0 || canvasSize.y <= 0 || width <= 0 || height <= 0) return v;
  // The smaller ratio makes the whole canvas fit, and the rest is split evenly. A 1080 x 1920
  // canvas in 1080 x 2400 pixels has ratios 1 and 1.25: scale 1, offsetX 0, offsetY (2400 - 1920)
  // / 2 = 240.
  v.scale = std::min(static_cast<float>(width) / canvasSize.x, static_cast<float>(height) / canvasSize.y);
  v.offsetX = (static_cast<float>(width) - canvasSize.x * v.scale) * 0.5f;
  v.offsetY = (static_cast<float>(height) - canvasSize.y * v.scale) * 0.5f;
  return v;
}

void WebRenderer::DrawImage(const engine::DrawItem& item, const engine::Affine2& m) {
  const engine::Image& image = *item.image;
  if (image.color.a * item.alpha <= 0.0f) return;
  const ImageNumbers f = ImageParameters(item, m);
  verbosa_draw_image(image.sprite.empty() ? nullptr : image.sprite.c_str(), f.data());
}

void WebRenderer::DrawText(const engine::DrawItem& item, const engine::Affine2& m) {
  const engine::Text& text = *item.text;
  if (text.text.empty() || text.color.a * item.alpha <= 0.0f) return;
  const TextNumbers f = TextParameters(item, m);
  verbosa_draw_text(TextSegments(item).c_str(), text.font.c_str(), f.data());
}

void WebRenderer::DrawLine(const engine::DrawItem& item, const engine::Affine2& m, const engine::Affine2& worldToPixels) {
  const engine::Line& line = *item.line;
  if (line.points.empty()) return;
  // World-space points skip the item's own transform; the others go through it like an image does.
  const engine::Affine2& toPixels = line.worldSpace ? worldToPixels : m;
  // The root of the determinant is the matrix's mean length scale. It is negative here when y is
  // flipped, hence fabs: with a scale of 100 the determinant is -10000, and a width of 0.05
  // becomes 5 pixels.
  const float width = line.width * std::sqrt(std::fabs(toPixels.Determinant()));
  const float alpha = line.color.a * item.alpha;
  if (width <= 0 || alpha <= 0) return;
  std::vector<float> points;
  points.reserve(line.points.size() * 2);
  for (const engine::Vec2& p : line.points) {
    const engine::Vec2 q = toPixels.Apply(p);
    points.push_back(q.x);
    points.push_back(q.y);
  }
  const float f[5] = {width, line.color.r, line.color.g, line.color.b, alpha};
  // The count is in points; the page script doubles it to get the number of floats.
  verbosa_draw_line(points.data(), static_cast<int>(line.points.size()), f);
}

void WebRenderer::Draw(const engine::DrawList& list, const engine::DesignCanvas& canvas, int width, int height) {
  viewport_ = FitCanvas(canvas.size, width, height);
  const float begin[6] = {static_cast<float>(width), static_cast<float>(height), viewport_.offsetX, viewport_.offsetY,
                          canvas.size.x * viewport_.scale, canvas.size.y * viewport_.scale};
  verbosa_draw_begin(begin);
  // World (y up, origin at the canvas centre) -> output pixels (y down).
  const float k = canvas.UnitsPerWorldUnit() * viewport_.scale;
  // Continuing the 1080 x 1920 canvas at scale 1 and offsetY 240, the world origin lands at (540,
  // 1200), the middle of the 2400 pixel high output.
  const engine::Affine2 worldToPixels{k, 0, 0, -k, canvas.size.x * 0.5f * viewport_.scale + viewport_.offsetX,
                                      canvas.size.y * 0.5f * viewport_.scale + viewport_.offsetY};
  for (const engine::DrawItem& item : list.Items()) {
    // Applied right to left: the item's local point goes to the world first, then to pixels.
    const engine::Affine2 m = worldToPixels * item.localToWorld;
    if (item.image) DrawImage(item, m);
    if (item.text) DrawText(item, m);
    if (item.line) DrawLine(item, m, worldToPixels);
  }
  verbosa_draw_end();
}

}  // namespace web
