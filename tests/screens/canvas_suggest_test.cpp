/*
 * Tests the popup that offers styles the player does not own yet in return for a rewarded ad:
 * which styles it offers and where they stand, what a watched ad gives, and when the start screen
 * brings it up. Tests that need a small offer own the other candidates before opening the screen.
 * Entries() reads the offer back from the live scene objects, while Candidates() works out from
 * the profile and the style list what may be offered, and the two are compared.
 */
#include "screens/canvas_suggest.h"

#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "services/partner_event.h"
#include "tests/screens/style_screens_fixture.h"

namespace {

using game::CanvasID;
using game::Currency;
using game::StyleType;
using game::SuggestItem;

class SuggestTest : public testsupport::StyleScreensFixture {
 protected:
  // The live entries, left to right.
  std::vector<SuggestItem*> Entries() const {
    std::vector<SuggestItem*> entries;
    for (size_t i = 0; i < suggest->holder->childCount(); ++i) {
      platform::SceneObject* o = suggest->holder->GetChild(i);
      // A child can still hang under the holder while its destruction is pending, or be switched
      // off; counting it would spoil the sizes and positions the tests compare.
      if (o->destroyPending() || !o->activeSelf()) continue;
      entries.push_back(o->GetComponent<SuggestItem>());
    }
    // Sorted by position, so that the tests do not depend on the order of the children.
    std::sort(entries.begin(), entries.end(), [](SuggestItem* a, SuggestItem* b) {
      return a->gameObject().transform.localPosition.x < b->gameObject().transform.localPosition.x;
    });
    return entries;
  }
  // The rule restated apart from the screen: no titles, no event currency, nothing owned. List
  // order is kept, which the one and two entry rows below rely on. The pointers lead into
  // styleList and hold only while that list is not changed.
  std::vector<const game::StyleData*> Candidates() const {
    std::vector<const game::StyleData*> list;
    for (const game::StyleData& s : styles->styleList)
      if (s.type != StyleType::Title && s.currency != Currency::Event && !Owns(s.styleId)) list.push_back(&s);
    return list;
  }
  void OwnAllCandidatesBut(size_t left) {
    // Taken once, before the loop: every Own() shortens what a fresh Candidates() would return, so
    // the index would skip styles. The first `left` candidates stay unowned, and with 0 none does.
    auto list = Candidates();
    for (size_t i = left; i < list.size(); ++i) Own(list[i]->styleId);
  }
};

TEST_F(SuggestTest, UpToThreeStylesNotOwnedNeverTitlesOrOfTheTrack) {
  struct Row {
    size_t candidates;
    std::vector<float> at;
  };
  for (const Row& row : {Row{1, {0.0f}}, Row{2, {-100.0f, 100.0f}}}) {
    SCOPED_TRACE(std::to_string(row.candidates) + " to suggest");
    // The row before owned all but one style; without this the second row could never have two to
    // suggest.
    data->playerData.listStyleOwned.clear();
    OwnAllCandidatesBut(row.candidates);
    const auto expected = Candidates();
    Open(CanvasID::CanvasSuggest);
    ASSERT_TRUE(suggest->isOpen());
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), row.candidates);
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_FLOAT_EQ(entries[i]->gameObject().transform.localPosition.x, row.at[i]);
      EXPECT_EQ(entries[i]->thisStyle.styleId, expected[i]->styleId) << "in list order";
      EXPECT_TRUE(entries[i]->rwBtn->gameObject().activeSelf());
      EXPECT_FALSE(entries[i]->ownedImg->activeSelf());
    }
    suggest->OnClickClose();
    engine.Step(kFrame);
  }

  // Three of the many, drawn without repeats, again at every opening.
  data->playerData.listStyleOwned.clear();
  const auto all = Candidates();
  // With three candidates or fewer, `seen` could not grow past 3 and the last check would fail for
  // lack of styles.
  ASSERT_GT(all.size(), 3u);
  std::set<int32_t> seen;
  for (int opening = 0; opening < 6; ++opening) {
    Open(CanvasID::CanvasSuggest);
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    std::set<int32_t> ids;
    for (size_t i = 0; i < 3; ++i) {
      // Gives -210, 0 and 210: three entries centred on the holder.
      EXPECT_FLOAT_EQ(entries[i]->gameObject().transform.localPosition.x, -210.0f + 210.0f * static_cast<float>(i));
      const game::StyleData& s = entries[i]->thisStyle;
      EXPECT_NE(s.type, StyleType::Title);
      EXPECT_NE(s.currency, Currency::Event);
      ids.insert(s.styleId);
      seen.insert(s.styleId);
    }
    EXPECT_EQ(ids.size(), 3u) << "three different styles";
    suggest->OnClickClose();
    engine.Step(kFrame);
  }
  // Fails only if all six openings offer the same three styles.
  EXPECT_GT(seen.size(), 3u) << "the draw changes from one opening to the next";
  // One event for each opening that showed something: two from the rows above and six from the
  // loop.
  EXPECT_EQ(analytics->Named("popup_sugggest_reward").size(), 8u);
}

