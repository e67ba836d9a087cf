// Buying on a shelf: every way an item is paid for, and what each leaves behind.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/game_config.h"
#include "services/attribution_manager.h"
#include "tests/support/player_show_fixture.h"

namespace {

using game::Currency;

// None and NotAvailable prepare the ads in the same way, with false. They differ in what the case
// is about: NotAvailable marks a purchase that gets as far as asking for an ad and finds none.
enum class Ad { None, Completes, NotAvailable };

// The table fills this struct by position, so a new or moved field means changing all the rows.
struct BuyCase {
  const char* name;
  Currency currency;
  bool owned;
  int gold;  // with a price of 120
  bool online;
  Ad ad;
  // What follows:
  bool worn;
  int goldAfter;
  bool ownedAfter;
  int saves;
  int circleSounds, failSounds;
  std::vector<std::string> events;  // analytics, in order
  int partnerCompleted;             // "af_rewarded_ad_completed"
  std::string message;              // shown to the player, or empty
};

// Lets the test library print the case by name in a failure; without it a struct that has no
// printer is shown as raw bytes.
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }

class BuyingTest : public testsupport::PlayerShowFixture, public ::testing::WithParamInterface<BuyCase> {};

// Two rows are written in terms of this price, but the 380 in GoldAbove is worked out by hand and
// has to follow if it changes.
constexpr int kPrice = 120;

// The predefined spend event goes to the service under its own name.
const std::string kSpend(platform::AnalyticsService::kEventSpendVirtualCurrency);

// Tries text, then whole number, and takes what is left as a double; std::get would throw for
// another type. Doubles come out with six decimals.
std::string Text(const platform::AnalyticsParameter& p) {
  if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
  if (const auto* i = std::get_if<int64_t>(&p.value)) return std::to_string(*i);
  return std::to_string(std::get<double>(p.value));
}


TEST_P(BuyingTest, StandingOnTheCircleBuysAsTheCurrencySays) {
  const BuyCase& c = GetParam();
  Theme(game::ThemePool::Modern);
  BuildAds(c.ad == Ad::Completes);
  network->SetReachable(c.online);
  data->playerData.coin = c.gold;
  game::Shelf* shelf = ShelfOf(game::HatType::Hat3, c.currency, kPrice);
  ASSERT_NE(shelf, nullptr);
  const int32_t itemId = shelf->itemTemplate->itemId;
  if (c.owned) data->playerData.listItemOwned.push_back(itemId);
  // Building the ads may already have reported something, so the counts before the purchase are
  // noted and just what comes after them is judged.
  const size_t eventsBefore = analytics->events().size();
  const int partnerBefore = partner->Count("af_rewarded_ad_completed");

  player->ProcessBuyClothes(*shelf);
  // The ad's life is played by hand in its natural order: displayed, reward, hidden. In the other
  // cases no ad event is fired.
  if (c.ad == Ad::Completes) {
    ads->FireDisplayed(platform::AdKind::Rewarded, kRewarded);
    ads->FireReward(platform::AdKind::Rewarded, kRewarded);
    ads->FireHidden(platform::AdKind::Rewarded, kRewarded);
  }
  // A few frames pass before anything is read, so that work put off to a later frame can finish.
  engine.RunFrames(6);

  EXPECT_EQ(player->hatType == game::HatType::Hat3, c.worn);
  EXPECT_EQ(data->playerData.coin, c.goldAfter);
  const auto& owned = data->playerData.listItemOwned;
  // Counts entries instead of looking for one, so an item that was owned already and is added
  // again fails with 2.
  EXPECT_EQ(std::count(owned.begin(), owned.end(), itemId), c.ownedAfter ? 1 : 0);
  EXPECT_EQ(store->saves, c.saves);
  EXPECT_EQ(Sounds(feeling->circleSound), c.circleSounds);
  EXPECT_EQ(Sounds(feeling->wearFailSound), c.failSounds);
  std::vector<std::string> events;
  const auto all = analytics->events();
  for (size_t i = eventsBefore; i < all.size(); ++i)
    if (all[i].name.rfind("ads_", 0) != 0) events.push_back(all[i].name);  // the ad manager's own reports aside
  EXPECT_EQ(events, c.events);
  EXPECT_EQ(partner->Count("af_rewarded_ad_completed") - partnerBefore, c.partnerCompleted);
  EXPECT_EQ(ui->Count("msg " + c.message), c.message.empty() ? 0 : 1) << c.message;
  // The line above looks for one particular text. When no message is expected, this loop checks
  // that the player was shown none, whatever its wording.
  if (c.message.empty())
    for (const auto& call : ui->calls) EXPECT_NE(call.rfind("msg ", 0), 0u) << call;
}

