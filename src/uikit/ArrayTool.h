#pragma once
// Array helpers of the interface toolkit: an in-place shuffle and a weighted random pick.
//
// Randomness comes from the engine's seedable generator (engine::Random::Global() unless one is
// given), so a session with a fixed seed shuffles the same way every time. The forms taking
// `range(minInclusive, maxExclusive)` accept any such source (tests script one).

#include <cstddef>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"

namespace Quillet {

class ArrayTool {
 public:
  // Fisher-Yates from the end: for n from the length down to 2, k = range(0, n), swap n-1 and k.
  template <typename T, typename RangeFn>
  static void Shuffle(std::span<T> array, RangeFn&& range) {
    for (size_t n = array.size(); n >= 2; --n) {
      const int k = range(0, static_cast<int>(n));
      std::swap(array[n - 1], array[static_cast<size_t>(k)]);
    }
  }
  template <typename T, typename RangeFn>
  static void Shuffle(std::vector<T>& array, RangeFn&& range) {
    Shuffle(std::span<T>(array), std::forward<RangeFn>(range));
  }

  template <typename T>
  static void Shuffle(std::vector<T>& array, engine::Random& random = engine::Random::Global()) {
    Shuffle(std::span<T>(array), [&random](int lo, int hi) { return random.Range(lo, hi); });
  }

  static int getSumForArray(std::span<const int> array);

  // Weighted pick: r = range(0, sum); the first index whose running sum is >= r, else the last
  // index. A leading weight of 0 is still picked when r is 0. With no positive total, r is 0;
  // an empty array gives -1.
  template <typename RangeFn>
  static int getRandomIdxForArray(std::span<const int> array, RangeFn&& range) {
    if (array.empty()) return -1;
    const int sum = getSumForArray(array);
    const int r = sum > 0 ? range(0, sum) : 0;
    int running = 0;
    for (size_t i = 0; i < array.size(); ++i) {
      running += array[i];
      if (running >= r) return static_cast<int>(i);
    }
    return static_cast<int>(array.size()) - 1;
  }

  static int getRandomIdxForArray(std::span<const int> array, engine::Random& random = engine::Random::Global()) {
    return getRandomIdxForArray(array, [&random](int lo, int hi) { return random.Range(lo, hi); });
  }

  // Each element on its own line of the error log.
  template <typename T>
  static void Print(std::span<const T> array) {
    for (const T& element : array) {
      std::ostringstream line;
      line << element;
      engine::Log::Error(line.str());
    }
  }
  template <typename T>
  static void Print(const std::vector<T>& array) {
    Print(std::span<const T>(array));
  }
};

}  // namespace Quillet
