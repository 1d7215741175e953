#pragma once
// Checks the stored progress keys when the game starts, before anything reads them: a value of
// the wrong kind is converted when the conversion is exact (a level stored as the float 26 is
// level 26), a value out of its range is brought into it, and a value that cannot be read
// (NaN, infinity, a text that is no number) is replaced by the key's default. Each repair is
// logged once (the repaired value is written back, so the next launch has nothing to say).
//
// The level keys also have to fit the catalogue, which is only known once it is built:
// FitLevelsToCatalogue does that part.

#include <cstdint>

namespace Quillet {

class StoredProgressCheck {
 public:
  // Repairs the progress keys (kinds, ranges, unreadable numbers). Returns the number of keys
  // repaired.
  static int Run();
  // A reached level past the catalogue becomes the last level that can still be played from
  // home (the home screen ends the catalogue two levels before its last). Returns true when
  // the level keys were changed.
  static bool FitLevelsToCatalogue(int32_t levelCount);
  // The highest reached level from which the home screen still opens a level.
  static int32_t LastPlayableOrder(int32_t levelCount);
};

}  // namespace Quillet
