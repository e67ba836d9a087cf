/*
 * Keeps a fixed pool of names and shuffles it in place with the engine's random source, so later
 * readers of the list meet the new order.
 */
#include <utility>

#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "show/enemy_manager.h"

namespace game {

// Never "You": that name belongs to the player on the leaderboard.
std::array<std::string, 24> NameUtility::NAME_LIST = {
    "Ava",   "Bella", "Chloe", "Daisy", "Emma",  "Fiona", "Grace", "Hazel", "Ivy",   "Jade",   "Kira", "Luna",
    "Mia",   "Nora",  "Olivia", "Piper", "Quinn", "Ruby",  "Sofia", "Tessa", "Uma",   "Vera",  "Willow", "Zoe"};

void NameUtility::Shuffle() {
  if (!platform::Engine::HasCurrent()) {
    platform::log::Warning("NameUtility - no engine to draw with; the names keep their order");
    return;
  }
  platform::Random& random = platform::engine().random();
  // Going down from the last slot and swapping with one at or below it, itself included, gives
  // each order the same chance.
  for (int i = static_cast<int>(NAME_LIST.size()) - 1; i > 0; --i) {
    const int j = random.RangeInclusive(0, i);
    std::swap(NAME_LIST[static_cast<size_t>(i)], NAME_LIST[static_cast<size_t>(j)]);
  }
}

}  // namespace game
