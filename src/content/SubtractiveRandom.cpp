/*
 * Seeding spreads one number over a 55-entry table and Next walks that table with two cursors,
 * writing each result back, so every value depends on the order of all earlier calls.
 */
#include "content/SubtractiveRandom.h"

namespace Quillet {
namespace {

// 32-bit two's-complement arithmetic that wraps instead of overflowing (the sequence was
// defined with wrapping integers; large seeds do wrap during seeding).
int32_t WrapSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t WrapAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

}  // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
  // Negating INT32_MIN would overflow, so it takes the largest value instead; seeds 7 and -7 give
  // one sequence.
  const int32_t subtraction = seed == INT32_MIN ? MBIG : (seed < 0 ? -seed : seed);
  int32_t mj = WrapSub(MSEED, subtraction);
  seedArray_[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so entries 21, 42, 8 and so on are each filled once.
    const int ii = (21 * i) % 55;
    seedArray_[ii] = mk;
    mk = WrapSub(mj, mk);
    if (mk < 0) mk = WrapAdd(mk, MBIG);
    mj = seedArray_[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      seedArray_[i] = WrapSub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
      if (seedArray_[i] < 0) seedArray_[i] = WrapAdd(seedArray_[i], MBIG);
    }
  }
  inext_ = 0;
  inextp_ = 21;
}

int32_t SubtractiveRandom::Next() {
  if (++inext_ >= 56) inext_ = 1;
  if (++inextp_ >= 56) inextp_ = 1;
  int32_t r = WrapSub(seedArray_[inext_], seedArray_[inextp_]);
  // Stepping down from MBIG keeps the result below it.
  if (r == MBIG) --r;
  if (r < 0) r = WrapAdd(r, MBIG);
  seedArray_[inext_] = r;
  return r;
}

}  // namespace Quillet
