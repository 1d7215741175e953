#include "engine/TextWrap.h"

#include <algorithm>

#include "engine/TextBackend.h"
#include "engine/TextShaper.h"
#include "engine/Utf.h"

namespace engine {
namespace {

bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == 0x3000; }

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x303F) ||    // radicals, ideographic description, CJK punctuation
         (c >= 0x3040 && c <= 0x31FF) ||    // kana, bopomofo, hangul jamo, kana extensions
         (c >= 0x3400 && c <= 0x4DBF) ||    // ideographs, extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||    // unified ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||    // hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);    // supplementary ideographs
}

// Characters a line never starts with: closing punctuation, small kana, prolonged sound marks.
bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U")]}!?,.:;%"
      U"\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301F\u30FB\u30FC\u3005\u309D\u309E\u30FD\u30FE"
      U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E"
      U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
      U"\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D";
  return kClosing.find(c) != std::u32string_view::npos;
}

// Characters a line never ends with: opening punctuation.
bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"([{\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D\uFF08\uFF3B\uFF5B";
  return kOpening.find(c) != std::u32string_view::npos;
}

// Marks drawn on the letter before them (in reading order): a forced cut never separates them.
bool IsCombining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x0591 && c <= 0x05C7) ||
         (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
         (c >= 0x06D6 && c <= 0x06ED) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
         (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x200C && c <= 0x200D) || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0100 && c <= 0xE01EF);
}

bool SimpleBreakBetween(std::u32string_view text, size_t i) {
  const char32_t before = text[i - 1], after = text[i];
  if (IsBreakingSpace(after)) return false;
  if (IsBreakingSpace(before)) return true;
  if (NoBreakBefore(after) || NoBreakAfter(before)) return false;
  if (before == U'-' || before == 0x2010) return i >= 2 && !IsBreakingSpace(text[i - 2]) && text[i - 2] != U'-';
  return IsCjk(before) || IsCjk(after);
}

// One paragraph (no '\n') in the order it is read; its lines' ranges are in the same order.
class ParagraphWrapper {
 public:
  // breaks: code point indexes, ascending, ending with text.size().
  ParagraphWrapper(std::u32string_view text, const std::vector<size_t>& breaks, int maxWidth, MeasureText measure,
                   bool marksBeforeLetters)
      : text_(text), breaks_(breaks), maxWidth_(maxWidth), measure_(std::move(measure)),
        marksBeforeLetters_(marksBeforeLetters) {}

  std::vector<WrappedLine> Lines() {
    std::vector<WrappedLine> lines;
    size_t pos = SkipSpaces(0);
    if (pos == text_.size()) return {WrappedLine{}};
    size_t next = 0;  // index in breaks_ of the first opportunity after pos
    // Most labels fit on one line: try the paragraph whole before going through its opportunities.
    bool tryWhole = true;
    while (pos < text_.size()) {
      while (breaks_[next] <= pos) ++next;
      size_t fitted = tryWhole && FitsWhole(pos) ? breaks_.size() - 1 : FurthestFit(pos, next);
      tryWhole = false;
      if (fitted == breaks_.size()) {
        const size_t cut = Cut(pos, TrimEnd(pos, breaks_[next]));
        lines.push_back({pos, cut, true});
        pos = SkipSpaces(cut);
        continue;
      }
      lines.push_back({pos, TrimEnd(pos, breaks_[fitted]), false});
      pos = SkipSpaces(breaks_[fitted]);
    }
    return lines;
  }

 private:
  size_t SkipSpaces(size_t pos) const {
    while (pos < text_.size() && IsBreakingSpace(text_[pos])) ++pos;
    return pos;
  }
  size_t TrimEnd(size_t begin, size_t end) const {
    while (end > begin && IsBreakingSpace(text_[end - 1])) --end;
    return end;
  }
  bool Fits(size_t begin, size_t end) const { return measure_(begin, end) <= maxWidth_; }
  bool FitsWhole(size_t pos) const { return Fits(pos, TrimEnd(pos, text_.size())); }

  // The index in breaks_ of the furthest opportunity whose line fits; breaks_.size() when even
  // the first does not.
  size_t FurthestFit(size_t pos, size_t first) const {
    size_t fitted = breaks_.size();
    for (size_t i = first; i < breaks_.size(); ++i) {
      if (!Fits(pos, TrimEnd(pos, breaks_[i]))) break;
      fitted = i;
    }
    return fitted;
  }

