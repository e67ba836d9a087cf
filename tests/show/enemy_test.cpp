/*
 * Checks how a single rival behaves: shopping, wandering, its identity and starting look, filling
 * its outfit for the stage, its stars and its floating name. Random choices are tested by replay:
 * the engine's generator is seeded, the rival acts, and a second generator with the same seed
 * repeats the draws to work out the expected result. The replay must therefore make the same draws
 * in the same order and with the same bounds as the rival's code. Longer behaviour is stepped
 * frame by frame and judged by changes of state or destination.
 */
#include "show/enemy.h"

#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/material.h"
#include "show/camera_controller.h"
#include "show/scoring.h"
#include "tests/show/rival_show.h"

namespace {

using game::EnemyState;
using game::Shelf;

// Adds the replayed shelf draw, a test of which shelves an item came from, and the point that
// wandering offsets are measured from.
class EnemyTest : public testsupport::RivalShowFixture {
 protected:
  // The list the shelf draw k (0 to 10) and its second draw name, written out from the
  // rules: hats and necks have several lists.
  game::MapManager::ShelfList& ListOfDraw(platform::Random& replay) {
    // Uses up the draws from the caller's generator, which then stands exactly where the rival's
    // own pick among the shelves begins. Draws 3 and 9 take a second number; the others take one.
    switch (replay.RangeInclusive(0, 10)) {
      case 0: return map->skirtShelfList;
      case 1: return map->shoeShelkList;
      case 2: return map->shirtShelfList;
      case 3: {
        // Both bounds can be drawn here, so the hat draw splits over three lists.
        const int group = replay.RangeInclusive(0, 2);
        return group == 0 ? map->headphoneShelfList : group == 1 ? map->muShelfList : map->noShelfList;
      }
      case 4: return map->hairShelfList;
      case 5: return map->emotionShelfList;
      case 6: return map->dressShelfList;
      case 7: return map->bagShelfList;
      case 8: return map->wingShelfList;
      case 9: return replay.RangeInclusive(0, 1) == 0 ? map->necklaceShelfList : map->scarfShelfList;
      case 10: return map->glassShelfList;
    }
    // The failure is recorded without leaving the function, so a list still has to be returned to
    // satisfy the reference.
    ADD_FAILURE() << "a draw outside 0..10";
    return map->skirtShelfList;
  }

  // Whether `item` stands on one of the shelves of `list`.
  static bool FromList(const game::MapManager::ShelfList& list, const game::Character& c) {
    // Reads the item of each shelf it passes, so it is meant for lists whose shelves all hold one;
    // the test that empties the shoe list checks that slot for None instead.
    for (const auto& shelf : list)
      if (Wears(c, *shelf->itemTemplate)) return true;
    return false;
  }

