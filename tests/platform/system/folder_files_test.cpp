// The names of the data folder as the game writes them: whatever a name holds, a file that
// is appended to is a regular file in the folder, and nothing is followed out of it or
// waited on.
#include "platform/system/folder_files.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/system/json_reader.h"
#include "tests/support/json_lines.h"
#include "tests/support/scratch_mount.h"

namespace {

namespace fs = std::filesystem;
using platform::AppendFile;
using platform::FolderFileProblem;

// Gives an empty string when the file cannot be opened, so a missing file shows up as a failed
// comparison.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One way the name can be taken before the log is opened. The problem text is used twice: as the
// direct answer of the check and as part of the message from opening.
struct Case {
  const char* name;
  std::function<void(const fs::path& folder, const fs::path& outside)> make;  // makes folder/"x.log"
  std::string problem;  // empty: usable as it is
};

TEST(FolderFiles, EveryKindOfNameIsAppendedToInTheFolderOrMovedAside) {
  const Case cases[] = {
      {"absent", [](const fs::path&, const fs::path&) {}, ""},
      {"a regular file", [](const fs::path& f, const fs::path&) { std::ofstream(f / "x.log") << "old\n"; }, ""},
      {"a link to a file in the folder",
       [](const fs::path& f, const fs::path&) {
         std::ofstream(f / "real.log") << "old\n";
         // A relative target is resolved from the link's own folder, so this one stays inside and
         // the link is used as it is.
         fs::create_symlink("real.log", f / "x.log");
       },
       ""},
      {"a FIFO", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo((f / "x.log").c_str(), 0644), 0); },
       "not a file"},
      {"a folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f / "x.log"); }, "not a file"},
      {"a link leading outside the folder",
       [](const fs::path& f, const fs::path& outside) {
         std::ofstream(outside / "theirs.log") << "theirs\n";
         fs::create_symlink(outside / "theirs.log", f / "x.log");
       },
       "a link leading outside the folder"},
      {"a link up and back out",
       [](const fs::path& f, const fs::path& outside) {
         std::ofstream(outside / "theirs.log") << "theirs\n";
         // Climbs from data to the scratch folder and down into outside, so the target has to be
         // resolved before it can be judged.
         fs::create_symlink("../outside/theirs.log", f / "x.log");
       },
       "a link leading outside the folder"},
      {"a link to nothing",
       [](const fs::path& f, const fs::path& outside) { fs::create_symlink(outside / "absent.log", f / "x.log"); },
       "a link to nothing"},
      {"a link to a FIFO in the folder",
       [](const fs::path& f, const fs::path&) {
         // A failed assertion here leaves only this lambda; the loop still goes on with the case.
         ASSERT_EQ(::mkfifo((f / "pipe").c_str(), 0644), 0);
         fs::create_symlink("pipe", f / "x.log");
       },
       "a link to something that is not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scratch folder for each case, so the count of files kept aside starts at zero.
    testsupport::ScratchFolder scratch;
    const fs::path folder = scratch.path() / "data";
    const fs::path outside = scratch.path() / "outside";
    fs::create_directories(folder);
    fs::create_directories(outside);
    c.make(folder, outside);
    const fs::path file = folder / "x.log";
    // Asked before opening, because opening moves a bad name aside and the problem would be gone.
    EXPECT_EQ(FolderFileProblem(file), c.problem);

    AppendFile out;
    std::string said;
    // Opening succeeds even for a bad name; the text then reports what was moved.
    ASSERT_TRUE(out.Open(file, said)) << said;
    ASSERT_TRUE(out.Append("new\n"));
    out.Close();
    if (c.problem.empty()) {
      EXPECT_TRUE(said.empty()) << said;
      // Only the end is compared, because earlier content such as "old" must survive in front of
      // it.
      EXPECT_TRUE(Read(file).ends_with("new\n"));
      continue;
    }
    // rfind from position 0 is a starts-with test, which leaves the part after "corrupt-" free.
    EXPECT_EQ(said.rfind(file.string() + ": " + c.problem + "; kept as " + file.string() + ".corrupt-", 0), 0u) << said;
    EXPECT_EQ(Read(file), "new\n") << "a new file of its own";
    // symlink_status does not follow links, so a link still standing under this name would fail
    // here.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(folder))
      aside += entry.path().filename().string().starts_with("x.log.corrupt-");
    EXPECT_EQ(aside, 1) << "kept aside as it was";
    // Only the two cases with a link leading outside create this file; it must not have gained the
    // "new" line.
    if (fs::exists(outside / "theirs.log")) EXPECT_EQ(Read(outside / "theirs.log"), "theirs\n") << "nothing written outside";
  }
}

// The readers refuse the same names without waiting on them.
TEST(FolderFiles, AReaderNeverWaitsOnAFifo) {
  testsupport::ScratchFolder scratch;
  const fs::path fifo = scratch.path() / "settings.json";
  // Opening a FIFO for reading normally blocks until a writer comes. None ever does here, so a
  // reader that waited would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::string text;
  std::string error;
  EXPECT_EQ(platform::ReadTextFile(fifo, text, error), platform::JsonFileRead::Refused);
  EXPECT_EQ(error, fifo.string() + " is not a file");
}

TEST(FolderFiles, ANameThatCannotBeMovedAsideIsLeftAloneAndNotWritten) {
  testsupport::ScratchFolder scratch;
  // Declared after the scratch folder so that it is destroyed first, while the folder it is
  // mounted on still exists.
  testsupport::ScratchMount disk;
  if (const std::string why = disk.Mount(scratch.path(), 64); !why.empty()) GTEST_SKIP() << "needs a read-only folder: " << why;
  const fs::path fifo = scratch.path() / "x.log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // The FIFO has to be made before this, as nothing can be created afterwards. The same state
  // keeps it from being renamed.
  ASSERT_EQ(disk.MakeReadOnly(), "");
  AppendFile out;
  std::string said;
  // With the name still taken by the FIFO, opening must fail instead of falling back to writing
  // into it.
  EXPECT_FALSE(out.Open(fifo, said));
  EXPECT_EQ(said, fifo.string() + ": not a file; left as it is (it cannot be moved aside: Read-only file system), and "
                                  "nothing is written there");
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
}

}  // namespace