  // Where a piece too wide for a line is cut: as far as fits, at least one character (with its
  // marks) so the text always moves on.
  size_t Cut(size_t begin, size_t pieceEnd) const {
    size_t cut = NextCharacter(begin, pieceEnd);
    while (cut < pieceEnd) {
      const size_t further = NextCharacter(cut, pieceEnd);
      if (!Fits(begin, further)) break;
      cut = further;
    }
    return cut;
  }
  size_t NextCharacter(size_t pos, size_t end) const {
    if (marksBeforeLetters_) {
      while (pos + 1 < end && IsCombining(text_[pos])) ++pos;
      return pos + 1;
    }
    ++pos;
    while (pos < end && IsCombining(text_[pos])) ++pos;
    return pos;
  }

  std::u32string_view text_;
  const std::vector<size_t>& breaks_;
  int maxWidth_;
  MeasureText measure_;
  bool marksBeforeLetters_;
};

// The opportunities of a paragraph as code point indexes, and its end.
std::vector<size_t> BreakIndexes(std::u32string_view paragraph, std::string_view languageCode) {
  std::string utf8;
  std::vector<size_t> indexOfByte;  // code point index at each byte offset that starts one
  for (size_t i = 0; i < paragraph.size(); ++i) {
    indexOfByte.resize(utf8.size() + 1, std::string::npos);
    indexOfByte[utf8.size()] = i;
    AppendUtf8(utf8, paragraph[i]);
  }
  indexOfByte.resize(utf8.size() + 1, std::string::npos);
  std::vector<size_t> indexes;
  for (const size_t offset : LineBreakOpportunities(utf8, languageCode)) {
    if (indexOfByte[offset] != std::string::npos) indexes.push_back(indexOfByte[offset]);
  }
  indexes.push_back(paragraph.size());
  return indexes;
}

}  // namespace

std::vector<size_t> LineBreakOpportunities(std::string_view utf8, std::string_view languageCode) {
  std::vector<size_t> breaks = CurrentTextBackend().LineBreaks(utf8, languageCode);
  // Keep only what a wrapper can use: inside the text, ascending, on code point boundaries.
  size_t last = 0;
  std::erase_if(breaks, [&](size_t offset) {
    const bool usable = offset > last && offset < utf8.size() && (static_cast<unsigned char>(utf8[offset]) & 0xC0) != 0x80;
    if (usable) last = offset;
    return !usable;
  });
  return breaks;
}

std::vector<size_t> SimpleLineBreaks(std::string_view utf8) {
  const std::u32string text = Utf8ToUtf32(utf8);
  std::vector<size_t> breaks;
  size_t offset = 0;
  std::string scratch;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && SimpleBreakBetween(text, i)) breaks.push_back(offset);
    scratch.clear();
    AppendUtf8(scratch, text[i]);
    offset += scratch.size();
  }
  return breaks;
}

TextWrapper::TextWrapper(std::u32string_view text, std::string_view languageCode) : text_(text) {
  if (text_.empty()) return;
  size_t begin = 0;
  while (true) {
    const size_t end = std::min(text_.find(U'\n', begin), text_.size());
    Paragraph paragraph;
    paragraph.begin = begin;
    paragraph.end = end;
    const std::u32string_view own = std::u32string_view(text_).substr(begin, end - begin);
    paragraph.rightToLeft = ContainsRightToLeft(Utf32ToUtf8(own));
    if (paragraph.rightToLeft) {
      // Display order reversed is reading order (left-to-right runs inside come out backwards,
      // which moves none of the spaces between words).
      paragraph.reading.assign(own.rbegin(), own.rend());
      paragraph.breaks = BreakIndexes(paragraph.reading, languageCode);
    } else {
      paragraph.breaks = BreakIndexes(own, languageCode);
    }
    paragraphs_.push_back(std::move(paragraph));
    if (end == text_.size()) break;
    begin = end + 1;
  }
}

std::vector<WrappedLine> TextWrapper::Wrap(int maxWidth, const MeasureText& measure) const {
  std::vector<WrappedLine> lines;
  for (const Paragraph& p : paragraphs_) {
    const size_t begin = p.begin, n = p.end - p.begin;
    if (!p.rightToLeft) {
      const auto own = std::u32string_view(text_).substr(begin, n);
      for (WrappedLine line :
           ParagraphWrapper(own, p.breaks, maxWidth, [&](size_t b, size_t e) { return measure(begin + b, begin + e); },
                            false)
               .Lines()) {
        lines.push_back({begin + line.begin, begin + line.end, line.forced});
      }
      continue;
    }
    for (WrappedLine line : ParagraphWrapper(p.reading, p.breaks, maxWidth,
                                             [&](size_t b, size_t e) { return measure(begin + n - e, begin + n - b); }, true)
                                .Lines()) {
      lines.push_back({begin + n - line.end, begin + n - line.begin, line.forced});
    }
  }
  return lines;
}

std::vector<WrappedLine> WrapText(std::u32string_view text, int maxWidth, const MeasureText& measure,
                                  std::string_view languageCode) {
  return TextWrapper(text, languageCode).Wrap(maxWidth, measure);
}

}  // namespace engine