  glm::vec3 Origin() const { return map->initPos->WorldPosition(); }
};

// ---------------------------------------------------------------- shopping

TEST_F(EnemyTest, OverAShoppingPeriodRivalsChooseStockedShelvesReachThemAndWearAfterTwoSeconds) {
  // Shelves that have never held an item: the first of every list, and all the wings.
  for (auto* list : AllLists()) (*list)[0]->itemTemplate = nullptr;
  // With the whole wing list empty, a draw that lands on it has to be made again.
  Unstock(map->wingShelfList);
  rivals->SetupEnemy();
  // Gives the starting looks time to load, so that they do not replace clothes picked up later.
  RunSeconds(1.0);
  rivals->ActivateEnemy();

  struct Watch {
    EnemyState state = EnemyState::Shopping;
    const Shelf* at = nullptr;  // the shelf it stands at while wearing
    double since = 0;
    int wears = 0;
  };
  std::vector<Watch> watch(kRivals);
  // Shopping and a chosen shelf are expected at once, before any frame has run.
  for (int i = 0; i < kRivals; ++i) {
    ASSERT_EQ(rival(i).curState, EnemyState::Shopping);
    ASSERT_NE(rival(i).chosenShelf(), nullptr);
  }
  // Sixty seconds at sixty frames a second, with each rival compared with its own state from the
  // frame before.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    engine.Step(kFrame);
    const double now = engine.time().time;
    for (int i = 0; i < kRivals; ++i) {
      game::Enemy& r = rival(i);
      Watch& w = watch[static_cast<size_t>(i)];
      const Shelf* shelf = r.chosenShelf();
      // Wandering is what a rival falls back to when nothing is stocked, so seeing it here would
      // mean the stocked shelves were missed.
      ASSERT_NE(r.curState, EnemyState::Wandering) << "rival " << i << " gave up shopping";
      ASSERT_NE(shelf, nullptr);
      ASSERT_TRUE(shelf->stocked()) << "rival " << i << " heads for an empty shelf";
      if (w.state == EnemyState::Shopping && r.curState == EnemyState::WearingClothes) {
        EXPECT_LT(FloorDistance(r.gameObject().WorldPosition(), CircleOf(*shelf)), 0.4f);
        // Remembered now because by the time the rival is back to shopping, chosenShelf may
        // already be the next one; the worn item has to be compared with the shelf it stood at.
        w.at = shelf;
        w.since = now;
      } else if (w.state == EnemyState::WearingClothes && r.curState == EnemyState::Shopping) {
        const double stood = now - w.since;
        EXPECT_GE(stood, 2.0 - 1e-4) << "rival " << i;
        // The wait can only end on a frame, so up to one and a half frames over are allowed: 2.025
        // s at the most.
        EXPECT_LE(stood, 2.0 + 1.5 * kFrame) << "rival " << i;
        EXPECT_TRUE(Wears(r, *w.at->itemTemplate)) << "rival " << i << " did not put on " << w.at->name();
        ++w.wears;
      }
      w.state = r.curState;
    }
  }
  for (int i = 0; i < kRivals; ++i) EXPECT_GE(watch[static_cast<size_t>(i)].wears, 4) << "rival " << i;
  EXPECT_EQ(rival(0).wingType, game::WingType::None) << "no wing shelf was ever stocked";
}

TEST_F(EnemyTest, ShelfDrawsFollowTheListTableAndPickAmongTheStockedShelves) {
  // The first shelf of every list never held an item: the pick is among the other two.
  for (auto* list : AllLists()) (*list)[0]->itemTemplate = nullptr;
  game::Enemy& r = rival(0);
  // Sixty seeds spread the draws over the lists, including the two that need a second draw.
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    engine.random().Seed(seed);
    r.ChooseShelf();
    platform::Random replay(seed);
    game::MapManager::ShelfList& list = ListOfDraw(replay);
    // The upper bound is left out of this draw, so it gives 0 or 1, and adding 1 skips the empty
    // first shelf. A list draw of 4 followed by a pick of 0 therefore means hairShelfList[1].
    const Shelf* expected = list[static_cast<size_t>(1 + replay.Range(0, 2))].get();
    ASSERT_EQ(r.chosenShelf(), expected) << "seed " << seed;
    EXPECT_LT(FloorDistance(r.agent->destination(), CircleOf(*expected)), 0.05f) << "seed " << seed;
  }
}

TEST_F(EnemyTest, AListWithNoStockedShelfIsDrawnAgain) {
  Shelf& only = *map->glassShelfList[2];
  // Kept before everything is emptied, because UnstockAll clears this shelf as well.
  game::Item* glasses = only.itemTemplate.get();
  UnstockAll();
  only.itemTemplate = glasses;
  ASSERT_TRUE(only.stocked());
  rivals->SetupEnemy();
  rivals->ActivateEnemy();
  // Only one of the eleven list draws leads to the stocked shelf, so nearly all of these seeds
  // have to draw again, some many times, before they find it.
  for (int i = 0; i < 40; ++i) {
    engine.random().Seed(static_cast<uint64_t>(i) + 100);
    rival(i % kRivals).ChooseShelf();
    ASSERT_EQ(rival(i % kRivals).chosenShelf(), &only);
    ASSERT_EQ(rival(i % kRivals).curState, EnemyState::Shopping);
  }
  ASSERT_TRUE(RunUntil([&] { return rival(0).glassType != game::GlassType::None; }, 20.0));
  EXPECT_TRUE(Wears(rival(0), *only.itemTemplate));
}

