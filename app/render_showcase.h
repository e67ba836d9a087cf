#pragma once
// A scene that stands for what the game draws, for measuring and looking at the renderer:
// the shop's floor and walls, rows of shelves (a few boxes each, an item on display, a
// price and a buy circle in front) and six characters of the game's own body dressed in the
// shipped item looks, animated by the body's clips. Built from the game's data, not from
// the game's map, so it measures the renderer alone.
#include <filesystem>
#include <string>

namespace platform {
class Engine;
}

namespace game {

enum class ShowcaseView {
  Shop,      // the shop from above and behind, as the shopping camera sees it
  Closeup,   // the six characters close
  Cubes,     // a thousand plain cubes filling the view: a yardstick of the machine's speed
};

struct ShowcaseCounts {
  int shelves = 0;
  int characters = 0;
  int renderers = 0;
};

// Fills `engine`'s scene; false with `error` when the item looks cannot be read.
bool BuildShowcase(platform::Engine& engine, const std::filesystem::path& assetsFolder, ShowcaseView view, int shelves,
                   ShowcaseCounts& counts, std::string& error);

}  // namespace game
