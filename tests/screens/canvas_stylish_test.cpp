/*
 * Exercises the star track screen from opening to claiming, by setting the player's star count,
 * reopening the screen and reading the state of its cards. A claim is then followed outward to the
 * worn style, the player data, the store, the analytics events and the start screen's dot. The
 * screens, player and stores come from the shared fixture, so a test changes the stars or the
 * style list first and opens the track afterwards. Claims go either through a simulated press on a
 * UI path or straight to the card's handler.
 */
#include "screens/canvas_stylish.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "character/star_track.h"
#include "character/title_ladder.h"
#include "tests/screens/style_screens_fixture.h"

namespace {

using game::CanvasID;
using game::CanvasStylish;
using game::Currency;
using game::StyleType;
using game::StylishItem;
using platform::PressOutcome;

class StylishTest : public testsupport::StyleScreensFixture {
 protected:
  // The track's card for `starRequired`, and where it is.
  StylishItem* Card(int32_t starRequired, size_t* index = nullptr) const {
    // Returns the first match, so a test wanting a particular card needs a star value no earlier
    // card shares. Empty entries are skipped, and index is left untouched when nothing matches.
    for (size_t i = 0; i < stylish->listItem.size(); ++i)
      if (StylishItem* card = stylish->listItem[i].get(); card && card->thisData.starRequired == starRequired) {
        if (index) *index = i;
        return card;
      }
    return nullptr;
  }
  float ContentX() const {
    return stylish->contentHolder->GetComponent<platform::RectLayout>()->anchoredPosition().x;
  }
  // Reopens the track at `stars`.
  void OpenAt(int32_t stars) {
    // Stars are written before the reopen because the screen is expected to take its layout from
    // them as it opens. Closing first lets one test call this repeatedly.
    data->playerData.starEarn = stars;
    stylish->OnClickClose();
    Open(CanvasID::CanvasStylish);
  }
};

// The scroll step keeps the card being worked towards in the middle and each card's line
// lights by the fill rule, at every star count (the rule holds at 500 too: 500 is not below
// 500, so the content sits at -2928 and only from 501 at -3172).
TEST_F(StylishTest, TheContentAndTheLineOfTheCardFor50FollowTheStars) {
  struct Row {
    int32_t stars;
    float position;
    float fillOf50;
  };
  // Positions move in steps of 244: 0 stars gives 732, 30 gives 488 (one step) and 60 gives 0
  // (three steps). The line is half lit at exactly 50; below that a star adds 0.05 (45 gives
  // 0.25), above it 0.04 (60 gives 0.9), until it is full.
  const std::vector<Row> rows = {
      {0, 732.0f, 0.0f},     {30, 488.0f, 0.0f},    {39, 244.0f, 0.0f}, {45, 244.0f, 0.25f},
      {50, 244.0f, 0.5f},    {60, 0.0f, 0.9f},      {63, 0.0f, 1.0f},   {499, -2928.0f, 1.0f},
      {500, -2928.0f, 1.0f}, {501, -3172.0f, 1.0f}, {9999, -3172.0f, 1.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("at " + std::to_string(row.stars) + " stars");
    OpenAt(row.stars);
    EXPECT_FLOAT_EQ(ContentX(), row.position);
    StylishItem* card = Card(50);
    ASSERT_NE(card, nullptr);
    EXPECT_NEAR(card->lineLight->fillAmount(), row.fillOf50, 1e-6f);
    EXPECT_EQ(stylish->starTxt->text, std::to_string(row.stars));
  }
  // The cards were built once, at the first open.
  EXPECT_EQ(stylish->listItem.size(), game::kStarTrack.size());
}

TEST_F(StylishTest, TheTrackIsTheEventStylesInListOrderTitlesNeverClaimedAndColouredByTheirRung) {
  OpenAt(0);
  std::vector<int32_t> track;
  // The expected track is derived from the style list itself, so adding an event style needs no
  // change here.
  for (const game::StyleData& style : styles->styleList)
    if (style.currency == Currency::Event) track.push_back(style.styleId);
  // Must stop the test on a mismatch, since the loop below indexes the cards by the track's
  // length.
  ASSERT_EQ(stylish->listItem.size(), track.size());
  for (size_t i = 0; i < track.size(); ++i) {
    StylishItem* card = stylish->listItem[i].get();
    EXPECT_EQ(card->thisData.styleId, track[i]);
    EXPECT_EQ(Shown(card->bgDark), i % 2 == 0);
    EXPECT_FALSE(Shown(card->claimBtn)) << "nothing is claimed with no stars";
    EXPECT_TRUE(Shown(card->starShadow));
  }
  OpenAt(5000);
  for (const auto& ref : stylish->listItem) {
    const StylishItem* card = ref.get();
    // Even with enough stars for the whole track, a title offers no claim button, while every
    // other type does.
    EXPECT_EQ(Shown(card->claimBtn), card->thisData.type != StyleType::Title) << card->thisData.styleId;
    EXPECT_FALSE(Shown(card->starShadow));
    if (card->thisData.type != StyleType::Title) continue;
    glm::vec4 want(1.0f);
    platform::ParseHtmlColor(game::TrackTitleColor(card->thisData.starRequired), want);
    EXPECT_EQ(card->titTxt->color, want);
    EXPECT_EQ(card->titTxt->text, card->thisData.titTxt);
  }
  // The loop above compares the card with this same function, so only these literals would catch a
  // wrong colour coming from it.
  EXPECT_STREQ(game::TrackTitleColor(5), "#FFFFFF");
  EXPECT_STREQ(game::TrackTitleColor(125), "#F8D04F");
  EXPECT_STREQ(game::TrackTitleColor(500), "#F8D04F");
}

TEST_F(StylishTest, AClaimOwnsAppliesTellsReportsAndSavesAndStaysClaimed) {
  const game::StyleData& pack = First(StyleType::OutfitPack, Currency::Event);
  OpenAt(pack.starRequired);
  size_t index = 0;
  StylishItem* card = Card(pack.starRequired, &index);
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(Shown(card->claimBtn));
  // Taken after the track is open, so that only saves made by the claim are counted.
  const int savesBefore = store->saves;

  ASSERT_EQ(Press(CanvasStylish::ClaimPath(index)), PressOutcome::Pressed);
  EXPECT_TRUE(Owns(pack.styleId));
  EXPECT_TRUE(Shown(stylish->popupRw)) << "the popup shows the new style";
  EXPECT_TRUE(game::IsSameStyle(player->wornOutfit(), pack)) << "worn at once";
  EXPECT_TRUE(game::IsSameStyle(data->playerData.curOutfit, pack));
  EXPECT_TRUE(game::IsSameStyle(customize->currentOutfit, pack));
  EXPECT_EQ(Message(), CanvasStylish::kClaimMessage);
  const auto claims = analytics->Named("claim_stylish_pack");
  ASSERT_EQ(claims.size(), 1u);
  ASSERT_EQ(claims[0].params.size(), 1u);
  EXPECT_EQ(claims[0].params[0].name, "star_required");
  EXPECT_EQ(claims[0].params[0].integer(), pack.starRequired);
  EXPECT_EQ(store->saves, savesBefore + 1) << "one save, after the claim";
  // Checks the stored copy as well as the live data: a save made before the outfit was put on
  // would fail here.
  const auto saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(game::OwnsStyle(*saved, pack.styleId));
  EXPECT_TRUE(game::IsSameStyle(saved->curOutfit, pack));
  EXPECT_FALSE(Shown(card->claimBtn));
  EXPECT_TRUE(Shown(card->check));

  // On from the popup to the customize screen.
  ASSERT_EQ(Press(CanvasStylish::kCustomizePath), PressOutcome::Pressed);
  EXPECT_FALSE(stylish->isOpen());
  EXPECT_TRUE(customize->isOpen());
  EXPECT_FALSE(Shown(stylish->popupRw));

  // Reopened, the card keeps its check and offers no second claim.
  Open(CanvasID::CanvasStylish);
  EXPECT_FALSE(Shown(card->claimBtn));
  EXPECT_TRUE(Shown(card->check));
  card->OnClickClaim();  // past the button
  // Ownership is a list that could hold an id twice, so the count shows that the repeated claim
  // added nothing.
  EXPECT_EQ(std::count(data->playerData.listStyleOwned.begin(), data->playerData.listStyleOwned.end(), pack.styleId), 1);
  EXPECT_EQ(analytics->Named("claim_stylish_pack").size(), 1u);
}

TEST_F(StylishTest, AClaimedEffectHangsOnThePlayerAndTheOkButtonClosesTheTrack) {
  const game::StyleData& effect = First(StyleType::Effect, Currency::Event);
  OpenAt(effect.starRequired);
  StylishItem* card = Card(effect.starRequired);
  ASSERT_NE(card, nullptr);
  card->OnClickClaim();
  engine.Step(kFrame);
  EXPECT_TRUE(game::IsSameStyle(player->wornEffect(), effect));
  // An effect may hang on either holder, so the sum of both must be one wherever it went.
  EXPECT_EQ(player->effectTopHold->childCount() + player->effectBackHold->childCount(), 1u);
  EXPECT_TRUE(game::IsSameStyle(data->playerData.curEffect, effect));
  // This button only closes the track, unlike the customize button, which also opens the next
  // screen.
  ASSERT_EQ(Press(CanvasStylish::kYesPath), PressOutcome::Pressed);
  EXPECT_FALSE(stylish->isOpen());
  EXPECT_FALSE(customize->isOpen());
}

TEST_F(StylishTest, ACardOffTheTrackIsClaimedOnceAndShowsItsCheck) {
  // An event pack at 60 stars, which is no track value.
  game::StyleData odd = First(StyleType::OutfitPack, Currency::Event);
  odd.styleId = 99;
  odd.starRequired = 60;
  // Replaced before the first open, because the cards are built then and kept across later opens.
  styles->styleList = {odd};
  OpenAt(60);
  ASSERT_EQ(stylish->listItem.size(), 1u);
  StylishItem* card = stylish->listItem[0].get();
  ASSERT_TRUE(Shown(card->claimBtn));
  card->OnClickClaim();  // (the only card, scrolled off to the left by the stars passed)
  EXPECT_TRUE(Shown(card->check));
  EXPECT_FALSE(Shown(card->claimBtn));
  card->OnClickClaim();
  EXPECT_EQ(std::count(data->playerData.listStyleOwned.begin(), data->playerData.listStyleOwned.end(), 99), 1);
  // Reopening with more stars must not offer the claimed card again.
  OpenAt(70);
  EXPECT_TRUE(Shown(card->check));
  EXPECT_FALSE(Shown(card->claimBtn));
}

TEST_F(StylishTest, TheStartScreensDotShowsWhileAStyleOfTheTrackCanBeClaimed) {
  const game::StyleData& pack = First(StyleType::OutfitPack, Currency::Event);
  // Refreshes the dot before reading it, as changing the stars directly does not.
  auto dot = [&] {
    start->CheckStylishClaim();
    return start->stylishDot->activeSelf();
  };
  // One star short and then the exact value pin the boundary: reaching starRequired is enough.
  data->playerData.starEarn = pack.starRequired - 1;
  EXPECT_FALSE(dot()) << "the titles below it are never claimed";
  data->playerData.starEarn = pack.starRequired;
  EXPECT_TRUE(dot());
  // Claimed on the track and off again: the dot goes as the track closes.
  Open(CanvasID::CanvasStylish);
  for (const auto& ref : stylish->listItem)
    if (ref->thisData.styleId == pack.styleId) ref->OnClickClaim();
  ASSERT_EQ(Press(CanvasStylish::kYesPath), PressOutcome::Pressed);
  // Read without the helper, so it passes only if closing the track has already updated the dot;
  // the next line confirms that a fresh check agrees.
  EXPECT_FALSE(start->stylishDot->activeSelf());
  EXPECT_FALSE(dot());
}

}  // namespace