TEST_F(EnemyTest, WithNoShelfStockedRivalsWanderInstead) {
  UnstockAll();
  rivals->SetupEnemy();
  rivals->ActivateEnemy();
  for (int i = 0; i < kRivals; ++i) {
    // The fallback is taken within ActivateEnemy itself; no frame has run yet.
    EXPECT_EQ(rival(i).curState, EnemyState::Wandering);
    EXPECT_EQ(rival(i).chosenShelf(), nullptr);
  }
  const glm::vec3 before = rival(0).gameObject().WorldPosition();
  RunSeconds(10.0);
  for (int i = 0; i < kRivals; ++i) {
    EXPECT_EQ(rival(i).curState, EnemyState::Wandering);
    // The hat slot is the telling one: a starting look fills face, shirt, skirt, shoes and hair
    // but no hat, so a hat could only have come from a shelf.
    EXPECT_EQ(rival(i).hatType, game::HatType::None);
  }
  EXPECT_GT(FloorDistance(before, rival(0).gameObject().WorldPosition()), 0.5f) << "wandering moves";
}

// ---------------------------------------------------------------- wandering

TEST_F(EnemyTest, BeforeTheShopOpensRivalsWanderAroundTheStartPlace) {
  rivals->SetupEnemy();
  struct Watch {
    glm::vec3 target;
    double since = 0;
    int changes = 0;
  };
  std::vector<Watch> watch(kRivals);
  for (int i = 0; i < kRivals; ++i) {
    ASSERT_EQ(rival(i).curState, EnemyState::Wandering);
    // The first target comes from a smaller area, 0 to 3 by -5 to 5, than the later ones, which
    // are checked against -9 to 3 by -6 to 6.
    const glm::vec3 first = rival(i).agent->destination() - Origin();
    EXPECT_GE(first.x, 0.0f);
    EXPECT_LE(first.x, 3.0f);
    EXPECT_GE(first.z, -5.0f);
    EXPECT_LE(first.z, 5.0f);
    watch[static_cast<size_t>(i)].target = rival(i).agent->destination();
  }
  for (int frame = 0; frame < 40 * 60; ++frame) {
    engine.Step(kFrame);
    const double now = engine.time().time;
    for (int i = 0; i < kRivals; ++i) {
      game::Enemy& r = rival(i);
      Watch& w = watch[static_cast<size_t>(i)];
      const glm::vec3 target = r.agent->destination();
      // An unchanged destination means the rival is still on its way or waiting, so only frames
      // with a new target are judged.
      if (FloorDistance(target, w.target) < 1e-3f) continue;
      const glm::vec3 local = target - Origin();
      EXPECT_GE(local.x, -9.0f);
      EXPECT_LE(local.x, 3.0f);
      EXPECT_GE(local.z, -6.0f);
      EXPECT_LE(local.z, 6.0f);
      // A new target comes when the old one is reached, or when the 3-to-9-second wait ends
      // (the very first wait is not drawn yet, so it ends at once).
      const bool reached = FloorDistance(r.gameObject().WorldPosition(), w.target) < 0.3f;
      const double held = now - w.since;
      // Arriving early is a fair reason to move on, so the wait is only measured for targets that
      // were not reached.
      if (!reached && w.changes > 0) {
        EXPECT_GE(held, 3.0 - 1e-3) << "rival " << i;
        EXPECT_LE(held, 9.0 + 2 * kFrame) << "rival " << i;
      }
      w.target = target;
      w.since = now;
      ++w.changes;
    }
  }
  // Even with the longest waits, 40 s has room for the immediate first change and four more at
  // about 9, 18, 27 and 36 s, which makes five.
  for (int i = 0; i < kRivals; ++i) EXPECT_GE(watch[static_cast<size_t>(i)].changes, 5) << "rival " << i;
}

