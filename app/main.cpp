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
#include "core/bootstrap.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/settings.h"

namespace {

struct Arguments {
  bool headless = false;
  std::optional<uint64_t> seed;
  int shows = 1;
  long maxFrames = 0;
  bool help = false;
  std::string error;
};

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

Arguments Parse(std::span<const char* const> args) {
  Arguments a;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string_view arg = args[i];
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
      if (auto v = value(arg); !v || !ParseNumber(*v, a.shows) || a.shows < 0) a.error = "--shows needs a number of shows";
    } else if (arg == "--max-frames") {
      if (auto v = value(arg); !v || !ParseNumber(*v, a.maxFrames) || a.maxFrames < 0) a.error = "--max-frames needs a number";
    } else if (arg == "--data-dir") {
      ++i;  // read by platform::DataDirArgument
    } else if (arg.rfind("--data-dir=", 0) == 0) {
    } else {
      a.error = "unknown argument: " + std::string(arg);
    }
    if (!a.error.empty()) break;
  }
  return a;
}

constexpr const char* kUsage =
    "usage: fashionshow [--headless] [--seed N] [--shows N] [--max-frames N] [--data-dir DIR]\n"
    "  --headless      no window: step the game at 1/60 s a frame and print what happens\n"
    "  --seed N        seed of the game's random numbers (a seeded headless run replays exactly)\n"
    "  --shows N       headless: stop after N shows (default 1)\n"
    "  --max-frames N  headless: stop after N frames at most\n"
    "  --data-dir DIR  keep the player's data in DIR\n";

}  // namespace

int main(int argc, char** argv) {
  const std::span<const char* const> args(argv, static_cast<size_t>(argc));
  const Arguments arguments = Parse(args);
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
  platform::log::SetFile(options.dataFolder / "game.log");
  options.settings = platform::Settings::Load(options.dataFolder);
  // There is no window build yet: every run is headless.
  options.headless = true;
  if (!arguments.headless) platform::log::Warning("fashionshow - no window build in this version; running headless");

  game::HeadlessRun run;
  run.seed = arguments.seed;
  run.shows = arguments.shows;
  run.maxFrames = arguments.maxFrames;
  return run.Run(options);
}
