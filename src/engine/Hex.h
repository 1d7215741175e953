#pragma once
// Hexadecimal digits, for every reader and writer of hex text (colours, escapes, digests).

#include <string>
#include <string_view>

namespace engine {

// The value of one digit in either case, or -1 when `c` is not a hexadecimal digit.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class HexCase { Lower, Upper };

// The digit for a value 0..15 (higher bits are ignored).
constexpr char HexDigitChar(unsigned value, HexCase letters = HexCase::Lower) {
  constexpr std::string_view lower = "0123456789abcdef";
  constexpr std::string_view upper = "0123456789ABCDEF";
  return (letters == HexCase::Upper ? upper : lower)[value & 0xF];
}

// Appends one byte as two digits, high first.
inline void AppendHexByte(std::string& out, unsigned char byte, HexCase letters = HexCase::Lower) {
  out.push_back(HexDigitChar(byte >> 4, letters));
  out.push_back(HexDigitChar(byte, letters));
}

// Every byte as two digits.
inline std::string HexBytes(std::string_view bytes, HexCase letters = HexCase::Lower) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) AppendHexByte(out, static_cast<unsigned char>(c), letters);
  return out;
}

}  // namespace engine
