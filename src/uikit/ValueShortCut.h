#pragma once
// Short texts for large numbers: 1,500 -> "1.5K", 2,500,000 -> "2.5M", 3,000,000,000 -> "3B".
//
// Numbers are written the way the toolkit has always written them: a double with up to 15
// significant digits, a float with up to 7, trailing zeros dropped, exponents as "E+29".

#include <cstdint>
#include <string>
#include <string_view>

namespace Quillet {

class ValueShortCut {
 public:
  // Integers: above 999,999,999 -> billions "B", above 999,999 -> millions "M", from 1,000 ->
  // thousands "K", below 1,000 the plain integer.
  static std::string ShortForValue(int32_t value);
  static std::string ShortForValue(int64_t value);
  // Floats: from 1e9 "B", from 1e6 "M", from 1e3 "K", below 1,000 the float's own text.
  static std::string ShortForValue(float value);

  // The same, with the number written through `format` ("{0}", "{0:F1}", "{0:0.##}", "{0:N0}";
  // other text kept). Below 1,000 the format is applied to the value itself and no suffix added.
  static std::string ShortForFormatValue(int32_t value, std::string_view format);
  static std::string ShortForFormatValue(int64_t value, std::string_view format);
  static std::string ShortForFormatValue(float value, std::string_view format);

  // A double's default text (15 significant digits) and a float's (7).
  static std::string DoubleText(double value);
  static std::string FloatText(float value);
  // `format` with each "{0[:spec]}" replaced by `value` written per spec (F<n>, N<n>, custom
  // 0/#/. patterns; no spec or an unknown one gives the default text).
  static std::string FormatNumber(std::string_view format, double value, bool isFloat = false);
};

}  // namespace Quillet
