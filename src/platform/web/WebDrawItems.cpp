/*
 * Images and labels from the draw list are flattened into fixed arrays of floats, and a label's
 * rich text into one delimited string. The array positions are a contract with the page's script,
 * so adding or moving a number means changing both sides. Opacity is folded in on the way: each
 * colour's alpha is multiplied by the item's.
 */
#include "platform/web/WebDrawItems.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Image.h"
#include "engine/RichText.h"
#include "engine/RightToLeftDrawing.h"
#include "engine/Text.h"

namespace web {
namespace {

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

// Clamping keeps each byte within 0 to 255 and so both digit lookups within the table. For
// example, (1, 0.5, 0, 1) gives "#ff8000ff", as 127.5 rounds to 128.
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

ImageNumbers ImageParameters(const engine::DrawItem& item, const engine::Affine2& toOutput) {
  const engine::Image& image = *item.image;
  ImageNumbers f{static_cast<float>(image.type), static_cast<float>(image.fillMethod), image.fillAmount,
                 image.preserveAspect ? 1.0f : 0.0f, image.cornerRadius, image.color.r, image.color.g, image.color.b,
                 image.color.a * item.alpha};
  // The first nine numbers fill slots 0 to 8, the matrix 9 to 14, the rect 15 to 18, and the flag
  // takes 19.
  PutMatrix(f.data() + 9, engine::PictureMatrix(item, toOutput));
  PutRect(f.data() + 15, item.localRect);
  // The fill's start turned round for the layout: from the right edge, or counter-clockwise.
  const bool radial = image.fillMethod == engine::FillMethod::Radial360;
  f[19] = (radial ? engine::FillsCounterClockwise(item) : engine::FillsFromRight(item)) ? 1.0f : 0.0f;
  return f;
}

TextNumbers TextParameters(const engine::DrawItem& item, const engine::Affine2& toOutput) {
  const engine::Text& text = *item.text;
  TextNumbers f{static_cast<float>(text.fontSize), static_cast<float>(engine::DrawnAlignment(item)),
                text.bestFit ? 1.0f : 0.0f, text.color.r, text.color.g, text.color.b, text.color.a * item.alpha, 0.0f};
  PutMatrix(f.data() + 8, toOutput);
  PutRect(f.data() + 14, item.localRect);
  // The ring as wide as the desktop draws it: the outline's units scaled like the font's.
  const float outlinePixels = text.outlineWidth * std::sqrt(toOutput.c * toOutput.c + toOutput.d * toOutput.d);
  const float outlineAlpha = text.outlineColor.a * item.alpha;
  // The root is the length of the local y axis after the transform: with c = 0 and d = 2, a width
  // of 3 becomes 6 pixels. An outline that would not show leaves its slots at zero.
  if (outlinePixels > 0.0f && outlineAlpha > 0.0f) {
    f[7] = outlinePixels;
    f[18] = text.outlineColor.r;
    f[19] = text.outlineColor.g;
    f[20] = text.outlineColor.b;
    f[21] = outlineAlpha;
  }
  return f;
}

std::string TextSegments(const engine::DrawItem& item) {
  const engine::Text& text = *item.text;
  const std::vector<engine::RichTextSegment> segments = engine::RichText::DisplaySegments(text.text, text.richText);
  std::string joined;
  for (const auto& s : segments) {
    // The \x02 is written even without a colour, so the page can split each run the same way: "Hi
    // " followed by a red "you" becomes "\x02Hi \x01#ff0000ff\x02you\x01".
    if (s.color) joined += HexColor(*s.color);
    joined += '\x02';
    joined += s.text;
    joined += '\x01';
  }
  return joined;
}

}  // namespace web
