// The camera starts the catwalk through the rivals' manager. Until that manager's own
// source is in this tree, the show's tests link against this stand-in, which only takes the
// turn, as the manager does for a rival that has left the scene. It steps aside by itself
// once the manager is here.
#if !__has_include("show/enemy_manager.cpp")
#include "show/enemy_manager.h"

void game::EnemyManager::PerformSignal() { ++curCandidate; }
#endif
