// The style list: the shipped one is sound and loads with its effects, each fault the
// checks know is named, the reader is strict, and a remembered style matches only the
// list's style of the same id and type.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/catalog_assets.h"
#include "character/custom_style_manager.h"
#include "character/player_effect.h"
#include "character/style_assets.h"
#include "character/style_list_json.h"
#include "character/style_validate.h"
#include "tests/support/catalog_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/shipped_styles.h"

namespace {

using game::Currency;
using game::StyleData;
using game::StyleType;

// The fixture holds both the styles loaded through the engine and the catalog records they refer
// to, so a test can edit a copy of the list in memory and check it again without touching a file.
class StyleListTest : public testsupport::CatalogFixture {
 protected:
  StyleListTest() {
    styles = testsupport::LoadShippedStyles(engine);
    view.Set<game::HatType>(config->scriptableHat);
    view.Set<game::ShirtType>(config->scriptableShirt);
    view.Set<game::SkirtType>(config->scriptableSkirt);
    view.Set<game::ShoeType>(config->scriptableShoe);
    view.Set<game::HairType>(config->scriptableHair);
    view.Set<game::EmotionType>(config->scriptableEmotion);
  }
  // Runs the checks on whatever list it is given, not on the loaded one. An empty result means a
  // sound list.
  std::vector<std::string> Problems(const std::vector<StyleData>& list) {
    std::vector<std::string> problems;
    game::CheckStyles(list, view, &game::StyleAssets(), problems);
    return problems;
  }
  // Returns a copy, so tests may change it freely. If nothing matches it gives an unset StyleData,
  // which Find refuses, as the last test shows.
  StyleData First(StyleType type, Currency currency) const {
    for (const StyleData& s : styles->styleList)
      if (s.type == type && s.currency == currency) return s;
    return {};
  }

  // Set once in the constructor and not deleted here.
  game::CustomStyleManager* styles = nullptr;
  game::CatalogView view;
};

TEST_F(StyleListTest, TheShippedListIsSoundAndItsEffectsHangWhereTheySay) {
  // This check starts from the assets folder, apart from the list that the fixture has already
  // loaded.
  EXPECT_TRUE(game::ValidateStyles(platform::ResolveAssetsFolder()).empty());
  ASSERT_GE(styles->styleList.size(), 16u);
  int titles = 0, packs = 0, effects = 0, ads = 0;
  for (const StyleData& s : styles->styleList) {
    // A comparison adds 0 or 1, so each line counts the styles for which it holds.
    titles += s.type == StyleType::Title;
    packs += s.type == StyleType::OutfitPack;
    effects += s.type == StyleType::Effect;
    ads += s.currency == Currency::ADS;
    if (s.type != StyleType::Effect) continue;
    // The test starts no load of its own for the effect, so a template found here came with the
    // list.
    const platform::SceneObject* effect = styles->EffectTemplate(s);
    ASSERT_NE(effect, nullptr) << s.name << " was loaded with the list";
    ASSERT_NE(effect->GetComponent<game::PlayerEffect>(), nullptr);
    EXPECT_GT(effect->childCount(), 0u) << s.name << " has parts to see";
  }
  EXPECT_EQ(titles, 6) << "one a rung of the ladder";
  EXPECT_GT(packs, 0);
  EXPECT_GT(effects, 0);
  EXPECT_GT(ads, 0) << "something to unlock on the customize screen";
}

TEST_F(StyleListTest, EachFaultOfTheListIsNamed) {
  // A copy, so that no edit below reaches the loaded styles.
  const std::vector<StyleData> shipped = styles->styleList;
  // One way to spoil the list: make edits it in place, and what is a piece of the message the
  // checks must then give.
  struct Fault {
    const char* what;
    std::function<void(std::vector<StyleData>&)> make;
  };
  // Returns a reference into the list, so assigning through it edits that list. With no pack it
  // falls back to the first style, so the list must not be empty.
  auto pack = [](std::vector<StyleData>& l) -> StyleData& {
    for (StyleData& s : l)
      if (s.type == StyleType::OutfitPack) return s;
    return l.front();
  };
  auto effect = [](std::vector<StyleData>& l) -> StyleData& {
    for (StyleData& s : l)
      if (s.type == StyleType::Effect) return s;
    return l.front();
  };
  // The edits by index rely on the order of the shipped list. Erasing the first style leaves id 2
  // in front, swapping l[1] and l[3] puts a card needing more stars before one needing fewer, and
  // l[2] is the title at 50 stars.
  const std::vector<Fault> faults = {
      {"is below 1", [](auto& l) { l[1].styleId = 0; }},
      {"repeats the id", [](auto& l) { l[2].styleId = l[1].styleId; }},
      {"the ids start at 2", [](auto& l) { l.erase(l.begin()); }},
      {"which is no value of the star track", [&](auto& l) { pack(l).starRequired = 60; }},
      {"the track's cards go up in stars", [](auto& l) { std::swap(l[1], l[3]); }},
      {"the ladder calls the rung of 50 stars \"STYLISH\"", [](auto& l) { l[2].titTxt = "ICON"; }},
      {"are no rung of the title ladder", [](auto& l) { l[0].starRequired = 30; }},
      {"its currency must be Event", [](auto& l) {
         // Adds a copy of the first style with an id of its own, 90, so that the currency is what
         // is wrong and not a repeated id.
         l.push_back(l[0]);
         l.back().styleId = 90;
         l.back().currency = Currency::ADS;
       }},
      {"the pack has no shirtType", [&](auto& l) { pack(l).shirtType = game::ShirtType::None; }},
      {"hairType value 999 has no record in ScriptableHair",
       [&](auto& l) { pack(l).hairType = static_cast<game::HairType>(999); }},
      {"is not \"#\" and six hexadecimal digits", [&](auto& l) { pack(l).skinColorCode = "#12345G"; }},
      {"has no name to show", [&](auto& l) { effect(l).name.clear(); }},
      {"icon: the address 'Styles/Icons/Nothing' is not in addresses.json",
       [&](auto& l) { pack(l).icon = "Styles/Icons/Nothing"; }},
      {"is no object template", [&](auto& l) { effect(l).effectTemplate = pack(l).icon; }},
  };
  // The unedited list must give no problem, or a message found below might not come from the edit.
  EXPECT_TRUE(Problems(shipped).empty());
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.what);
    // Each fault starts from a fresh copy, so faults do not pile up.
    std::vector<StyleData> list = shipped;
    fault.make(list);
    const std::vector<std::string> problems = Problems(list);
    bool named = false;
    // One edit may break several rules at once, so it is enough that some message contains the
    // expected piece.
    for (const std::string& p : problems) named = named || p.find(fault.what) != std::string::npos;
    EXPECT_TRUE(named) << (problems.empty() ? std::string("no problem found") : problems.front());
  }
}

