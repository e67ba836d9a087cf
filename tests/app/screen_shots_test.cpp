// The game in its window on the offscreen driver, the autopilot playing at three window
// sizes with --screenshots: a returning player's whole show, and a new player's way into the
// first show. Every screen a show passes through is pictured, and every screen the new
// player meets on the way; no picture is blank, and the shop, the catwalk and the ceremony
// look different, and no picture has a button or a text under the banner or a text that
// overflows its box. The returning player comes back with stars to claim, so the screens
// between shows are pictured too, and the show is played in the style claimed.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "core/time_support.h"
#include "platform/system/prefs.h"
#include "profile/player_data.h"
#include "show/canvas_id.h"
#include "tests/support/case_limit.h"
#include "tests/support/json_lines.h"
#include "tests/support/run_program.h"

namespace {

using game::CanvasID;
using game::CanvasName;
// What the game writes before each problem it sees in a picture (app/screen_shots.h).
constexpr const char* kLayoutPrefix = "ScreenShots - layout of ";

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

Picture Read(const std::filesystem::path& file) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
  if (!data) return p;
  p.rgb.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
  stbi_image_free(data);
  return p;
}

// The share of the picture taken by its most common colour (to 1/16 of each channel).
double CommonestColourShare(const Picture& p) {
  std::map<int, size_t> counts;
  for (size_t i = 0; i + 2 < p.rgb.size(); i += 3) ++counts[(p.rgb[i] >> 4) << 8 | (p.rgb[i + 1] >> 4) << 4 | p.rgb[i + 2] >> 4];
  size_t most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  return p.rgb.empty() ? 1.0 : static_cast<double>(most) / static_cast<double>(p.rgb.size() / 3);
}

// Mean difference per channel, 0 to 255, of two pictures of one size.
double MeanDifference(const Picture& a, const Picture& b) {
  if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 0.0;
  double sum = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
  return sum / static_cast<double>(a.rgb.size());
}

// A screen's name from a picture's file name ("08-CanvasRatePerformance-2.png").
std::string ScreenOf(const std::string& file) {
  const size_t dash = file.find('-');
  const size_t end = file.find_first_of("-.", dash + 1);
  return dash == std::string::npos ? std::string() : file.substr(dash + 1, end - dash - 1);
}

// Every screen the show of a returning player passes through, whatever the autopilot does:
// the suggestions (after five shows), the star track, the closet and the customize screen
// of its first look round.
const std::vector<CanvasID> kEveryShow = {CanvasID::CanvasLoading,         CanvasID::CanvasStart,
                                          CanvasID::CanvasSuggest,         CanvasID::CanvasStylish,
                                          CanvasID::CanvasInventory,       CanvasID::CanvasCustomize,
                                          CanvasID::CanvasGameplay,        CanvasID::CanvasRatePerformance,
                                          CanvasID::CanvasCurtain,         CanvasID::CanvasLeaderBoard,
                                          CanvasID::CanvasEnd};
// What a new player meets on the way into the first show: the tutorial over it, and the
// settings and the gifts the autopilot looks at before it starts (as a new player does), and
// the rating request, which the remote rhythm that run sets brings at once.
const std::vector<CanvasID> kNewPlayer = {CanvasID::CanvasTutorial, CanvasID::CanvasSetting,
                                          CanvasID::CanvasDailyReward, CanvasID::CanvasOnlineReward,
                                          CanvasID::CanvasAppRating};
// Errands of the autopilot's choosing (one salon a show, the cabin when it has bought), so
// a show in real frame time may leave any of them out.
const std::set<CanvasID> kErrands = {CanvasID::CanvasCabin, CanvasID::CanvasHairSalon, CanvasID::CanvasSkinSalon};
// Out of reach: no screen of the game is built for these yet, so a show never opens them.
const std::set<CanvasID> kNotBuilt = {};

