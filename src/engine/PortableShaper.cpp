#include "engine/PortableShaper.h"

#include <algorithm>
#include <vector>

#include "engine/Utf.h"

namespace engine {
namespace {

enum class Joining { None, Right, Dual, Causing, Transparent };

// The presentation forms of U+0621..U+064A lie in U+FE80..U+FEF4 in letter order: two forms
// (isolated, final) for a right-joining letter, four (isolated, final, initial, medial) for a
// dual-joining one, one for hamza.
constexpr int kFormCount[] = {
    1, 2, 2, 2, 2, 4, 2, 4, 2, 4, 4, 4, 4, 4, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4,  // 0621..063A
    0, 0, 0, 0, 0, 0,                                                            // 063B..0640
    4, 4, 4, 4, 4, 4, 4, 2, 2, 4,                                                // 0641..064A
};

char32_t FirstForm(char32_t ch) {
  if (ch < 0x0621 || ch > 0x064A) return 0;
  char32_t form = 0xFE80;
  for (char32_t c = 0x0621; c < ch; ++c) form += static_cast<char32_t>(kFormCount[c - 0x0621]);
  return kFormCount[ch - 0x0621] == 0 ? 0 : form;
}

Joining JoiningOf(char32_t ch) {
  if ((ch >= 0x064B && ch <= 0x065F) || ch == 0x0670) return Joining::Transparent;
  if (ch == 0x0640 || ch == 0x200D) return Joining::Causing;
  if (ch < 0x0621 || ch > 0x064A) return Joining::None;
  const int count = kFormCount[ch - 0x0621];
  return count == 4 ? Joining::Dual : count == 2 ? Joining::Right : Joining::None;
}

bool JoinsForward(Joining j) { return j == Joining::Dual || j == Joining::Causing; }
bool JoinsBackward(Joining j) { return j == Joining::Dual || j == Joining::Right || j == Joining::Causing; }

// Lam followed by one of the alefs: the ligature's isolated form (its final form is one more).
char32_t LamAlef(char32_t alef) {
  switch (alef) {
    case 0x0622: return 0xFEF5;
    case 0x0623: return 0xFEF7;
    case 0x0625: return 0xFEF9;
    case 0x0627: return 0xFEFB;
    default: return 0;
  }
}

std::u32string Join(const std::u32string& text) {
  std::u32string out;
  out.reserve(text.size());
  auto neighbour = [&](size_t i, int step) {
    for (long k = static_cast<long>(i) + step; k >= 0 && k < static_cast<long>(text.size()); k += step) {
      const Joining j = JoiningOf(text[static_cast<size_t>(k)]);
      if (j != Joining::Transparent) return std::pair{j, static_cast<size_t>(k)};
    }
    return std::pair{Joining::None, text.size()};
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t ch = text[i];
    const Joining self = JoiningOf(ch);
    const char32_t first = FirstForm(ch);
    if (first == 0 || (self != Joining::Dual && self != Joining::Right)) {
      out.push_back(ch);
      continue;
    }
    const bool joinsPrevious = JoinsForward(neighbour(i, -1).first);
    const auto [nextJoining, nextAt] = neighbour(i, 1);
    if (ch == 0x0644 && nextAt < text.size() && nextAt == i + 1 && LamAlef(text[nextAt]) != 0) {
      out.push_back(LamAlef(text[nextAt]) + (joinsPrevious ? 1 : 0));
      ++i;  // the alef is in the ligature
      continue;
    }
    const bool joinsNext = self == Joining::Dual && JoinsBackward(nextJoining);
    char32_t form = first;  // isolated
    if (joinsPrevious && joinsNext) {
      form = first + 3;
    } else if (joinsPrevious) {
      form = first + 1;
    } else if (joinsNext) {
      form = first + 2;
    }
    out.push_back(form);
  }
  return out;
}

bool IsRightToLeft(char32_t ch) {
  return (ch >= 0x0590 && ch <= 0x08FF && !(ch >= 0x0660 && ch <= 0x0669)) || (ch >= 0xFB1D && ch <= 0xFDFF) ||
         (ch >= 0xFE70 && ch <= 0xFEFC);
}
bool IsDigit(char32_t ch) { return (ch >= U'0' && ch <= U'9') || (ch >= 0x0660 && ch <= 0x0669); }
// Letters of left-to-right scripts and digits: what makes a left-to-right run.
bool IsLeftToRight(char32_t ch) {
  if (IsDigit(ch)) return true;
  if ((ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z')) return true;
  return ch >= 0x00C0 && !IsRightToLeft(ch) && ch != 0x00D7 && ch != 0x00F7 && !(ch >= 0x2000 && ch <= 0x2BFF) &&
         !(ch >= 0x3000 && ch <= 0x303F) && ch != 0xFEFF;
}
// Signs that go with a number next to them ("10%", "-5", "+20").
bool IsNumberSign(char32_t ch) {
  return ch == U'%' || ch == U'+' || ch == U'-' || ch == U'$' || ch == U'#' || ch == 0x00B0 || ch == 0x2212;
}
// Separators inside a number ("12:30", "1,000", "2.5").
bool IsNumberSeparator(char32_t ch) { return ch == U'.' || ch == U',' || ch == U':' || ch == U'/'; }

char32_t Mirrored(char32_t ch) {
  switch (ch) {
    case U'(': return U')';
    case U')': return U'(';
    case U'[': return U']';
    case U']': return U'[';
    case U'{': return U'}';
    case U'}': return U'{';
    case U'<': return U'>';
    case U'>': return U'<';
    case 0x00AB: return 0x00BB;
    case 0x00BB: return 0x00AB;
    default: return ch;
  }
}

std::u32string Reorder(const std::u32string& text) {
  const size_t n = text.size();
  std::vector<bool> ltr(n, false);
  for (size_t i = 0; i < n; ++i) ltr[i] = IsLeftToRight(text[i]);
  // Signs and separators that belong to a number join its run.
  for (size_t i = 0; i < n; ++i) {
    if (ltr[i]) continue;
    const bool digitBefore = i > 0 && IsDigit(text[i - 1]);
    const bool digitAfter = i + 1 < n && IsDigit(text[i + 1]);
    if ((IsNumberSeparator(text[i]) && digitBefore && digitAfter) || (IsNumberSign(text[i]) && (digitBefore || digitAfter))) {
      ltr[i] = true;
    }
  }
  // Neutrals between two left-to-right characters go with them; every other one takes the
  // line's right-to-left direction.
  for (size_t i = 0; i < n;) {
    if (ltr[i] || IsRightToLeft(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < n && !ltr[end] && !IsRightToLeft(text[end])) ++end;
    if (i > 0 && end < n && ltr[i - 1] && ltr[end]) std::fill(ltr.begin() + static_cast<long>(i), ltr.begin() + static_cast<long>(end), true);
    i = end;
  }
  // Display order: the whole line reversed, then every left-to-right run turned back.
  std::u32string out(text.rbegin(), text.rend());
  std::vector<bool> outLtr(ltr.rbegin(), ltr.rend());
  for (size_t i = 0; i < n;) {
    if (!outLtr[i]) {
      out[i] = Mirrored(out[i]);
      ++i;
      continue;
    }
    size_t end = i;
    while (end < n && outLtr[end]) ++end;
    std::reverse(out.begin() + static_cast<long>(i), out.begin() + static_cast<long>(end));
    i = end;
  }
  // Marks (harakat, shadda) reversed with their letters now stand before them: each letter goes
  // back in front of its marks, which a renderer draws on the glyph before them.
  for (size_t i = 0; i < n; ++i) {
    if (outLtr[i] || JoiningOf(out[i]) != Joining::Transparent) continue;
    size_t base = i;
    while (base < n && !outLtr[base] && JoiningOf(out[base]) == Joining::Transparent) ++base;
    if (base == n || outLtr[base]) {
      i = base;
      continue;
    }
    std::rotate(out.begin() + static_cast<long>(i), out.begin() + static_cast<long>(base), out.begin() + static_cast<long>(base) + 1);
    i = base;
  }
  return out;
}

}  // namespace

std::string PortableShapeRightToLeft(std::string_view utf8) {
  const std::u32string text = Utf8ToUtf32(utf8);
  if (std::none_of(text.begin(), text.end(), IsRightToLeft)) return std::string(utf8);
  std::u32string shaped;
  shaped.reserve(text.size());
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(U'\n', start);
    shaped += Reorder(Join(text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start)));
    if (end == std::u32string::npos) break;
    shaped.push_back(U'\n');
    start = end + 1;
  }
  return Utf32ToUtf8(shaped);
}

}  // namespace engine
