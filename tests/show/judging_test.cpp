// Scoring outfits against the theme, the instant verdict and the ranking of the contestants.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "catalog/game_config.h"
#include "show/enemy.h"
#include "show/enemy_manager.h"
#include "show/scoring.h"
#include "tests/support/player_show_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using game::ThemePool;

// Follows judging from the star formula to what the player sees. Outfit scores become base stars,
// to which the player adds a random draw and a rival adds the vote it got, and JudgeAll sorts the
// totals into the ranking. The verdict tests take the other path: a stocked shelf shows its
// circle, and buying from it fills the popup with text, icon and background, then animates it.
// Catalog scores are set before the judging or stocking that reads them, and draws are made
// repeatable by seeding the engine.
TEST(BaseStars, AreTheCeilingOfTwoFifthsOfTheSum) {
  // Sums on and just past a multiple of 5 show the rounding: 10 gives exactly 4, while 11 gives
  // 4.4 and so 5.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {5, 2}, {10, 4}, {11, 5}, {12, 5}, {55, 22}};
  for (auto [sum, stars] : cases) EXPECT_EQ(game::BaseStars(sum), stars) << sum;
}

class JudgingTest : public testsupport::PlayerShowFixture {
 protected:
  static constexpr ThemePool kTheme = ThemePool::Universe;

  // Sets up five rivals and a fixed outfit sum, so that only the draw and the votes can change a
  // total.
  JudgingTest() {
    Theme(kTheme);
    rivals = engine.CreateObject("EnemyManager")->AddComponent<game::EnemyManager>();
    for (int i = 0; i < 5; ++i) {
      game::Enemy* rival = game::BuildRival(engine, i);
      rival->candidateName = "Rival" + std::to_string(i);
      rivals->enemyList.emplace_back(rival);
    }
    // Everybody wears nothing: the outfit sum is the sum of the None records' scores,
    // made 10 here.
    game::ForEachKind([&](auto tag) {
      using T = typename decltype(tag)::Type;
      auto& list = game::KindTraits<T>::List(*config->CatalogField<T>());
      // Only the hat's None record scores, so the sum over the kinds is 10 and the base is
      // BaseStars(10) = 4.
      list[0].mappingDict[kTheme] = std::is_same_v<T, game::HatType> ? 10 : 0;
    });
  }

  game::EnemyManager* rivals = nullptr;
};

TEST_F(JudgingTest, AnOutfitSummingToTenGivesThePlayerFiveToNineAndARivalFourPlusItsVote) {
  std::set<int> playerStars;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    engine.random().Seed(seed);
    player->CalculateScore();
    playerStars.insert(player->totalScore);
  }
  // The base 4 plus a draw from 1 to 5. The sets must be equal, so the 60 seeds have to produce
  // all five totals and nothing outside them.
  EXPECT_EQ(playerStars, (std::set<int>{5, 6, 7, 8, 9}));
  // The vote has to be in place before the rivals are scored: 4 + 3 = 7.
  rivals->enemyList[0]->playerRated = 3;
  rivals->CalculateScoreAll();
  EXPECT_EQ(rivals->enemyList[0]->totalScore, 7);
  EXPECT_EQ(rivals->enemyList[1]->totalScore, 4) << "never voted on";
}

TEST_F(JudgingTest, TiesKeepTheRivalsInListOrderWithThePlayerLastAndEachLineIsLogged) {
  // The votes are 2, 2, 1, 1, 5, each added to the base 4.
  for (int i = 0; i < 5; ++i) rivals->enemyList[static_cast<size_t>(i)]->playerRated = i < 2 ? 2 : (i == 4 ? 5 : 1);
  // Rivals 0 and 1 score 6; rival 4 scores 9; the others 5. Find a seed where the player
  // draws 2 and ties with rivals 0 and 1.
  uint64_t seed = 1;
  for (;; ++seed) {
    engine.random().Seed(seed);
    if (engine.random().RangeInclusive(1, 5) == 2) break;
  }
  // The search used up the draw, so the seed is set again. This relies on the player's draw being
  // the first one JudgeAll makes.
  engine.random().Seed(seed);
  testsupport::LogCapture logs;
  map->JudgeAll();
  // Stops the test before the loop below indexes past a shorter list.
  ASSERT_EQ(map->candidateList.size(), 6u);
  // The three sixes show the tie rule: Rival0 and Rival1 keep their list order and the player
  // follows them, yet still stands ahead of the fives.
  const std::vector<std::pair<std::string, int>> expected = {{"Rival4", 9}, {"Rival0", 6}, {"Rival1", 6},
                                                             {"You", 6},    {"Rival2", 5}, {"Rival3", 5}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(map->candidateList[i].name, expected[i].first) << i;
    EXPECT_EQ(map->candidateList[i].score, expected[i].second) << i;
    EXPECT_TRUE(logs.Contains(expected[i].first + "  " + std::to_string(expected[i].second)));
  }
}

