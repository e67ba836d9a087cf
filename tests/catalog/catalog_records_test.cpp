/*
 * Pins down how catalog records get from JSON text to templates that can be worn. The plain tests
 * build catalogs by hand and check Init, which turns a record's mappingList into the mappingDict
 * that ScoreOf reads, as well as the strict reader and its round trip. The CatalogRecordLoading
 * tests take records from the fixture's config and follow LoadAsset: it starts the loads, a step
 * of the engine completes them, and GetItem and GetDeco then answer from the live data. Calling
 * live->Init empties that data while the templates stay loaded, so a test can run the completions
 * again without a new load.
 */
#include "catalog/catalog_records.h"

#include <gtest/gtest.h>

#include "catalog/catalog_assets.h"
#include "catalog/catalog_json.h"
#include "catalog/item.h"
#include "platform/animation/animator.h"
#include "tests/support/catalog_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using game::ThemePool;
using game::ThemeScoreMapping;

// Theme number t scores base + t, so a score tells which theme it belongs to. With base 1 the
// first theme, Modern, gets 1 and the last, Beach, gets 8.
std::vector<ThemeScoreMapping> AllThemes(int base) {
  std::vector<ThemeScoreMapping> list;
  for (int t = 0; t < game::kThemeCount; ++t) list.emplace_back(static_cast<ThemePool>(t), base + t);
  return list;
}

TEST(CatalogInit, AnyOrderOfTheEightThemesGivesTheSameMap) {
  game::ScriptableHat catalog;
  catalog.listHat.resize(2);
  catalog.listHat[0].mappingList = AllThemes(1);
  catalog.listHat[1].mappingList = AllThemes(1);
  // The same pairs back to front: the two maps can only be equal if Init goes by the theme in each
  // entry and not by its place in the list.
  std::reverse(catalog.listHat[1].mappingList.begin(), catalog.listHat[1].mappingList.end());
  EXPECT_TRUE(catalog.Init());
  EXPECT_EQ(catalog.listHat[0].mappingDict, catalog.listHat[1].mappingDict);
  EXPECT_EQ(catalog.listHat[0].mappingDict.at(ThemePool::Beach), 8);
  // Init again rebuilds from the list.
  catalog.listHat[0].mappingList[0].score = 40;
  EXPECT_TRUE(catalog.Init());
  EXPECT_EQ(catalog.listHat[0].mappingDict.at(ThemePool::Modern), 40);
}

TEST(CatalogInit, AThemeListedTwiceIsLoggedAndTheOtherRecordsAreStillPrepared) {
  testsupport::LogCapture logs;
  game::ScriptableNeck catalog;
  catalog.listNeck.resize(3);
  catalog.listNeck[1].type = game::NeckType::Scarf3;
  for (auto& r : catalog.listNeck) r.mappingList = AllThemes(0);
  // AllThemes(0) has already given Beach 7, so this ninth entry is a second Beach and its 99 must
  // lose to the earlier score.
  catalog.listNeck[1].mappingList.emplace_back(ThemePool::Beach, 99);
  // The false result reports the fault, but Init must not stop at it: record 2, which comes after
  // the faulty one, still gets its eight themes.
  EXPECT_FALSE(catalog.Init());
  EXPECT_EQ(logs.Count(platform::log::Level::Error, "Scarf3 lists the theme Beach twice"), 1);
  EXPECT_EQ(catalog.listNeck[1].mappingDict.at(ThemePool::Beach), 7) << "the first score is kept";
  EXPECT_EQ(catalog.listNeck[2].mappingDict.size(), 8u);
}

TEST(CatalogRecord, AMissingThemeScoresZeroWithAnError) {
  testsupport::LogCapture logs;
  game::BagData bag;
  bag.type = game::BagType::Bag2;
  // Filled directly, without Init, and with a single theme, so that Sport has no entry to find.
  bag.mappingDict[ThemePool::Modern] = 3;
  EXPECT_EQ(bag.ScoreOf(ThemePool::Modern), 3);
  EXPECT_EQ(bag.ScoreOf(ThemePool::Sport), 0);
  EXPECT_TRUE(logs.Contains("Bag2 has no score for the theme Sport"));
}

