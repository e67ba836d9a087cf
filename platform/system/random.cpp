/*
 * Expands a seed into four words of state and maps steps of that state to numbers. Seed fills the
 * state, Next advances it, Below bounds a step by rejection, and both ranges and Value build on
 * Below. A rejected step is consumed, so a replay needs the same calls with the same bounds in the
 * same order.
 */
#include "platform/system/random.h"

#include <random>

namespace platform {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

uint64_t Random::FromSystem() { return std::random_device{}(); }

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  // SplitMix advances x by reference, so the words differ even for seed 0; an all-zero state would
  // yield only zeros.
  for (auto& s : state_) s = SplitMix(x);
}

// xoshiro256**
uint64_t Random::Next() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

// bound must be above 0. For 10 the limit ends in 610, a multiple of 10, so the last five raw
// values are redrawn.
uint64_t Random::Below(uint64_t bound) {
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  uint64_t x;
  do {
    x = Next();
  } while (x >= limit);
  return x % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

int Random::RangeInclusive(int minInclusive, int maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // In 64 bits, the full int range gives 4294967296 without overflow.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1;
  return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

float Random::Value() {
  // 24 random bits over [0, 2^24] so both ends can come up.
  return static_cast<float>(Below((1u << 24) + 1)) / static_cast<float>(1u << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace platform
