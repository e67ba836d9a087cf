/*
 * Tests the closet, where the player gets hats, hair and shirts for gold or by watching an ad. A
 * table of purchases drives one test, which sets up gold, ownership and the state of the ads,
 * opens the closet, presses the card's button and then compares the player's data, the save, the
 * messages, the sounds and the events. Player data is set before the closet opens, because the
 * cards take their marks from it; a later change needs ResetupUI(). Further tests follow a bought
 * hat to the shelves, the loading of the tabs, a missing icon and the interstitial asked for on
 * leaving a screen.
 */
#include "screens/canvas_inventory.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/catalog_assets.h"
#include "services/ad_controller.h"
#include "services/partner_event.h"
#include "tests/screens/style_screens_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using game::CanvasID;
using game::CanvasInventory;
using game::Currency;
using game::HatType;
using game::ShopItem;
using platform::PressOutcome;

class InventoryTest : public testsupport::StyleScreensFixture {
 protected:
  // Opens the closet as the start screen does: its set-up first (the hats come in quietly).
  void OpenCloset() {
    // The hat cards are made once their icons have loaded, which takes an engine step. The step
    // before opening makes sure that Card() has something to find.
    inventory->Init();
    engine.Step(kFrame);
    Open(CanvasID::CanvasInventory);
  }
  // Looks through the cards built so far, so an item whose tab has not been loaded gives nullptr.
  // Tests assert on the result before they use it.
  ShopItem* Card(int32_t itemId) const {
    for (const auto& ref : inventory->allShopItem())
      if (ShopItem* card = ref.get(); card && card->itemId == itemId) return card;
    return nullptr;
  }
  // Counts the children of the tab's content holder, so a card built twice shows up as a higher
  // number.
  size_t CardsOfTab(int tab) const {
    return inventory->listItemGroup[static_cast<size_t>(tab)].contentHolder->childCount();
  }
  // The result is dereferenced unchecked, so the hat must be in the configuration.
  const game::HatData& Hat(HatType type) const { return *config->GetHatData(type); }
  // Scrolls the card's tab until the card is near the top of its view.
  void ScrollTo(const ShopItem& card) {
    // Cards further down have a lower y, so the sign is turned round: a card at -900 gives 900 -
    // 200 = 700, which leaves 200 units above it.
    const float y = card.gameObject().GetComponent<platform::RectLayout>()->anchoredPosition().y;
    // The scroll view sits two levels above the card, with the content holder in between.
    card.gameObject().parent()->parent()->GetComponent<platform::ScrollView>()->Scroll({0.0f, -y - 200.0f});
  }
  bool OwnsItem(int32_t id) const {
    const auto& owned = data->playerData.listItemOwned;
    return std::find(owned.begin(), owned.end(), id) != owned.end();
  }
};

// For an item sold for gold these mean 40 over the price, the price itself and one below it. For
// other items Below means no gold at all, and the other two mean 500.
enum class Gold { Above, Equal, Below };
// NoneToShow leaves the network up with no rewarded ad ready, and Offline takes the network away.
// The player is told in different ways, so the table needs both.
enum class Ad { Watched, NoneToShow, Offline };

// One row of the table: first the state before the press, then what has to come of it.
struct Buying {
  const char* name;
  HatType hat;
  bool owned;
  Gold gold;
  Ad ad;
  // What comes of it.
  bool pressable;  // the card shows a button to press
  bool gains;      // the item is owned after
  // A factor for the price, 1 when the item is paid for and 0 when it is not, so the rows need not
  // repeat the configured prices.
  int spent;       // gold taken (of the price)
  int saves;
  const char* message;  // on the message popup, or by the player ("msg ...") when no ad shows
  bool failSound;
};
// Lets GoogleTest print a row by its name in failure texts instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const Buying& b) { return out << b.name; }

class BuyingTest : public InventoryTest, public ::testing::WithParamInterface<Buying> {};

