#pragma once
// Knuth's subtractive pseudo-random generator with a fixed seed. The repeat levels of the
// catalogue, their order numbers and the bonus and special words attached to them all follow
// from its sequence, so its values must never change: treat the arithmetic as frozen.

#include <array>
#include <cstdint>

namespace Quillet {

class SubtractiveRandom {
 public:
  static constexpr int32_t MBIG = 2147483647;
  static constexpr int32_t MSEED = 161803398;

  explicit SubtractiveRandom(int32_t seed);

  // Next value, 0 <= value < MBIG.
  int32_t Next();

 private:
  std::array<int32_t, 56> seedArray_{};  // entry 0 is never read
  int inext_ = 0;
  int inextp_ = 21;
};

}  // namespace Quillet
