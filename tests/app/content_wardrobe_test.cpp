// fashionshow-content wardrobe on the offscreen driver: one sheet with a cell for every item
// of the shipped catalogs, something drawn in each, and a key that names each item once.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <stb_image.h>

#include "catalog/catalog_json.h"
#include "catalog/catalog_records.h"
#include "tests/support/json_lines.h"
#include "tests/support/run_program.h"

namespace {

// Every item of the shipped catalogs but the None records, as "Kind/Type" -> item number.
std::map<std::string, int32_t> CatalogItems() {
  std::map<std::string, int32_t> items;
  game::ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    using Traits = game::KindTraits<T>;
    std::ifstream in(std::filesystem::path(FS_SOURCE_ASSETS) / "catalogs" / (std::string(Traits::fileStem) + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    game::CatalogOf<T> catalog;
    std::string error;
    EXPECT_TRUE(game::CatalogFromText<T>(text.str(), catalog, error)) << error;
    for (const auto& record : Traits::List(catalog))
      if (record.type != T::None)
        items[std::string(game::EnumName(Traits::kind)) + "/" + std::string(game::EnumName(record.type))] = record.itemId;
  });
  return items;
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

TEST(ContentWardrobe, EveryCatalogItemHasOneNumberedCellAndOneLineOfTheKey) {
#ifndef FS_GAME_HAS_WINDOW
  GTEST_SKIP() << "the content tool is built without the window";
#endif
  testsupport::ScratchFolder folder;
  const std::map<std::string, std::string> env = {{"SDL_VIDEODRIVER", "offscreen"},
                                                  {"XDG_RUNTIME_DIR", folder.path().string()},
                                                  {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}};
  // No folder to write to is a usage fault.
  EXPECT_EQ(testsupport::RunProgram(FS_CONTENT_PROGRAM, {"wardrobe", FS_SOURCE_ASSETS}, folder.path(), env).exitCode, 2);

  constexpr int kCellW = 40, kCellH = 60, kColumns = 25;
  const std::filesystem::path out = folder.path() / "wardrobe";
  const testsupport::ProgramRun run = testsupport::RunProgram(
      FS_CONTENT_PROGRAM,
      {"wardrobe", "--out", out.string(), "--cell", std::to_string(kCellW) + "x" + std::to_string(kCellH), "--columns",
       std::to_string(kColumns), "--shuffle", "3", FS_SOURCE_ASSETS},
      folder.path(), env);
  ASSERT_EQ(run.exitCode, 0) << run.err;

  // The key: a header, then one line per cell, numbered from 1, every item once.
  const std::map<std::string, int32_t> items = CatalogItems();
  ASSERT_GT(items.size(), 300u);
  std::ifstream key(out / "key.csv");
  std::string line;
  ASSERT_TRUE(std::getline(key, line));
  EXPECT_EQ(line, "cell,kind,type,itemId");
  std::set<std::string> seen;
  std::vector<std::string> order;
  int cell = 0;
  while (std::getline(key, line)) {
    const std::vector<std::string> f = Split(line);
    ASSERT_EQ(f.size(), 4u) << line;
    EXPECT_EQ(f[0], std::to_string(++cell));
    const std::string item = f[1] + "/" + f[2];
    ASSERT_TRUE(items.count(item)) << item << " is in no catalog";
    EXPECT_EQ(f[3], std::to_string(items.at(item))) << item;
    EXPECT_TRUE(seen.insert(item).second) << item << " has two cells";
    order.push_back(item);
  }
  EXPECT_EQ(seen.size(), items.size()) << "an item has no cell";
  EXPECT_FALSE(std::is_sorted(order.begin(), order.end())) << "a shuffled sheet keeps no catalog order";

  // The sheet: the cells in rows of kColumns, and in each something more than its backdrop.
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load((out / "wardrobe.png").c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr) << "no sheet";
  const int rows = (cell + kColumns - 1) / kColumns;
  EXPECT_EQ(width, kColumns * kCellW);
  EXPECT_EQ(height, rows * kCellH);
  int blank = 0;
  for (int i = 0; i < cell && width == kColumns * kCellW && height == rows * kCellH; ++i) {
    std::map<int, int> colours;
    const int x0 = (i % kColumns) * kCellW, y0 = (i / kColumns) * kCellH;
    // Below the number's label.
    for (int y = y0 + kCellH / 4; y < y0 + kCellH; ++y)
      for (int x = x0; x < x0 + kCellW; ++x) {
        const unsigned char* p = pixels + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        ++colours[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
      }
    blank += colours.size() < 40;
  }
  stbi_image_free(pixels);
  EXPECT_EQ(blank, 0) << "cells with nothing drawn in them";
}

}  // namespace
