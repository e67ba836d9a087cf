#pragma once
// A small picture of the game's state that a recording keeps every second of frames and a
// replay compares at the same frame: the scene, the game time, where the player stands (to
// the millimetre), the gold, the open screens, the show's theme and how many rivals have
// started their catwalk. Small enough to keep often, wide enough that a replay going its own
// way shows within a second.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace game {

struct StateCheck {
  int scene = 0;
  int64_t gameTimeMs = 0;
  std::optional<std::array<int64_t, 3>> playerMm;  // no player yet: none
  std::optional<int> gold;                        // no profile yet: none
  std::vector<std::string> screens;               // the open screens, in CanvasID order
  std::string theme;                              // empty before the map is built
  std::optional<int> catwalk;                     // no rivals yet: none

  bool operator==(const StateCheck&) const = default;
};

StateCheck TakeStateCheck(const platform::Engine& engine);

// What differs, as "gold 130 (recorded 150); screens CanvasEnd (recorded CanvasLeaderBoard)";
// empty when nothing does.
std::string DescribeDifferences(const StateCheck& recorded, const StateCheck& now);

}  // namespace game
