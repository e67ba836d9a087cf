/*
 * Checks the import that copies prices, currencies and theme scores from a JSON list into catalog
 * records. Most tests share one small hat catalog, pass a text through the fixture's Import, and
 * compare both the report and the records afterwards. Two kinds of trouble are kept apart: a
 * doubtful entry gives a warning and the import goes on, while a malformed text is refused as a
 * whole. The last test uses the tool object, which pairs each text with a catalog pointer set by
 * its user.
 */
#include "catalog/data_convert.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace {

using game::Currency;
using game::ThemePool;

// A small hat catalog: None, Hat3 and a second Hat3 (both must be updated), Bow1.
game::ScriptableHat Hats() {
  // The positions matter to the tests: 0 is None, 1 and 3 are Hat3, and 2 is Bow1. The item number
  // is 700 plus the type's value, so both Hat3 records get 721. Price 90, COIN and a single Beach
  // score are starting values that an import visibly replaces.
  game::ScriptableHat catalog;
  for (auto type : {game::HatType::None, game::HatType::Hat3, game::HatType::Bow1, game::HatType::Hat3}) {
    game::HatData r;
    r.type = type;
    r.itemId = 700 + static_cast<int>(type);
    r.currency = Currency::COIN;
    r.price = 90;
    r.typeGroup = type == game::HatType::Bow1 ? 3 : 2;
    r.mappingList = {{ThemePool::Beach, 1}};
    r.afDeco = "deco";
    r.afItem = "item";
    catalog.listHat.push_back(r);
  }
  return catalog;
}

// Keeps the list order, so a comparison also fails when the right scores stand in the wrong order.
std::vector<std::pair<ThemePool, int>> Mapping(const game::HatData& r) {
  std::vector<std::pair<ThemePool, int>> out;
  for (const auto& m : r.mappingList) out.emplace_back(m.theme, m.score);
  return out;
}

class DataConvertTest : public ::testing::Test {
 protected:
  // Changes the fixture's catalog in place. A test that needs the state from before must copy it
  // first.
  game::ImportReport Import(const std::string& text) { return game::DataConvert::Import<game::HatType>(text, hats); }
  game::ScriptableHat hats = Hats();
  testsupport::LogCapture logs;
};

TEST_F(DataConvertTest, AnEntrySetsCurrencyPriceAndTheEightScoresInTheFixedOrder) {
  // The keys come in a different order from the stored list, and some are in lower case. The
  // stored order must follow the fixed theme order and not the text.
  const auto report = Import(R"([{"name": "Hat3", "currency": "COIN", "cost": 150, "Modern": 3, "school": 1,
      "universe": 2, "Ancient": 4, "summer": 5, "Sport": 6, "Holiday": 7, "Beach": 8}])");
  ASSERT_TRUE(report.ok) << report.error;
  EXPECT_EQ(report.recordsUpdated, 2) << "every record of the name";
  // Both records named Hat3 must receive the same values, since one entry applies to each record
  // of its type.
  for (size_t i : {1u, 3u}) {
    const auto& r = hats.listHat[i];
    EXPECT_EQ(r.currency, Currency::COIN);
    EXPECT_EQ(r.price, 150);
    const std::vector<std::pair<ThemePool, int>> expected = {
        {ThemePool::Modern, 3}, {ThemePool::Ancient, 4}, {ThemePool::School, 1}, {ThemePool::Universe, 2},
        {ThemePool::Summer, 5}, {ThemePool::Sport, 6},   {ThemePool::Holiday, 7}, {ThemePool::Beach, 8}};
    EXPECT_EQ(Mapping(r), expected);
    EXPECT_EQ(r.itemId, 721) << "item numbers, groups and references stay";
    EXPECT_EQ(r.typeGroup, 2);
    EXPECT_EQ(r.afItem.address, "item");
  }
  EXPECT_EQ(hats.listHat[2].price, 90) << "records no entry names are left alone";
  EXPECT_TRUE(report.warnings.empty());
  // Init fails when a theme is listed twice, so its success shows that the import replaced the old
  // Beach entry instead of adding a second one.
  EXPECT_TRUE(hats.Init());
}

