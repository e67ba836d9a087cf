// Every reader of game data refuses hostile text through the guarded reader: the source and
// the byte named, nothing quoted, nothing changed.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "catalog/catalog_json.h"
#include "catalog/data_convert.h"
#include "catalog/item_look.h"
#include "catalog/item_shapes.h"
#include "tests/support/log_capture.h"

namespace {

using Reader = std::function<bool(const std::string& text, std::string& error)>;

// One reader under test. The source must be the same text the reader's lambda passes on, since the
// error is expected to start its complaint with it.
struct NamedReader {
  const char* name;
  const char* source;
  Reader read;
};

// Brings five entry points to one signature. Each call fills a new object, so no case sees what an
// earlier one left behind.
std::vector<NamedReader> Readers() {
  return {
      {"catalog", "catalogs/hat.json",
       [](const std::string& text, std::string& error) {
         game::ScriptableHat hats;
         return game::CatalogFromText<game::HatType>(text, hats, error, "catalogs/hat.json");
       }},
      {"icon catalog", "icons/hat.json",
       [](const std::string& text, std::string& error) {
         game::IconCatalogOf<game::HatType> icons;
         return game::IconCatalogFromText<game::HatType>(text, icons, error, "icons/hat.json");
       }},
      {"import", "hat.txt",
       [](const std::string& text, std::string& error) {
         game::ScriptableHat hats;
         const game::ImportReport report = game::DataConvert::Import<game::HatType>(text, hats, "hat.txt");
         // Import returns a report instead of filling an error text, so its two fields are passed
         // on by hand.
         error = report.error;
         return report.ok;
       }},
      {"looks", "looks/hat.json",
       [](const std::string& text, std::string& error) {
         game::ItemLookFile looks;
         return game::LooksFromText(text, looks, error, "looks/hat.json");
       }},
      {"shapes", "looks/shapes.json",
       [](const std::string& text, std::string& error) {
         game::ItemShapes shapes;
         return shapes.Read(text, error, "looks/shapes.json");
       }},
  };
}

TEST(CatalogReadersLimits, HostileTextsAreRefusedWithTheSourceAndByteNamed) {
  struct Case {
    const char* name;
    std::string text;
    std::string said;
  };
  // Bytes count from 1. Of the 100,000 brackets the 129th is the first past 128 levels. The NUL
  // text needs its length, 13, or the string would end at \"[]\"; the NUL is byte 3. In the last
  // text the backslash is byte 17 and the q after it byte 18.
  const Case cases[] = {
      {"arrays 100,000 deep", std::string(100000, '[') + std::string(100000, ']'), " nests deeper than 128 levels at byte 129 "},
      {"a NUL after the value", std::string("[]\0[\"SECRET\"]", 13), " holds a NUL byte at byte 3 "},
      {"a bad escape after a text", R"({"kind": "SECRET\q"})", " is not valid JSON at byte 18 "},
  };
  // Set up before the loops so that it covers the log of every reader and case.
  testsupport::LogCapture logs;
  for (const NamedReader& reader : Readers()) {
    for (const Case& c : cases) {
      std::string error;
      EXPECT_FALSE(reader.read(c.text, error)) << reader.name << ", " << c.name;
      EXPECT_NE(error.find(std::string(reader.source) + c.said), std::string::npos)
          << reader.name << ", " << c.name << ": " << error;
      EXPECT_EQ(error.find("SECRET"), std::string::npos) << reader.name << ", " << c.name << ": " << error;
    }
  }
  EXPECT_FALSE(logs.Contains("SECRET"));
}

// The text opens with a valid Hat1 at cost 5 and breaks the depth limit only after it. A price
// still at 40 shows that the good record was not applied before the refusal.
TEST(CatalogReadersLimits, ARefusedImportLeavesTheCatalog) {
  game::ScriptableHat hats;
  game::HatData record;
  record.type = game::HatType::Hat1;
  record.price = 40;
  hats.listHat.push_back(record);
  const game::ImportReport report = game::DataConvert::Import<game::HatType>(
      R"([{"name": "Hat1", "cost": 5}, )" + std::string(200, '[') + std::string(200, ']') + "]", hats);
  EXPECT_FALSE(report.ok);
  EXPECT_NE(report.error.find("the text nests deeper than 128 levels"), std::string::npos) << report.error;
  EXPECT_EQ(hats.listHat[0].price, 40);
}

// A number past a float's range would be read as infinity and written back as null.
TEST(CatalogReadersLimits, NumbersPastAFloatAreRefused) {
  // SIZE stands where the number goes; each round replaces it in a fresh copy, so the template
  // keeps its mark.
  const std::string look =
      R"({"kind": "Hat", "looks": [{"name": "Hat1", "type": "Hat1", "wearType": "ModelType", "shape": "top_hat",)"
      R"( "colors": ["#000000", "#FFFFFF"], "size": SIZE}]})";
  // Too large, too large below zero, and too large as a plain integer with no exponent.
  for (const char* size : {"1e39", "-1e39", "1304999995231644444444444444444444444444444444444442842"}) {
    std::string text = look;
    text.replace(text.find("SIZE"), 4, size);
    game::ItemLookFile file;
    std::string error;
    EXPECT_FALSE(game::LooksFromText(text, file, error)) << size;
    EXPECT_NE(error.find("\"size\" is not a positive number a float holds"), std::string::npos) << error;
  }
  std::string text = look;
  // Just under the largest float, about 3.4028e38, so the limit does not refuse numbers that still
  // fit.
  text.replace(text.find("SIZE"), 4, "3.4e38");
  game::ItemLookFile file;
  std::string error;
  EXPECT_TRUE(game::LooksFromText(text, file, error)) << error;

  // Shapes have a size of three numbers; one past the range, in the middle, is enough to refuse
  // the list.
  game::ItemShapes shapes;
  EXPECT_FALSE(shapes.Read(R"({"shapes": [{"kind": "Hat", "name": "h", "parts": [{"name": "p", "mesh": "box",)"
                           R"( "size": [1, 1e40, 1], "offset": [0, 0, 0], "rotation": [0, 0, 0], "slot": 0}]}]})",
                           error));
  EXPECT_NE(error.find("\"size\" is not three numbers"), std::string::npos) << error;
}

}  // namespace
