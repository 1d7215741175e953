#pragma once
// Colour helpers of the interface toolkit. Colours are four floats r, g, b, a in 0..1.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Color.h"

namespace Quillet {

class ColorUtils {
 public:
  // "RRGGBBAA" (eight hexadecimal digits, no leading sign), each pair / 255. Six digits read as
  // opaque. Anything else logs an error and gives opaque white.
  static engine::Color ParseHtml(std::string_view str);
  static engine::Color LerpColor(const engine::Color& c1, const engine::Color& c2, float t);  // t clamped to 0..1
  static engine::Color Blend(const engine::Color& c1, const engine::Color& c2, float b1, float b2);
  static engine::Color Gray(const engine::Color& color);  // r = g = b = mean; alpha kept
  // Replaces the saturation (HSV) by targetS; the result is opaque.
  static engine::Color UpdateS(float targetS, const engine::Color& color);
  static engine::Color Convert(uint32_t color);     // 0xRRGGBBAA
  static engine::Color ConvertInt(uint32_t color);  // 0x..RRGGBB, opaque
  // trunc(trunc(v * 1000) * 0.255): 1.0 -> 255, 0.5 -> 127, 0.9999 -> 254.
  static int GetIntColor(float v);
  static bool SameColorValue(float v1, float v2) { return GetIntColor(v1) == GetIntColor(v2); }
  static bool Same1(const engine::Color& c1, const engine::Color& c2);
  // Their "RRGGBBAA" texts are equal.
  static bool Same(const engine::Color& c1, const engine::Color& c2) { return ToHtmlRGBA(c1) == ToHtmlRGBA(c2); }
  // Upper-case "RRGGBBAA", each channel clamped and rounded to 0..255.
  static std::string ToHtmlRGBA(const engine::Color& color);
};

}  // namespace Quillet