class CatalogRecordLoading : public testsupport::CatalogFixture {
 protected:
  // Dereferences the result of GetHatData unchecked, so a test must ask for a type that the
  // fixture's config holds.
  const game::HatData& Hat(game::HatType type) { return *config->GetHatData(type); }
};

TEST_F(CatalogRecordLoading, ARecordNeverLoadedHasNothingAndOneLoadedHasBothTemplates) {
  const game::HatData& hat = Hat(game::HatType::Hat3);
  EXPECT_EQ(hat.GetItem(), nullptr);
  EXPECT_EQ(hat.GetDeco(), nullptr);
  hat.LoadAsset();
  EXPECT_EQ(hat.GetItem(), nullptr) << "loads complete between frames";
  engine.Step(1.0 / 60);
  game::Item* item = hat.GetItem();
  ASSERT_NE(item, nullptr);
  ASSERT_NE(hat.GetDeco(), nullptr);
  EXPECT_EQ(item->itemType, game::ItemType::Hat);
  EXPECT_EQ(item->hatType, game::HatType::Hat3);
  EXPECT_EQ(item->itemId, hat.itemId);
  EXPECT_EQ(item->typeGroup, hat.typeGroup);
  EXPECT_TRUE(hat.GetDeco()->isTemplate());
}

TEST_F(CatalogRecordLoading, EitherCompletionMayComeFirst) {
  auto& assets = game::CatalogAssets();
  const game::HatData& hat = Hat(game::HatType::Bow2);
  // LoadNow fetches both templates here without the record taking part, so the test can call the
  // two completions by hand in either order.
  auto* deco = dynamic_cast<platform::SceneObject*>(assets.LoadNow(hat.afDeco.address));
  auto* itemTemplate = dynamic_cast<platform::SceneObject*>(assets.LoadNow(hat.afItem.address));
  ASSERT_TRUE(deco && itemTemplate);
  for (bool decoFirst : {true, false}) {
    SCOPED_TRACE(decoFirst ? "deco first" : "item first");
    // Each round needs empty live data. Otherwise the first round's entry would already answer for
    // both templates and the null check between the two completions would fail.
    live->Init();
    game::HatData record = hat;
    if (decoFirst) {
      record.OnLoadHatDeco(deco);
      EXPECT_EQ(record.GetDeco(), deco);
      EXPECT_EQ(record.GetItem(), nullptr);
      record.OnLoadHatItem(itemTemplate);
    } else {
      record.OnLoadHatItem(itemTemplate);
      EXPECT_EQ(record.GetDeco(), nullptr);
      EXPECT_EQ(record.GetItem(), itemTemplate->GetComponent<game::Item>());
      record.OnLoadHatDeco(deco);
    }
    EXPECT_EQ(record.GetDeco(), deco);
    EXPECT_EQ(record.GetItem(), itemTemplate->GetComponent<game::Item>());
    // Both completions share one entry: the second must fill the one the first made instead of
    // adding another.
    EXPECT_EQ(live->hatLiveData.size(), 1u);
  }
}

TEST_F(CatalogRecordLoading, LoadingTwiceInFlightStartsNoSecondLoad) {
  auto& assets = game::CatalogAssets();
  const game::ShoeData& shoe = *config->GetShoeData(game::ShoeType::Shoe4);
  // The asset store may have started loads before this, so the test counts from here and not from
  // zero.
  const auto before = assets.loadsStarted();
  shoe.LoadAsset();
  // Comes before any step of the engine, while the first pair of loads is still pending. If the
  // record did not notice that, the count would reach before + 4.
  shoe.LoadAsset();
  EXPECT_EQ(assets.loadsStarted(), before + 2) << "one for the display template, one for the wearable";
  engine.Step(1.0 / 60);
  EXPECT_NE(shoe.GetItem(), nullptr);
  EXPECT_NE(shoe.GetDeco(), nullptr);
  EXPECT_EQ(assets.loadsStarted(), before + 2);
}