// GoldAbove pays 500 - 120 = 380. GoldEqual ends at 0 and is offline, so an exact amount is enough
// and gold needs no network; at 119 the purchase fails with sound and message. AdOwned is offline
// as well and still worn, so ownership is settled before the connection matters. AdNotAvailable
// shows the same message as AdOffline but plays no fail sound. A Free item is worn without
// becoming owned or causing a save, and an Event item not yet owned is refused without sound or
// message.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuyingTest,
    ::testing::Values(
        BuyCase{"Free", Currency::FREE, false, 50, true, Ad::None, true, 50, false, 0, 1, 0, {}, 0, ""},
        BuyCase{"GoldOwned", Currency::COIN, true, 50, true, Ad::None, true, 50, true, 0, 1, 0, {}, 0, ""},
        BuyCase{"GoldAbove", Currency::COIN, false, 500, true, Ad::None, true, 380, true, 1, 1, 0, {kSpend, "buy_item"}, 0, ""},
        BuyCase{"GoldEqual", Currency::COIN, false, kPrice, false, Ad::None, true, 0, true, 1, 1, 0, {kSpend, "buy_item"}, 0, ""},
        BuyCase{"GoldBelow", Currency::COIN, false, kPrice - 1, true, Ad::None, false, kPrice - 1, false, 0, 0, 1, {}, 0,
                "Not enough coin"},
        BuyCase{"AdOwned", Currency::ADS, true, 50, false, Ad::None, true, 50, true, 0, 1, 0, {}, 0, ""},
        BuyCase{"AdOffline", Currency::ADS, false, 50, false, Ad::None, false, 50, false, 0, 0, 1, {}, 0,
                "No internet connection"},
        BuyCase{"AdWatched", Currency::ADS, false, 50, true, Ad::Completes, true, 50, true, 1, 1, 0,
                {"unlock_item", "get_RW_item"}, 1, ""},
        BuyCase{"AdNotAvailable", Currency::ADS, false, 50, true, Ad::NotAvailable, false, 50, false, 0, 0, 0, {}, 0,
                "No internet connection"},
        BuyCase{"EventNotOwned", Currency::Event, false, 500, true, Ad::None, false, 500, false, 0, 0, 0, {}, 0, ""},
        BuyCase{"EventOwned", Currency::Event, true, 500, true, Ad::None, true, 500, true, 0, 1, 0, {}, 0, ""}),
    [](const ::testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.name); });

class BuyingDetailsTest : public testsupport::PlayerShowFixture {};

TEST_F(BuyingDetailsTest, AGoldPurchaseReportsItsPriceAndItemAndWritesTheNewGold) {
  Theme(game::ThemePool::Modern);
  data->playerData.coin = 300;
  game::Shelf* shelf = ShelfOf(game::BagType::Bag2, Currency::COIN, 75);
  ASSERT_NE(shelf, nullptr);
  player->ProcessBuyClothes(*shelf);
  const auto spent = analytics->Named(kSpend);
  // Exactly one spend event, checked before it is indexed.
  ASSERT_EQ(spent.size(), 1u);
  ASSERT_GE(spent[0].params.size(), 3u);
  // 300 - 75 = 225, and the text on the screen must follow the purchase without a separate refresh
  // by the test.
  EXPECT_EQ(ui->gold, 225) << "the shopping screen's gold text";
  const std::string id = std::to_string(shelf->itemTemplate->itemId);
  bool namesItem = false;
  // Accepts the item number in whichever parameter holds it, so this test does not fix the order
  // of the parameters.
  for (const auto& p : spent[0].params) namesItem = namesItem || Text(p) == id;
  EXPECT_TRUE(namesItem) << "the item name is its number";
}

