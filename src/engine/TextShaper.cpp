#include "engine/TextShaper.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

#include "engine/Utf.h"

namespace engine {
namespace {

bool IsRightToLeftLetter(FriBidiChar ch) {
  const FriBidiCharType type = fribidi_get_bidi_type(ch);
  return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
}

// Direction marks and the fillers left behind by ligatures have no glyph: drop them once the
// order is final.
bool IsInvisibleControl(char32_t ch) {
  return ch == 0xFEFF || ch == 0x200E || ch == 0x200F || ch == 0x061C || (ch >= 0x202A && ch <= 0x202E) ||
         (ch >= 0x2066 && ch <= 0x2069);
}

std::u32string ShapeLine(const std::u32string& line) {
  if (line.empty()) return line;
  const auto length = static_cast<FriBidiStrIndex>(line.size());
  std::vector<FriBidiChar> text(line.begin(), line.end());
  std::vector<FriBidiCharType> types(line.size());
  std::vector<FriBidiBracketType> brackets(line.size());
  std::vector<FriBidiLevel> levels(line.size());
  std::vector<FriBidiArabicProp> joining(line.size());

  fribidi_get_bidi_types(text.data(), length, types.data());
  fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0) {
    return line;
  }
  fribidi_get_joining_types(text.data(), length, joining.data());
  fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
  const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
  fribidi_shape(flags, levels.data(), length, joining.data(), text.data());
  if (fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), text.data(), nullptr) == 0) {
    return line;
  }
  std::u32string visual;
  visual.reserve(text.size());
  for (const FriBidiChar ch : text) {
    if (!IsInvisibleControl(ch)) visual.push_back(ch);
  }
  return visual;
}

}  // namespace

bool ContainsRightToLeft(std::string_view utf8) {
  const std::u32string text = Utf8ToUtf32(utf8);
  return std::any_of(text.begin(), text.end(), [](char32_t ch) { return IsRightToLeftLetter(ch); });
}

std::string ShapeRightToLeft(std::string_view utf8) {
  if (!ContainsRightToLeft(utf8)) return std::string(utf8);
  const std::u32string text = Utf8ToUtf32(utf8);
  std::u32string shaped;
  shaped.reserve(text.size());
  size_t start = 0;
  while (true) {
    const size_t end = text.find(U'\n', start);
    shaped += ShapeLine(text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start));
    if (end == std::u32string::npos) break;
    shaped.push_back(U'\n');
    start = end + 1;
  }
  return Utf32ToUtf8(shaped);
}

}  // namespace engine
