#pragma once
// The game's seedable random generator: PCG32 (XSH RR output, 64-bit state), with the
// distribution arithmetic written out here so the same seed gives the same numbers on every
// compiler and standard library.
//
// `Random::Global()` is the instance game code draws from; the program seeds it from `--seed`.
// Tests make their own instances.

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed);

  // The next raw 32-bit output.
  std::uint32_t NextUInt();
  // An int in [min, max): max excluded; min when max <= min. Unbiased.
  int Range(int min, int max);
  // A float in [min, max], both ends included.
  float Range(float min, float max);
  // A float in [0, 1], both ends included.
  float Value();

  static Random& Global();

  // 64 bits from the system's own random source, never from a seed: for what must differ between
  // installs (an install's id), where the game's generator would repeat across every run that
  // shares a seed.
  static std::uint64_t SystemBits();

 private:
  std::uint64_t state_ = 0;
  static constexpr std::uint64_t kIncrement = (54u << 1u) | 1u;  // fixed stream, odd
};

}  // namespace engine
