#pragma once
// Reads the level document (the decompressed text of a level file) into levels:
//
//   {"LevelItems": [{"o": 1, "c": 5, "r": 4, "words": "TAC",
//                    "p": [{"p": "CAT", "r": 0, "c": 0, "d": 0}, ...]}, ...]}
//
// A hand-written reader for this one shape: it walks the text once, builds the levels in place
// and skips members it does not know. It still checks the whole text is well-formed JSON, so a
// damaged file is refused instead of half read. Absent or null members read as 0 or the empty
// text; "d" is 1 for vertical, anything else horizontal.
//
// The compact layout the content pipeline writes (no spaces, members in the order above, plain
// digits and strings without escapes) is matched a whole level record at a time; a record that
// differs in any byte is read by the general JSON reader instead, from the same place, so the
// levels and the errors are the same either way (ParseGeneral, which never takes the shortcut,
// lets the tests and the fuzz target check that).

#include <string>
#include <string_view>
#include <vector>

#include "content/WordLevel.h"

namespace Quillet {

class LevelFileReader {
 public:

  // On success fills `levels` (in file order) and returns true. On failure returns false,
  // leaves `levels` empty and says why in `error` (with the byte offset).
  static bool Parse(std::string_view json, std::vector<WordLevel>& levels, std::string& error);
  // The same reading with the compact-layout shortcuts off: every byte by the general reader.
  static bool ParseGeneral(std::string_view json, std::vector<WordLevel>& levels, std::string& error);
};

}  // namespace Quillet
