#pragma once
// Right-to-left text without a Unicode library, for platforms that have none (the web build):
// Arabic letters take their contextual presentation forms (isolated, final, initial, medial;
// lam-alef as one ligature) and each line is put in display order with a right-to-left base
// direction, left-to-right runs (Latin words, numbers with their signs) keeping their reading
// order and brackets mirrored inside right-to-left runs. For the game's texts this gives what
// the desktop's FriBidi gives; it is not the whole bidirectional algorithm (no embeddings or
// isolates, no Arabic-Indic number rules).

#include <string>
#include <string_view>

namespace engine {

std::string PortableShapeRightToLeft(std::string_view utf8);

}  // namespace engine