// Only the keys are read without regard to case. Themes the entry leaves out are set to 0 and do
// not keep an earlier score, and a key with no meaning to the import does not stop it.
TEST_F(DataConvertTest, KeysMatchInAnyCaseAndMissingOnesReadAsZero) {
  const auto report = Import(R"([{"NAME": "Bow1", "Currency": "ADS", "COST": 5, "BEACH": 9, "unknown": true}])");
  ASSERT_TRUE(report.ok) << report.error;
  const auto& bow = hats.listHat[2];
  EXPECT_EQ(bow.currency, Currency::ADS);
  EXPECT_EQ(bow.price, 5);
  for (const auto& m : bow.mappingList) EXPECT_EQ(m.score, m.theme == ThemePool::Beach ? 9 : 0);
}

TEST_F(DataConvertTest, AnUnknownCurrencyBecomesFreeWithAWarningNamingTheEntry) {
  for (const char* text : {R"([{"name": "Bow1", "currency": "coin", "cost": 10}])", R"([{"name": "Bow1", "cost": 10}])"}) {
    SCOPED_TRACE(text);
    // Starts from fresh records, so the second text is not judged on a catalog that the first
    // already turned to FREE.
    hats = Hats();
    const auto report = Import(text);
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(hats.listHat[2].currency, Currency::FREE);
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].find("entry [0] \"Bow1\""), std::string::npos) << report.warnings[0];
    EXPECT_NE(report.warnings[0].find("becomes FREE"), std::string::npos);
  }
  // The log runs across both passes, and each adds one warning: one for the unknown word, one for
  // the missing key.
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, "DataConvert - entry [0] \"Bow1\""), 2);
}

TEST_F(DataConvertTest, EntriesNamingNoRecordChangeNothingAndAreReported) {
  const game::ScriptableHat before = hats;
  // Three ways to miss: a name that is no hat type, a known name in the wrong case, and a name
  // from another catalog. The last two entries also lack a currency, yet there are three warnings
  // in total, so an entry without a record is reported just once.
  const auto report = Import(R"([{"name": "Hat99", "currency": "COIN", "cost": 1}, {"name": "hat3", "cost": 2},
      {"name": "Dress18", "cost": 3}])");
  ASSERT_TRUE(report.ok);
  EXPECT_EQ(hats.listHat, before.listHat);
  ASSERT_EQ(report.warnings.size(), 3u);
  EXPECT_NE(report.warnings[1].find("entry [1] \"hat3\" names no Hat record"), std::string::npos) << "names match exactly";
}

TEST_F(DataConvertTest, TheLaterOfTwoEntriesWinsWithAWarning) {
  // Entries are applied in text order, so the second one decides all values: ADS, price 20 and
  // Modern 2. The single warning names both entries by their positions.
  const auto report = Import(R"([{"name": "Bow1", "currency": "COIN", "cost": 10, "Modern": 1},
      {"name": "Bow1", "currency": "ADS", "cost": 20, "Modern": 2}])");
  ASSERT_TRUE(report.ok);
  EXPECT_EQ(hats.listHat[2].currency, Currency::ADS);
  EXPECT_EQ(hats.listHat[2].price, 20);
  EXPECT_EQ(hats.listHat[2].mappingList[0].score, 2);
  ASSERT_EQ(report.warnings.size(), 1u);
  EXPECT_NE(report.warnings[0].find("entry [1] \"Bow1\" repeats entry [0]"), std::string::npos);
}