TEST_F(EnemyTest, ARivalThatCannotReachItsWanderingTargetDrawsANewOneAfterThreeToNineSeconds) {
  // Block the whole wandering area, with the rivals beside it.
  for (int i = 0; i < kRivals; ++i) {
    // Agents are switched off before being moved and come back on only after the new mesh is
    // baked, so that none is placed by the old one. The rivals line up at z -4, -2, 0, 2 and 4.
    rival(i).agent->SetEnabled(false);
    rival(i).gameObject().SetWorldPosition({7.0f, 0.0f, -4.0f + 2.0f * static_cast<float>(i)});
  }
  player->agent->SetEnabled(false);
  player->gameObject().SetWorldPosition({7.0f, 0.0f, 6.0f});
  // The block spans x from -9.4 to 3.4 and z from -6.4 to 6.4, which is 0.4 more on each side than
  // the offsets later targets are drawn from.
  source.obstacles.push_back({{-3.0f, 1.0f, 0.0f}, {12.8f, 2.0f, 12.8f}, 0});
  ASSERT_TRUE(platform::NavMesh::Of(engine).Bake(source));
  for (int i = 0; i < kRivals; ++i) rival(i).agent->SetEnabled(true);
  player->agent->SetEnabled(true);
  game::Enemy& r = rival(2);
  r.agent->searchExtent = {20.0f, 2.0f, 20.0f};  // so each target has a nearest place to head for
  rivals->SetupEnemy();
  RunSeconds(0.1);  // the first target is replaced at once

  std::vector<double> changes;
  glm::vec3 target = r.agent->destination();
  for (int frame = 0; frame < 40 * 60; ++frame) {
    engine.Step(kFrame);
    // Since no target can be reached, each change must come from the wait running out, and the
    // gaps between changes are the waits themselves.
    if (FloorDistance(r.agent->destination(), target) > 1e-3f) {
      changes.push_back(engine.time().time);
      target = r.agent->destination();
    }
  }
  // At 9 s for the longest wait, 40 s holds at least four changes; fewer would leave too few gaps
  // to judge.
  ASSERT_GE(changes.size(), 4u);
  for (size_t i = 1; i < changes.size(); ++i) {
    EXPECT_GE(changes[i] - changes[i - 1], 3.0 - 1e-3);
    EXPECT_LE(changes[i] - changes[i - 1], 9.0 + 2 * kFrame);
  }
}

// ---------------------------------------------------------------- names, titles, looks