// A player back after five shows with 140 stars, nothing claimed yet, and gold to spend
// (the consent question unanswered: the loading screen waits under it long enough to be
// pictured), on the fifth day of play with the first four days' gifts claimed.
void ReturningPlayer(const std::filesystem::path& dataFolder) {
  game::PlayerData profile;
  profile.coin = 800;
  profile.isFirstPlay = false;
  profile.playTime = 5;
  profile.starEarn = 140;
  profile.firstTimeLogin = game::TimeSupport::CurrentTimeInSecond() - 4 * 86400 - 3600;
  profile.listDailyReceived = {0, 1, 2, 3};
  profile.dailyRwCount = 4;
  profile.loginDay = 3;
  std::filesystem::create_directories(dataFolder);
  platform::SqlitePreferenceStore store(dataFolder);
  store.SetString("PLAYER_DATA", game::SerializePlayerData(profile));
  store.Save();
}

// Each frame of a look at every screen steps kSpeed / 60 s: 1/3 s, the longest a frame may
// be, so a show is drawn in the fewest frames (drawing them is what a show in the window
// costs under the sanitizers).
constexpr int kSpeed = 20;

// The game at `size` with the autopilot and --screenshots into <folder>/shots, `more`
// arguments after; its services answer at once, and the start screen's native ad is in
// before the first picture of it. A show in the window takes minutes under the sanitizers
// on a busy machine of two cores: it is stopped after four.
testsupport::ProgramRun RunWithScreenshots(const std::filesystem::path& folder, const std::string& size,
                                           std::vector<std::string> more) {
  const std::chrono::seconds limit(240);
  testsupport::AllowCaseSeconds(static_cast<unsigned>(limit.count() + 30));
  std::vector<std::string> args = {"--autopilot", "--speed", std::to_string(kSpeed), "--seed", "7", "--window-size", size,
                                   "--screenshots", (folder / "shots").string(), "--data-dir", (folder / "data").string()};
  args.insert(args.end(), more.begin(), more.end());
  return testsupport::RunProgram(
      FS_GAME_PROGRAM, args, folder,
      {{"SDL_VIDEODRIVER", "offscreen"}, {"XDG_RUNTIME_DIR", folder.string()}, {"LP_NUM_THREADS", "0"},
       {"FASHIONSHOW_REMOTE_CONFIG_LATENCY", "0"},
       {"FASHIONSHOW_NATIVE_ADS_INIT_LATENCY", "0"}, {"FASHIONSHOW_NATIVE_ADS_LATENCY", "0.2"},
       {"FASHIONSHOW_NATIVE_ADS_LATENCY_JITTER", "0"}, {"FASHIONSHOW_NATIVE_ADS_FILL", "always"},
       {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}},
      limit);
}

// What the game found wrong in its pictures as a player would see it (no text spills out of
// its box, no button or text lies under the banner), one line each, from its log.
std::string LayoutProblems(const std::string& log) {
  std::string problems;
  for (size_t at = log.find(kLayoutPrefix); at != std::string::npos; at = log.find(kLayoutPrefix, at + 1))
    problems += log.substr(at, log.find('\n', at) - at) + "\n";
  return problems;
}

// Checks every picture in `shots` (the window's size, a known screen, a screen's first look
// not nearly one colour); each screen's first picture by name.
std::map<std::string, std::filesystem::path> CheckPictures(const std::filesystem::path& shots, const std::string& size) {
  std::map<std::string, std::filesystem::path> firstOf;
  const int width = std::stoi(size.substr(0, size.find('x')));
  const int height = std::stoi(size.substr(size.find('x') + 1));
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(shots)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    const std::string screen = ScreenOf(file.filename().string());
    bool known = false;
    for (int i = 1; i <= static_cast<int>(CanvasID::CanvasAppRating); ++i)
      known = known || CanvasName(static_cast<CanvasID>(i)) == screen;
    EXPECT_TRUE(known) << file.filename() << " pictures no screen of the game";
    const bool first = firstOf.emplace(screen, file).second;

    const Picture picture = Read(file);
    if (picture.rgb.empty()) {
      ADD_FAILURE() << file.filename() << " is not a PNG";
      continue;
    }
    EXPECT_EQ(picture.width, width) << file.filename();
    EXPECT_EQ(picture.height, height) << file.filename();
    // A later look may catch the catwalk's white photo flash; a screen's first look may not.
    if (first) EXPECT_LT(CommonestColourShare(picture), 0.9) << file.filename() << " is nearly one colour";
  }
  return firstOf;
}

class ScreenShotsAtSize : public ::testing::TestWithParam<const char*> {};

