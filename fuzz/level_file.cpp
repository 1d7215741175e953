// The level document reader and the catalogue built on it (repeat levels appended). The reader's
// shortcut for the compact layout is checked against its general road on every input: both must
// accept or refuse alike, with the same error and the same levels.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "content/LevelCatalogue.h"
#include "content/LevelFileReader.h"

static const fuzz::QuietLog quiet;

static bool SameLevels(const std::vector<Quillet::WordLevel>& a, const std::vector<Quillet::WordLevel>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].words != b[i].words || a[i].order != b[i].order || a[i].rowLength != b[i].rowLength ||
        a[i].columnLength != b[i].columnLength || a[i].puzzleItems.size() != b[i].puzzleItems.size()) {
      return false;
    }
    for (size_t m = 0; m < a[i].puzzleItems.size(); ++m) {
      const Quillet::WordPuzzleItem& x = a[i].puzzleItems[m];
      const Quillet::WordPuzzleItem& y = b[i].puzzleItems[m];
      if (x.puzzle != y.puzzle || x.row != y.row || x.column != y.column || x.direction != y.direction) return false;
    }
  }
  return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  std::vector<Quillet::WordLevel> levels, general;
  std::string error, generalError;
  const bool ok = Quillet::LevelFileReader::Parse(text, levels, error);
  if (!ok && !levels.empty()) __builtin_trap();  // a refused file leaves no half-read levels
  const bool generalOk = Quillet::LevelFileReader::ParseGeneral(text, general, generalError);
  if (ok != generalOk || error != generalError || !SameLevels(levels, general)) __builtin_trap();
  if (ok && levels.size() < 2000) Quillet::LevelCatalogue::Build(text, static_cast<int32_t>(levels.size()));
  return 0;
}
