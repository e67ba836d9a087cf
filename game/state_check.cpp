/*
 * Reduces the live game to a small snapshot of whole numbers and names, and puts the differences
 * between two snapshots into words. TakeStateCheck reads the engine and the game's managers, and a
 * part that does not exist yet leaves its field empty. DescribeDifferences works on the two
 * snapshots alone and never touches the game.
 */
#include "game/state_check.h"

#include <cmath>
#include <cstdio>

#include "catalog/item_types.h"
#include "platform/engine/engine.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/ui_canvas.h"
#include "screens/ui_manager.h"
#include "show/enemy_manager.h"
#include "show/map_manager.h"
#include "show/player_controller.h"

namespace game {
namespace {

// The millimetres {1250, 0, -4300} read "(1.250, 0.000, -4.300) m". Three decimals show the last
// millimetre, so two positions that differ by one still give different texts.
std::string Metres(const std::optional<std::array<int64_t, 3>>& mm) {
  if (!mm) return "nowhere";
  char text[96];
  std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f) m", static_cast<double>((*mm)[0]) / 1000.0,
                static_cast<double>((*mm)[1]) / 1000.0, static_cast<double>((*mm)[2]) / 1000.0);
  return text;
}

// A missing value reads "none" and zero reads "0", so having no profile is told apart from having
// no gold.
template <class T>
std::string Shown(const std::optional<T>& value) {
  return value ? std::to_string(*value) : std::string("none");
}

std::string Listed(const std::vector<std::string>& names) {
  if (names.empty()) return "none";
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
  return text;
}

}  // namespace

StateCheck TakeStateCheck(const platform::Engine& engine) {
  StateCheck check;
  check.scene = engine.activeScene();
  // Rounded to the nearest millisecond: 3.1667 seconds becomes 3167. Whole numbers can be compared
  // exactly after a trip through text.
  check.gameTimeMs = std::llround(engine.time().time * 1000.0);
  if (const PlayerController* player = PlayerController::ins()) {
    const glm::vec3 p = player->gameObject().WorldPosition();
    check.playerMm = std::array<int64_t, 3>{std::llround(static_cast<double>(p.x) * 1000.0),
                                            std::llround(static_cast<double>(p.y) * 1000.0),
                                            std::llround(static_cast<double>(p.z) * 1000.0)};
  }
  if (GameManager::ins && GameManager::ins->data) check.gold = GameManager::ins->data->playerData.coin;
  if (UIManager::ins) {
    // Counting starts at 1, which leaves out the id with value 0. Walking the ids in rising order
    // makes the list independent of the order in which the screens were opened, as the comparison
    // of the vectors needs.
    for (size_t i = 1; i < UIManager::kScreenCount; ++i) {
      const auto id = static_cast<CanvasID>(i);
      if (!UIManager::ins->IsOpen(id)) continue;
      if (const UICanvas* screen = UIManager::ins->EnumToRef(id)) check.screens.push_back(screen->gameObject().name);
    }
  }
  if (MapManager::ins) check.theme = std::string(EnumName(MapManager::ins->currentTheme.theme));
  if (EnemyManager::ins) check.catwalk = EnemyManager::ins->curCandidate;
  return check;
}

std::string DescribeDifferences(const StateCheck& recorded, const StateCheck& now) {
  std::string text;
  // Takes the present value before the recorded one, the reverse of the outer function's
  // parameters; swapping them in a call would still compile but would mislabel both values. Fields
  // are compared by their text, so only a difference that shows in the wording is reported.
  const auto differ = [&](const std::string& what, const std::string& here, const std::string& then) {
    if (here == then) return;
    text += (text.empty() ? "" : "; ") + what + " " + here + " (recorded " + then + ")";
  };
  differ("scene", std::to_string(now.scene), std::to_string(recorded.scene));
  differ("game time", std::to_string(now.gameTimeMs) + " ms", std::to_string(recorded.gameTimeMs) + " ms");
  differ("player at", Metres(now.playerMm), Metres(recorded.playerMm));
  differ("gold", Shown(now.gold), Shown(recorded.gold));
  differ("screens", Listed(now.screens), Listed(recorded.screens));
  differ("theme", now.theme.empty() ? "none" : now.theme, recorded.theme.empty() ? "none" : recorded.theme);
  differ("rivals on the catwalk", Shown(now.catwalk), Shown(recorded.catwalk));
  return text;
}

}  // namespace game
