// The game in its window on the offscreen driver, the autopilot playing one show at three
// window sizes with --screenshots: every screen a show passes through is pictured, no
// picture is blank, and the shop, the catwalk and the ceremony look different. The player
// comes back with stars to claim, so the screens between shows are pictured too, and the
// show is played in the style claimed.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "platform/system/prefs.h"
#include "profile/player_data.h"
#include "show/canvas_id.h"
#include "tests/support/case_limit.h"
#include "tests/support/json_lines.h"
#include "tests/support/run_program.h"

namespace {

using game::CanvasID;
using game::CanvasName;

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
// Errands of the autopilot's choosing (one salon a show, the cabin when it has bought), so
// a show in real frame time may leave any of them out.
const std::set<CanvasID> kErrands = {CanvasID::CanvasCabin, CanvasID::CanvasHairSalon, CanvasID::CanvasSkinSalon};
// Out of reach: no screen of the game is built for these yet, so a show never opens them.
const std::set<CanvasID> kNotBuilt = {CanvasID::CanvasSetting, CanvasID::CanvasTutorial, CanvasID::CanvasDailyReward,
                                      CanvasID::CanvasOnlineReward, CanvasID::CanvasAppRating};

// A player back after five shows with 140 stars, nothing claimed yet, and gold to spend
// (the consent question unanswered: the loading screen waits under it long enough to be
// pictured).
void ReturningPlayer(const std::filesystem::path& dataFolder) {
  game::PlayerData profile;
  profile.coin = 800;
  profile.isFirstPlay = false;
  profile.playTime = 5;
  profile.starEarn = 140;
  std::filesystem::create_directories(dataFolder);
  platform::SqlitePreferenceStore store(dataFolder);
  store.SetString("PLAYER_DATA", game::SerializePlayerData(profile));
  store.Save();
}

class ScreenShotsAtSize : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenShotsAtSize, EveryScreenOfAShowIsPicturedAndNoneIsBlank) {
#ifndef FS_GAME_HAS_WINDOW
  GTEST_SKIP() << "the game is built without its window";
#endif
  // Every screen is accounted for: pictured every show, an errand, or not built.
  for (int i = 1; i <= static_cast<int>(CanvasID::CanvasAppRating); ++i) {
    const auto id = static_cast<CanvasID>(i);
    const bool listed = std::count(kEveryShow.begin(), kEveryShow.end(), id) + kErrands.count(id) + kNotBuilt.count(id);
    EXPECT_EQ(listed, 1) << CanvasName(id) << " is in none of the lists, or in more than one";
  }

  // A show in the window takes a minute or more under the sanitizers on two cores.
  const std::chrono::seconds limit(240);
  testsupport::AllowCaseSeconds(static_cast<unsigned>(limit.count() + 30));
  testsupport::ScratchFolder folder;
  const std::filesystem::path shots = folder.path() / "shots";
  ReturningPlayer(folder.path() / "data");
  const testsupport::ProgramRun run = testsupport::RunProgram(
      FS_GAME_PROGRAM,
      {"--autopilot", "--shows", "1", "--speed", "8", "--seed", "7", "--window-size", GetParam(), "--screenshots",
       shots.string(), "--data-dir", (folder.path() / "data").string()},
      folder.path(),
      {{"SDL_VIDEODRIVER", "offscreen"}, {"XDG_RUNTIME_DIR", folder.path().string()}, {"LP_NUM_THREADS", "0"},
       {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}},
      limit);
  ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
  ASSERT_NE(run.out.find("\"show\":1,"), std::string::npos) << "the show did not finish";
  // The track's pack and effect were claimed before the show and worn in it.
  EXPECT_EQ(run.out.find("\"style\":\"None\""), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\"effect\":\"None\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"title\":\"ICON\""), std::string::npos) << run.out;

  std::map<std::string, std::filesystem::path> firstOf;  // each screen's first picture
  const std::string size = GetParam();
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
    ASSERT_FALSE(picture.rgb.empty()) << file.filename() << " is not a PNG";
    EXPECT_EQ(picture.width, width) << file.filename();
    EXPECT_EQ(picture.height, height) << file.filename();
    // A later look may catch the catwalk's white photo flash; a screen's first look may not.
    if (first) EXPECT_LT(CommonestColourShare(picture), 0.9) << file.filename() << " is nearly one colour";
  }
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

// The largest first: the longest case, CTest starts it first on a fresh build.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenShotsAtSize, ::testing::Values("1080x1920", "540x960", "360x640"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), 'x', '_');
                           return "Window" + name;
                         });

}  // namespace
