#pragma once
// The shortest decimal text that reads back as the same number ("0.5", "2.25", "1e-07",
// "1e+05"): the digits are the fewest that round-trip, written plain or with an exponent,
// whichever is shorter (plain on a tie). This is what std::to_chars writes without a format;
// it is done here because not every standard library has the floating-point to_chars.

#include <string>
#include <string_view>

namespace engine {

std::string ShortestText(double value);
// A float in its own shortest form (0.1f reads "0.1", not the double expansion of it).
std::string ShortestText(float value);

// Reads a decimal number the way std::from_chars does (no leading space or '+', "nan" and "inf"
// too, no hexadecimal); the whole text must be the number. False, value untouched, otherwise or
// when it is too large for a double.
bool ParseDecimal(std::string_view text, double& value);

}  // namespace engine
