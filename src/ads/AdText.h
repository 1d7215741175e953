#pragma once
// Number texts for the ad log lines: the shortest decimal form that reads back as the same value
// ("0.5", "2.25", "1e-07"), as the platform's default number-to-text conversion writes it.

#include <string>

#include "engine/NumberText.h"

namespace Quillet {

inline std::string DecimalText(double value) { return engine::ShortestText(value); }

// Floats in their own shortest form (0.1f reads "0.1", not the double expansion of it).
inline std::string DecimalText(float value) { return engine::ShortestText(value); }

}  // namespace Quillet
