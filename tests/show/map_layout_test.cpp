// Reading the map layout: the shipped file, broken copies of it (each refused with the field
// named), and hostile texts that must never crash the reader.
#include <random>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/assets/assets.h"
#include "platform/system/json_reader.h"
#include "show/map_layout.h"

namespace {

using game::MapLayout;
using Json = nlohmann::ordered_json;

// Read from disk once, on the first call; later callers share the same static string, so a test
// that damages the text works on its own copy. The lambda uses EXPECT because ASSERT returns
// without a value and cannot stand in a function that returns one. A failed read is therefore
// reported in the test that called first.
const std::string& ShippedText() {
  static const std::string text = [] {
    std::string t, error;
    EXPECT_EQ(platform::ReadTextFile(platform::ResolveAssetsFolder() / game::kMapLayoutFile, t, error),
              platform::JsonFileRead::Read)
        << error;
    return t;
  }();
  return text;
}

// Parses afresh on each call, so an edit made by one broken case cannot leak into the next. The
// ordered type keeps the keys in the order of the file.
Json ShippedJson() {
  Json j;
  std::string error;
  EXPECT_TRUE(platform::ReadJson(ShippedText(), "shop.json", j, error)) << error;
  return j;
}

TEST(MapLayoutTest, TheShippedFileReadsAndWritesBackTheSame) {
  MapLayout layout;
  std::string error;
  ASSERT_TRUE(game::ReadMapLayout(ShippedText(), "assets/map/shop.json", layout, error)) << error;
  EXPECT_EQ(layout.shop.shelves.size(), 116u);
  EXPECT_EQ(layout.themes.size(), 8u);
  EXPECT_FALSE(layout.materials.empty());
  // The generator wrote the file through the writer, so what is read writes back unchanged.
  EXPECT_EQ(game::WriteMapLayout(layout), ShippedText());
}

TEST(MapLayoutTest, MaterialsAreReadWithTheirNamesAndProperties) {
  MapLayout layout;
  std::string error;
  ASSERT_TRUE(game::ReadMapLayout(ShippedText(), "shop.json", layout, error)) << error;
  // The shelf holds only its ring material's name; at() throws if the table lacks that name, which
  // fails the test here instead of adding an empty entry as operator[] would.
  const auto& ring = layout.materials.at(layout.shelf.ring);
  EXPECT_EQ(ring->name, layout.shelf.ring);
  EXPECT_EQ(ring->GetFloat("_Arc2"), 360.0f);
  // The name is held twice, as the table's key and inside the material; the two must agree for
  // every entry.
  for (const auto& [name, material] : layout.materials) EXPECT_EQ(material->name, name);
  // The shop's floor, walls and shelves are the ones a theme may tint.
  for (const char* themed : {"ThemedFloor", "ThemedWall", "ThemedShelf"}) EXPECT_TRUE(layout.materials.count(themed));
}

// A broken copy of the shipped file: `change` edits the JSON, the reader must refuse it with
// an error that names the file and carries `says`.
struct Broken {
  // Also becomes the test's name, with each character that is no letter or digit turned into an
  // underscore, so two cases must still differ after that.
  const char* what;
  // Edits in place a JSON value that belongs to this case alone.
  std::function<void(Json&)> change;
  // A part of the error, not the whole of it: "shop.walls[0].size[1] is outside" leaves the limits
  // unsaid.
  const char* says;
};

// GoogleTest finds this by argument-dependent lookup, so it has to share Broken's namespace;
// without it a failing case would be shown as raw bytes.
void PrintTo(const Broken& broken, std::ostream* os) { *os << broken.what; }

class MapLayoutBrokenTest : public ::testing::TestWithParam<Broken> {};

// The edited JSON is dumped to text again, so each case passes through the reader's parsing as
// well as its checks.
TEST_P(MapLayoutBrokenTest, IsRefusedNamingTheField) {
  Json j = ShippedJson();
  GetParam().change(j);
  MapLayout layout;
  // A marker set before the read; a reader that filled the layout as it went along could have
  // replaced it before meeting the bad field.
  layout.randomThemeImg = "untouched";
  std::string error;
  EXPECT_FALSE(game::ReadMapLayout(j.dump(), "broken.json", layout, error));
  // rfind with position 0 can match only at the very start, so this asks whether the error begins
  // with the source's name.
  EXPECT_EQ(error.rfind("broken.json", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  EXPECT_EQ(layout.randomThemeImg, "untouched") << "a refused read changes nothing";
}

// Indexing a JSON object with a missing key adds that key, so a misspelt path in a case makes a
// different fault and shows up as the wrong message. The sizes show two separate checks: -2 is
// refused by its component, size[1], while 0 is refused for the size as a whole. Likewise 1e300 is
// a sound JSON number but beyond a float's largest value, about 3.4e38, whereas 1e30 fits a float
// and must fall to the range set for material floats.
const Broken kBroken[] = {
    {"no initPos", [](Json& j) { j["shop"].erase("initPos"); }, "shop.initPos is missing"},
    {"a yaw as text", [](Json& j) { j["shop"]["shelves"][3]["yaw"] = "ninety"; }, "shop.shelves[3].yaw is not a number"},
    {"an unknown list", [](Json& j) { j["shop"]["shelves"][0]["list"] = "sockShelfList"; },
     "shop.shelves[0].list is not one of the map's fourteen shelf lists"},
    {"a negative size", [](Json& j) { j["shop"]["walls"][0]["size"] = {1, -2, 1}; }, "shop.walls[0].size[1] is outside"},
    {"a flat size", [](Json& j) { j["shop"]["walls"][0]["size"] = {1, 0, 1}; }, "shop.walls[0].size is not positive"},
    {"a number too large for a float", [](Json& j) { j["shop"]["floors"][0]["center"] = {1e300, 0, 0}; },
     "shop.floors[0].center[0] is outside"},
    {"two numbers for three", [](Json& j) { j["stage"]["performPos"] = {1, 2}; }, "stage.performPos is not three numbers"},
    {"an unknown material", [](Json& j) { j["shop"]["floors"][0]["material"] = "Marble"; },
     "shop.floors[0].material names the unknown material \"Marble\""},
    {"an unknown mesh", [](Json& j) { j["shop"]["pieces"][0]["mesh"] = "teapot"; },
     "shop.pieces[0].mesh is not one of the renderer's meshes"},
    {"an unknown key", [](Json& j) { j["shop"]["door"]["colour"] = "#FFFFFF"; }, "shop.door has the unknown key \"colour\""},
    {"another version", [](Json& j) { j["version"] = 2; }, "version is not 1"},
    {"an unknown theme", [](Json& j) { j["themes"][0]["theme"] = "Disco"; }, "themes[0].theme is not one of the eight themes"},
    {"two podium places", [](Json& j) { j["ceremony"]["podium"].erase(2); }, "ceremony.podium does not hold three places"},
    {"a material float out of range", [](Json& j) { j["materials"]["CircleRing"]["floats"]["_Arc2"] = 1e30; },
     "materials.CircleRing.floats._Arc2 is outside"},
    {"a turned buy area", [](Json& j) { j["shelf"]["trigger"]["yaw"] = 45; }, "shelf.trigger has the unknown key \"yaw\""},
    {"a control character in a name", [](Json& j) { j["shop"]["floors"][0]["name"] = "Sales\tFloor"; },
     "shop.floors[0].name holds a control character"},
    {"an obstacle flag as a number", [](Json& j) { j["shop"]["pieces"][0]["obstacle"] = 1; },
     "shop.pieces[0].obstacle is not true or false"},
    {"a list that is an object", [](Json& j) { j["shop"]["shelves"] = Json::object(); }, "shop.shelves is not a list"},
    {"a zone that is a list", [](Json& j) { j["stage"] = Json::array(); }, "stage is not an object"},
    {"an empty sign", [](Json& j) { j["shop"]["signs"][0]["text"] = ""; }, "shop.signs[0].text is empty"},
    {"a colour that is not one", [](Json& j) { j["shop"]["signs"][0]["color"] = "pink"; },
     "shop.signs[0].color is not a colour"},
    {"a camera setting missing", [](Json& j) { j["camera"].erase("stageCamHolderStat"); },
     "camera.stageCamHolderStat is missing"},
    {"a material that is not one", [](Json& j) { j["materials"]["Door"] = 7; }, "materials.Door is not an object"},
    {"a tint on a material that is not themed", [](Json& j) { j["themes"][0]["tints"] = {{"Carpet", "#FF0000"}}; },
     "themes[0].tints names \"Carpet\", which is no themed material of the map"},
    {"a tint that is no colour", [](Json& j) { j["themes"][1]["tints"]["ThemedWall"] = 3; },
     "themes[1].tints.ThemedWall is not a colour"},
    {"a key with odd characters", [](Json& j) { j["shop"]["door"]["a\"b\\c"] = 1; },
     "has the unknown key (a name with unusual characters)"},
};

// Runs the whole table; the first case appears as
// Copies/MapLayoutBrokenTest.IsRefusedNamingTheField/no_initPos.
INSTANTIATE_TEST_SUITE_P(Copies, MapLayoutBrokenTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& info) {
                           std::string name;
                           // GoogleTest accepts only letters, digits and underscores here. The
                           // cast matters because isalnum is undefined for a negative char.
                           for (const char* c = info.param.what; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

TEST(MapLayoutTest, TextsThatAreNoLayoutAreRefusedWithTheSourceNamed) {
  // Five thousand lists opened and never closed: a parser that called itself for each level would
  // spend stack on every one.
  const std::string deep(5000, '[');
  // The explicit 15 counts the 13 characters up to the digit, the zero byte and the closing brace;
  // without it the string would end at the zero byte. The last text is one byte over
  // kMaxLayoutBytes.
  const std::string texts[] = {"", "not json", "[]", "{}", "null", deep, std::string("{\"version\": 1\0}", 15),
                               std::string(game::kMaxLayoutBytes + 1, ' ')};
  for (const std::string& text : texts) {
    MapLayout layout;
    std::string error;
    EXPECT_FALSE(game::ReadMapLayout(text, "hostile.json", layout, error));
    EXPECT_NE(error.find("hostile.json"), std::string::npos) << error;
    // The nested text alone is 5000 bytes, so an error that quoted its input would break this
    // bound.
    EXPECT_LT(error.size(), 300u) << "the error quotes no text";
  }
}

TEST(MapLayoutTest, DamagedCopiesNeverCrashTheReader) {
  // Bytes of the shipped file overwritten, dropped or repeated at seeded places: each copy
  // is read or refused, and a refusal always says where it comes from.
  std::mt19937 random(7);
  const std::string& text = ShippedText();
  // Counts the refusals, so that the test can tell at its end whether the damage had any effect.
  int refused = 0;
  for (int round = 0; round < 300; ++round) {
    std::string copy = text;
    // One to four edits, applied one after another to the same copy, so a later edit may hit what
    // an earlier one left.
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      // Taken from the current size, which the edits change, so the place is always inside the
      // text.
      const size_t at = random() % copy.size();
      switch (random() % 3) {
        // The set holds 26 characters, so index 25 is the last byte, 0xff, and the literal's
        // closing zero is never picked. Most are JSON's own signs and digits, which do more harm
        // to the structure than random letters.
        case 0: copy[at] = static_cast<char>("0123456789-.e\",:{}[]tnf \x01\xff"[random() % 26]); break;
        // Drops one to eight bytes; erase stops at the end of the text when fewer remain.
        case 1: copy.erase(at, 1 + random() % 8); break;
        // Repeats one to sixteen bytes in place. substr makes a separate string first, so the
        // insertion does not read from the text it is shifting.
        default: copy.insert(at, copy.substr(at, 1 + random() % 16)); break;
      }
    }
    MapLayout layout;
    std::string error;
    // A copy that still reads is no failure: a digit changed for another digit may leave a sound
    // layout.
    if (!game::ReadMapLayout(copy, "damaged.json", layout, error)) {
      ++refused;
      EXPECT_EQ(error.rfind("damaged.json", 0), 0u) << error;
    }
  }
  // At least 201 of the 300 copies must be refused; otherwise the edits would be too mild to prove
  // much.
  EXPECT_GT(refused, 200);
}

TEST(MapLayoutTest, AMissingFileIsNamed) {
  MapLayout layout;
  std::string error;
  EXPECT_FALSE(game::ReadMapLayoutFile("/nonexistent/map/shop.json", layout, error));
  EXPECT_NE(error.find("/nonexistent/map/shop.json"), std::string::npos) << error;
}

}  // namespace
