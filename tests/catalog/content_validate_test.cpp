/*
 * Checks that the content checks find each kind of damage and name it. Most tests break something
 * in a scratch copy of the shipped assets, run ValidateContent on the copy and look for a line
 * that names the culprit. One test runs on the shipped folder itself and expects no problems,
 * which is what ties the findings of the others to their own edits. The content tool is tested on
 * top of this: Validate turns problems into an exit code and printed lines, and Import may rewrite
 * a catalog only when the result would pass the same checks.
 */
#include "catalog/catalog_validate.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/catalog_tool.h"
#include "platform/assets/assets.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"

namespace {

// Reads in binary, so that comparing two results compares the files byte for byte. A file that
// cannot be opened gives an empty string.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// True only if a single line holds all the parts, in any order. Parts spread over several lines do
// not count, so a record and its fault must be named together.
bool AnyLineHas(const std::vector<std::string>& lines, std::initializer_list<std::string_view> parts) {
  for (const std::string& line : lines) {
    bool all = true;
    for (std::string_view part : parts) all = all && line.find(part) != std::string::npos;
    if (all) return true;
  }
  return false;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

// A copy of the shipped assets in which a test may break one file.
class ContentFixture : public ::testing::Test {
 protected:
  ContentFixture() {
    // Copies the contents of the assets folder straight into the scratch folder, so folder.path()
    // serves as an assets folder itself. Each test has its own fixture and so its own copy, and no
    // edit reaches the next test.
    std::filesystem::copy(platform::ResolveAssetsFolder(), folder.path(), std::filesystem::copy_options::recursive);
  }

  // Edits the list of a catalog file through `edit` and writes it back.
  void EditCatalog(const std::string& stem, const std::string& listName,
                   const std::function<void(nlohmann::ordered_json& list)>& edit) {
    const auto file = folder.path() / "catalogs" / (stem + ".json");
    // The ordered kind of JSON keeps the keys in the order of the file, so the rewritten catalog
    // differs in content only by the edit.
    auto doc = nlohmann::ordered_json::parse(Read(file));
    // The list name must be the one in the file: indexing with a missing key would add a null
    // member and hand that to the edit.
    edit(doc[listName]);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << doc.dump(1);
  }

  // The pointer leads into the list itself, so it holds only until records are added or removed.
  // The callers dereference it unchecked and must name a type that the shipped catalog has.
  static nlohmann::ordered_json* Find(nlohmann::ordered_json& list, const std::string& type) {
    for (auto& r : list)
      if (r["type"] == type) return &r;
    return nullptr;
  }

  testsupport::ScratchFolder folder;
  testsupport::LogCapture logs;
};

TEST_F(ContentFixture, TheShippedContentIsSound) {
  const auto problems = game::ValidateContent(platform::ResolveAssetsFolder());
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  std::ostringstream out, err;
  EXPECT_EQ(game::content_tool::Validate(platform::ResolveAssetsFolder(), out, err), 0) << err.str();
}

TEST_F(ContentFixture, AnAddressOfAKindNothingDecodesIsNamedWhenEveryKindIsKnown) {
  const auto file = folder.path() / "addresses.json";
  auto table = nlohmann::ordered_json::parse(Read(file));
  table["Odd/Thing"] = {{"file", "odd.json"}, {"kind", "Nothing"}};
  std::ofstream(file, std::ios::binary | std::ios::trunc) << table.dump(1);
  // The catalogs' own check leaves other layers' kinds to them (the styles' among them) ...
  EXPECT_FALSE(AnyLineHas(game::ValidateContent(folder.path()), {"Odd/Thing"}));
  // ... and with the decoders of every layer registered, what is left is a mistake.
  const auto problems = game::ValidateContent(folder.path(), [](platform::Assets&) {});
  // The function passed above registers nothing. Passing one at all is what makes an unknown kind
  // a problem, since the call without it kept silent about the same entry.
  EXPECT_TRUE(AnyLineHas(problems, {"addresses.json: 'Odd/Thing' is of the kind 'Nothing', which nothing decodes"}))
      << Joined(problems);
}

TEST_F(ContentFixture, ADuplicatedThemeIsNamedWithItsRecord) {
  // Hat3 already scores Beach in the shipped catalog, so the entry pushed here is the second one.
  EditCatalog("hat", "listHat", [](auto& list) {
    (*Find(list, "Hat3"))["mappingList"].push_back({{"theme", "Beach"}, {"score", 2}});
  });
  const auto problems = game::ValidateContent(folder.path());
  EXPECT_TRUE(AnyLineHas(problems, {"ScriptableHat", "(Hat3)", "lists the theme Beach twice"})) << Joined(problems);
  std::ostringstream out, err;
  EXPECT_EQ(game::content_tool::Validate(folder.path(), out, err), 1);
  EXPECT_NE(err.str().find("(Hat3): lists the theme Beach twice"), std::string::npos);
}

TEST_F(ContentFixture, AMissingNoneRecordIsNamed) {
  // Removing None moves Bag1 up to index 0. That one edit breaks two rules, hence two lines: the
  // first record is not None, and None has no record at all.
  EditCatalog("bag", "listBag", [](auto& list) { list.erase(list.begin()); });
  const auto problems = game::ValidateContent(folder.path());
  EXPECT_TRUE(AnyLineHas(problems, {"ScriptableBag listBag[0] (Bag1)", "the first record is not None"})) << Joined(problems);
  EXPECT_TRUE(AnyLineHas(problems, {"ScriptableBag: no record for None"}));
}

TEST_F(ContentFixture, ADuplicatedItemNumberNamesBothRecords) {
  // In the shipped data 703 belongs to a hat, so this shows that item numbers must be unique
  // across all catalogs and not just within one.
  EditCatalog("wing", "listWing", [](auto& list) { (*Find(list, "Wing3"))["itemId"] = 703; });
  const auto problems = game::ValidateContent(folder.path());
  EXPECT_TRUE(AnyLineHas(problems, {"ScriptableWing listWing[3] (Wing3)", "item number 703 is also ScriptableHat listHat[3] (HeadPhone3)"}))
      << Joined(problems);
}

TEST_F(ContentFixture, AThemeThatCannotFillAShelfGroupIsNamed) {
  // Only the first four scarves keep a Sport score.
  EditCatalog("neck", "listNeck", [](auto& list) {
    // Counts positive Sport scores over the whole list. The increment stands last in the
    // condition, so it runs only for such a score: the first four leave kept at 1 to 4 and stay,
    // the fifth makes it 5 and is set to 0, as is each one after it. Four scarves are then left
    // for 5 shelves.
    int kept = 0;
    for (auto& r : list) {
      if (r["typeGroup"] != 2) continue;
      for (auto& m : r["mappingList"])
        if (m["theme"] == "Sport" && (m["score"] > 0) && ++kept > 4) m["score"] = 0;
    }
  });
  const auto problems = game::ValidateContent(folder.path());
  EXPECT_TRUE(AnyLineHas(problems, {"ScriptableNeck (scarfShelfList)", "the theme Sport has", "for 5 shelves"}))
      << Joined(problems);
  // The necklaces were not touched, so the problem must be charged to the scarves' group alone.
  EXPECT_FALSE(AnyLineHas(problems, {"necklaceShelfList"}));
}

TEST_F(ContentFixture, AGroupWithoutAFreeRecordForTheFirstShelfIsNamed) {
  // The edit passes over None, so a None record that is FREE must not count as the free one a
  // shelf needs.
  EditCatalog("emotion", "listEmotion", [](auto& list) {
    for (auto& r : list)
      if (r["type"] != "None" && r["currency"] == "FREE") {
        r["currency"] = "COIN";
        r["price"] = 80;
      }
  });
  const auto problems = game::ValidateContent(folder.path());
  EXPECT_TRUE(AnyLineHas(problems, {"ScriptableEmotion (emotionShelfList)", "has no FREE record"})) << Joined(problems);
}

TEST_F(ContentFixture, GiftItemsMustBeTheEventItems) {
  EditCatalog("bag", "listBag", [](auto& list) {
    (*Find(list, "Bag8"))["currency"] = "COIN";
    (*Find(list, "Bag8"))["price"] = 100;
    (*Find(list, "Bag9"))["currency"] = "Event";
  });
  // The edit breaks the rule from both sides: Bag8 is still a daily gift but no longer an Event
  // item, and Bag9 is now an Event item that no gift gives.
  const auto problems = game::ValidateContent(folder.path());
  EXPECT_TRUE(AnyLineHas(problems, {"(Bag8)", "daily gift of day 0", "not an Event item"})) << Joined(problems);
  EXPECT_TRUE(AnyLineHas(problems, {"(Bag9)", "no gift hands it out"}));
}

TEST_F(ContentFixture, EveryAddressMustResolve) {
  // Two ways for an address to fail: Decor/Beach is still in the table but its file is gone, while
  // the shoe's new address is not in the table at all.
  std::filesystem::remove(folder.path() / "decors" / "beach.json");
  EditCatalog("shoe", "listShoe", [](auto& list) { (*Find(list, "Shoe2"))["afItem"] = "Items/Shoe/Nowhere/Item"; });
  const auto problems = game::ValidateContent(folder.path());
  EXPECT_TRUE(AnyLineHas(problems, {"GameConfig beachRef", "Decor/Beach", "cannot read"})) << Joined(problems);
  EXPECT_TRUE(AnyLineHas(problems, {"ScriptableShoe listShoe[2] (Shoe2) afItem", "Items/Shoe/Nowhere/Item", "not in addresses.json"}));
}

TEST_F(ContentFixture, ToolImportRewritesTheCatalogOnlyForAnAcceptedText) {
  const auto catalog = folder.path() / "catalogs" / "dress.json";
  const std::string original = Read(catalog);
  // Puts the text to import into the scratch folder, outside catalogs, and replaces the one from
  // the call before.
  auto write = [&](const std::string& text) {
    std::ofstream(folder.path() / "text.json", std::ios::binary | std::ios::trunc) << text;
    return folder.path() / "text.json";
  };
  std::ostringstream out, err;
  EXPECT_EQ(game::content_tool::Import("dress", write(R"([{"name": "Dress19", "currency": "COIN", "cost": 12},)"),
                                       folder.path(), out, err),
            1);
  EXPECT_NE(err.str().find("not valid JSON"), std::string::npos);
  EXPECT_EQ(Read(catalog), original) << "malformed JSON changes no file";
  // The stream is shared by the calls, so it is emptied to keep an earlier message from satisfying
  // a later check.
  err.str("");
  EXPECT_EQ(game::content_tool::Import("FullDress", write(R"([{"name": "Dress19", "cost": -4}])"), folder.path(), out, err), 1);
  EXPECT_EQ(Read(catalog), original);
  err.str("");
  EXPECT_EQ(game::content_tool::Import("FullDress",
                                       write(R"([{"name": "Dress19", "currency": "coin", "cost": 12, "Holiday": 9},
                                                 {"name": "Dress18", "cost": 1}])"),
                                       folder.path(), out, err),
            0)
      << err.str();
  // An unknown currency and an unknown name only warn, and the import still returns 0. Dress19
  // takes the new price of 12 and its currency reads FREE in the result.
  EXPECT_NE(err.str().find("warning: entry [0] \"Dress19\" has the unknown currency \"coin\""), std::string::npos);
  EXPECT_NE(err.str().find("warning: entry [1] \"Dress18\" names no FullDress record"), std::string::npos);
  // The catalog has now been rewritten, so this text replaces the original as the one a refused
  // import must leave alone.
  const std::string updated = Read(catalog);
  EXPECT_NE(updated, original);
  EXPECT_NE(updated.find(R"({"type":"Dress19","itemId":1018,"currency":"FREE","price":12,)"), std::string::npos);
  // A name that belongs to no catalog returns 2, apart from the 1 for a text that is refused.
  EXPECT_EQ(game::content_tool::Import("Cape", write("[]"), folder.path(), out, err), 2);

  // A text the import takes but whose result validate would refuse is refused before writing.
  err.str("");
  EXPECT_EQ(game::content_tool::Import("FullDress", write(R"([{"name": "Dress19", "Modern": -5}])"), folder.path(), out, err),
            1);
  EXPECT_NE(err.str().find("(Dress19): scores -5 under Modern, below 0"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("error: the imported catalog would not pass the content checks (1 problem); "), std::string::npos)
      << err.str();
  EXPECT_EQ(Read(catalog), updated) << "a refused result changes no file";
}

// The checks of the layers above (the map's) join the catalogs' for one verdict.
TEST_F(ContentFixture, ValidateGivesOneVerdictWithTheMapsProblems) {
  std::ostringstream out, err;
  // The copy is unbroken, so the map's line passed in is the only problem. It alone must turn the
  // result to 1, and it is printed ahead of the count.
  EXPECT_EQ(game::content_tool::Validate(folder.path(), out, err, {"map/shop.json: stage.performPos is off the floor"}), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "map/shop.json: stage.performPos is off the floor\n1 problem in " + folder.path().string() + "\n");
}

}  // namespace
