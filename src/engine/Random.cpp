/*
 * Steps a 64-bit state to produce 32-bit outputs, from which the range and unit-interval draws are
 * derived, so the order of calls decides the numbers. SystemBits stays apart from that state.
 */
#include "engine/Random.h"

#include <random>

namespace engine {

void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  NextUInt();
  state_ += seed;
  NextUInt();
}

std::uint32_t Random::NextUInt() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + kIncrement;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Subtracted in 64 bits because max - min can overflow an int.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
  // Reject the low values that would make some results more likely than others.
  const std::uint32_t threshold = static_cast<std::uint32_t>(0u - span) % span;
  // For a span of 10 the threshold is 6: dropping 0 to 5 leaves 4294967290 values, an exact
  // multiple of 10.
  std::uint32_t r = NextUInt();
  while (r < threshold) r = NextUInt();
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float Random::Value() {
  // 24 bits: every value is exact in a float, and 0 and 1 are both reachable.
  return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

float Random::Range(float min, float max) {
  const float t = Value();
  // Returned directly because min + (max - min) can round to something other than max.
  if (t >= 1.0f) return max;
  return min + (max - min) * t;
}

Random& Random::Global() {
  static Random instance;
  return instance;
}

std::uint64_t Random::SystemBits() {
  std::random_device device;
  std::uint64_t bits = 0;
  for (int i = 0; i < 2; ++i) bits = (bits << 32) | static_cast<std::uint32_t>(device());
  return bits;
}

}  // namespace engine
