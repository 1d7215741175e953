// The sync query's decoding (percent escapes, reversal, Base64, UTF-8 check): whatever it
// accepts, encoding gives back the same query text's meaning.
#include "FuzzSupport.h"
#include "analytics/SyncText.h"
#include "engine/Utf.h"

static const fuzz::QuietLog quiet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  if (const auto plain = Quillet::SyncText::Decrypt(text)) {
    if (!engine::IsValidUtf8(*plain)) __builtin_trap();
    const auto again = Quillet::SyncText::Decrypt(Quillet::SyncText::Encrypt(*plain));
    if (!again || *again != *plain) __builtin_trap();
  }
  if (engine::IsValidUtf8(text)) {
    const auto back = Quillet::SyncText::Decrypt(Quillet::SyncText::Encrypt(text));
    if (!back || *back != text) __builtin_trap();
  }
  return 0;
}