TEST_F(CatalogRecordLoading, ALoadedRecordCallsBothBackBeforeLoadAssetReturns) {
  const game::HatData& hat = Hat(game::HatType::HeadPhone4);
  ASSERT_TRUE(LoadAll({&hat}));
  live->Init();  // an empty cache, the templates still loaded
  const auto before = game::CatalogAssets().loadsStarted();
  // No step of the engine follows, so the checks below pass only if LoadAsset itself ran both
  // completions.
  hat.LoadAsset();
  EXPECT_NE(hat.GetItem(), nullptr);
  EXPECT_NE(hat.GetDeco(), nullptr);
  EXPECT_EQ(game::CatalogAssets().loadsStarted(), before);
}

TEST_F(CatalogRecordLoading, TemplatesHaveTheFormTheWearingRulesNeed) {
  const auto& shoe = *config->GetShoeData(game::ShoeType::Shoe9);
  const auto& shirt = *config->GetShirtData(game::ShirtType::Shirt2);
  const auto& hair = *config->GetHairData(game::HairType::Hair6);
  const auto& dress = *config->GetDressData(game::FullDressType::Dress4);
  ASSERT_TRUE(LoadAll({&shoe}));
  ASSERT_TRUE(LoadAll({&shirt}));
  ASSERT_TRUE(LoadAll({&hair}));
  ASSERT_TRUE(LoadAll({&dress}));
  // Shoes: one child whose first two children are the left and the right shoe.
  const platform::SceneObject& shoes = shoe.GetItem()->gameObject();
  // These are asserts because the lines after them go through GetChild(0) and its two children,
  // which must exist first.
  ASSERT_EQ(shoes.childCount(), 1u);
  ASSERT_EQ(shoes.GetChild(0)->childCount(), 2u);
  EXPECT_EQ(shoes.GetChild(0)->GetChild(0)->name, "Left");
  EXPECT_EQ(shoes.GetChild(0)->GetChild(1)->name, "Right");
  // A painted shirt is only a material.
  EXPECT_EQ(shirt.GetItem()->wearType, game::WearType::MaterialType);
  EXPECT_NE(shirt.GetItem()->mate, nullptr);
  EXPECT_EQ(shirt.GetItem()->gameObject().childCount(), 0u);
  EXPECT_NE(hair.GetItem()->hairTex, nullptr);
  // A dress is rigged, with its own controller.
  EXPECT_EQ(dress.GetItem()->wearType, game::WearType::AdvancedType);
  EXPECT_TRUE(dress.GetItem()->anim);
}

TEST_F(CatalogRecordLoading, ARiggedItemEasesItsSpeedAndAModelItemLeavesItsController) {
  const auto& dress = *config->GetDressData(game::FullDressType::Dress2);
  const auto& hat = *config->GetHatData(game::HatType::Hat5);
  ASSERT_TRUE(LoadAll({&dress}));
  ASSERT_TRUE(LoadAll({&hat}));
  platform::SceneObject* worn = engine.Instantiate(dress.GetItem()->gameObject());
  auto* item = worn->GetComponent<game::Item>();
  ASSERT_TRUE(item->anim);
  EXPECT_EQ(item->anim.get(), worn->GetComponent<platform::Animator>()) << "the copy drives its own controller";
  item->speed = 1;
  // Lets Speed settle near 1, which gives the fall measured next a known start.
  engine.RunFrames(40);
  EXPECT_NEAR(item->anim->GetFloat("Speed"), 1.0f, 0.01f);
  item->speed = 0;
  engine.RunFrames(6);
  // Six frames into the fall the value must lie between the two bounds: a jump straight to 0 fails
  // the lower one, and a fall that is too slow fails the upper one.
  const float afterATenth = item->anim->GetFloat("Speed");
  EXPECT_LT(afterATenth, 0.6f);
  EXPECT_GT(afterATenth, 0.0f);
  engine.RunFrames(30);
  EXPECT_LT(item->anim->GetFloat("Speed"), 0.01f);

  platform::SceneObject* hatCopy = engine.Instantiate(hat.GetItem()->gameObject());
  auto* hatItem = hatCopy->GetComponent<game::Item>();
  // The controller is added by hand so that the item has one it could drive. Its Speed must stay 0
  // although the item's own speed is 1.
  hatItem->anim = hatCopy->AddComponent<platform::Animator>();
  hatItem->speed = 1;
  engine.RunFrames(10);
  EXPECT_EQ(hatItem->anim->GetFloat("Speed"), 0.0f);
}