// A shelf's circle, the verdict and the cabin agree on one threshold.
struct VerdictCase {
  const char* name;
  game::ItemType kind;
  int score;
  bool perfect;
};

class VerdictTest : public testsupport::PlayerShowFixture, public ::testing::WithParamInterface<VerdictCase> {};

// The score goes into the catalog before ShelfOf, because the circle's material is tested as soon
// as the shelf is stocked, before anything is bought. The same shelf is then bought from, so
// circle and verdict are judged on one record.
TEST_P(VerdictTest, TheCircleIsPinkExactlyWhenTheVerdictIsPerfect) {
  const VerdictCase& c = GetParam();
  Theme(ThemePool::Beach);
  game::Shelf* shelf = nullptr;
  if (c.kind == game::ItemType::FullDress) {
    config->scriptableFullDress->listDress[3].mappingDict[ThemePool::Beach] = c.score;
    shelf = ShelfOf(config->scriptableFullDress->listDress[3].type, game::Currency::FREE, 0);
  } else {
    config->scriptableHat->listHat[3].mappingDict[ThemePool::Beach] = c.score;
    shelf = ShelfOf(config->scriptableHat->listHat[3].type, game::Currency::FREE, 0);
  }
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(shelf->isPinkCir(), c.perfect);
  EXPECT_EQ(shelf->backupCircle->material, c.perfect ? shelf->pinkCircle : shelf->whiteCircle);
  // Parsed from the shelf's own colour constants, so a change of shade there does not break the
  // test.
  glm::vec4 pink(0.0f), green(0.0f);
  platform::ParseHtmlColor(game::Shelf::kPink, pink);
  platform::ParseHtmlColor(game::Shelf::kGreen, green);
  EXPECT_EQ(shelf->radialMat->color(), c.perfect ? pink : green);
  player->ProcessBuyClothes(*shelf);
  EXPECT_EQ(player->rateTxt->text, c.perfect ? "PERFECT" : "GOOD");
  EXPECT_EQ(player->rateBg->sprite, c.perfect ? config->perBg : config->nbBg);
  EXPECT_EQ(player->rateicon->sprite, c.kind == game::ItemType::FullDress ? config->dressIcon : config->hatIcon);
}

// Each kind is tried on both sides of its limit: a dress turns perfect at 8, a hat at 3. The names
// become part of the test names, where only letters, digits and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(Thresholds, VerdictTest,
                         ::testing::Values(VerdictCase{"DressSeven", game::ItemType::FullDress, 7, false},
                                           VerdictCase{"DressEight", game::ItemType::FullDress, 8, true},
                                           VerdictCase{"HatTwo", game::ItemType::Hat, 2, false},
                                           VerdictCase{"HatThree", game::ItemType::Hat, 3, true}),
                         [](const ::testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

// Watches the popup over time, stepping the engine frame by frame between two purchases.
class VerdictPopupTest : public testsupport::PlayerShowFixture {};

TEST_F(VerdictPopupTest, RisesAndFadesOverTwoSecondsAndASecondVerdictStartsItAgain) {
  Theme(ThemePool::Modern);
  game::Shelf* first = ShelfOf(game::HatType::Hat3, game::Currency::FREE, 0);
  game::Shelf* second = ShelfOf(game::BagType::Bag2, game::Currency::FREE, 0, {-4.0f, 0.0f, -4.0f});
  ASSERT_TRUE(first && second);
  platform::SceneObject& popup = player->rateGroup->gameObject();
  player->ProcessBuyClothes(*first);
  EXPECT_FLOAT_EQ(popup.transform.localPosition.y, 1.0f);
  EXPECT_FLOAT_EQ(player->rateGroup->alpha, 1.0f);
  // Half of the two seconds, so the linear fade stands at 0.5. The height is only required to have
  // grown, which leaves its easing free.
  engine.RunFrames(60);
  EXPECT_GT(popup.transform.localPosition.y, 1.0f);
  EXPECT_NEAR(player->rateGroup->alpha, 0.5f, 0.05f) << "a linear fade";
  player->ProcessBuyClothes(*second);
  EXPECT_FLOAT_EQ(popup.transform.localPosition.y, 1.0f) << "restarted at height 1";
  EXPECT_FLOAT_EQ(player->rateGroup->alpha, 1.0f) << "and full opacity";
  // The first verdict's tweens would end at this very frame, 120 after their start. Had they
  // survived, they would pull the opacity towards 0 instead of 0.5.
  engine.RunFrames(60);
  EXPECT_NEAR(player->rateGroup->alpha, 0.5f, 0.05f) << "the first verdict's tweens are gone";
  // Makes 125 frames since the second verdict, a little past its 120, so rounding in the frame
  // times cannot leave the tweens short of their end values.
  engine.RunFrames(65);
  EXPECT_NEAR(popup.transform.localPosition.y, 1.5f, 1e-4f);
  EXPECT_NEAR(player->rateGroup->alpha, 0.0f, 1e-4f);
}

}  // namespace
