// The compressed text resource reader (header + gzip) and the UTF-8 repair applied to its text;
// what the writer packs, the reader gives back.
#include <string>

#include "FuzzSupport.h"
#include "content/SafetyUtils.h"
#include "engine/Utf.h"

static const fuzz::QuietLog quiet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Text(data, size);
  Quillet::DecompressResult result = Quillet::SafetyUtils::DecompressBytes(bytes);
  if (result.ok) engine::RepairUtf8(result.text);
  // The input as a text: packed and read back, a UTF-8 text is the same text (others come back
  // repaired).
  const Quillet::DecompressResult back = Quillet::SafetyUtils::DecompressBytes(Quillet::SafetyUtils::Compress(bytes));
  if (!back.ok || (engine::IsValidUtf8(bytes) && back.text != bytes)) __builtin_trap();
  return 0;
}
