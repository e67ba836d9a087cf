// The game: a window, or with --headless the same game stepping a fixed 1/60 s per frame.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/headless_run.h"
#ifdef FS_WITH_WINDOW
#include "app/window_run.h"
#endif
#include "game/bootstrap.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "platform/system/paths.h"
#include "platform/system/settings.h"

namespace {

// Turns the command line into one run of the game and its exit code. Parse fills Arguments, stops
// at the first error and then checks which options go together; main answers help and errors
// before it touches the data folder or opens a window. The folder, log and settings come next, as
// both ways of running use them. A window run that returns an exit code ends the program; if it
// returns none, the game goes on headless, unless a screenshot or a screen was asked for. For a
// bad command line main itself returns 2, for a missing data folder 1.
struct Arguments {
  bool headless = false;
  // Optional, so that a seed of 0 can be told from none given.
  std::optional<uint64_t> seed;
  // Left empty when not given, because the default differs: 0 in the window, 1 headless. It also
  // lets --replay refuse the option whatever its number.
  std::optional<int> shows;
  long maxFrames = 0;
  bool autopilot = false;
  int speed = 1;
  std::string record;
  std::string replay;
  bool windowSizeGiven = false;
  long frames = 0;
  std::string screenshot;
  std::string screenshots;
  bool frameReport = false;
  std::string screen;
  int width = 540;
  int height = 960;
  bool help = false;
  std::string error;
};

// True only if the whole text is a number: from_chars stops at the first character it cannot use,
// so "12x" fails because the end is not reached. A leading space or plus sign fails too, and so
// does a minus sign for an unsigned type. On false, out may already have changed, as "12x" leaves
// 12 in it.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

Arguments Parse(std::span<const char* const> args) {
  Arguments a;
  // Starts at 1 because the first argument is the program's name.
  for (size_t i = 1; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // Takes the next argument whatever it looks like and moves i past it, so the loop does not
    // read it as an option: "--record --headless" records to a file named --headless. With nothing
    // left it sets a.error itself, and the branches that test a.error.empty() keep that message.
    auto value = [&](std::string_view name) -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) {
        a.error = std::string(name) + " needs a value";
        return std::nullopt;
      }
      return std::string_view(args[++i]);
    };
    if (arg == "--headless") {
      a.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      a.help = true;
    } else if (arg == "--seed") {
      uint64_t s = 0;
      if (auto v = value(arg); v && ParseNumber(*v, s)) a.seed = s; else if (a.error.empty()) a.error = "--seed needs a number";
    } else if (arg == "--shows") {
      int shows = 0;
      // 0 is allowed: a headless run then ends once the game scene is up.
      if (auto v = value(arg); v && ParseNumber(*v, shows) && shows >= 0) a.shows = shows; else a.error = "--shows needs a number of shows";
    } else if (arg == "--autopilot") {
      a.autopilot = true;
    } else if (arg == "--speed") {
      // The number goes straight into a.speed, even one out of range; that does no harm because
      // main stops on a.error before it reads the speed.
      if (auto v = value(arg); !v || !ParseNumber(*v, a.speed) || a.speed < 1 || a.speed > 20)
        a.error = "--speed needs a whole number from 1 to 20";
    } else if (arg == "--record") {
      if (auto v = value(arg); v && !v->empty()) a.record = std::string(*v); else if (a.error.empty()) a.error = "--record needs a file";
    } else if (arg == "--replay") {
      if (auto v = value(arg); v && !v->empty()) a.replay = std::string(*v); else if (a.error.empty()) a.error = "--replay needs a file";
    } else if (arg == "--max-frames") {
      if (auto v = value(arg); !v || !ParseNumber(*v, a.maxFrames) || a.maxFrames < 0) a.error = "--max-frames needs a number";
    } else if (arg == "--frames") {
      if (auto v = value(arg); !v || !ParseNumber(*v, a.frames) || a.frames <= 0) a.error = "--frames needs a number above 0";
    } else if (arg == "--screenshot") {
      if (auto v = value(arg); v && !v->empty()) a.screenshot = std::string(*v); else if (a.error.empty()) a.error = "--screenshot needs a file";
    } else if (arg == "--frame-report") {
      a.frameReport = true;
    } else if (arg == "--screenshots") {
      if (auto v = value(arg); v && !v->empty()) a.screenshots = std::string(*v); else if (a.error.empty()) a.error = "--screenshots needs a folder";
    } else if (arg == "--screen") {
      if (auto v = value(arg); v && !v->empty()) a.screen = std::string(*v); else if (a.error.empty()) a.error = "--screen needs an object path";
    } else if (arg == "--window-size") {
      // Set even when the size equals the default, since --replay refuses the option itself and
      // not a particular size.
      a.windowSizeGiven = true;
      auto v = value(arg);
      const size_t x = v ? v->find('x') : std::string_view::npos;
      // The test for npos must come first, as v may be empty and substr needs the position. For
      // "540x960" x is 3, so the width is read from "540" and the height from "960"; "540x960x2"
      // fails because "960x2" is not wholly a number.
      if (x == std::string_view::npos || !ParseNumber(v->substr(0, x), a.width) || !ParseNumber(v->substr(x + 1), a.height) ||
          a.width < 64 || a.height < 64 || a.width > 8192 || a.height > 8192)
        a.error = "--window-size needs WIDTHxHEIGHT (64 to 8192 each)";
    } else if (arg == "--data-dir") {
      // Steps over the folder, which would otherwise be reported as an unknown argument.
      ++i;  // read by platform::DataDirArgument
    } else if (arg.rfind("--data-dir=", 0) == 0) {
      // read by platform::DataDirArgument
    } else {
      a.error = "unknown argument: " + std::string(arg);
    }
    // Later arguments are not read, so they cannot replace the message with one of their own.
    if (!a.error.empty()) break;
  }
  // Checked after the loop, so the order of the options does not matter. A --speed of 1 equals the
  // default and passes.
  if (a.error.empty() && a.headless &&
      (a.frames > 0 || !a.screenshot.empty() || !a.screenshots.empty() || !a.screen.empty() || a.speed != 1 ||
       a.frameReport))
    a.error = "--frames, --screenshot, --screenshots, --screen, --speed and --frame-report need the window (not --headless)";
  // The screenshot shows the last frame, so the run needs an end; a number given with --frames is
  // kept.
  if (a.error.empty() && !a.screenshot.empty() && a.frames == 0) a.frames = 240;
  // The chain reports the first clash it finds. --max-frames is not among them and can still cut a
  // headless replay short.
  if (a.error.empty() && !a.replay.empty()) {
    // A replay is the recorded run: its seed, its player, its shows, its screen.
    if (!a.record.empty()) a.error = "--record and --replay go one at a time";
    else if (a.seed) a.error = "--replay takes the seed it recorded (no --seed)";
    else if (a.autopilot) a.error = "--replay plays the recorded input (no --autopilot)";
    else if (a.shows) a.error = "--replay plays the shows it recorded (no --shows)";
    else if (a.windowSizeGiven) a.error = "--replay opens the window at the recorded size (no --window-size)";
    else if (a.speed != 1) a.error = "--replay steps the recorded frames at their own pace (no --speed)";
  }
  return a;
}

