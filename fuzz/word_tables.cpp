// The bonus and star word files (two texts split at the first zero byte) and the repeat step
// that extends them over the catalogue's repeat levels.
#include <string>

#include "FuzzSupport.h"
#include "dictionary/WordTables.h"

static const fuzz::QuietLog quiet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte picks the level count of the level file and whether repeats follow.
  const Quillet::LevelRepeatSource repeats{static_cast<int32_t>(data[0] % 64), (data[0] & 0x80) != 0};
  const auto [bonus, special] = fuzz::TwoTexts(fuzz::Text(data + 1, size - 1));
  const auto tables = Quillet::WordTables::Build(std::string(bonus), std::string(special), repeats);
  if (tables == nullptr) __builtin_trap();  // no stop was asked for
  bool known = false;
  for (int32_t order = 0; order < 70; ++order) {
    tables->IsBonusWord(order, "CAT", known);
    if (const std::string_view* word = tables->SpecialWord(order)) (void)word->size();
  }
  return 0;
}