// The screen is asked to open, yet ends up closed without logging the popup event, so an empty
// offer is not counted as a view.
TEST_F(SuggestTest, WithNothingToSuggestItClosesAtOnceAndSaysNothing) {
  OwnAllCandidatesBut(0);
  Open(CanvasID::CanvasSuggest);
  EXPECT_FALSE(suggest->isOpen());
  EXPECT_TRUE(analytics->Named("popup_sugggest_reward").empty());
}

TEST_F(SuggestTest, AStyleWatchedForIsWornAndSavedAtOnce) {
  OwnAllCandidatesBut(1);
  // Copied out now: once the ad has paid, the style is owned and Candidates() is empty.
  const game::StyleData style = *Candidates()[0];
  Open(CanvasID::CanvasSuggest);
  SuggestItem* entry = Entries().at(0);
  // Read after the opening, so that only saves made by the claim count.
  const int saves = store->saves;
  ASSERT_EQ(Press(game::CanvasSuggest::EntryPath(style.styleId) + "/BtnReward"), platform::PressOutcome::Pressed);
  EXPECT_FALSE(Owns(style.styleId)) << "nothing before the reward";
  WatchAd();
  EXPECT_TRUE(Owns(style.styleId));
  EXPECT_FALSE(entry->rwBtn->gameObject().activeSelf());
  EXPECT_TRUE(entry->ownedImg->activeSelf());
  // Kept at once: a crash before the next save cannot lose it.
  EXPECT_EQ(store->saves, saves + 1);
  const auto saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(game::OwnsStyle(*saved, style.styleId));
  // An outfit pack is worn as the outfit, any other candidate as the effect. The customize
  // screen's current choice must follow in the same way.
  const game::StyleData& worn = style.type == StyleType::OutfitPack ? player->wornOutfit() : player->wornEffect();
  EXPECT_TRUE(game::IsSameStyle(worn, style));
  EXPECT_TRUE(game::IsSameStyle(style.type == StyleType::OutfitPack ? customize->currentOutfit : customize->currentEffect,
                                style));
  EXPECT_EQ(analytics->Named("suggestRW_ad_click").size(), 1u);
  EXPECT_EQ(partner->Count(game::PartnerEvent::rw_completed), 1);
}

TEST_F(SuggestTest, TheStartScreenOpensItEveryFewShowsFromTheFourthOn) {
  remote.popup_reward_interval = 5;
  remote.enable_popup_reward = true;
  struct Row {
    int32_t playTime;
    bool opens;
  };
  // With an interval of 5, shows 5 and 10 open it and 7 does not. Zero divides by 5 too but stays
  // closed, so divisibility alone is not the rule.
  for (const Row& row : {Row{0, false}, Row{3, false}, Row{4, false}, Row{5, true}, Row{7, false}, Row{10, true}}) {
    SCOPED_TRACE("after " + std::to_string(row.playTime) + " shows");
    data->playerData.playTime = row.playTime;
    // Closes what an earlier row opened; otherwise the row for 7 would still find the popup open
    // from 5.
    suggest->OnClose();
    Open(CanvasID::CanvasStart);
    EXPECT_EQ(suggest->isOpen(), row.opens);
  }
}

}  // namespace
