// The analytics events file reader, damaged lines and glued records included.
#include "FuzzSupport.h"
#include "analytics/AnalyticsRecorder.h"

static const fuzz::QuietLog quiet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const Quillet::AnalyticsRecord& record : Quillet::AnalyticsRecorder::ReadLines(fuzz::Text(data, size))) {
    // A record read back writes as one line that reads back again.
    const std::string line = Quillet::AnalyticsRecorder::ToJsonLine(record);
    if (line.find('\n') != std::string::npos || !Quillet::AnalyticsRecorder::ParseJsonLine(line)) __builtin_trap();
  }
  return 0;
}
