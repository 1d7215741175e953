// The interface-string file of a language, read into the interface text table.
#include "FuzzSupport.h"
#include "dictionary/WordDictionary.h"

static const fuzz::QuietLog quiet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Quillet::WordDictionary::LoadInterfaceTexts(fuzz::Text(data, size));
  return 0;
}