TEST(CatalogJson, ReadingIsStrictAndNamesTheRecord) {
  struct Case {
    const char* record;
    const char* expected;
  };
  // Each record has one fault and the text its error must contain. 4294967296 is 2^32, one more
  // than 32 bits can hold, and has to be refused rather than wrapped to 0. The currency "coin"
  // fails on its case alone.
  const Case cases[] = {
      {R"({"type":"Hat99","itemId":1,"currency":"FREE"})", "listHat[1] (Hat99) \"type\" names no member"},
      {R"({"type":"Hat2","itemId":4294967296,"currency":"FREE"})", "listHat[1] (Hat2) \"itemId\" is not a whole number"},
      {R"({"type":"Hat2","itemId":1,"currency":"coin"})", "(Hat2) \"currency\" names no member"},
      {R"({"type":"Hat2","itemId":1,"currency":"FREE","colour":"red"})", "unknown key \"colour\""},
      {R"({"type":"Hat2","currency":"FREE"})", "has no \"itemId\""},
      {R"({"type":"Hat2","itemId":1,"currency":"FREE","mappingList":[{"theme":"Moon","score":1}]})",
       "mappingList: \"theme\" names no member"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // A sound None record goes first, so the faulty one is at index 1 and the error has to name
    // listHat[1] and not just the list.
    const std::string text =
        std::string(R"({"class":"ScriptableHat","listHat":[{"type":"None","itemId":0,"currency":"FREE"},)") + c.record +
        "]}";
    game::ScriptableHat catalog;
    std::string error;
    EXPECT_FALSE(game::CatalogFromText<game::HatType>(text, catalog, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  game::ScriptableSkirt skirt;
  std::string error;
  EXPECT_FALSE(game::CatalogFromText<game::SkirtType>(
      R"({"class":"ScriptableSkirt","listSkirt":[{"type":"None","itemId":0,"currency":"FREE","typeGroup":1}]})", skirt,
      error));
  EXPECT_NE(error.find("typeGroup"), std::string::npos) << "only hats and necks have one";
}

TEST(CatalogJson, WritingAndReadingBackKeepsEveryField) {
  game::ScriptableNeck catalog;
  // Record 0 keeps its defaults and record 1 sets its fields to other values, so a field lost on
  // the way shows up as a difference.
  catalog.listNeck.resize(2);
  auto& scarf = catalog.listNeck[1];
  scarf.type = game::NeckType::Scarf21;
  scarf.itemId = 541;
  scarf.currency = game::Currency::ADS;
  scarf.price = 70;
  scarf.typeGroup = 2;
  scarf.mappingList = AllThemes(2);
  scarf.afDeco = "Items/Neck/Scarf21/Deco";
  scarf.afItem = "Items/Neck/Scarf21/Item";
  const std::string text = game::CatalogToText<game::NeckType>(catalog);
  game::ScriptableNeck back;
  std::string error;
  ASSERT_TRUE(game::CatalogFromText<game::NeckType>(text, back, error)) << error;
  EXPECT_EQ(back.listNeck, catalog.listNeck);
  // Writing the read catalog again must give the same text, so a catalog that is loaded and saved
  // unchanged does not alter its file.
  EXPECT_EQ(game::CatalogToText<game::NeckType>(back), text);
}

}  // namespace
