/*
 * Turns text into a colour: a leading '#' allows only hex digits, while other text is tried as a
 * name in any letter case and then as hex.
 */
#include "engine/Color.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "engine/Hex.h"

namespace engine {
namespace {

// The caller must make sure that at + 1 is inside the text; ParseHex does so by accepting only 6
// or 8 digits.
std::optional<int> HexByte(std::string_view text, size_t at) {
  const int hi = HexDigitValue(text[at]);
  const int lo = HexDigitValue(text[at + 1]);
  if (hi < 0 || lo < 0) return std::nullopt;
  return hi * 16 + lo;
}

std::optional<Color> ParseHex(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six digits give an opaque colour: "FFA500" becomes 255, 165 (10 * 16 +
  // 5), 0, 255, the same as "orange".
  std::array<int, 4> channels{0, 0, 0, 255};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    const auto byte = HexByte(hex, i * 2);
    if (!byte) return std::nullopt;
    channels[i] = *byte;
  }
  return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.empty() && text.front() == '#') return ParseHex(text.substr(1));
  static const std::pair<std::string_view, Color> kNames[] = {
      {"white", White()},          {"black", Black()},          {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},  {"lime", {0, 1, 0, 1}},      {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}}, {"cyan", {0, 1, 1, 1}}, {"magenta", {1, 0, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", FromBytes(255, 165, 0)},
      {"clear", Clear()},
  };
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [name, color] : kNames) {
    if (lower == name) return color;
  }
  return ParseHex(text);
}

}  // namespace engine