constexpr const char* kUsage =
    "usage: fashionshow [--headless] [--seed N] [--shows N] [--max-frames N] [--data-dir DIR]\n"
    "                   [--autopilot] [--speed N] [--record FILE] [--replay FILE]\n"
    "                   [--frames N] [--screenshot FILE.png] [--screenshots DIR] [--screen PATH]\n"
    "                   [--window-size WxH] [--frame-report]\n"
    "  --headless          no window: step the game at 1/60 s a frame, the autopilot playing,\n"
    "                      and print what happens (also when no display can be opened)\n"
    "  --seed N            seed of the game's random numbers (a seeded headless run replays exactly);\n"
    "                      without it every run draws a new one and prints it\n"
    "  --shows N           stop after N shows (headless: default 1; window: when the player quits)\n"
    "  --max-frames N      headless: stop after N frames at most\n"
    "  --autopilot         window: the autopilot plays the player's side (headless always has it)\n"
    "  --speed N           window: each frame steps N times its real time (1 to 20: 20 makes each\n"
    "                      frame the 1/3 s the longest may be), a quick look\n"
    "  --record FILE       write what the player does (each frame's step and input) to FILE\n"
    "  --replay FILE       play FILE back instead of a player, headless or in the window, and\n"
    "                      stop with an error at the first frame whose state differs; replay\n"
    "                      into an empty data folder or the one the recording started from\n"
    "  --data-dir DIR      keep the player's data in DIR\n"
    "  --frames N          window: stop after N frames\n"
    "  --screenshot FILE   window: save the last frame as a PNG (after 240 frames unless --frames)\n"
    "  --screenshots DIR   window: save a PNG of each screen a moment after it opens, in DIR\n"
    "  --screen PATH       window, for a look at a screen: activate the object at PATH once it exists\n"
    "  --window-size WxH   window size in pixels (default 540x960)\n"
    "  --frame-report      window: at the end, what a frame cost under each screen (mean, median,\n"
    "                      slowest tenth), the pacing wait left out\n";

}  // namespace