TEST_F(StyleListTest, AListThatDoesNotLoadLeavesTheStylesAsTheyAreWithOneLine) {
  testsupport::LogCapture logs;
  const std::vector<StyleData> before = styles->styleList;
  styles->StartLoading("Styles/NoSuchList");
  // The failure is not known at once: the manager still counts as loading until the engine has
  // run.
  EXPECT_TRUE(styles->loading());
  ASSERT_TRUE(engine.RunUntil([this] { return !styles->loading(); }, 10)) << "a failed load ends the wait";
  EXPECT_EQ(styles->styleList, before);
  EXPECT_EQ(logs.Count(platform::log::Level::Error, "the style list 'Styles/NoSuchList' did not load"), 1);
}

TEST_F(StyleListTest, TheReaderIsStrictAndWritesWhatItReads) {
  std::vector<StyleData> read;
  std::string error;
  // Writing the loaded list out and reading it back must give equal styles, so a field that the
  // writer or the reader dropped would show here.
  ASSERT_TRUE(game::StyleListFromText(game::StyleListToText(styles->styleList), read, error)) << error;
  EXPECT_EQ(read, styles->styleList);
  struct Bad {
    const char* text;
    const char* error;
  };
  // Unknown keys are refused both inside a style and at the top level. The id 4294967296 is 2 to
  // the power of 32, which would become 0 if it were cut to 32 bits, so it must be refused
  // instead.
  for (const Bad& bad : {
           Bad{R"({"class":"CustomStyleManager","styleList":[{"type":"Hat"}]})", "styleList[0] \"type\" names no member"},
           Bad{R"({"class":"CustomStyleManager","styleList":[{"styleId":1,"colour":"#FFFFFF"}]})",
               "styleList[0] has the unknown key \"colour\""},
           Bad{R"({"class":"CustomStyleManager","styleList":[{"styleId":4294967296}]})", "styleList[0] \"styleId\""},
           Bad{R"({"class":"Styles","styleList":[]})", "\"class\" is not \"CustomStyleManager\""},
           Bad{R"({"class":"CustomStyleManager","styleList":[],"more":1})", "the unknown key \"more\""},
       }) {
    SCOPED_TRACE(bad.text);
    // Starting with one style makes both a cleared list (size 0) and an appended one (size 2)
    // visible.
    std::vector<StyleData> list = {StyleData{}};
    EXPECT_FALSE(game::StyleListFromText(bad.text, list, error));
    EXPECT_NE(error.find(bad.error), std::string::npos) << error;
    EXPECT_EQ(list.size(), 1u) << "a refused text changes nothing";
  }
}

TEST_F(StyleListTest, ARememberedStyleMatchesOnlyTheListsStyleOfItsIdAndType) {
  const StyleData effect = First(StyleType::Effect, Currency::Event);
  const StyleData pack = First(StyleType::OutfitPack, Currency::Event);
  // A copy as a restart reads it back: its asset references may no longer hold.
  StyleData saved = effect;
  // Only the asset references are changed; id and type stay, and those are what Find goes by.
  saved.effectTemplate = "Styles/Effects/Gone";
  saved.icon.clear();
  const StyleData* found = styles->Find(saved);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->effectTemplate, effect.effectTemplate);
  EXPECT_NE(styles->EffectTemplate(saved), nullptr) << "the list's template, not the saved address";

  // The id is still a real one, so only the type can make this lookup fail.
  StyleData otherType = effect;
  otherType.type = StyleType::OutfitPack;
  EXPECT_EQ(styles->Find(otherType), nullptr);
  EXPECT_EQ(styles->Find(StyleData{}), nullptr) << "the unset style of a new profile is none of them";
  EXPECT_EQ(styles->EffectTemplate(pack), nullptr) << "a pack has no effect";
  // Ids start at 1, so 0 lies below the list and 100000 far beyond it.
  EXPECT_EQ(styles->GetStyleData(0), nullptr);
  EXPECT_EQ(styles->GetStyleData(100000), nullptr);
  // Being the same style is not plain equality: two unset styles have equal fields yet do not
  // match, while saved and effect match although their icon and template differ.
  EXPECT_FALSE(game::IsSameStyle(StyleData{}, StyleData{}));
  EXPECT_TRUE(game::IsSameStyle(saved, effect));
}

}  // namespace
