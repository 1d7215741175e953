// The level document reader and the catalogue built on it (repeat levels appended).
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "content/LevelCatalogue.h"
#include "content/LevelFileReader.h"

static const fuzz::QuietLog quiet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  std::vector<Quillet::WordLevel> levels;
  std::string error;
  const bool ok = Quillet::LevelFileReader::Parse(text, levels, error);
  if (!ok && !levels.empty()) __builtin_trap();  // a refused file leaves no half-read levels
  if (ok && levels.size() < 2000) Quillet::LevelCatalogue::Build(text, static_cast<int32_t>(levels.size()));
  return 0;
}