int main(int argc, char** argv) {
  const std::span<const char* const> args(argv, static_cast<size_t>(argc));
  const Arguments arguments = Parse(args);
  // Tested before the error, so "--help --bogus" prints the usage and returns 0, while "--bogus
  // --help" stops at the unknown argument and returns 2.
  if (arguments.help) {
    std::cout << kUsage;
    return 0;
  }
  if (!arguments.error.empty()) {
    std::cerr << "fashionshow: " << arguments.error << "\n" << kUsage;
    return 2;
  }

  game::LaunchOptions options;
  try {
    options.dataFolder = platform::ResolveDataFolder(platform::DataDirArgument(args));
  } catch (const std::exception& e) {
    std::cerr << "fashionshow: no data folder: " << e.what() << "\n";
    return 1;
  }
  // The log lies in the data folder, so this has to wait until the folder is known.
  platform::log::SetFile(options.dataFolder / "game.log");
  options.settings = platform::Settings::Load(options.dataFolder);
  if (!arguments.headless) {
#ifdef FS_WITH_WINDOW
    options.headless = false;
    game::WindowRun window;
    window.seed = arguments.seed;
    window.frames = arguments.frames;
    window.shows = arguments.shows.value_or(0);
    window.autopilot = arguments.autopilot;
    window.speed = arguments.speed;
    window.record = arguments.record;
    window.replay = arguments.replay;
    window.screenshot = arguments.screenshot;
    window.screenshots = arguments.screenshots;
    window.frameReport = arguments.frameReport;
    window.screen = arguments.screen;
    window.width = arguments.width;
    window.height = arguments.height;
    std::string why;
    // No exit code means the run did not take place in a window; why then holds the reason for the
    // messages below.
    if (std::optional<int> code = window.Run(options, why)) return *code;
    // These three need a picture, so the program fails rather than carry on without one. Other
    // window options, such as --speed, do not prevent the headless run and are not passed to it.
    if (!arguments.screenshot.empty() || !arguments.screenshots.empty() || !arguments.screen.empty()) {
      std::cerr << "fashionshow: " << why << "\n";
      return 1;
    }
    platform::log::Warning("fashionshow - " + why + "; running headless");
#else
    platform::log::Warning("fashionshow - built without the window; running headless");
#endif
  }
  // Reached with --headless, in a build without the window, or after the window run gave no code,
  // in which case options.headless is still false.
  options.headless = true;

  game::HeadlessRun run;
  run.seed = arguments.seed;
  // One show by default, so a run with nobody at it comes to an end. --autopilot is not handed on,
  // because HeadlessRun joins the autopilot itself unless it replays.
  run.shows = arguments.shows.value_or(1);
  run.maxFrames = arguments.maxFrames;
  run.record = arguments.record;
  run.replay = arguments.replay;
  return run.Run(options);
}