TEST_F(EnemyTest, SetupDrawsTheWanderingTargetTitleAndStartingLookInThatOrder) {
  struct Title {
    const char* text;
    const char* color;
  };
  // The order is part of the check, as the replay uses its draw as an index into this table.
  const Title titles[] = {{"AMATEUR", "#FFFFFF"}, {"STYLISH", "#9BFD38"}, {"ICON", "#EDFF2D"},
                          {"IDOL", "#ED88FD"},    {"STAR", "#F57358"},    {"QUEEN", "#F8D04F"}};
  for (uint64_t seed : {3u, 17u, 29u, 101u, 4242u}) {
    game::Enemy& r = rival(static_cast<int>(seed % kRivals));
    // Seeds 17 and 4242 both fall on rival 2, so the earlier look is removed; otherwise left-over
    // clothes could match before the new ones have loaded.
    r.Undress();
    engine.random().Seed(seed);
    r.Setup("Nadia");

    // The draws have to follow Setup's order exactly: one call missing or moved shifts every value
    // after it. The first two are fractional and include their bounds, the rest are whole numbers
    // that leave out the upper one, so Range(0, 6) covers the six titles.
    platform::Random replay(seed);
    const float a = replay.Range(0.0f, 3.0f);
    const float b = replay.Range(-5.0f, 5.0f);
    const Title& title = titles[replay.Range(0, 6)];
    const auto emo = rivals->presetEmo[static_cast<size_t>(replay.Range(0, 10))];
    const auto shirt = rivals->presetShirt[static_cast<size_t>(replay.Range(0, 8))];
    const auto skirt = rivals->presetSkirt[static_cast<size_t>(replay.Range(0, 8))];
    const auto shoe = rivals->presetShoe[static_cast<size_t>(replay.Range(0, 6))];
    const auto hair = rivals->presetHair[static_cast<size_t>(replay.Range(0, 10))];

    EXPECT_EQ(r.curState, EnemyState::Wandering);
    EXPECT_TRUE(r.isActive);
    EXPECT_EQ(r.candidateName, "Nadia");
    EXPECT_EQ(r.nameTxt->text, "Nadia");
    // Compared before any frame runs, because the first wandering target is replaced almost at
    // once.
    EXPECT_LT(FloorDistance(r.agent->destination(), Origin() + glm::vec3(a, 0.0f, b)), 1e-3f) << "seed " << seed;
    EXPECT_EQ(r.titTxt->text, title.text) << "seed " << seed;
    glm::vec4 color;
    ASSERT_TRUE(platform::ParseHtmlColor(title.color, color));
    EXPECT_EQ(r.titTxt->color, color);

    // The clothes go on only when their templates have loaded, so the whole look is polled for
    // instead of being read straight after Setup.
    ASSERT_TRUE(RunUntil(
        [&] {
          return r.emotionType == emo && r.shirtType == shirt && r.skirtType == skirt && r.shoeType == shoe &&
                 r.hairType == hair;
        },
        5.0))
        << "seed " << seed << ": the starting look drawn was " << game::EnumName(emo) << ", " << game::EnumName(shirt)
        << ", " << game::EnumName(skirt) << ", " << game::EnumName(shoe) << ", " << game::EnumName(hair);
  }
}

TEST_F(EnemyTest, StartingLooksLoadOnTheManagerSoRestartingARivalDoesNotLoseThem) {
  game::Enemy& r = rival(1);
  r.Setup("Nadia");
  // No frame has run since Setup, so the restart comes while the look is still being put on. Hair
  // and shoes appearing afterwards show that the loading did not depend on the rival staying
  // active.
  r.gameObject().SetActive(false);  // as the skip does
  r.gameObject().SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return r.hairType != game::HairType::None && r.shoeType != game::ShoeType::None; }, 5.0));
}

TEST_F(EnemyTest, ResetEmptiesTheSlotsAndPutsTheRivalBackNearTheStartWithANewIdentity) {
  game::Enemy& r = rival(3);
  r.Setup("Olga");
  RunSeconds(1.0);
  // A hat, a dress and wings are never part of a starting look, so finding their slots empty later
  // can only be the work of the reset.
  r.ChooseClothesType(*map->muShelfList[0]->itemTemplate);
  r.ChooseClothesType(*map->dressShelfList[0]->itemTemplate);
  r.ChooseClothesType(*map->wingShelfList[0]->itemTemplate);
  ASSERT_NE(r.hatType, game::HatType::None);
  ASSERT_NE(r.dressType, game::FullDressType::None);
  GoToStage();
  // The rival and the model inside it are turned separately, and the reset has to straighten both.
  r.gameObject().transform.localRotation = platform::RotationFromEuler({0.0f, 90.0f, 0.0f});
  r.model->transform.localRotation = platform::RotationFromEuler({0.0f, 45.0f, 0.0f});
  r.playerRated = 4;
  r.totalScore = 17;

  r.ResetEnemy("Petra");
  EXPECT_EQ(r.hatType, game::HatType::None);
  EXPECT_EQ(r.dressType, game::FullDressType::None);
  EXPECT_EQ(r.wingType, game::WingType::None);
  EXPECT_EQ(r.curState, EnemyState::Wandering);
  EXPECT_EQ(r.candidateName, "Petra");
  EXPECT_EQ(r.nameTxt->text, "Petra");
  // The place is random within the same bounds as the first wandering target, so only the range
  // can be checked, with a little slack for rounding.
  const glm::vec3 at = r.gameObject().WorldPosition() - Origin();
  EXPECT_GE(at.x, 0.0f - 1e-4f);
  EXPECT_LE(at.x, 3.0f + 1e-4f);
  EXPECT_GE(at.z, -5.0f - 1e-4f);
  EXPECT_LE(at.z, 5.0f + 1e-4f);
  EXPECT_LT(platform::AngleBetween(r.gameObject().transform.localRotation, glm::quat(1, 0, 0, 0)), 1e-3f);
  EXPECT_LT(platform::AngleBetween(r.model->transform.localRotation, glm::quat(1, 0, 0, 0)), 1e-3f);
  EXPECT_EQ(r.anim->currentState(), "Move");
  EXPECT_EQ(r.anim->GetFloat("Speed"), 0.0f);
  EXPECT_EQ(r.playerRated, 4) << "a vote is kept until the next one";
  EXPECT_EQ(r.totalScore, 17);
  // Hair was not among the clothes put on above, so its return shows that a new look was drawn and
  // loaded.
  ASSERT_TRUE(RunUntil([&] { return r.hairType != game::HairType::None; }, 5.0)) << "a new starting look";
}

