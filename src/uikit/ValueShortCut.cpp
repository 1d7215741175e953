/*
 * Shortens large numbers to a scaled value with a B, M or K suffix, and writes numbers by format
 * specifier. ShortInt and ShortFloat pick the scale and then write either the default text or the
 * caller's format. FormatNumber passes the specifier of each item to NumberWithSpec, which tries F
 * and N, then a custom digit pattern, and otherwise falls back to the default text. No state is
 * kept between calls.
 */
#include "uikit/ValueShortCut.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/TextFormat.h"

namespace Quillet {
namespace {

// Uses %g, which picks plain or exponent notation and drops trailing zeros: 1.5e20 becomes
// "1.5E+20". NaN and the infinities are answered first because printf spells them differently.
std::string GeneralText(double value, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
  std::string text = buffer;
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  if (text == "-0") text = std::string(1, '0');
  return text;
}

// Digits with "," between thousands (invariant culture), for the N specifier.
std::string GroupThousands(const std::string& fixed) {
  const size_t start = fixed[0] == '-' ? 1 : 0;
  const size_t dot = fixed.find('.');
  const size_t intEnd = dot == std::string::npos ? fixed.size() : dot;
  std::string out = fixed.substr(0, start);
  for (size_t i = start; i < intEnd; ++i) {
    out.push_back(fixed[i]);
    // Counts the integer digits still to come: in "1234567" a comma follows the 1 (six left) and
    // the 4 (three left). The test for zero keeps a comma off the end.
    const size_t left = intEnd - i - 1;
    if (left > 0 && left % 3 == 0) out.push_back(',');
  }
  out.append(fixed, intEnd, std::string::npos);
  return out;
}

std::string Fixed(double value, int decimals) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  // "-0.0" reads as zero.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

// Custom patterns built from '0' (digit always shown), '#' (digit if significant) and '.'.
bool CustomPattern(std::string_view spec, double value, std::string& out) {
  for (const char c : spec) {
    if (c != '0' && c != '#' && c != '.' && c != ',') return false;
  }
  const size_t dot = spec.find('.');
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : spec.substr(dot + 1);
  const std::string_view integer = spec.substr(0, dot);
  const int decimals = static_cast<int>(fraction.size());
  // Fraction digits before the first '#' are kept even when zero: "0.0#" has decimals 2 and
  // required 1, so 2 is first written "2.00" and then trimmed to "2.0".
  const size_t required = fraction.find('#') == std::string_view::npos ? fraction.size() : fraction.find('#');
  std::string text = Fixed(value, decimals);
  if (decimals > 0) {
    size_t keep = text.size();
    const size_t point = text.find('.');
    while (keep > point + 1 + required && text[keep - 1] == '0') --keep;
    if (keep == point + 1) keep = point;  // no fraction digits left: no point
    text.resize(keep);
  }
  const size_t minInt = static_cast<size_t>(std::count(integer.begin(), integer.end(), '0'));
  const size_t sign = text[0] == '-' ? 1 : 0;
  const size_t intLen = text.find('.') == std::string::npos ? text.size() - sign : text.find('.') - sign;
  if (intLen == 1 && text[sign] == '0' && minInt == 0) {
    text.erase(sign, 1);  // "#.##" writes 0.5 as ".5"
  } else if (intLen < minInt) {
    // The sign is set aside so that the zeros go behind it: "000" turns -7 into "-007".
    std::string padded = text.substr(0, sign);
    padded.append(minInt - intLen, '0');
    padded.append(text, sign, std::string::npos);
    text = std::move(padded);
  }
  // One comma anywhere in the integer part switches grouping on; its position is not looked at.
  if (integer.find(',') != std::string_view::npos) text = GroupThousands(text);
  // The pattern "#" erases the only digit of zero, which would leave an empty text.
  if (text.empty() || text == "-") text = std::string(1, '0');
  out = std::move(text);
  return true;
}

std::string NumberWithSpec(std::string_view spec, double value, bool isFloat) {
  if (spec.size() >= 1 && (spec[0] == 'F' || spec[0] == 'f' || spec[0] == 'N' || spec[0] == 'n')) {
    // A bare F or N means two decimals, while "F0" means none. A non-digit after the letter gives
    // the default text.
    int decimals = 2;
    if (spec.size() > 1) {
      decimals = 0;
      for (size_t i = 1; i < spec.size(); ++i) {
        if (spec[i] < '0' || spec[i] > '9') return isFloat ? GeneralText(value, 7) : GeneralText(value, 15);
        decimals = decimals * 10 + (spec[i] - '0');
        // Capping inside the loop keeps a long run of digits from overflowing the int.
        if (decimals > 99) decimals = 99;
      }
    }
    const std::string fixed = Fixed(value, decimals);
    return (spec[0] == 'N' || spec[0] == 'n') ? GroupThousands(fixed) : fixed;
  }
  std::string custom;
  // CustomPattern would accept an empty spec and round to a whole number, so that case is kept
  // away from it.
  if (!spec.empty() && CustomPattern(spec, value, custom)) return custom;
  return isFloat ? GeneralText(value, 7) : GeneralText(value, 15);
}

template <typename Int>
std::string ShortInt(Int value, std::string_view format, bool formatted) {
  const auto write = [&](double scaled, const char* suffix) {
    std::string text = formatted ? ValueShortCut::FormatNumber(format, scaled) : ValueShortCut::DoubleText(scaled);
    text += suffix;
    return text;
  };
  // Scales are tried from the largest down, so 1,500,000 stops at "1.5M" and 999,999 becomes
  // "999.999K". Negative values pass none of the tests and are written in full, -5000 as "-5000".
  if (value > 999999999) return write(static_cast<double>(value) / 1000000000.0, "B");
  if (value > 999999) return write(static_cast<double>(value) / 1000000.0, "M");
  if (value >= 1000) return write(static_cast<double>(value) / 1000.0, "K");
  return formatted ? ValueShortCut::FormatNumber(format, static_cast<double>(value)) : std::to_string(value);
}

std::string ShortFloat(float value, std::string_view format, bool formatted) {
  const auto write = [&](float scaled, const char* suffix) {
    std::string text = formatted ? ValueShortCut::FormatNumber(format, scaled, true) : ValueShortCut::FloatText(scaled);
    text += suffix;
    return text;
  };
  // The division stays in float, matching the seven digits FloatText writes. NaN fails all three
  // comparisons and reaches the unscaled return.
  if (value >= 1e9f) return write(value / 1e9f, "B");
  if (value >= 1e6f) return write(value / 1e6f, "M");
  if (value >= 1e3f) return write(value / 1e3f, "K");
  return formatted ? ValueShortCut::FormatNumber(format, value, true) : ValueShortCut::FloatText(value);
}

}  // namespace

std::string ValueShortCut::DoubleText(double value) { return GeneralText(value, 15); }
std::string ValueShortCut::FloatText(float value) { return GeneralText(value, 7); }

std::string ValueShortCut::FormatNumber(std::string_view format, double value, bool isFloat) {
  return engine::FormatItems(format, [&](size_t index, std::string_view spec, std::string& out) {
    // There is a single value, so only item 0 is answered.
    if (index != 0) return false;
    out += NumberWithSpec(spec, value, isFloat);
    return true;
  });
}

std::string ValueShortCut::ShortForValue(int32_t value) { return ShortInt(value, {}, false); }
std::string ValueShortCut::ShortForValue(int64_t value) { return ShortInt(value, {}, false); }
std::string ValueShortCut::ShortForValue(float value) { return ShortFloat(value, {}, false); }
std::string ValueShortCut::ShortForFormatValue(int32_t value, std::string_view format) {
  return ShortInt(value, format, true);
}
std::string ValueShortCut::ShortForFormatValue(int64_t value, std::string_view format) {
  return ShortInt(value, format, true);
}
std::string ValueShortCut::ShortForFormatValue(float value, std::string_view format) {
  return ShortFloat(value, format, true);
}

}  // namespace Quillet