TEST(ScreenShotLists, EveryScreenIsInOneList) {
  // Every screen is accounted for: pictured every show, on a new player's way in, an
  // errand, or not built.
  for (int i = 1; i <= static_cast<int>(CanvasID::CanvasAppRating); ++i) {
    const auto id = static_cast<CanvasID>(i);
    const bool listed = std::count(kEveryShow.begin(), kEveryShow.end(), id) +
                            std::count(kNewPlayer.begin(), kNewPlayer.end(), id) + kErrands.count(id) +
                            kNotBuilt.count(id);
    EXPECT_EQ(listed, 1) << CanvasName(id) << " is in none of the lists, or in more than one";
  }
  EXPECT_TRUE(kNotBuilt.empty());
}

TEST_P(ScreenShotsAtSize, EveryScreenOfAShowIsPicturedAndNoneIsBlank) {
#ifndef FS_GAME_HAS_WINDOW
  GTEST_SKIP() << "the game is built without its window";
#endif
  testsupport::ScratchFolder folder;
  ReturningPlayer(folder.path() / "data");
  const testsupport::ProgramRun run = RunWithScreenshots(folder.path(), GetParam(), {"--shows", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
  ASSERT_NE(run.out.find("\"show\":1,"), std::string::npos) << "the show did not finish";
  // The track's pack and effect were claimed before the show and worn in it.
  EXPECT_EQ(run.out.find("\"style\":\"None\""), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\"effect\":\"None\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"title\":\"ICON\""), std::string::npos) << run.out;
  const std::string problems = LayoutProblems(run.err);
  EXPECT_TRUE(problems.empty()) << problems;

  std::map<std::string, std::filesystem::path> firstOf = CheckPictures(folder.path() / "shots", GetParam());
  for (CanvasID id : kEveryShow)
    EXPECT_TRUE(firstOf.count(std::string(CanvasName(id)))) << "no picture of " << CanvasName(id);

  // The shop, the catwalk and the ceremony are three places, not one picture three times.
  const std::vector<std::string> places = {"CanvasGameplay", "CanvasRatePerformance", "CanvasEnd"};
  for (size_t a = 0; a < places.size(); ++a)
    for (size_t b = a + 1; b < places.size(); ++b) {
      if (!firstOf.count(places[a]) || !firstOf.count(places[b])) continue;
      EXPECT_GT(MeanDifference(Read(firstOf[places[a]]), Read(firstOf[places[b]])), 12.0)
          << places[a] << " and " << places[b] << " look the same";
    }
}

// A new player's run up to the shop's first moments: the frames it takes at this speed
// (the tutorial, the looks at the settings and the gifts, a gift's ad, the rating request),
// with room to spare: 80 s of the game's time.
constexpr int kNewPlayerFrames = 80 * 60 / kSpeed;

TEST_P(ScreenShotsAtSize, EveryScreenOnANewPlayersWayInIsPictured) {
#ifndef FS_GAME_HAS_WINDOW
  GTEST_SKIP() << "the game is built without its window";
#endif
  testsupport::ScratchFolder folder;
  // The rating request comes with the first start screen; the answer is there before it.
  std::filesystem::create_directories(folder.path() / "data");
  std::ofstream(folder.path() / "data" / "remote_config.json") << R"({"level_show_rate": 1})";
  const testsupport::ProgramRun run =
      RunWithScreenshots(folder.path(), GetParam(), {"--frames", std::to_string(kNewPlayerFrames)});
  ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
  const std::string problems = LayoutProblems(run.err);
  EXPECT_TRUE(problems.empty()) << problems;

  std::map<std::string, std::filesystem::path> firstOf = CheckPictures(folder.path() / "shots", GetParam());
  for (CanvasID id : kNewPlayer)
    EXPECT_TRUE(firstOf.count(std::string(CanvasName(id)))) << "no picture of " << CanvasName(id);
  EXPECT_TRUE(firstOf.count("CanvasGameplay")) << "the first show did not start in " << kNewPlayerFrames << " frames";
}

// The largest first: the longest cases, CTest starts them first on a fresh build.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenShotsAtSize, ::testing::Values("1080x1920", "540x960", "360x640"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), 'x', '_');
                           return "Window" + name;
                         });

}  // namespace
