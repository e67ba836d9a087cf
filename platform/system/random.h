#pragma once
// The one seeded generator behind every random call of the game, so a seed replays a run.
// The mapping from the generator's bits to numbers is our own, so a seed gives the same
// numbers with every compiler and library.
#include <cstdint>

namespace platform {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed5eedULL) { Seed(seed); }
  // A seed the system draws, different every run (a short one, easy to type back in).
  static uint64_t FromSystem();
  void Seed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // An int in [minInclusive, maxInclusive].
  int RangeInclusive(int minInclusive, int maxInclusive);
  // A float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  float Value();
  uint64_t Next();

 private:
  uint64_t Below(uint64_t bound);  // uniform in [0, bound)
  uint64_t seed_ = 0;
  uint64_t state_[4] = {};
};

}  // namespace platform
