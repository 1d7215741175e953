// The configuration document, as downloaded and as read back from its cache.
#include "FuzzSupport.h"
#include "state/GameConfig.h"

static const fuzz::QuietLog quiet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Quillet::GameConfig config;
  config.ApplyDocumentText(fuzz::Text(data, size));
  return 0;
}
