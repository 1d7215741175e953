/*
 * Formats floating-point numbers as their shortest round-trip text and parses decimal text back.
 * Shortest settles NaN, sign, infinity and zero first, so the digit search sees only finite,
 * positive values. The digits and exponent it finds feed both layouts, and the shorter text wins.
 * Parsing first turns away forms that strtod accepts but the decimal format does not, then leaves
 * the conversion to strtod.
 */
#include "engine/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

// Shortest round-trip digits of a finite, positive value: digits (no point, no trailing zero)
// and the decimal exponent of the first digit.
template <typename T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
  char buffer[64];
  // 9 significant digits are enough to round-trip a float and 17 a double, so the last pass is
  // accepted without a match.
  constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
  for (int precision = 1; precision <= kMaxDigits; ++precision) {
    // The precision of %e counts digits after the point, hence one less than the significant
    // digits wanted.
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
    T back;
    if constexpr (sizeof(T) == sizeof(float)) {
      // Parsed straight to float: going through double would round twice and could give a
      // neighbouring value.
      back = std::strtof(buffer, nullptr);
    } else {
      back = std::strtod(buffer, nullptr);
    }
    if (back == value || precision == kMaxDigits) break;
  }
  // buffer: d[.ddd]e[+-]xx
  const std::string_view text(buffer);
  const size_t e = text.find('e');
  digits.clear();
  for (size_t i = 0; i < e; ++i) {
    if (text[i] != '.') digits += text[i];
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // atoi takes the sign and leading zeros, so "e-07" gives -7.
  exponent = std::atoi(buffer + e + 1);
}

std::string Scientific(const std::string& digits, int exponent) {
  std::string out(1, digits[0]);
  if (digits.size() > 1) out += '.' + digits.substr(1);
  out += exponent < 0 ? "e-" : "e+";
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

// A whole number is written with its exact digits (as wide as the shortest digits padded with
// zeros, so the choice of form does not change).
std::string Plain(double value, const std::string& digits, int exponent) {
  const int count = static_cast<int>(digits.size());
  // 0.05 has digits "5" and exponent -2, so one zero goes in between.
  if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  if (exponent >= count - 1) {
    // Room for exponent + 1 digits and the terminator snprintf writes, which pop_back then
    // removes.
    std::string whole(static_cast<size_t>(exponent) + 2, '\0');
    std::snprintf(whole.data(), whole.size(), "%.0f", value);
    whole.pop_back();
    return whole;
  }
  return digits.substr(0, static_cast<size_t>(exponent) + 1) + '.' + digits.substr(static_cast<size_t>(exponent) + 1);
}

template <typename T>
std::string Shortest(T value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  std::string digits;
  int exponent = 0;
  ShortestDigits(std::fabs(value), digits, exponent);
  std::string plain = Plain(static_cast<double>(std::fabs(value)), digits, exponent);
  std::string scientific = Scientific(digits, exponent);
  // 100000 becomes "1e+05" (5 characters against 6), while 10000 ties at 5 and stays plain.
  return sign + (scientific.size() < plain.size() ? scientific : plain);
}

}  // namespace

std::string ShortestText(double value) { return Shortest(value); }
std::string ShortestText(float value) { return Shortest(value); }

bool ParseDecimal(std::string_view text, double& value) {
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  const std::string_view digits = text[0] == '-' ? text.substr(1) : text;
  if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
  if (digits.empty() || digits[0] == '+' || digits[0] == '-' || std::isspace(static_cast<unsigned char>(digits[0]))) return false;
  // strtod needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  // ERANGE is also reported for underflow, which is accepted; a written "inf" sets no error and
  // passes.
  if (errno == ERANGE && std::isinf(parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace engine
