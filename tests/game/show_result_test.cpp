// The show line names the style, the effect and the title the player showed, after the
// gold, and says None for what was not there.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "character/custom_style_manager.h"
#include "game/show_result.h"
#include "tests/support/player_show_fixture.h"
#include "tests/support/shipped_styles.h"

namespace {

class ShowResultTest : public testsupport::PlayerShowFixture {
 protected:
  ShowResultTest() {
    styles = testsupport::LoadShippedStyles(engine);
    map->candidateList.emplace_back("Ava", 20);
    map->candidateList.emplace_back(game::Candidate::kPlayerName, 14);
  }
  nlohmann::ordered_json Line() {
    return nlohmann::ordered_json::parse(game::ToJsonLine(game::CollectShowResult(3)));
  }
  const game::StyleData& First(game::StyleType type) const {
    for (const game::StyleData& s : styles->styleList)
      if (s.type == type) return s;
    return styles->styleList.front();
  }
  game::CustomStyleManager* styles = nullptr;
};

TEST_F(ShowResultTest, TheLineNamesTheStyleEffectAndTitleShown) {
  nlohmann::ordered_json line = Line();
  EXPECT_EQ(line["place"], 2);
  EXPECT_EQ(line["style"], "None");
  EXPECT_EQ(line["effect"], "None");
  EXPECT_EQ(line["title"], "None");

  const game::StyleData& pack = First(game::StyleType::OutfitPack);
  const game::StyleData& effect = First(game::StyleType::Effect);
  player->WearPlayerPreset(&pack);
  player->WearEffectStyle(effect);
  data->playerData.starEarn = 120;
  player->SetupTitle();
  line = Line();
  EXPECT_EQ(line["style"], pack.name);
  EXPECT_EQ(line["effect"], effect.name);
  EXPECT_EQ(line["title"], "ICON");
  // After the gold, in this order, the last keys of the line.
  std::vector<std::string> keys;
  for (const auto& [key, value] : line.items()) keys.push_back(key);
  ASSERT_GE(keys.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(keys.end() - 4, keys.end()),
            (std::vector<std::string>{"gold_after", "style", "effect", "title"}));
}

}  // namespace