// ---------------------------------------------------------------- the stage

TEST_F(EnemyTest, AtTheStageARivalInADressGetsNoSkirtOrShirtAndOneWithoutGetsBoth) {
  game::Enemy& dressed = rival(0);
  game::Enemy& bare = rival(1);
  dressed.ChooseClothesType(*map->dressShelfList[1]->itemTemplate);
  ASSERT_NE(dressed.dressType, game::FullDressType::None);
  // Saved so the check can tell that the same dress is still worn, not merely some dress.
  const auto dress = dressed.dressType;

  dressed.WearAllClothes();
  bare.WearAllClothes();

  EXPECT_EQ(dressed.dressType, dress);
  EXPECT_EQ(dressed.skirtType, game::SkirtType::None);
  EXPECT_EQ(dressed.shirtType, game::ShirtType::None);
  EXPECT_EQ(bare.dressType, game::FullDressType::None);
  // The undressed rival is the contrast: it shows that shirt and skirt were left off the other one
  // because of the dress, not because the lists gave nothing.
  EXPECT_TRUE(FromList(map->skirtShelfList, bare));
  EXPECT_TRUE(FromList(map->shirtShelfList, bare));
  for (const game::Enemy* r : {&dressed, &bare}) {
    EXPECT_TRUE(FromList(map->muShelfList, *r)) << "hats come from the hat shelves, not headphones or bows";
    EXPECT_TRUE(FromList(map->shoeShelkList, *r));
    EXPECT_TRUE(FromList(map->hairShelfList, *r));
    EXPECT_TRUE(FromList(map->glassShelfList, *r));
    EXPECT_EQ(r->emotionType, game::EmotionType::None) << "faces are never filled";
  }
}