// HeadPhone1 is sold for gold, Band2 for an ad, Bow4 is free and HeadPhone2 a gift.
const Buying kBuying[] = {
    {"gold above the price", HatType::HeadPhone1, false, Gold::Above, Ad::Watched, true, true, 1, 1, "", false},
    {"gold equal to the price", HatType::HeadPhone1, false, Gold::Equal, Ad::Watched, true, true, 1, 1, "", false},
    {"gold below the price", HatType::HeadPhone1, false, Gold::Below, Ad::Watched, true, false, 0, 0,
     "Not enough coin", true},
    {"gold item owned", HatType::HeadPhone1, true, Gold::Above, Ad::Watched, false, true, 0, 0, "", false},
    {"ad watched", HatType::Band2, false, Gold::Below, Ad::Watched, true, true, 0, 1, "", false},
    {"ad none to show", HatType::Band2, false, Gold::Above, Ad::NoneToShow, true, false, 0, 0,
     "msg No internet connection", false},
    {"ad offline", HatType::Band2, false, Gold::Above, Ad::Offline, true, false, 0, 0, "No internet connection", true},
    {"ad item owned", HatType::Band2, true, Gold::Above, Ad::Watched, false, true, 0, 0, "", false},
    {"free item", HatType::Bow4, false, Gold::Below, Ad::Watched, false, false, 0, 0, "", false},
    {"gift item", HatType::HeadPhone2, false, Gold::Above, Ad::Watched, false, false, 0, 0, "", false},
};

TEST_P(BuyingTest, WhatACardOffersAndWhatPressingItCosts) {
  const Buying& b = GetParam();
  const game::HatData& record = Hat(b.hat);
  const int32_t price = record.price;
  data->playerData.coin = b.gold == Gold::Above ? price + 40 : b.gold == Gold::Equal ? price : std::max(0, price - 1);
  // Where gold is not the currency this replaces the amount set above. Having 0 must not stop an
  // ad item from being gained, and 500 must come through untouched.
  if (record.currency != Currency::COIN) data->playerData.coin = b.gold == Gold::Below ? 0 : 500;
  const int32_t goldBefore = data->playerData.coin;
  if (b.owned) data->playerData.listItemOwned.push_back(record.itemId);
  if (b.ad == Ad::NoneToShow) ads->SetReady(platform::AdKind::Rewarded, kRewarded, false);
  if (b.ad == Ad::Offline) network->SetReachable(false);
  OpenCloset();
  ShopItem* card = Card(record.itemId);
  ASSERT_NE(card, nullptr);
  // Counted after the closet has opened, so that only what the press causes is measured.
  const int savesBefore = store->saves;
  const int failsBefore = Sounds(feeling->wearFailSound);

  // The card's marks.
  const bool markedOwned = record.currency == Currency::FREE || b.owned;
  // A card is either marked as owned or blurred with the one button or badge that fits its
  // currency. A free item is marked as owned although its id is not in listItemOwned.
  EXPECT_EQ(Shown(card->ownedImg), markedOwned);
  EXPECT_EQ(Shown(card->blurImg), !markedOwned);
  EXPECT_EQ(Shown(card->buyBtn), !markedOwned && record.currency == Currency::COIN);
  EXPECT_EQ(Shown(card->adBtn), !markedOwned && record.currency == Currency::ADS);
  EXPECT_EQ(Shown(card->eventImg), !markedOwned && record.currency == Currency::Event);
  if (Shown(card->buyBtn)) EXPECT_EQ(card->priceTxt->text, std::to_string(price));

  // Scrolled into view first, so that a failed press tells of the button and not of the card's
  // place in the list.
  ScrollTo(*card);
  const std::string button = record.currency == Currency::ADS ? "/BtnAd" : "/BtnBuy";
  // Free and gift items are tried with "/BtnBuy" too. Their button is hidden, so the press must
  // not go through.
  const PressOutcome pressed = Press(CanvasInventory::CardPath(0, record.itemId) + button);
  EXPECT_EQ(pressed == PressOutcome::Pressed, b.pressable) << platform::PressOutcomeName(pressed);
  // The press only starts the ad, and the item comes once it has been watched. An owned item has
  // no button and so no ad to watch.
  if (record.currency == Currency::ADS && b.ad == Ad::Watched && b.pressable) WatchAd();
  RunSeconds(0.1);

  // This is the state afterwards, not the change: an item owned from the start counts as gained,
  // with nothing spent and nothing saved.
  EXPECT_EQ(OwnsItem(record.itemId), b.gains);
  EXPECT_EQ(data->playerData.coin, goldBefore - b.spent * price);
  EXPECT_EQ(store->saves, savesBefore + b.saves);
  if (b.saves) {
    // Reading the save back shows that it was written after both the item and the new amount of
    // gold were in place.
    const auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_NE(std::find(saved->listItemOwned.begin(), saved->listItemOwned.end(), record.itemId),
              saved->listItemOwned.end());
    EXPECT_EQ(saved->coin, data->playerData.coin);
  }
  const std::string message = b.message;
  if (message.starts_with("msg ")) {
    EXPECT_EQ(ui->Count(message), 1);
  } else {
    // An empty message in the row means that the popup must have stayed empty.
    EXPECT_EQ(Message(), message);
  }
  EXPECT_EQ(Sounds(feeling->wearFailSound) - failsBefore, b.failSound ? 1 : 0);
  if (b.gains) {
    EXPECT_TRUE(Shown(card->ownedImg));
    EXPECT_FALSE(Shown(card->buyBtn) || Shown(card->adBtn));
  }
  if (b.spent) {
    EXPECT_EQ(analytics->Named("buy_item").size(), 1u);
    EXPECT_EQ(start->goldTxt->text, std::to_string(data->playerData.coin)) << "the start screen's gold follows";
    EXPECT_EQ(inventory->goldTxt->text, std::to_string(data->playerData.coin));
  }
  // Rows with an item owned from the start are left out, since no ad was watched for them and no
  // unlock is reported.
  if (record.currency == Currency::ADS && b.gains && !b.owned) {
    ASSERT_EQ(analytics->Named("unlock_item").size(), 1u);
    EXPECT_EQ(analytics->Named("unlock_item")[0].params[0].text(), std::to_string(record.itemId));
    EXPECT_EQ(partner->Count(game::PartnerEvent::rw_completed), 1);
  }
}

