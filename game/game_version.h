#pragma once
// The game's version as the build names it (the project's version in the top CMakeLists.txt).
#include <string_view>

namespace game {

std::string_view GameVersion();

}  // namespace game
