// The headless script language's line splitter and its argument helpers.
#include "FuzzSupport.h"
#include "platform/headless/Script.h"

static const fuzz::QuietLog quiet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const headless::ScriptLine& line : headless::ParseScript(fuzz::Text(data, size))) {
    if (line.command.empty() || line.number < 1) __builtin_trap();
    // The loop goes one index past the end: with two arguments n runs from 0 to 3, so Rest is
    // tried at the empty tail (2) and beyond it (3).
    for (size_t n = 0; n <= line.args.size() + 1; ++n) (void)line.Rest(n);
    double number = 0;
    long long whole = 0;
    for (const std::string& arg : line.args) {
      headless::ParseNumber(arg, number);
      headless::ParseInt(arg, whole);
    }
  }
  return 0;
}
