#pragma once
// The two stage backdrops the content tool writes as prefabs: the classroom and the beach.
#include <nlohmann/json.hpp>

namespace content_tool {

// The classroom: floor, blackboard, desks in rows. Unit-sized; GameConfig scales it by 20.
nlohmann::ordered_json Classroom();
// The beach: sand, sea, palms and a parasol.
nlohmann::ordered_json Beach();

}  // namespace content_tool
