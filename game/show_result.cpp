/*
 * Gathers what a show came to from the live map, contestants, end screen and profile into a plain
 * struct, and writes that struct as a line of JSON. The map's candidate list gives names, stars
 * and ranking; the outfits come from the characters, which are matched to the candidates by name.
 * A source that is absent leaves its fields at their defaults. The struct holds copies, so it
 * stays valid after the objects it was read from change or go.
 */
#include "game/show_result.h"

#include <nlohmann/json.hpp>

#include "catalog/item_types.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/canvas_end.h"
#include "screens/ui_manager.h"
#include "show/enemy.h"
#include "show/enemy_manager.h"
#include "show/map_manager.h"
#include "show/player_controller.h"

namespace game {
namespace {

// The order of the pairs matters: ToJsonLine writes them into an ordered object, so this is also
// the order of the slots in the output.
std::vector<std::pair<std::string, std::string>> OutfitOf(const Character& c) {
  return {{"hat", std::string(EnumName(c.hatType))},         {"skirt", std::string(EnumName(c.skirtType))},
          {"shirt", std::string(EnumName(c.shirtType))},     {"shoe", std::string(EnumName(c.shoeType))},
          {"hair", std::string(EnumName(c.hairType))},       {"emotion", std::string(EnumName(c.emotionType))},
          {"dress", std::string(EnumName(c.dressType))},     {"glass", std::string(EnumName(c.glassType))},
          {"bag", std::string(EnumName(c.bagType))},         {"wing", std::string(EnumName(c.wingType))},
          {"neck", std::string(EnumName(c.neckType))}};
}

// The player's reserved name leads to the player; another name is searched among the live rivals,
// and the first match wins. Null leaves the candidate in the result with its name and stars but no
// outfit.
const Character* ContestantNamed(const std::string& name) {
  if (name == Candidate::kPlayerName) return PlayerController::ins();
  if (EnemyManager::ins)
    for (auto& ref : EnemyManager::ins->enemyList)
      if (const Enemy* rival = ref.get(); rival && rival->candidateName == name) return rival;
  return nullptr;
}

}  // namespace

ShowResult CollectShowResult(int show) {
  ShowResult r;
  r.show = show;
  const MapManager* map = MapManager::ins.get();
  if (map) {
    r.theme = std::string(EnumName(map->currentTheme.theme));
    for (size_t i = 0; i < map->candidateList.size(); ++i) {
      const Candidate& c = map->candidateList[i];
      ContestantResult entry;
      entry.name = c.name;
      entry.stars = c.score;
      if (const Character* who = ContestantNamed(c.name)) entry.outfit = OutfitOf(*who);
      // The position in the list is the rank, so the player at index 2 gets place 3. If the list
      // lacks the player, place stays 0.
      if (c.name == Candidate::kPlayerName) r.place = static_cast<int>(i) + 1;
      r.candidates.push_back(std::move(entry));
    }
  }
  if (const PlayerController* player = PlayerController::ins()) {
    r.stars = player->starGet;
    // The type is tested before the name is taken, so a worn entry of another kind leaves the
    // default "None".
    if (player->wornOutfit().type == StyleType::OutfitPack) r.style = player->wornOutfit().name;
    if (player->wornEffect().type == StyleType::Effect) r.effect = player->wornEffect().name;
    if (const platform::WorldText* title = player->titTxt.get(); title && !title->text.empty()) r.title = title->text;
  }
  if (UIManager::ins)
    if (const CanvasEnd* end = UIManager::ins->Screen<CanvasEnd>(CanvasID::CanvasEnd)) r.goldWon = end->collectedGold();
  if (GameManager::ins && GameManager::ins->data) {
    r.goldAfter = GameManager::ins->data->playerData.coin;
    r.saved = GameManager::ins->data->saved();
  }
  return r;
}

std::string ToJsonLine(const ShowResult& r) {
  // The ordered type keeps keys as inserted; the library's default object would sort them, putting
  // "candidates" ahead of "show".
  nlohmann::ordered_json line;
  line["show"] = r.show;
  line["theme"] = r.theme;
  nlohmann::ordered_json candidates = nlohmann::ordered_json::array();
  for (const ContestantResult& c : r.candidates) {
    nlohmann::ordered_json entry;
    entry["name"] = c.name;
    entry["stars"] = c.stars;
    // Created as an object explicitly, so a contestant without an outfit is written as {} and not
    // as null.
    nlohmann::ordered_json outfit = nlohmann::ordered_json::object();
    for (const auto& [slot, item] : c.outfit) outfit[slot] = item;
    entry["outfit"] = outfit;
    candidates.push_back(entry);
  }
  line["candidates"] = candidates;
  line["place"] = r.place;
  line["stars"] = r.stars;
  line["gold_won"] = r.goldWon;
  line["gold_after"] = r.goldAfter;
  line["style"] = r.style;
  line["effect"] = r.effect;
  line["title"] = r.title;
  // Written only when false, so whoever reads the line must take a missing key as saved.
  if (!r.saved) line["saved"] = false;
  return line.dump();
}

}  // namespace game
