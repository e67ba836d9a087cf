// A plain headless run's calendar clock moves with its frames: two runs of one seed into
// fresh data folders log every analytics event at the same time from their starts, to the
// millisecond, and a minute of frames is a minute on the clock however fast it ran.
#include <cstdint>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/json_lines.h"
#include "tests/support/run_program.h"

namespace {

// Milliseconds of each analytics line's "time" ("YYYY-MM-DD HH:MM:SS.mmm") after the first's.
std::vector<int64_t> EventOffsets(const std::filesystem::path& file) {
  std::vector<int64_t> offsets;
  std::ifstream in(file);
  std::string line;
  int64_t first = -1;
  while (std::getline(in, line)) {
    const size_t at = line.find("\"time\":\"");
    if (at == std::string::npos || line.size() < at + 8 + 23) continue;
    std::tm calendar{};
    std::istringstream t(line.substr(at + 8, 23));
    int millis = 0;
    char dot = 0;
    t >> std::get_time(&calendar, "%Y-%m-%d %H:%M:%S") >> dot >> millis;
    if (t.fail()) continue;
    const int64_t ms = static_cast<int64_t>(timegm(&calendar)) * 1000 + millis;
    if (first < 0) first = ms;
    offsets.push_back(ms - first);
  }
  return offsets;
}

TEST(HeadlessClock, MovesWithTheFramesSoTwoRunsOfOneSeedReadTheSameTimes) {
  testsupport::ScratchFolder folder;
  std::vector<std::vector<int64_t>> runs;
  for (const char* name : {"one", "two"}) {
    const std::filesystem::path data = folder.path() / name;
    // A minute of frames, a new player's way into the first show (cut short, the run
    // reports the show unfinished).
    const testsupport::ProgramRun run = testsupport::RunProgram(
        FS_GAME_PROGRAM, {"--headless", "--seed", "5", "--max-frames", "3600", "--data-dir", data.string()},
        folder.path());
    ASSERT_NE(run.err.find("finished in 3600 frames"), std::string::npos)
        << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    runs.push_back(EventOffsets(data / "analytics.jsonl"));
  }
  ASSERT_GT(runs[0].size(), 5u);
  EXPECT_EQ(runs[0], runs[1]);
  // The shop opens some 40 s of game time in, whatever the wall clock did meanwhile.
  EXPECT_GT(runs[0].back(), 30000) << "the last event came " << runs[0].back() << " ms after the first";
}

}  // namespace
