#pragma once
// What the walkable mesh of a map layout is baked from: the floors of the three zones, and
// as obstacles the walls, the shelves' bodies and every piece the layout marks as one (the
// cabin, the salons, the stage's seats, the podium's dressing). The door is not one: it is
// raised while anyone walks.
#include "platform/navigation/navigation.h"
#include "show/map_layout.h"

namespace game {

platform::NavMeshSource MapNavSource(const MapLayout& layout);

}  // namespace game
