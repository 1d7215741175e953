#include "platform/web/WebRenderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Line.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "engine/TextShaper.h"
#include "engine/Utf.h"

namespace web {
namespace {

// clang-format off
EM_JS(void, verbosa_draw_begin, (const float* f), { Module.verbosaRenderer.begin(HEAPF32.subarray(f >> 2, (f >> 2) + 6)); });
EM_JS(void, verbosa_draw_image, (const char* sprite, const float* f), {
  Module.verbosaRenderer.image(sprite ? UTF8ToString(sprite) : "", HEAPF32.subarray(f >> 2, (f >> 2) + 19));
});
EM_JS(void, verbosa_draw_text, (const char* segments, const char* font, const float* f), {
  Module.verbosaRenderer.text(UTF8ToString(segments), UTF8ToString(font), HEAPF32.subarray(f >> 2, (f >> 2) + 18));
});
EM_JS(void, verbosa_draw_line, (const float* points, int count, const float* f), {
  Module.verbosaRenderer.line(HEAPF32.subarray(points >> 2, (points >> 2) + 2 * count), HEAPF32.subarray(f >> 2, (f >> 2) + 5));
});
EM_JS(void, verbosa_draw_end, (), { Module.verbosaRenderer.end(); });
// clang-format on

void PutMatrix(float* out, const engine::Affine2& m) {
  out[0] = m.a;
  out[1] = m.b;
  out[2] = m.c;
  out[3] = m.d;
  out[4] = m.tx;
  out[5] = m.ty;
}

void PutRect(float* out, const engine::Rect& r) {
  out[0] = r.x;
  out[1] = r.y;
  out[2] = r.width;
  out[3] = r.height;
}

std::string HexColor(const engine::Color& c) {
  static const char* hex = "0123456789abcdef";
  std::string out = "#";
  for (const float v : {c.r, c.g, c.b, c.a}) {
    const int byte = static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    out += hex[byte >> 4];
    out += hex[byte & 15];
  }
  return out;
}

}  // namespace

Viewport FitCanvas(engine::Vec2 canvasSize, int width, int height) {
  Viewport v;
  if (canvasSize.x <= 0 || canvasSize.y <= 0 || width <= 0 || height <= 0) return v;
  v.scale = std::min(static_cast<float>(width) / canvasSize.x, static_cast<float>(height) / canvasSize.y);
  v.offsetX = (static_cast<float>(width) - canvasSize.x * v.scale) * 0.5f;
  v.offsetY = (static_cast<float>(height) - canvasSize.y * v.scale) * 0.5f;
  return v;
}

void WebRenderer::DrawImage(const engine::DrawItem& item, const engine::Affine2& m) {
  const engine::Image& image = *item.image;
  const float alpha = image.color.a * item.alpha;
  if (alpha <= 0.0f) return;
  float f[19] = {static_cast<float>(image.type), static_cast<float>(image.fillMethod), image.fillAmount,
                 image.preserveAspect ? 1.0f : 0.0f, image.cornerRadius, image.color.r, image.color.g, image.color.b, alpha};
  PutMatrix(f + 9, m);
  PutRect(f + 15, item.localRect);
  verbosa_draw_image(image.sprite.empty() ? nullptr : image.sprite.c_str(), f);
}

void WebRenderer::DrawText(const engine::DrawItem& item, const engine::Affine2& m) {
  const engine::Text& text = *item.text;
  if (text.text.empty()) return;
  const float alpha = text.color.a * item.alpha;
  if (alpha <= 0.0f) return;
  const std::vector<engine::RichTextSegment> segments = engine::RichText::DisplaySegments(text.text, text.richText);
  // Segments for the page: "colour\x02text\x01" each, the colour empty for the label's own.
  std::string joined;
  for (const auto& s : segments) {
    if (s.color) joined += HexColor(*s.color);
    joined += '\x02';
    joined += s.text;
    joined += '\x01';
  }
  float f[18] = {static_cast<float>(text.fontSize), static_cast<float>(text.alignment), text.bestFit ? 1.0f : 0.0f,
                 text.color.r, text.color.g, text.color.b, alpha, 0.0f};
  PutMatrix(f + 8, m);
  PutRect(f + 14, item.localRect);
  verbosa_draw_text(joined.c_str(), text.font.c_str(), f);
}

void WebRenderer::DrawLine(const engine::DrawItem& item, const engine::Affine2& m, const engine::Affine2& worldToPixels) {
  const engine::Line& line = *item.line;
  if (line.points.empty()) return;
  const engine::Affine2& toPixels = line.worldSpace ? worldToPixels : m;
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
  verbosa_draw_line(points.data(), static_cast<int>(line.points.size()), f);
}

void WebRenderer::Draw(const engine::DrawList& list, const engine::DesignCanvas& canvas, int width, int height) {
  viewport_ = FitCanvas(canvas.size, width, height);
  const float begin[6] = {static_cast<float>(width), static_cast<float>(height), viewport_.offsetX, viewport_.offsetY,
                          canvas.size.x * viewport_.scale, canvas.size.y * viewport_.scale};
  verbosa_draw_begin(begin);
  // World (y up, origin at the canvas centre) -> output pixels (y down).
  const float k = canvas.UnitsPerWorldUnit() * viewport_.scale;
  const engine::Affine2 worldToPixels{k, 0, 0, -k, canvas.size.x * 0.5f * viewport_.scale + viewport_.offsetX,
                                      canvas.size.y * 0.5f * viewport_.scale + viewport_.offsetY};
  for (const engine::DrawItem& item : list.Items()) {
    const engine::Affine2 m = worldToPixels * item.localToWorld;
    if (item.image) DrawImage(item, m);
    if (item.text) DrawText(item, m);
    if (item.line) DrawLine(item, m, worldToPixels);
  }
  verbosa_draw_end();
}

}  // namespace web
