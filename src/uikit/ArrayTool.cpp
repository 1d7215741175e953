/*
 * Adds up a span in plain int arithmetic; an empty span gives 0.
 */
#include "uikit/ArrayTool.h"

namespace Quillet {

int ArrayTool::getSumForArray(std::span<const int> array) {
  int sum = 0;
  for (const int value : array) sum += value;
  return sum;
}

}  // namespace Quillet
