/*
 * Converts colours between float channels, packed integers and hexadecimal text, and mixes or
 * adjusts them. Text is first gathered into one 32-bit value, which is then unpacked by the same
 * shift and mask as a packed integer. The two equality tests quantise differently, one truncating
 * and one rounding, so they can disagree: 0.5 and 0.5025 are both written as 80, yet GetIntColor
 * gives 127 and 128.
 */
#include "uikit/ColorUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Hex.h"

namespace Quillet {
namespace {

float Channel(uint32_t value, int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; }

int Byte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

engine::Color ColorUtils::ParseHtml(std::string_view str) {
  if (str.size() == 8 || str.size() == 6) {
    uint32_t value = 0;
    bool ok = true;
    for (const char c : str) {
      const int digit = engine::HexDigitValue(c);
      if (digit < 0) ok = false;
      // A bad digit counts as 0 only to keep the shift going; `ok` stays false and the value is
      // dropped.
      value = value << 4 | static_cast<uint32_t>(digit < 0 ? 0 : digit);
    }
    if (ok) return str.size() == 8 ? Convert(value) : ConvertInt(value);
  }
  engine::Log::Error("ColorUtils.ParseHtml: not an RRGGBBAA colour: " + std::string(str));
  return engine::Color::White();
}

engine::Color ColorUtils::LerpColor(const engine::Color& c1, const engine::Color& c2, float t) {
  const float k = std::clamp(t, 0.0f, 1.0f);
  return {c1.r + (c2.r - c1.r) * k, c1.g + (c2.g - c1.g) * k, c1.b + (c2.b - c1.b) * k, c1.a + (c2.a - c1.a) * k};
}

// Weights apply to alpha as well and nothing is clamped: two opaque colours blended with weights 1
// and 1 give an alpha of 2.
engine::Color ColorUtils::Blend(const engine::Color& c1, const engine::Color& c2, float b1, float b2) {
  return {c1.r * b1 + c2.r * b2, c1.g * b1 + c2.g * b2, c1.b * b1 + c2.b * b2, c1.a * b1 + c2.a * b2};
}

engine::Color ColorUtils::Gray(const engine::Color& color) {
  const float mean = (color.r + color.g + color.b) / 3.0f;
  return {mean, mean, mean, color.a};
}

// Goes through HSV, keeping hue and value. Orange (1, 0.5, 0) with targetS 0.5 has h = 0.5 / 6, so
// sector 0 and f 0.5; p is 0.5 and t is 0.75, which gives (1, 0.75, 0.5).
engine::Color ColorUtils::UpdateS(float targetS, const engine::Color& color) {
  // RGB -> HSV
  const float maxC = std::max({color.r, color.g, color.b});
  const float minC = std::min({color.r, color.g, color.b});
  const float delta = maxC - minC;
  float h = 0.0f;
  // A grey has no hue and keeps h = 0, which is red: mid grey 0.5 with targetS 1 becomes (0.5, 0,
  // 0).
  if (delta > 0.0f) {
    if (maxC == color.r) h = (color.g - color.b) / delta;
    else if (maxC == color.g) h = 2.0f + (color.b - color.r) / delta;
    else h = 4.0f + (color.r - color.g) / delta;
    h /= 6.0f;
    // Only the red branch goes negative, when blue exceeds green: (1, 0, 0.5) gives -0.083, which
    // wraps to 0.917.
    if (h < 0.0f) h += 1.0f;
  }
  const float v = maxC;
  const float s = std::clamp(targetS, 0.0f, 1.0f);
  // HSV -> RGB
  if (s == 0.0f) return {v, v, v, 1.0f};
  const float sector = h * 6.0f;
  // The remainder folds a hue that rounded up to exactly 1 (sector 6) back to sector 0.
  const int i = static_cast<int>(std::floor(sector)) % 6;
  const float f = sector - std::floor(sector);
  const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
  switch (i) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
  }
}

engine::Color ColorUtils::Convert(uint32_t color) {
  return {Channel(color, 24), Channel(color, 16), Channel(color, 8), Channel(color, 0)};
}

engine::Color ColorUtils::ConvertInt(uint32_t color) {
  return {Channel(color, 16), Channel(color, 8), Channel(color, 0), 1.0f};
}

int ColorUtils::GetIntColor(float v) {
  const int thousandths = static_cast<int>(v * 1000.0f);
  return static_cast<int>(thousandths * 0.255);
}

bool ColorUtils::Same1(const engine::Color& c1, const engine::Color& c2) {
  return SameColorValue(c1.r, c2.r) && SameColorValue(c1.g, c2.g) && SameColorValue(c1.b, c2.b) &&
         SameColorValue(c1.a, c2.a);
}

std::string ColorUtils::ToHtmlRGBA(const engine::Color& color) {
  std::string text;
  text.reserve(8);
  for (const float channel : {color.r, color.g, color.b, color.a}) {
    engine::AppendHexByte(text, static_cast<unsigned char>(Byte(channel)), engine::HexCase::Upper);
  }
  return text;
}

}  // namespace Quillet