TEST_F(BuyingDetailsTest, AnAdPaidItemTellsBothAttributionServicesWithItsGroupAndNumber) {
  Theme(game::ThemePool::Modern);
  BuildAds(true);
  // The price of 0 plays no part: an item in this currency is paid for by the ad.
  game::Shelf* shelf = ShelfOf(game::GlassType::Glass2, Currency::ADS, 0);
  ASSERT_NE(shelf, nullptr);
  player->ProcessBuyClothes(*shelf);
  ads->FireDisplayed(platform::AdKind::Rewarded, kRewarded);
  ads->FireReward(platform::AdKind::Rewarded, kRewarded);
  ads->FireHidden(platform::AdKind::Rewarded, kRewarded);
  engine.RunFrames(6);
  const auto events = attribution->events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].token, game::AttributionKeyEvent::rw_item_unlock);
  ASSERT_EQ(events[0].callbackParameters.size(), 1u);
  const std::string id = std::to_string(shelf->itemTemplate->itemId);
  // The attribution side gets group and number as one JSON text, with the number quoted as a
  // string. The analytics event checked below carries the same pair as two separate parameters.
  EXPECT_EQ(events[0].callbackParameters[0].second, R"({"group_type":"Glass","name":")" + id + R"("})");
  const auto rw = analytics->Named("get_RW_item");
  ASSERT_EQ(rw.size(), 1u);
  ASSERT_EQ(rw[0].params.size(), 2u);
  EXPECT_EQ(rw[0].params[0].name, "group_type");
  EXPECT_EQ(Text(rw[0].params[0]), "Glass");
  EXPECT_EQ(rw[0].params[1].name, "name");
  EXPECT_EQ(Text(rw[0].params[1]), id);
}

TEST_F(BuyingDetailsTest, StandingOnACircleBuysOnceAndSteppingOffAndOnTakesItFreeAsOwned) {
  Theme(game::ThemePool::Modern);
  data->playerData.coin = 1000;
  // Placed at the origin, where the player stands, so the purchase here comes from standing on the
  // circle and not from a direct call.
  game::Shelf* shelf = ShelfOf(game::ShoeType::Shoe3, Currency::COIN, 200, {0.0f, 0.0f, 0.0f});
  ASSERT_NE(shelf, nullptr);
  engine.RunFrames(2);  // the player stands on it from here on
  // 1.5 * 60 = 90 frames are enough for the stay to turn into a purchase: 1000 - 200 = 800.
  engine.RunFrames(static_cast<int>(1.5 * 60));
  EXPECT_EQ(data->playerData.coin, 800);
  // A negative stay time marks this visit as used up, which is why the next 180 frames on the same
  // spot buy nothing.
  EXPECT_LT(player->stayTime(), 0.0f);
  engine.RunFrames(3 * 60);
  EXPECT_EQ(data->playerData.coin, 800) << "standing on buys nothing more";
  EXPECT_EQ(store->saves, 1);
  // Off and on again: owned now, so it is taken free.
  player->gameObject().transform.localPosition = {6.0f, 0.0f, 6.0f};
  engine.RunFrames(3);
  // Leaving the circle puts the stay time back from negative to 0; without that the second visit
  // could not count up again.
  EXPECT_EQ(player->stayTime(), 0.0f);
  player->gameObject().transform.localPosition = {0.0f, 0.0f, 0.0f};
  engine.RunFrames(static_cast<int>(1.5 * 60));
  EXPECT_EQ(data->playerData.coin, 800);
  // One sound for the purchase and one for the free take, while gold and saves stay where the
  // purchase left them.
  EXPECT_EQ(Sounds(feeling->circleSound), 2);
  EXPECT_EQ(store->saves, 1) << "a free take saves nothing";
}

}  // namespace