// GoogleTest accepts only letters, digits and underscores in these names, so "ad offline" becomes
// "ad_offline". Row names must therefore be unique and hold nothing else but spaces.
INSTANTIATE_TEST_SUITE_P(Cases, BuyingTest, ::testing::ValuesIn(kBuying), [](const auto& info) {
  std::string name = info.param.name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
});

TEST_F(InventoryTest, WhatTheClosetSellsIsFreeOnTheShelvesOfTheNextShow) {
  const game::HatData& record = Hat(HatType::HeadPhone1);
  // Exactly the price, so the closet takes all of it and a second charge at the shelf could not be
  // paid.
  data->playerData.coin = record.price;
  OpenCloset();
  ASSERT_EQ(Press(CanvasInventory::CardPath(0, record.itemId) + "/BtnBuy"), PressOutcome::Pressed);
  ASSERT_EQ(data->playerData.coin, 0);
  // The shelf asks for the same hat at the same price in gold, so only the ownership gained in the
  // closet can make it free.
  game::Shelf* shelf = ShelfOf(HatType::HeadPhone1, Currency::COIN, record.price);
  ASSERT_NE(shelf, nullptr);
  player->ProcessBuyClothes(*shelf);
  EXPECT_EQ(player->hatType, HatType::HeadPhone1) << "worn";
  EXPECT_EQ(data->playerData.coin, 0) << "and not paid for again";
  EXPECT_EQ(ui->Count("msg Not enough coin"), 0);
}

TEST_F(InventoryTest, AGiftItemGainedElsewhereShowsOwnedAfterTheNextShowsRefresh) {
  const game::HatData& gift = Hat(HatType::HeadPhone2);
  OpenCloset();
  ShopItem* card = Card(gift.itemId);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(Shown(card->eventImg));
  // The list is changed behind the closet's back, as a gift gained elsewhere would do, and
  // ResetupUI() has to bring the card up to date.
  data->playerData.listItemOwned.push_back(gift.itemId);
  inventory->ResetupUI();
  EXPECT_TRUE(Shown(card->ownedImg));
  EXPECT_FALSE(Shown(card->eventImg));
  EXPECT_FALSE(Shown(card->blurImg));
}