TEST_F(DataConvertTest, NoneIsUpdatedOnlyByAnEntryNamedNone) {
  // The first import must leave None at 90. The second names it, and its list then grows from the
  // single Beach entry to all eight themes.
  ASSERT_TRUE(Import(R"([{"name": "Hat3", "cost": 1}])").ok);
  EXPECT_EQ(hats.listHat[0].price, 90);
  ASSERT_TRUE(Import(R"([{"name": "None", "currency": "FREE", "cost": 0}])").ok);
  EXPECT_EQ(hats.listHat[0].price, 0);
  EXPECT_EQ(hats.listHat[0].mappingList.size(), 8u);
}

// A list without entries is a valid text and counts as success, unlike a text that is not a list.
TEST_F(DataConvertTest, AnEmptyListChangesNothing) {
  const game::ScriptableHat before = hats;
  const auto report = Import("[]");
  EXPECT_TRUE(report.ok);
  EXPECT_EQ(report.entries, 0);
  EXPECT_EQ(hats.listHat, before.listHat);
}

TEST_F(DataConvertTest, ABadTextIsRefusedWholeAndChangesNothing) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Several texts begin with a good entry, such as Bow1 at cost 5. It must not be applied when a
  // later entry fails, so the whole text has to be checked before the first record is written.
  // 2147483648 and -2147483649 each lie one step outside the 32-bit range.
  const Case cases[] = {
      {R"([{"name": "Bow1", "cost": 5},)", "not valid JSON"},
      {R"({"name": "Bow1"})", "not a JSON list"},
      {R"([{"name": "Bow1", "cost": 5}, 7])", "entry [1] is not a JSON object"},
      {R"([{"name": "Bow1", "cost": 5}, {"name": "Hat3", "cost": -1}])", "entry [1] \"Hat3\": \"cost\" is negative"},
      {R"([{"name": "Hat3", "cost": 2147483648}])", "\"cost\" is outside the 32-bit range"},
      {R"([{"name": "Hat3", "Beach": -2147483649}])", "\"Beach\" is outside the 32-bit range"},
      {R"([{"name": "Hat3", "cost": 1.5}])", "\"cost\" is not a whole number"},
      {R"([{"name": "Hat3", "cost": "10"}])", "\"cost\" is not a number"},
      {R"([{"name": 3}])", "\"name\" is not a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The catalog is not reset between passes, because each refused text must leave it exactly as
    // it was.
    const game::ScriptableHat before = hats;
    const auto report = Import(c.text);
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.error.find(c.reason), std::string::npos) << report.error;
    EXPECT_NE(report.error.find("nothing changed"), std::string::npos);
    EXPECT_EQ(hats.listHat, before.listHat);
  }
  // One error line for each of the nine texts, so a refusal is logged once however many entries it
  // contains.
  EXPECT_EQ(logs.Count(platform::log::Level::Error, "DataConvert - the Hat text is refused"), 9);
}

TEST(DataConvertTool, TheElevenOperationsUseTheirOwnTextAndCatalog) {
  testsupport::LogCapture logs;
  game::DataConvert convert;
  game::ScriptableDress dresses;
  dresses.listDress.resize(2);
  dresses.listDress[1].type = game::FullDressType::Dress19;
  // The tool keeps a pointer and writes into the caller's catalog, so the catalog must stay alive
  // until the import is done.
  convert.scrDress = &dresses;
  convert.jsonDressTxt = R"([{"name": "Dress19", "currency": "Event", "cost": 0, "Holiday": 9}])";
  // An unreadable hat text must not disturb the dress import. The hat import is then refused
  // because no catalog is set, and the message names the field to fill.
  convert.jsonHatTxt = "not even JSON";
  EXPECT_TRUE(convert.ImportDressData().ok);
  EXPECT_EQ(dresses.listDress[1].currency, Currency::Event);
  EXPECT_FALSE(convert.ImportHatData().ok) << "no catalog set";
  EXPECT_TRUE(logs.Contains("no catalog is set in scrHat"));
}

}  // namespace
