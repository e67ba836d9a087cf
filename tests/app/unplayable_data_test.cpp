// Game data the content checks refuse, through the game's own program: a headless run stops
// at once, naming the problem, instead of stepping frames for a show that cannot finish.
// The data is the shipped assets with one file replaced (the rest linked, not copied).
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/json_lines.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The shipped assets linked file by file into `to`, but for `changed` (relative), which is
// written as `edit` makes it from the shipped text.
void AssetsWithOneFileChanged(const fs::path& to, const fs::path& changed,
                              const std::function<std::string(const std::string&)>& edit) {
  const fs::path from = FS_SOURCE_ASSETS;
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path relative = fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(to / relative);
    } else if (relative != changed) {
      fs::create_symlink(entry.path(), to / relative);
    }
  }
  std::ofstream(to / changed, std::ios::binary) << edit(Read(from / changed));
}

struct Case {
  const char* name;
  fs::path file;
  std::function<std::string(const std::string&)> edit;
  std::string said;  // the one line naming the problem
};

TEST(UnplayableData, AHeadlessRunStopsAtOnceNamingTheProblem) {
  const Case cases[] = {
      {"a performing spot off the stage", "map/shop.json",
       [](const std::string& text) {
         auto map = nlohmann::ordered_json::parse(text);
         map["stage"]["performPos"] = {999, 0, 999};
         return map.dump();
       },
       "the map cannot be played: stage.performPos (999, 0, 963) is not on the walkable floor"},
      {"a stage with no floor", "map/shop.json",
       [](const std::string& text) {
         auto map = nlohmann::ordered_json::parse(text);
         map["stage"]["floors"] = nlohmann::ordered_json::array();
         return map.dump();
       },
       "the map cannot be played: "},
      {"a truncated catalog", "catalogs/hat.json", [](const std::string& text) { return text.substr(0, text.size() / 2); },
       "the catalog ScriptableHat did not load"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScratchFolder folder;
    AssetsWithOneFileChanged(folder.path() / "assets", c.file, c.edit);
    const testsupport::ProgramRun run =
        testsupport::RunProgram(FS_GAME_PROGRAM, {"--headless", "--seed", "7", "--data-dir", (folder.path() / "data").string()},
                                folder.path(), {{"FS_ASSETS_DIR", (folder.path() / "assets").string()}});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("fashionshow: the game data cannot be played: " + c.said), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("did not finish"), std::string::npos) << "it stopped at once";
    EXPECT_EQ(run.out, "") << "no show was played";
  }
}

}  // namespace
