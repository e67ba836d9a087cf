// The line a finished show prints: it names the style, the effect and the title the player
// showed, after the gold (None for what was not there), and what it reports of the profile
// is marked when the profile did not reach the disk, so no script takes unkept gold for kept.
#include "game/show_result.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "character/custom_style_manager.h"
#include "tests/support/player_show_fixture.h"
#include "tests/support/shipped_styles.h"

namespace {

TEST(ShowResult, ALineWhoseProfileWasNotKeptSaysSo) {
  game::ShowResult result;
  result.show = 3;
  result.theme = "Beach";
  result.place = 2;
  result.stars = 18;
  result.goldWon = 200;
  result.goldAfter = 330;
  const std::string kept = game::ToJsonLine(result);
  EXPECT_EQ(kept, R"({"show":3,"theme":"Beach","candidates":[],"place":2,"stars":18,"gold_won":200,"gold_after":330,)"
                  R"("style":"None","effect":"None","title":"None"})");
  result.saved = false;
  EXPECT_EQ(game::ToJsonLine(result), kept.substr(0, kept.size() - 1) + R"(,"saved":false})");
}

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
  // After the gold, in this order.
  std::vector<std::string> keys;
  for (const auto& [key, value] : line.items()) keys.push_back(key);
  ASSERT_GE(keys.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(keys.end() - 4, keys.end()),
            (std::vector<std::string>{"gold_after", "style", "effect", "title"}));
}

}  // namespace
