#pragma once
// Small walkable layouts for the navigation tests. Every floor's top is at y = 0 unless
// said otherwise; the default agent (radius 0.3) keeps 0.3 from every wall.
#include <cmath>

#include <glm/glm.hpp>

#include "platform/navigation/navigation.h"

namespace testsupport {

// A floor of `size` (x by z), 0.1 thick, whose top face is at `top`.
inline platform::NavBox FloorBox(glm::vec2 center, glm::vec2 size, float top = 0.0f, float yaw = 0.0f) {
  return {{center.x, top - 0.05f, center.y}, {size.x, 0.1f, size.y}, yaw};
}

// A 20 x 20 room with a 4 x 2 x 4 pillar in the middle: walkable from 2.3 off its centre.
inline platform::NavMeshSource RoomWithPillar() {
  platform::NavMeshSource source;
  source.floors.push_back(FloorBox({0, 0}, {20, 20}));
  source.obstacles.push_back({{0, 1, 0}, {4, 2, 4}, 0});
  return source;
}

// Two 9 x 10 floors, 2 apart: x in [-10, -1] and [1, 10].
inline platform::NavMeshSource TwoIslands() {
  platform::NavMeshSource source;
  source.floors.push_back(FloorBox({-5.5f, 0}, {9, 10}));
  source.floors.push_back(FloorBox({5.5f, 0}, {9, 10}));
  return source;
}

// A straight corridor 60 long (x in [-30, 30]) and 4 wide.
inline platform::NavMeshSource Corridor() {
  platform::NavMeshSource source;
  source.floors.push_back(FloorBox({0, 0}, {60, 4}));
  return source;
}

// Whether a point stands within `inflate` of the room's pillar (a footprint of 4 x 4).
inline bool InsidePillar(const glm::vec3& p, float inflate) {
  return std::abs(p.x) < 2.0f + inflate && std::abs(p.z) < 2.0f + inflate;
}

}  // namespace testsupport
