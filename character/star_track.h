#pragma once
// The star track: the sixteen star counts the stylish screen lays its cards out on and
// scrolls by. Every style claimed with stars sits on one of them.
#include <array>
#include <cstdint>
#include <optional>

namespace game {

inline constexpr std::array<int32_t, 16> kStarTrack = {5,   30,  50,  75,  100, 125, 150, 175,
                                                       200, 225, 250, 275, 325, 375, 450, 500};

// The position of `stars` on the track, or none for a count that is not a track value.
inline std::optional<size_t> TrackIndex(int32_t stars) {
  for (size_t i = 0; i < kStarTrack.size(); ++i)
    if (kStarTrack[i] == stars) return i;
  return std::nullopt;
}

}  // namespace game
