#pragma once
// Right-to-left text for a renderer that lays glyphs out left to right: Arabic letters are
// joined (each takes its initial, medial, final or isolated presentation form, lam-alef
// becomes one ligature) and every line is put in visual order. Texts without right-to-left
// letters come back unchanged.

#include <string>
#include <string_view>

namespace engine {

// UTF-8 in, UTF-8 out. Lines (split at '\n') are ordered one by one with a right-to-left base
// direction; embedded left-to-right runs (numbers, Latin words) keep their reading order.
std::string ShapeRightToLeft(std::string_view utf8);

// Whether the text holds a right-to-left letter (Arabic, Hebrew, ...).
bool ContainsRightToLeft(std::string_view utf8);

}  // namespace engine