TEST_F(InventoryTest, TabsLoadTheirIconsOnceUnderOneIndicatorAndTheClosetAlwaysOpensOnHats) {
  inventory->Init();
  EXPECT_FALSE(Shown(inventory->loading)) << "the hats come in quietly";
  engine.Step(kFrame);
  EXPECT_TRUE(inventory->TabBuilt(0));
  Open(CanvasID::CanvasInventory);
  const size_t hats = CardsOfTab(0);
  // The configured list has an entry for None, which gets no card, hence the one less here and for
  // hair and shirts.
  EXPECT_EQ(hats, config->scriptableHat->listHat.size() - 1) << "every hat but None";

  // Hair asked for twice before its icons are in, then shirts: one build each, and the
  // indicator stays up until the last of them has its cards.
  inventory->OnClickGroup(1);
  EXPECT_TRUE(Shown(inventory->loading));
  inventory->OnClickGroup(1);
  bool shownAfterHair = false;
  const std::string hairIcons(game::KindTraits<game::HairType>::iconAddress);
  // This load is asked for after the closet's hair and before its shirts, so its callback runs
  // between the two. That is the one moment at which to see that the indicator outlasts the hair;
  // moving the line would lose it.
  game::CatalogAssets().Load(hairIcons, [&](platform::Object*) { shownAfterHair = Shown(inventory->loading); });
  inventory->OnClickGroup(2);
  engine.Step(kFrame);
  EXPECT_TRUE(shownAfterHair) << "the hair's cards in, the shirts still loading";
  EXPECT_FALSE(Shown(inventory->loading));
  EXPECT_EQ(CardsOfTab(1), config->scriptableHair->listHair.size() - 1);
  EXPECT_EQ(CardsOfTab(2), config->scriptableShirt->listShirt.size() - 1);
  inventory->OnClickGroup(1);
  EXPECT_FALSE(Shown(inventory->loading)) << "a built tab shows at once";
  engine.Step(kFrame);
  // The second request for hair, and the later click on the finished tab, must not have added a
  // second set of cards.
  EXPECT_EQ(CardsOfTab(1), config->scriptableHair->listHair.size() - 1);
  EXPECT_EQ(inventory->allShopItem().size(), hats + CardsOfTab(1) + CardsOfTab(2));

  // Whatever tab was last, the closet opens on the hats.
  inventory->OnClickCLose();
  Open(CanvasID::CanvasInventory);
  for (int i = 0; i < CanvasInventory::kTabCount; ++i) {
    EXPECT_EQ(Shown(inventory->listRedBg[static_cast<size_t>(i)]), i == 0) << "tab " << i;
    // The parent of the content holder is what gets switched on and off with the tab, so exactly
    // the first one may be active.
    EXPECT_EQ(inventory->listItemGroup[static_cast<size_t>(i)].contentHolder->parent()->activeSelf(), i == 0);
  }
}

TEST_F(InventoryTest, AnIconTheCatalogLacksLeavesItsCardBlankWithAWarning) {
  testsupport::LogCapture logs;
  // Loads the icon list early in order to edit it. This has to come before OpenCloset(), which
  // builds the cards from the same catalog entry.
  auto* icons = dynamic_cast<game::ScriptableHatIcon*>(
      game::CatalogAssets().LoadNow(std::string(game::KindTraits<HatType>::iconAddress)));
  ASSERT_NE(icons, nullptr);
  std::erase_if(icons->listIconHat, [](const game::HatIconData& icon) { return icon.type == HatType::HeadPhone1; });
  OpenCloset();
  ShopItem* card = Card(Hat(HatType::HeadPhone1).itemId);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->icon->picture, nullptr);
  // Fully transparent, so a missing picture leaves an empty place and not a plain coloured box.
  EXPECT_EQ(card->icon->color.a, 0.0f);
  EXPECT_TRUE(Shown(card->buyBtn)) << "still for sale";
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, "no icon for HeadPhone1"), 1);
  EXPECT_NE(Card(Hat(HatType::HeadPhone3).itemId)->icon->picture, nullptr);
}

// Leaving a screen between shows asks the ad pacing for an interstitial after 0.1 s.
TEST_F(InventoryTest, ClosingTheSideScreensAsksForAnInterstitialAfterATenthOfASecond) {
  const std::vector<std::pair<CanvasID, std::string>> screens = {
      {CanvasID::CanvasInventory, CanvasInventory::kClosePath},
      {CanvasID::CanvasStylish, game::CanvasStylish::kClosePath},
      {CanvasID::CanvasCustomize, game::CanvasCustomize::kClosePath}};
  int asked = 0;
  for (const auto& [id, close] : screens) {
    SCOPED_TRACE(std::string(game::CanvasName(id)));
    Open(id);
    // Set anew for each screen, so that every round starts with the ad pacing ready.
    game::AdController::ins->interInterval = -1;  // the countdown has run out
    ASSERT_EQ(Press(close), PressOutcome::Pressed);
    EXPECT_FALSE(this->screens->IsOpen(id));
    // Right after the close the count still stands at the earlier rounds' total, which shows that
    // the request is delayed.
    EXPECT_EQ(partner->Count("af_inters_call_show"), asked);
    RunSeconds(0.15);
    // The expected total goes up by one with each screen: 1, 2, then 3.
    EXPECT_EQ(partner->Count("af_inters_call_show"), ++asked);
  }
}

}  // namespace