TEST_F(EnemyTest, AtTheStageOneOfWingsScarfOrBagIsAddedByOneDraw) {
  int wings = 0, scarves = 0, bags = 0;
  game::Enemy& r = rival(2);
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    // Slots already filled are left alone and take no draw, so each seed has to start from an
    // empty outfit for the replay to stay in step.
    r.Undress();
    engine.random().Seed(seed);
    r.WearAllClothes();
    // Replay: hat, skirt, shirt, shoes, hair each draw among three stocked shelves, then u.
    platform::Random replay(seed);
    // These five results are thrown away; they only bring the replay to the sixth draw, the one
    // that chooses the extra.
    for (int pick = 0; pick < 5; ++pick) replay.Range(0, 3);
    const float u = replay.Value();
    const bool wing = r.wingType != game::WingType::None;
    const bool neck = r.neckType != game::NeckType::None;
    const bool bag = r.bagType != game::BagType::None;
    // Added as numbers, the three flags give 1 only when exactly one extra is worn.
    EXPECT_EQ(wing + neck + bag, 1) << "seed " << seed;
    EXPECT_EQ(wing, u < 0.33f) << "seed " << seed;
    // The single draw is cut into thirds: 0.2 gives wings, 0.5 a scarf and 0.9 a bag.
    EXPECT_EQ(neck, u >= 0.33f && u < 0.66f) << "seed " << seed;
    if (neck) EXPECT_TRUE(FromList(map->scarfShelfList, r)) << "the neck item is a scarf";
    wings += wing;
    scarves += neck;
    bags += bag;
  }
  // Makes sure that each branch was taken at least once in the thirty seeds, so that none of the
  // checks above passed for want of a case.
  EXPECT_GT(wings, 0);
  EXPECT_GT(scarves, 0);
  EXPECT_GT(bags, 0);
}

TEST_F(EnemyTest, AtTheStageWhatIsWornStaysAndAListWithNothingStockedGivesNothing) {
  game::Enemy& r = rival(4);
  // Headphones go in the hat slot, so that slot counts as filled and no hat may replace them.
  r.ChooseClothesType(*map->headphoneShelfList[2]->itemTemplate);
  const auto headphones = r.hatType;
  Unstock(map->shoeShelkList);
  r.WearAllClothes();
  EXPECT_EQ(r.hatType, headphones);
  EXPECT_EQ(r.shoeType, game::ShoeType::None);
  // Hair is filled after shoes, so this also shows that an empty list does not stop the slots that
  // follow.
  EXPECT_TRUE(FromList(map->hairShelfList, r));
}

TEST_F(EnemyTest, StarsAreTheOutfitsBaseStarsUnderTheShowsThemePlusThePlayersVote) {
  game::Enemy& voted = rival(0);
  game::Enemy& never = rival(1);
  voted.WearAllClothes();
  never.WearAllClothes();
  voted.playerRated = 3;
  for (int t = 0; t < 8; ++t) {
    const auto theme = static_cast<game::ThemePool>(t);
    // Set before the scores are worked out, since the same outfit is rated against the show's
    // current theme.
    map->currentTheme.theme = theme;
    rivals->CalculateScoreAll();
    // The loop scores the same rival eight times with a vote of 3, so the total must be worked out
    // afresh each time; adding to the old one would fail from the second theme on.
    EXPECT_EQ(voted.totalScore, game::BaseStars(game::OutfitSum(*config, voted, theme)) + 3) << game::EnumName(theme);
    // A rival that was never voted for gets its base stars alone.
    EXPECT_EQ(never.totalScore, game::BaseStars(game::OutfitSum(*config, never, theme))) << game::EnumName(theme);
  }
}

TEST_F(EnemyTest, TheNameAndTitleTurnToTheCamera) {
  auto* rig = engine.CreateObject("CameraRig")->AddComponent<game::CameraController>();
  platform::SceneObject* eye = engine.CreateObject("Eye");
  eye->transform.localPosition = {10.0f, 6.0f, -20.0f};
  // The camera is found through the controller, so the test has to supply one with its camera set.
  rig->cam = eye->AddComponent<platform::Camera>();
  // The turn is made during a frame, so one has to run before the directions are compared.
  engine.Step(kFrame);
  const glm::vec3 camera = rig->cam->gameObject().WorldPosition();
  for (int i = 0; i < kRivals; ++i) {
    const platform::SceneObject& texts = *rival(i).textHolder;
    const glm::vec3 away = glm::normalize(texts.WorldPosition() - camera);
    // The texts are read from behind their forward direction, so that direction has to point away
    // from the camera. A cosine above 0.999 allows an error of about 2.5 degrees.
    EXPECT_GT(glm::dot(texts.Forward(), away), 0.999f) << "rival " << i << ": the text's face is toward the camera";
  }
}

}  // namespace
