#pragma once
// Shared by the fuzz targets: the log is silenced (a target logs on most damaged inputs, and
// writing those lines would be most of the work), and inputs are read as text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "platform/desktop/DesktopBackends.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Splits the input at its first zero byte into two texts (the second empty when there is none).
inline std::pair<std::string_view, std::string_view> TwoTexts(std::string_view input) {
  const size_t zero = input.find('\0');
  if (zero == std::string_view::npos) return {input, {}};
  return {input.substr(0, zero), input.substr(zero + 1)};
}

// Also installs the backends the program installs at start-up (Unicode rules, gzip).
struct QuietLog {
  QuietLog() {
    engine::Log::SetConsole(false);
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    desktop::InstallDesktopBackends();
  }
};

}  // namespace fuzz

// Each target's first line: `static const fuzz::QuietLog quiet;` at namespace scope.
