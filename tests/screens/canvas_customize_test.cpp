/*
 * Exercises the outfit and effect tabs of the customize screen: which card carries the mark, how
 * cards are ordered, what the default entry takes off, and how styles are unlocked and worn. A
 * test first sets up owned or remembered styles in the player data, then opens the screen, presses
 * cards or calls their handlers, and compares the cards, the player and the saved data. What the
 * player data remembers and what the player wears are separate states: a default entry changes
 * only the second, and the marks follow it. Changes made behind an open screen are checked after
 * closing and opening it again.
 */
#include "screens/canvas_customize.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "character/body_mesh.h"
#include "services/partner_event.h"
#include "tests/screens/style_screens_fixture.h"

namespace {

using game::CanvasCustomize;
using game::CanvasID;
using game::Currency;
using game::CustomizeItem;
using game::StyleType;
using platform::PressOutcome;

// The bool that the card helpers take picks the tab: true for the outfit models, false for the
// effects.
class CustomizeTest : public testsupport::StyleScreensFixture {
 protected:
  std::vector<platform::Ref<CustomizeItem>>& Tab(bool model) const {
    return model ? customize->customModelList : customize->customEffectList;
  }
  // The default entry is skipped, so its style id can never be taken for a match. The result is
  // null when no card has the id, so callers check it before use.
  CustomizeItem* Card(bool model, int32_t styleId) const {
    for (const auto& ref : Tab(model))
      if (CustomizeItem* card = ref.get(); card && !card->isDefault && card->thisStyle.styleId == styleId) return card;
    return nullptr;
  }
  // Relies on the default entry being the first in the list, and on the list being filled; the
  // index is not checked.
  CustomizeItem* Default(bool model) const { return Tab(model)[0].get(); }
  // The cards of a tab carrying the mark, by name ("Default", "Style4").
  std::vector<std::string> Marked(bool model) const {
    // Every marked card is collected instead of stopping at the first, so a comparison with a list
    // of one name fails both when no card is marked and when two are.
    std::vector<std::string> marked;
    for (const auto& ref : Tab(model))
      if (Shown(ref->checkBg)) marked.push_back(ref->gameObject().name);
    return marked;
  }
  // The names of a holder's cards in display order.
  std::vector<std::string> Order(bool model) const {
    std::vector<std::string> names;
    // The order is read from the holder's children, because their sibling order is what the player
    // sees; the item lists are not consulted.
    const platform::SceneObject* holder = (model ? customize->modelHolder : customize->effectHolder).get();
    for (size_t i = 0; i < holder->childCount(); ++i) names.push_back(holder->GetChild(i)->name);
    return names;
  }
  static std::string Name(int32_t id) { return "Style" + std::to_string(id); }
  // Closes through the screen's own handler, so that the opening that follows rebuilds marks and
  // order from the current state.
  void Reopen() {
    customize->OnClickClose();
    Open(CanvasID::CanvasCustomize);
  }
  // Wears and remembers a style as a claim does, then puts it back on as a new show does.
  void Remember(const game::StyleData& style) {
    // Only outfit packs and effects have a remembered slot; a style of another type would end up
    // owned and nothing more. The slot must be filled before SetupPreset, which dresses the player
    // from it.
    Own(style.styleId);
    if (style.type == StyleType::OutfitPack) data->playerData.curOutfit = style;
    if (style.type == StyleType::Effect) data->playerData.curEffect = style;
    player->SetupPreset();
    RunSeconds(0.1);
  }
  std::vector<const game::StyleData*> OfType(StyleType type) const {
    std::vector<const game::StyleData*> list;
    for (const game::StyleData& style : styles->styleList)
      if (style.type == type) list.push_back(&style);
    // The pointers refer into the shared style list, so they hold only as long as that list is
    // neither changed nor destroyed. They keep the list's order, which the ordering test builds
    // on.
    return list;
  }
};

TEST_F(CustomizeTest, ExactlyOneCardOfEachTabIsMarkedHoweverTheDefaultEntriesAreUsed) {
  const game::StyleData& pack = First(StyleType::OutfitPack, Currency::Event);
  const game::StyleData& effect = First(StyleType::Effect, Currency::Event);
  // A new player: the default entries are the selection.
  Open(CanvasID::CanvasCustomize);
  EXPECT_EQ(Marked(true), std::vector<std::string>{"Default"});
  EXPECT_EQ(Marked(false), std::vector<std::string>{"Default"});

  // A remembered pack and effect: their cards, not the default entries.
  Remember(pack);
  Remember(effect);
  Reopen();
  EXPECT_EQ(Marked(true), std::vector<std::string>{Name(pack.styleId)});
  EXPECT_EQ(Marked(false), std::vector<std::string>{Name(effect.styleId)});

  // Taken off for now with the default entries: those carry the mark, also after a reopen.
  ASSERT_EQ(Press(CanvasCustomize::CardPath(true, "Default") + "/BtnIcon"), PressOutcome::Pressed);
  Open(CanvasID::CanvasCustomize);  // a tab switch in between changes nothing
  ASSERT_EQ(Press(CanvasCustomize::kEffectTabPath), PressOutcome::Pressed);
  ASSERT_EQ(Press(CanvasCustomize::CardPath(false, "Default") + "/BtnIcon"), PressOutcome::Pressed);
  EXPECT_EQ(Marked(true), std::vector<std::string>{"Default"});
  EXPECT_EQ(Marked(false), std::vector<std::string>{"Default"});
  Reopen();
  EXPECT_EQ(Marked(true), std::vector<std::string>{"Default"});
  EXPECT_EQ(Marked(false), std::vector<std::string>{"Default"});
  // The player wears neither style now, yet the data still names both, which is what lets the
  // reset below bring them back.
  EXPECT_TRUE(game::IsSameStyle(data->playerData.curOutfit, pack)) << "the remembered ones stay";
  EXPECT_TRUE(game::IsSameStyle(data->playerData.curEffect, effect));

  // The next show puts them back on, and the marks follow.
  player->ResetPlayer();
  RunSeconds(0.1);
  Reopen();
  EXPECT_EQ(Marked(true), std::vector<std::string>{Name(pack.styleId)});
  EXPECT_EQ(Marked(false), std::vector<std::string>{Name(effect.styleId)});
}

TEST_F(CustomizeTest, OwnedCardsComeFirstInReverseListOrderAfterTheDefaultEntryAtEveryOpen) {
  const std::vector<const game::StyleData*> packs = OfType(StyleType::OutfitPack);
  ASSERT_GE(packs.size(), 4u);
  // Owning entries 0 and 2 leaves a gap, so the two rules can be told apart: the owned ones stand
  // reversed as 2, 0, while the rest keep list order as 1, 3, 4 and so on.
  Own(packs[0]->styleId);
  Own(packs[2]->styleId);
  Open(CanvasID::CanvasCustomize);
  std::vector<std::string> want = {"Default", Name(packs[2]->styleId), Name(packs[0]->styleId), Name(packs[1]->styleId)};
  for (size_t i = 3; i < packs.size(); ++i) want.push_back(Name(packs[i]->styleId));
  EXPECT_EQ(Order(true), want);
  // One more owned since: it joins the front at the next open.
  Own(packs[3]->styleId);
  Reopen();
  // With entry 3 owned as well, the front becomes 3, 2, 0, and entry 1 is the first of those not
  // owned.
  want = {"Default", Name(packs[3]->styleId), Name(packs[2]->styleId), Name(packs[0]->styleId), Name(packs[1]->styleId)};
  for (size_t i = 4; i < packs.size(); ++i) want.push_back(Name(packs[i]->styleId));
  EXPECT_EQ(Order(true), want);
  EXPECT_EQ(Order(false).front(), "Default");
}

TEST_F(CustomizeTest, TheDefaultOutfitTakesOffThePacksFivePiecesAndTheTintButNotTheHat) {
  const game::StyleData& pack = First(StyleType::OutfitPack, Currency::Event);
  Remember(pack);
  // The hat is loaded and put on apart from the pack, so the test can see that the default entry
  // leaves it alone.
  ASSERT_TRUE(LoadAll({config->GetData(game::HatType::HeadPhone1)}));
  player->WearClothes(game::HatType::HeadPhone1);
  ASSERT_EQ(player->hatType, game::HatType::HeadPhone1);
  ASSERT_EQ(player->shirtType, pack.shirtType);
  ASSERT_EQ(player->hairType, pack.hairType);
  // Counted before the screen opens, so neither the opening nor the default entry may save.
  const int saves = store->saves;
  Open(CanvasID::CanvasCustomize);
  Default(true)->OnClickDefaultPreset();
  EXPECT_EQ(player->shirtType, game::ShirtType::None);
  EXPECT_EQ(player->skirtType, game::SkirtType::None);
  EXPECT_EQ(player->shoeType, game::ShoeType::None);
  EXPECT_EQ(player->emotionType, game::EmotionType::None);
  EXPECT_EQ(player->hairType, game::HairType::None);
  EXPECT_EQ(player->hatType, game::HatType::HeadPhone1);
  // Getting the original skin material back on the head is the sign that the pack's tint is gone.
  EXPECT_EQ(player->skinHeadMesh->material(), player->originSkinMat);
  EXPECT_EQ(store->saves, saves) << "nothing remembered changes";
  EXPECT_TRUE(game::IsSameStyle(data->playerData.curOutfit, pack));
  EXPECT_TRUE(game::IsSameStyle(customize->currentOutfit, pack));
}

TEST_F(CustomizeTest, AnAdsStyleIsUnlockedByTheAdAndAnEventStyleOnlyHintsAtTheTrack) {
  const game::StyleData& adPack = First(StyleType::OutfitPack, Currency::ADS);
  const game::StyleData& eventPack = First(StyleType::OutfitPack, Currency::Event);
  Open(CanvasID::CanvasCustomize);
  CustomizeItem* ad = Card(true, adPack.styleId);
  CustomizeItem* hint = Card(true, eventPack.styleId);
  ASSERT_TRUE(ad && hint);
  // Both kinds show the lock, but an ads style offers the reward button and an event style the
  // hint text, never both.
  EXPECT_TRUE(Shown(ad->lockIcon));
  EXPECT_TRUE(Shown(ad->rwBtn));
  EXPECT_FALSE(Shown(ad->unlockTxt));
  EXPECT_TRUE(Shown(hint->lockIcon));
  EXPECT_TRUE(Shown(hint->unlockTxt));
  EXPECT_FALSE(Shown(hint->rwBtn));

  // A card not owned cannot be worn.
  hint->OnClickIcon();
  EXPECT_FALSE(Owns(eventPack.styleId));
  // A style id of 0 is how the player reports that no pack is worn.
  EXPECT_EQ(player->wornOutfit().styleId, 0);

  // The ad asked for and watched; no network check is made for it.
  network->SetReachable(false);
  const int saves = store->saves;
  ad->OnClickReward();
  RunSeconds(0.1);
  EXPECT_EQ(ads->Count("Show rewarded"), 1);
  EXPECT_FALSE(Owns(adPack.styleId)) << "nothing before the reward";
  // Ownership, wearing and the mark must all follow from the reward; asking for the ad alone
  // changed nothing above.
  WatchAd();
  EXPECT_TRUE(Owns(adPack.styleId));
  EXPECT_FALSE(Shown(ad->lockIcon));
  EXPECT_FALSE(Shown(ad->rwBtn));
  EXPECT_EQ(Marked(true), std::vector<std::string>{Name(adPack.styleId)});
  EXPECT_TRUE(game::IsSameStyle(player->wornOutfit(), adPack));
  // One save has to hold both the new ownership and the new outfit, which is why both are read
  // back from the stored data below.
  EXPECT_EQ(store->saves, saves + 1);
  const auto saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(game::OwnsStyle(*saved, adPack.styleId));
  EXPECT_TRUE(game::IsSameStyle(saved->curOutfit, adPack));
  ASSERT_EQ(analytics->Named("custom_reward_click").size(), 1u);
  EXPECT_EQ(analytics->Named("custom_reward_click")[0].params[0].name, "star_required");
  EXPECT_EQ(partner->Count(game::PartnerEvent::rw_completed), 1);
}

TEST_F(CustomizeTest, ASelectedEffectHangsOnThePlayerIsSavedAndStaysMarked) {
  const std::vector<const game::StyleData*> effects = OfType(StyleType::Effect);
  ASSERT_GE(effects.size(), 2u);
  Own(effects[0]->styleId);
  Own(effects[1]->styleId);
  Open(CanvasID::CanvasCustomize);
  ASSERT_EQ(Press(CanvasCustomize::kEffectTabPath), PressOutcome::Pressed);
  EXPECT_TRUE(customize->effectScrollView->activeSelf());
  EXPECT_FALSE(customize->modelScrollView->activeSelf());
  // The second effect in list order is chosen although the first is owned too, so the result has
  // to come from the card that was pressed.
  ASSERT_EQ(Press(CanvasCustomize::StyleCardPath(false, effects[1]->styleId) + "/BtnIcon"), PressOutcome::Pressed);
  RunSeconds(0.1);
  EXPECT_TRUE(game::IsSameStyle(player->wornEffect(), *effects[1]));
  // An effect can hang from the top or the back holder. The sum of 1 accepts either place but
  // rejects a leftover or a doubled effect.
  EXPECT_EQ(player->effectTopHold->childCount() + player->effectBackHold->childCount(), 1u);
  EXPECT_TRUE(game::IsSameStyle(Saved()->curEffect, *effects[1]));
  EXPECT_EQ(Marked(false), std::vector<std::string>{Name(effects[1]->styleId)});
  Reopen();
  EXPECT_EQ(Marked(false), std::vector<std::string>{Name(effects[1]->styleId)});
}

}  // namespace
