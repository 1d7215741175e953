#pragma once
// Number texts for the ad log lines: the shortest decimal form that reads back as the same value
// ("0.5", "2.25", "1e-07"), as the platform's default number-to-text conversion writes it.

#include <charconv>
#include <string>

namespace Quillet {

inline std::string DecimalText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Floats in their own shortest form (0.1f reads "0.1", not the double expansion of it).
inline std::string DecimalText(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace Quillet
