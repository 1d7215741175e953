/*
 * Splits colour markup into runs in a single left-to-right scan, using a stack of open colours so
 * that a closing tag restores the enclosing one. Strip and DisplaySegments build on the same
 * split. DisplaySegments then joins the runs again to decide whether the text still needs
 * right-to-left shaping.
 */
#include "engine/RichText.h"

#include "engine/TextShaper.h"
#include "engine/Utf.h"

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// Merges neighbouring runs of equal colour, so "a<color=red></color>b" gives one run "ab" instead
// of two.
void Append(std::vector<RichTextSegment>& out, std::string_view text, const std::optional<Color>& color) {
  if (text.empty()) return;
  if (!out.empty() && out.back().color == color) {
    out.back().text.append(text);
  } else {
    out.push_back({std::string(text), color});
  }
}

// A colour tag at `at`: its colour and length, or nullopt when it is not a valid tag.
std::optional<std::pair<Color, size_t>> OpenTagAt(std::string_view s, size_t at) {
  if (s.compare(at, kOpen.size(), kOpen) != 0) return std::nullopt;
  const size_t end = s.find('>', at + kOpen.size());
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view value = s.substr(at + kOpen.size(), end - at - kOpen.size());
  // The size test keeps a lone quote character from counting as both its opening and its closing
  // quote.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  const auto color = Color::Parse(value);
  if (!color) return std::nullopt;
  // The length covers the closing bracket: "<color=red>" at 4 has its '>' at 14, giving 15 - 4 =
  // 11.
  return std::make_pair(*color, end + 1 - at);
}

}  // namespace

std::vector<RichTextSegment> RichText::Segment(std::string_view markup) {
  std::vector<RichTextSegment> out;
  std::vector<Color> stack;
  size_t runStart = 0;
  size_t i = 0;
  auto current = [&]() -> std::optional<Color> {
    if (stack.empty()) return std::nullopt;
    return stack.back();
  };
  while (i < markup.size()) {
    if (markup[i] != '<') {
      ++i;
      continue;
    }
    if (const auto open = OpenTagAt(markup, i)) {
      // The text before the tag is flushed before the push, because it still belongs to the
      // enclosing colour.
      Append(out, markup.substr(runStart, i - runStart), current());
      stack.push_back(open->first);
      i += open->second;
      runStart = i;
    } else if (!stack.empty() && markup.compare(i, kClose.size(), kClose) == 0) {
      Append(out, markup.substr(runStart, i - runStart), current());
      stack.pop_back();
      i += kClose.size();
      runStart = i;
    } else {
      // runStart stays put, so an invalid tag, or a closing tag with nothing open, ends up as
      // literal text in the current run.
      ++i;
    }
  }
  // Tags left open are closed implicitly: the tail keeps the innermost colour.
  Append(out, markup.substr(runStart), current());
  return out;
}

std::string RichText::Strip(std::string_view markup) {
  std::string out;
  for (const auto& segment : Segment(markup)) out += segment.text;
  return out;
}

namespace {
// Arabic letters in their plain (logical, unjoined) form: such a text was not shaped yet.
bool NeedsShaping(std::string_view utf8) {
  for (char32_t c : Utf8ToUtf32(utf8)) {
    // Unicode's Arabic presentation forms start at U+FB50, outside both ranges, so a text holding
    // only those counts as already shaped.
    if ((c >= 0x0621 && c <= 0x064A) || (c >= 0x0671 && c <= 0x06D3)) return true;
  }
  return false;
}
}  // namespace

std::vector<RichTextSegment> RichText::DisplaySegments(std::string_view text, bool richText) {
  std::vector<RichTextSegment> segments;
  if (richText) {
    segments = Segment(text);
  } else {
    // Gives one segment even for an empty text, whereas Segment returns none.
    segments.push_back({std::string(text), std::nullopt});
  }
  std::string plain;
  for (const auto& s : segments) plain += s.text;
  if (NeedsShaping(plain)) segments = {{ShapeRightToLeft(plain), std::nullopt}};
  return segments;
}

}  // namespace engine
