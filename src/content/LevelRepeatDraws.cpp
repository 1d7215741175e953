/*
 * Counts by replaying every draw, so the total matches what ForEachSource visits.
 */
#include "content/LevelRepeatDraws.h"

namespace Quillet {

int LevelRepeatDraws::CountKept(int32_t sourceCount) {
  int kept = 0;
  ForEachSource(sourceCount, [&kept](int32_t) { ++kept; });
  return kept;
}

}  // namespace Quillet
