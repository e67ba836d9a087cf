/*
 * Checks how the clothing catalogs are fetched, handed to the game's config and turned into scene
 * objects and materials. ScriptableData starts the fetches, and an engine step delivers the
 * catalogs to its fields. GameConfig then points at those same catalogs, looks records up by enum,
 * and makes copies from the items that the records have loaded. Fetches finish only when the
 * engine is stepped, so a test can look at the state before the arrival and after it. Both
 * fixtures capture the log, because some results show only there.
 */
#include "catalog/game_config.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/catalog_assets.h"
#include "catalog/game_live_data.h"
#include "catalog/scriptable_data.h"
#include "platform/assets/assets.h"
#include "tests/support/catalog_fixture.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"

namespace {

using platform::log::Level;

// Info lines that start with one of the loading texts, in the order written.
std::vector<std::string> LoadingLines(const testsupport::LogCapture& logs) {
  // An info line counts as a loading line if it begins with "Start Lod" or holds " done: "
  // anywhere. Filtering on these lets a test compare the whole sequence without breaking on
  // unrelated lines.
  std::vector<std::string> out;
  for (const auto& line : logs.lines())
    if (line.level == Level::Info && (line.text.rfind("Start Lod", 0) == 0 || line.text.find(" done: ") != std::string::npos))
      out.push_back(line.text);
  return out;
}

class ScriptableDataTest : public testsupport::EngineFixture {
 protected:
  testsupport::LogCapture logs;
};

TEST_F(ScriptableDataTest, StartLoadingLogsEachFetchAndEachArrival) {
  // The 250 set here is the number at the end of each expected line. The next test leaves the
  // clock alone, and its lines end in 0.
  clock->Set(kStartSeconds, 250);
  auto* data = engine.CreateObject("ScriptableData")->AddComponent<game::ScriptableData>();
  data->StartLoading();
  EXPECT_FALSE(data->AllLoaded());
  // Nothing has arrived when StartLoading returns. One step is enough to deliver every catalog, so
  // AllLoaded turns from false to true across this line.
  engine.Step(1.0 / 60);
  EXPECT_TRUE(data->AllLoaded());
  // Twelve start lines come first and eleven arrivals after them, which shows that no fetch waits
  // for an earlier one to finish. The comparison is exact, so a new catalog or a changed fetch
  // order has to be entered here too.
  const std::vector<std::string> expected = {
      "Start Lod: 250",        "Start Lod1: 250",       "Start Lod2: 250",        "Start Lod3: 250",
      "Start Lod4: 250",       "Start Lod5: 250",       "Start Lod6: 250",        "Start Lod7: 250",
      "Start Lod8: 250",       "Start Lod9: 250",       "Start Lod10: 250",       "Start Lod11: 250",
      "load hat done: 250",    "load shirt done: 250",  "load shoe done: 250",    "load skirt done: 250",
      "load hair done: 250",   "load emotion done: 250", "load dress done: 250",  "load wing done: 250",
      "load neck done: 250",   "load glass done: 250",  "load bag done: 250"};
  EXPECT_EQ(LoadingLines(logs), expected);
  // The list has a gap in its numbering, so position and type number part ways: index 18 holds
  // Dress19. Code that used the enum's number as an index would pick the wrong record.
  EXPECT_EQ(data->scriptableFullDress->listDress[18].type, game::FullDressType::Dress19) << "no dress is numbered 18";
  EXPECT_TRUE(data->gameObject().dontDestroyOnLoad());
}

TEST_F(ScriptableDataTest, CompletionsInAnyOrderAreAllStoredAndLoggedAsTheyCome) {
  auto* data = engine.CreateObject("ScriptableData")->AddComponent<game::ScriptableData>();
  game::ScriptableBag bag;
  game::ScriptableHat hat;
  game::ScriptableNeck neck;
  // The completions are called directly, without StartLoading, in an order that differs from the
  // fetch order. Each must fill its own field with the very pointer it was given and log at once,
  // without waiting for the others.
  data->OnLoadDoneBag(&bag);
  data->OnLoadDoneHat(&hat);
  data->OnLoadDoneNeck(&neck);
  EXPECT_EQ(data->scriptableBag, &bag);
  EXPECT_EQ(data->scriptableHat, &hat);
  EXPECT_EQ(data->scriptableNeck, &neck);
  EXPECT_EQ(LoadingLines(logs), (std::vector<std::string>{"load bag done: 0", "load hat done: 0", "load neck done: 0"}));
}

TEST_F(ScriptableDataTest, ACatalogThatCannotLoadLeavesItsFieldEmptyWithAnError) {
  testsupport::ScratchFolder folder;
  const auto shipped = platform::ResolveAssetsFolder();
  // The shipped assets are copied so that one catalog can be deleted without touching the real
  // folder. The copy is recursive because the catalogs lie in a subfolder.
  std::filesystem::copy(shipped, folder.path(), std::filesystem::copy_options::recursive);
  std::filesystem::remove(folder.path() / "catalogs" / "bag.json");
  // The replacement Assets must be in place before StartLoading, which would otherwise fetch from
  // the complete folder and find the bag catalog.
  engine.Provide<platform::Assets>(std::make_shared<platform::Assets>(&engine, folder.path()));
  auto* data = engine.CreateObject("ScriptableData")->AddComponent<game::ScriptableData>();
  data->StartLoading();
  engine.RunFrames(3);
  // One failed fetch leaves only its own field null, and the hat catalog still arrives. AllLoaded
  // stays false for as long as any catalog is absent, so code waiting on it must not expect it to
  // turn true after a failure.
  EXPECT_EQ(data->scriptableBag, nullptr);
  EXPECT_NE(data->scriptableHat, nullptr);
  EXPECT_FALSE(data->AllLoaded());
  // The failure is reported under the asset path that was asked for, not under the name of the
  // deleted bag.json, and a second text from ScriptableData names the catalog.
  EXPECT_TRUE(logs.Contains("Assets/_Gameplay/Data/Scriptable/BagData.asset"));
  EXPECT_TRUE(logs.Contains("ScriptableData - the catalog ScriptableBag did not load"));
}

class GameConfigTest : public testsupport::CatalogFixture {
 protected:
  testsupport::LogCapture logs;
};

TEST_F(GameConfigTest, LoadConfigDataTakesTheCatalogsOverAndCanRunAgain) {
  // Equal pointers mean that the config shares the catalogs with ScriptableData and does not hold
  // copies of its own.
  EXPECT_EQ(config->scriptableHat, data->scriptableHat);
  EXPECT_EQ(config->scriptableBag, data->scriptableBag);
  EXPECT_EQ(config->scriptableFullDress, data->scriptableFullDress);
  const auto& hat = config->scriptableHat->listHat[21];
  ASSERT_EQ(hat.mappingDict.size(), 8u);
  // This has to be a copy. hat is a reference into the catalog, so comparing it with another
  // reference would hide anything the second run changed. Entries added twice would take the 8
  // mappings past 8.
  auto before = hat.mappingDict;
  config->LoadConfigData();
  EXPECT_EQ(config->scriptableHat, data->scriptableHat);
  EXPECT_EQ(hat.mappingDict, before);
  EXPECT_EQ(logs.Count(Level::Error, ""), 0);
}

TEST_F(GameConfigTest, LookupsFindTheFirstRecordOfTheType) {
  // The lookup returns a pointer into the catalog's own list, so the address must be that of
  // element 0, and a change made through it would change the catalog.
  EXPECT_EQ(config->GetHatData(game::HatType::None), &config->scriptableHat->listHat[0]);
  EXPECT_EQ(config->GetHairData(game::HairType::Hair24)->type, game::HairType::Hair24);
  // The id 1018 goes with list position 18, where Dress19 stands, not with the 19 in its name.
  EXPECT_EQ(config->GetDressData(game::FullDressType::Dress19)->itemId, 1018);
  EXPECT_EQ(config->GetGlassData(game::GlassType::Glass23)->type, game::GlassType::Glass23);
}

TEST_F(GameConfigTest, ATypeWithNoRecordIsLoggedAndGivesNothingInsteadOfACrash) {
  game::ScriptableHat onlyNone;
  onlyNone.listHat.resize(1);
  game::ScriptableShirt noShirts;
  // Small local catalogs replace the loaded ones, since they can lack a record on purpose: one
  // holds a single default record, the other is empty.
  config->scriptableHat = &onlyNone;
  config->scriptableShirt = &noShirts;
  EXPECT_EQ(config->GetHatData(game::HatType::Hat3), nullptr);
  EXPECT_EQ(config->EnumToItem(game::HatType::Hat3), nullptr);
  EXPECT_EQ(config->EnumToMaterial(game::ShirtType::Shirt2), nullptr);
  // GetHatData and EnumToItem each report the missing hat, which makes two lines. The shirt is
  // asked for once, through EnumToMaterial, and gives one.
  EXPECT_EQ(logs.Count(Level::Error, "no ScriptableHat record for Hat3"), 2);
  EXPECT_EQ(logs.Count(Level::Error, "no ScriptableShirt record for Shirt2"), 1);
}

TEST_F(GameConfigTest, EnumToItemCopiesOnlyLoadedItemsAndNeverNone) {
  EXPECT_EQ(config->EnumToItem(game::HatType::None), nullptr);
  EXPECT_EQ(config->EnumToItem(game::BagType::Bag5), nullptr) << "never loaded";
  // bag refers to the record inside the catalog, so the item that LoadAll loads for it is the one
  // EnumToItem finds afterwards.
  const auto& bag = *config->GetBagData(game::BagType::Bag5);
  ASSERT_TRUE(LoadAll({&bag}));
  platform::SceneObject* a = config->EnumToItem(game::BagType::Bag5);
  platform::SceneObject* b = config->EnumToItem(game::BagType::Bag5);
  ASSERT_TRUE(a && b);
  // Each call makes a new object that is active, has no parent and is not a template. Its Item
  // component is its own too, so changing one worn copy leaves the template and the other copies
  // as they were.
  EXPECT_NE(a, b);
  EXPECT_FALSE(a->isTemplate());
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(a->GetComponent<game::Item>()->bagType, game::BagType::Bag5);
  EXPECT_NE(a->GetComponent<game::Item>(), bag.GetItem());
}

TEST_F(GameConfigTest, Hair2IsTheSampleEvenBeforeAnyHairLoads) {
  EXPECT_EQ(config->EnumToItem(game::HairType::Hair2), nullptr);
  EXPECT_TRUE(logs.Contains("hair2Sample is not set"));
  config->LoadDefaultResources();
  engine.Step(1.0 / 60);
  ASSERT_TRUE(config->hair2Sample);
  // The catalog's own Hair2 record still has no item at this point, so the copy made next can only
  // come from hair2Sample. Its name confirms that.
  EXPECT_EQ(config->GetHairData(game::HairType::Hair2)->GetItem(), nullptr);
  platform::SceneObject* copy = config->EnumToItem(game::HairType::Hair2);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Hair2Sample");
  EXPECT_EQ(copy->GetComponent<game::Item>()->hairType, game::HairType::Hair2);
  EXPECT_TRUE(config->baseTop && config->baseBot && config->baseHead);
  EXPECT_TRUE(config->baseHead->mainTexture());
  EXPECT_TRUE(config->hatIcon && config->neckIcon && config->emoIcon && config->perBg && config->nbBg);
  EXPECT_EQ(config->neckIcon->name, "Icon_Neck");
}

TEST_F(GameConfigTest, EnumToMaterialHandsOutTheTemplatesOwnMaterial) {
  const auto& face = *config->GetEmotionData(game::EmotionType::Emotion3);
  EXPECT_EQ(config->EnumToMaterial(game::EmotionType::Emotion3), nullptr);
  ASSERT_TRUE(LoadAll({&face}));
  auto first = config->EnumToMaterial(game::EmotionType::Emotion3);
  ASSERT_NE(first, nullptr);
  // Unlike EnumToItem, this gives out the template's material itself and no copy. Whoever changes
  // its colour or texture changes it for everything that uses it.
  EXPECT_EQ(first, face.GetItem()->mate);
  EXPECT_EQ(first, config->EnumToMaterial(game::EmotionType::Emotion3)) << "shared by every wearer";
  EXPECT_EQ(config->EnumToMaterial(game::EmotionType::None), nullptr);
}

TEST_F(GameConfigTest, StageDecorsArePlacedInactiveUnderTheStageOncePerFetch) {
  platform::SceneObject* stage = engine.CreateObject("StageZone");
  std::vector<platform::SceneObject*> classrooms, beaches;
  config->LoadClassroomMap({stage, [&](platform::SceneObject* o) { classrooms.push_back(o); }});
  // Asked for again before the first fetch has arrived, the classroom is not fetched or placed
  // twice, and only one of the two callbacks runs. The beach is a separate fetch and is not held
  // up by it.
  config->LoadClassroomMap({stage, [&](platform::SceneObject* o) { classrooms.push_back(o); }});
  config->LoadBeachMap({stage, [&](platform::SceneObject* o) { beaches.push_back(o); }});
  engine.Step(1.0 / 60);
  ASSERT_EQ(classrooms.size(), 1u) << "the second request was still in flight";
  ASSERT_EQ(beaches.size(), 1u);
  EXPECT_EQ(stage->childCount(), 2u);
  const platform::SceneObject& room = *classrooms[0];
  EXPECT_EQ(room.parent(), stage);
  EXPECT_FALSE(room.activeSelf());
  EXPECT_EQ(room.transform.localScale, glm::vec3(20.0f));
  EXPECT_EQ(room.transform.localPosition, glm::vec3(0.0f, -0.29f, -6.47f));
  // glm takes w first, so this is the identity rotation.
  EXPECT_EQ(room.transform.localRotation, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(beaches[0]->transform.localPosition, glm::vec3(0.0f, -0.41f, -6.33f));
  EXPECT_GT(room.childCount(), 0u);
}

TEST_F(GameConfigTest, ADecorArrivingAfterItsStageWentMakesNoCopy) {
  platform::SceneObject* stage = engine.CreateObject("StageZone");
  int stored = 0;
  config->LoadBeachMap({stage, [&](platform::SceneObject*) { ++stored; }});
  // The stage must be fully gone before the step that delivers the decor. Destroy and
  // FlushDestroyed therefore come between the request and the arrival, and the callback must then
  // not run at all.
  engine.Destroy(stage);
  engine.FlushDestroyed();
  engine.Step(1.0 / 60);
  EXPECT_EQ(stored, 0);
  EXPECT_TRUE(logs.Contains("the beach decor is gone") || logs.Contains("wanted the beach decor is gone"));
}

}  // namespace
