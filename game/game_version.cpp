/*
 * Hands out the build's FS_GAME_VERSION text; compiling stops without it.
 */
#include "game/game_version.h"

#ifndef FS_GAME_VERSION
#error "the build names the game's version (FS_GAME_VERSION)"
#endif

namespace game {

std::string_view GameVersion() { return FS_GAME_VERSION; }

}  // namespace game
