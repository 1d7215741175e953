/*
 * Gives the engine its Unicode text rules: ICU finds line breaks and maps case, and FriBidi turns
 * right-to-left text into visual order. Text enters and leaves as UTF-8, is widened to UTF-16 for
 * case mapping and to UTF-32 for shaping, and is read in place for line breaks. When a library
 * call reports failure, the methods fall back to simple breaks or to the unchanged text. The
 * shared instance holds no state of its own; the one cache, a line break iterator, belongs to the
 * calling thread.
 */
#include "platform/desktop/DesktopText.h"

#include <fribidi.h>
#include <unicode/ubrk.h>
#include <unicode/ustring.h>
#include <unicode/utext.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "engine/TextWrap.h"
#include "engine/Utf.h"

namespace desktop {
namespace {

// Covers Hebrew-type and Arabic-type letters. Arabic digits have a bidi type of their own, so text
// holding nothing but digits does not count as right-to-left.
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

// Turns one line from reading order into display order, left to right. Levels come first, then
// Arabic joining, then shaping, and reordering last, because a letter's form depends on its
// neighbours in reading order. The arrays run parallel to the text, one entry per code point.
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
  // The base direction is fixed, not detected, so a purely Latin line inside right-to-left text is
  // laid out that way too: "abc!" comes out as "!abc".
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  // Zero means FriBidi failed; the line then goes back in reading order.
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0) {
    return line;
  }
  fribidi_get_joining_types(text.data(), length, joining.data());
  fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
  const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
  fribidi_shape(flags, levels.data(), length, joining.data(), text.data());
  // Shaping has already altered the working copy, so a failure here returns the untouched argument
  // instead of a half-finished line.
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

// ICU wants a locale id like "tr" or "pt_BR"; the game hands over upper-case codes.
std::string IcuLocale(std::string_view languageCode) {
  std::string locale;
  for (const char c : languageCode) {
    // Only the language part is kept: "TR" gives "tr" and "pt_BR" gives "pt". A character that is
    // neither a letter nor one of these separators gives an empty id.
    if (c == '-' || c == '_' || c == '.' || c == '@') break;
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    locale.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return locale;
}

using CaseMapper = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

// The language matters for some letters: upper-casing "i" with "TR" gives the dotted capital "İ",
// elsewhere a plain "I".
std::string MapCase(std::string_view utf8, std::string_view languageCode, CaseMapper mapper) {
  if (utf8.empty()) return {};
  const std::u16string source = engine::Utf8ToUtf16(utf8);
  const std::string locale = IcuLocale(languageCode);
  // Case mapping can grow the text ("ß" -> "SS"); ICU reports the needed size on overflow.
  std::vector<UChar> buffer(source.size() + source.size() / 2 + 8);
  // The first try has room for half as much again plus 8, so 10 units get a buffer of 23. If that
  // is too small, ICU has reported the exact length and the second try fits.
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = mapper(buffer.data(), static_cast<int32_t>(buffer.size()), source.data(),
                                  static_cast<int32_t>(source.size()), locale.c_str(), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      // The extra unit leaves room for the terminating null that ICU writes when it can.
      buffer.resize(static_cast<size_t>(length) + 1);
      continue;
    }
    if (U_FAILURE(status)) return std::string(utf8);
    return engine::Utf16ToUtf8(std::u16string_view(buffer.data(), static_cast<size_t>(length)));
  }
  return std::string(utf8);
}

// Opening a line break iterator loads and compiles its rules, which costs far more than breaking
// a label: each thread keeps the last one it opened, for the last language asked.
class LineBreaker {
 public:
  ~LineBreaker() {
    if (iterator_ != nullptr) ubrk_close(iterator_);
  }
  // The breaker keeps ownership: the pointer is good until a call with another locale or the end
  // of the thread, and callers must not close it.
  UBreakIterator* For(const std::string& locale) {
    if (iterator_ != nullptr && locale == locale_) return iterator_;
    if (iterator_ != nullptr) ubrk_close(iterator_);
    UErrorCode status = U_ZERO_ERROR;
    iterator_ = ubrk_open(UBRK_LINE, locale.c_str(), nullptr, 0, &status);
    if (U_FAILURE(status)) {
      if (iterator_ != nullptr) ubrk_close(iterator_);
      iterator_ = nullptr;
    }
    // Stored after a failure too, but the null iterator makes the next call try to open again.
    locale_ = locale;
    return iterator_;
  }

 private:
  UBreakIterator* iterator_ = nullptr;
  std::string locale_;
};

}  // namespace

std::vector<size_t> DesktopText::LineBreaks(std::string_view utf8, std::string_view languageCode) const {
  if (utf8.empty()) return {};
  // One per thread because an iterator carries its current text and position, which two threads
  // must not share.
  thread_local LineBreaker breaker;
  UBreakIterator* iterator = breaker.For(IcuLocale(languageCode));
  if (iterator == nullptr) return engine::SimpleLineBreaks(utf8);
  UErrorCode status = U_ZERO_ERROR;
  // The iterator reads the UTF-8 in place, so its offsets are byte offsets.
  UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
  std::vector<size_t> breaks;
  if (U_SUCCESS(status)) ubrk_setUText(iterator, text, &status);
  if (U_FAILURE(status)) {
    utext_close(text);
    return engine::SimpleLineBreaks(utf8);
  }
  for (int32_t at = ubrk_next(iterator); at != UBRK_DONE; at = ubrk_next(iterator)) {
    // The end of the text is itself a boundary but not a place to break, so it is dropped: "ab cd"
    // has boundaries at 3 and 5, and only 3 is returned.
    if (static_cast<size_t>(at) < utf8.size()) breaks.push_back(static_cast<size_t>(at));
  }
  // The iterator must not keep pointing at text about to go.
  UErrorCode reset = U_ZERO_ERROR;
  ubrk_setText(iterator, nullptr, 0, &reset);
  utext_close(text);
  return breaks;
}

bool DesktopText::ContainsRightToLeft(std::string_view utf8) const {
  const std::u32string text = engine::Utf8ToUtf32(utf8);
  return std::any_of(text.begin(), text.end(), [](char32_t ch) { return IsRightToLeftLetter(ch); });
}

std::string DesktopText::ShapeRightToLeft(std::string_view utf8) const {
  // Text without right-to-left letters is returned byte for byte, without a round trip through
  // UTF-32.
  if (!ContainsRightToLeft(utf8)) return std::string(utf8);
  const std::u32string text = engine::Utf8ToUtf32(utf8);
  std::u32string shaped;
  shaped.reserve(text.size());
  size_t start = 0;
  while (true) {
    const size_t end = text.find(U'\n', start);
    // Each line is reordered by itself, so wrapping has to happen before this call; breaking the
    // result later would put the wrong words on each line. After a final line feed the last piece
    // is empty and adds nothing.
    shaped += ShapeLine(text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start));
    if (end == std::u32string::npos) break;
    shaped.push_back(U'\n');
    start = end + 1;
  }
  return engine::Utf32ToUtf8(shaped);
}

std::string DesktopText::ToUpper(std::string_view utf8, std::string_view languageCode) const {
  return MapCase(utf8, languageCode, &u_strToUpper);
}

std::string DesktopText::ToLower(std::string_view utf8, std::string_view languageCode) const {
  return MapCase(utf8, languageCode, &u_strToLower);
}

const DesktopText& DesktopText::Instance() {
  static const DesktopText text;
  return text;
}

}  // namespace desktop
