#pragma once
// UTF-8 is the text form everywhere; the wheel counts letters in UTF-16 code units and the
// shaper works on code points, so these conversions sit in one place. Malformed input never
// fails: each bad byte or unpaired surrogate becomes U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
std::u32string Utf8ToUtf32(std::string_view utf8);
std::string Utf32ToUtf8(std::u32string_view utf32);

// Appends one code point as UTF-8 (surrogates and values above U+10FFFF as U+FFFD), for
// readers that decode escapes ("\u00e9") themselves.
void AppendUtf8(std::string& out, char32_t codePoint);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates, values past
// U+10FFFF or cut sequences), that is, whether decoding them replaces nothing.
bool IsValidUtf8(std::string_view utf8);
// The offset of the first ill-formed sequence, or utf8.size() when there is none.
size_t FirstInvalidUtf8(std::string_view utf8);
// Replaces each ill-formed sequence by U+FFFD (one per maximal invalid subpart, as decoding
// does). Returns whether anything was replaced.
bool RepairUtf8(std::string& text);

// Number of UTF-16 code units the text takes (what Utf8ToUtf16(utf8).size() would give).
size_t Utf16Length(std::string_view utf8);

// Case mapping by the rules of a language ("tr" keeps the dot on i: "istanbul" -> "İSTANBUL";
// "de" turns "ß" into "SS"). languageCode is an ISO 639 code in any case ("TR", "tr", "pt_BR");
// an empty code uses the language-neutral rules. The result may differ in length.
std::string ToUpper(std::string_view utf8, std::string_view languageCode = {});
std::string ToLower(std::string_view utf8, std::string_view languageCode = {});

// ASCII letters only, other bytes as they are: for codes and tags (locale parts, file keys), not
// for words a player reads.
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);

}  // namespace engine
