/*
 * Checks how the data folder is chosen and created: an override first, then XDG_DATA_HOME, then
 * .local/share under HOME. The override is used as given, while the other two get the program's
 * own folder name added. DataDirArgument reads a folder from the command line and gives nullopt
 * when there is none.
 */
#include "platform/system/paths.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"
#include "tests/support/scoped_env.h"

namespace {

using testsupport::ScopedEnv;
using testsupport::ScratchFolder;

TEST(DataFolder, OverrideWinsAndIsCreated) {
  ScratchFolder scratch;
  // Set as well, so the test shows that the override beats it.
  ScopedEnv xdg("XDG_DATA_HOME", (scratch.path() / "xdg").string());
  const auto wanted = scratch.path() / "a" / "b";
  EXPECT_EQ(platform::ResolveDataFolder(wanted), wanted);
  EXPECT_TRUE(std::filesystem::is_directory(wanted));
}

TEST(DataFolder, XdgDataHomeThenHome) {
  ScratchFolder scratch;
  // HOME stays set throughout, so the blocks below differ only in XDG_DATA_HOME.
  ScopedEnv home("HOME", (scratch.path() / "home").string());
  {
    ScopedEnv xdg("XDG_DATA_HOME", (scratch.path() / "xdg").string());
    EXPECT_EQ(platform::ResolveDataFolder(std::nullopt), scratch.path() / "xdg" / "fashionshow");
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(platform::ResolveDataFolder(std::nullopt), scratch.path() / "home/.local/share/fashionshow");
  }
  {
    testsupport::LogCapture logs;
    ScopedEnv xdg("XDG_DATA_HOME", "relative/dir");  // invalid by the XDG rules
    EXPECT_EQ(platform::ResolveDataFolder(std::nullopt), scratch.path() / "home/.local/share/fashionshow");
    EXPECT_EQ(logs.Count(platform::log::Level::Warning, "XDG_DATA_HOME"), 1);
  }
  // An empty override is no override.
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  EXPECT_EQ(platform::ResolveDataFolder(std::filesystem::path()), scratch.path() / "home/.local/share/fashionshow");
}

TEST(DataFolder, AFileInTheWayThrowsWithAnError) {
  ScratchFolder scratch;
  const auto blocker = scratch.path() / "file";
  std::ofstream(blocker) << "x";
  testsupport::LogCapture logs;
  EXPECT_THROW(platform::ResolveDataFolder(blocker / "data"), std::filesystem::filesystem_error);
  EXPECT_THROW(platform::ResolveDataFolder(blocker), std::filesystem::filesystem_error);
  // One path has a file as its parent and the other is that file; both contain the blocker's path,
  // hence 2.
  EXPECT_EQ(logs.Count(platform::log::Level::Error, blocker.string()), 2);
}

TEST(DataFolder, DataDirArgument) {
  struct Case {
    std::vector<const char*> args;
    std::optional<std::filesystem::path> expected;
  };
  const Case cases[] = {
      {{"game"}, std::nullopt},
      {{"game", "--data-dir", "/tmp/x"}, "/tmp/x"},
      {{"game", "--data-dir=/tmp/y", "--headless"}, "/tmp/y"},
      {{"game", "--data-dir", "/a", "--data-dir=/b"}, "/b"},  // the last one wins
      {{"game", "--data-dir"}, std::nullopt},                // no value
      {{"game", "--data-dir="}, std::nullopt},
      {{"game", "--data-directory", "/c"}, std::nullopt},    // another flag
  };
  testsupport::LogCapture logs;
  for (const Case& c : cases) {
    EXPECT_EQ(platform::DataDirArgument(c.args), c.expected) << c.args.size();
  }
  // Only the flag at the end and the one with nothing after the equals sign warn; an absent or
  // different flag gives nullopt in silence.
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, "--data-dir needs a folder"), 2);
}

}  // namespace
