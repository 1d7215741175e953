#pragma once
// The reversible scrambling of the sync query: Base64, the part before the padding reversed,
// then percent-encoded so "+", "/" and "=" survive the query string. Not a cipher: it only keeps
// the snapshot from being readable at a glance in server logs.

#include <optional>
#include <string>
#include <string_view>

namespace Quillet::SyncText {

// UTF-8 text -> Base64 -> reversed before the padding -> percent-encoded. "abc" gives "jJWY".
std::string Encrypt(std::string_view text);
// The inverse; nullopt when the text is not something Encrypt could have produced
// (bad percent escape, not Base64, not UTF-8).
std::optional<std::string> Decrypt(std::string_view text);

std::string Base64Encode(std::string_view bytes);
// nullopt when the text is not standard Base64 (wrong alphabet, length or padding).
std::optional<std::string> Base64Decode(std::string_view text);

// Every byte outside A-Z a-z 0-9 - _ . ~ becomes %XX (upper-case hex).
std::string PercentEncode(std::string_view text);
// nullopt on a "%" not followed by two hex digits.
std::optional<std::string> PercentDecode(std::string_view text);

// Reverses the text before the first "=" and keeps the "=" tail as it is.
std::string ReverseBeforePadding(std::string_view text);

}  // namespace Quillet::SyncText
