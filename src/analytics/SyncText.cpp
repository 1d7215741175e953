/*
 * Turns text into a query-string form and back, with no key and no shared state. Encrypt chains
 * Base64Encode, ReverseBeforePadding and PercentEncode; Decrypt undoes them in the opposite order,
 * so the two chains must change together. A decoding step that fails returns nullopt, which
 * Decrypt passes on, and the recovered bytes must also be valid UTF-8.
 */
#include "analytics/SyncText.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/Hex.h"
#include "engine/Utf.h"

namespace Quillet::SyncText {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns the index of c in kAlphabet, so the two must agree; "=" gives -1 like any foreign
// character, which is how misplaced padding gets rejected.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Where char is signed, the unsigned char casts stop bytes above 127 from sign-extending over
    // their neighbours in n. "abc" becomes 0x616263, whose 6-bit groups 24, 22, 9 and 35 spell
    // "YWJj".
    const uint32_t n = (static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16) |
                       (static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8) |
                       static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 2]));
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes left over are filled up with zero bits: "a" gives "YQ==" and "ab" gives
    // "YWI=".
    uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2) n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    std::array<int, 4> v{};
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // "=" counts as padding only in the tail of the last group; elsewhere it goes to Base64Value
      // and fails.
      const bool isPad = last && c == '=' && k >= 4 - padding;
      v[k] = isPad ? 0 : Base64Value(c);
      if (v[k] < 0) return std::nullopt;
    }
    const uint32_t n = (static_cast<uint32_t>(v[0]) << 18) | (static_cast<uint32_t>(v[1]) << 12) |
                       (static_cast<uint32_t>(v[2]) << 6) | static_cast<uint32_t>(v[3]);
    // "YQ==" has padding 2, so one byte is produced and the low 16 bits of n must be zero; "YR=="
    // leaves 0x1000 there and is refused.
    const size_t produced = last ? 3 - padding : 3;
    // Canonical form only: the bits the padding drops must be zero.
    if (last && padding > 0 && (n & ((1u << (8 * padding)) - 1)) != 0) return std::nullopt;
    for (size_t k = 0; k < produced; ++k) out += static_cast<char>((n >> (16 - 8 * k)) & 0xFF);
  }
  return out;
}

std::string PercentEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      engine::AppendHexByte(out, c, engine::HexCase::Upper);
    }
  }
  return out;
}

std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text, so "%3" is refused while "%3D" gives 3 * 16 + 13 = 61,
    // which is "=".
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = engine::HexDigitValue(text[i + 1]);
    const int lo = engine::HexDigitValue(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

std::string ReverseBeforePadding(std::string_view text) {
  const size_t pad = text.find('=');
  // Keeping the "=" tail in place makes this its own inverse, which lets Decrypt call the same
  // function: "YWI=" becomes "IWY=" and back.
  const std::string_view head = pad == std::string_view::npos ? text : text.substr(0, pad);
  std::string out(head.rbegin(), head.rend());
  if (pad != std::string_view::npos) out += text.substr(pad);
  return out;
}

std::string Encrypt(std::string_view text) { return PercentEncode(ReverseBeforePadding(Base64Encode(text))); }

std::optional<std::string> Decrypt(std::string_view text) {
  const auto unescaped = PercentDecode(text);
  if (!unescaped) return std::nullopt;
  auto bytes = Base64Decode(ReverseBeforePadding(*unescaped));
  if (!bytes || !engine::IsValidUtf8(*bytes)) return std::nullopt;
  return bytes;
}

}  // namespace Quillet::SyncText
