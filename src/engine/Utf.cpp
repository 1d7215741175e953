/*
 * Converts text between UTF-8, UTF-16 and UTF-32, and finds and repairs ill-formed UTF-8. A
 * decoder reads one code point at pos and moves pos on by at least one unit, so loops over broken
 * input still end; an appender then writes the code point in the target form. The conversions
 * report no error, since a decoder hands back U+FFFD for what it can't read. Validation and repair
 * use the same UTF-8 decoder and so agree with the conversions on what is malformed.
 * Language-aware case mapping goes to the current text backend, while the ASCII versions work on
 * the bytes here.
 */
#include "engine/Utf.h"

#include <cstdint>
#include <cstring>

#include "engine/TextBackend.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point starting at text[pos] and moves pos past it. A malformed sequence
// yields U+FFFD and skips its longest valid-looking prefix (at least one byte), so one broken
// character never swallows the letters after it. `valid` is cleared on a malformed sequence.
char32_t DecodeOne(std::string_view text, size_t& pos, bool& valid) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // Reads without a bounds check, so callers must ensure pos < text.size().
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int extra = 0;
  char32_t cp = 0;
  // Bounds of the second byte exclude overlong forms, surrogates and values above U+10FFFF.
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    cp = lead & 0x0F;
    // After E0, a second byte below A0 would spell a value under 0x800, which fits in two bytes;
    // after ED, one above 9F would spell a surrogate (D800 and up).
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    ++pos;
    valid = false;
    return kReplacement;
  }
  size_t i = pos + 1;
  for (int k = 0; k < extra; ++k, ++i) {
    const bool inRange = i < text.size() && byte(i) >= (k == 0 ? lo : 0x80) && byte(i) <= (k == 0 ? hi : 0xBF);
    if (!inRange) {
      // Stops at the offending byte without consuming it, so it is decoded afresh: E2 82 41 gives
      // one U+FFFD and then 'A'.
      pos = i;
      valid = false;
      return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  pos = i;
  return cp;
}

char32_t DecodeOne(std::string_view text, size_t& pos) {
  bool valid = true;
  return DecodeOne(text, pos, valid);
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    // The 20 bits left after the subtraction are split in two halves: U+1F600 becomes 0xF600,
    // giving D83D and DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

// Reads one code point from UTF-16, turning a lone surrogate into U+FFFD.
char32_t DecodeOne16(std::u16string_view text, size_t& pos) {
  const char16_t unit = text[pos++];
  if (unit < 0xD800 || unit > 0xDFFF) return unit;
  // A high surrogate without a low one after it consumes just itself, so the next unit is still
  // read as its own character.
  if (unit <= 0xDBFF && pos < text.size() && text[pos] >= 0xDC00 && text[pos] <= 0xDFFF) {
    const char32_t low = text[pos++];
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
  }
  return kReplacement;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  // Must come before the length is chosen, so that the bytes written are well-formed for any cp.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough without regrowth: a UTF-16 unit comes from at least one byte, and a surrogate pair from
  // four.
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) AppendUtf16(out, DecodeOne(utf8, pos));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  // A starting size; a single unit can take up to three bytes.
  out.reserve(utf16.size());
  for (size_t pos = 0; pos < utf16.size();) AppendUtf8(out, DecodeOne16(utf16, pos));
  return out;
}

std::u32string Utf8ToUtf32(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) out.push_back(DecodeOne(utf8, pos));
  return out;
}

std::string Utf32ToUtf8(std::u32string_view utf32) {
  std::string out;
  out.reserve(utf32.size());
  for (const char32_t cp : utf32) AppendUtf8(out, cp);
  return out;
}

size_t FirstInvalidUtf8(std::string_view utf8) {
  const size_t n = utf8.size();
  size_t pos = 0;
  while (pos < n) {
    // Most text is ASCII: step over 32 plain bytes at a time (the compiler turns the four words
    // into one vector test), then eight.
    if (pos + 32 <= n) {
      uint64_t words[4];
      std::memcpy(words, utf8.data() + pos, sizeof words);
      // A byte of 0x80 or more has its top bit set, so a zero result means all 32 bytes are ASCII.
      // The byte order of the words doesn't matter. The copy through memcpy allows pos to be at
      // any alignment.
      if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull) == 0) {
        pos += 32;
        continue;
      }
    }
    if (pos + 8 <= n) {
      uint64_t word;
      std::memcpy(&word, utf8.data() + pos, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        pos += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
      ++pos;
      continue;
    }
    // DecodeOne moves pos even when it fails, so the offset to report is kept beforehand.
    const size_t start = pos;
    bool valid = true;
    DecodeOne(utf8, pos, valid);
    if (!valid) return start;
  }
  return n;
}

bool IsValidUtf8(std::string_view utf8) { return FirstInvalidUtf8(utf8) == utf8.size(); }

bool RepairUtf8(std::string& text) {
  const size_t first = FirstInvalidUtf8(text);
  if (first == text.size()) return false;
  std::string repaired(text, 0, first);
  // U+FFFD takes three bytes, so the text can grow: a lone bad byte adds two. The extra 16 bytes
  // absorb a few of these.
  repaired.reserve(text.size() + 16);
  for (size_t pos = first; pos < text.size();) AppendUtf8(repaired, DecodeOne(text, pos));
  text = std::move(repaired);
  return true;
}

size_t Utf16Length(std::string_view utf8) {
  size_t units = 0;
  // Code points from 0x10000 up need a surrogate pair; a malformed sequence counts one unit, for
  // its U+FFFD.
  for (size_t pos = 0; pos < utf8.size();) units += DecodeOne(utf8, pos) >= 0x10000 ? 2 : 1;
  return units;
}

std::string ToUpper(std::string_view utf8, std::string_view languageCode) {
  return CurrentTextBackend().ToUpper(utf8, languageCode);
}

std::string ToLower(std::string_view utf8, std::string_view languageCode) {
  return CurrentTextBackend().ToLower(utf8, languageCode);
}

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // The bytes of multi-byte UTF-8 characters are 0x80 or above and never fall in this range, so
    // they pass through whole.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace engine
