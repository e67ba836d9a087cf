/*
 * Builds two fixed stage sets as ordered JSON trees, with keys kept in insertion order. Each root
 * carries a name, a materials table and a children array of placed shapes. Shapes refer to
 * materials by string key, so a key used in a node must also appear in the table returned by the
 * same function. Every call builds a fresh tree and shares no mutable state.
 */
#include "app/content_stage_decor.h"

#include <utility>

#include <glm/glm.hpp>

namespace content_tool {
namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson Box(const char* name, const char* mesh, glm::vec3 size, glm::vec3 position, const char* material) {
  return OrderedJson{{"name", name},
                     {"position", {position.x, position.y, position.z}},
                     {"renderer", {{"mesh", mesh}, {"size", {size.x, size.y, size.z}}, {"material", material}}}};
}

OrderedJson Material(const char* color, const char* pattern = nullptr) {
  OrderedJson m{{"color", color}};
  // Without a pattern the texture key is absent, not null. With one, the base colour is repeated
  // as the sole entry of the colors array.
  if (pattern) m["texture"] = OrderedJson{{"pattern", pattern}, {"colors", {color}}};
  return m;
}

}  // namespace

OrderedJson Classroom() {
  OrderedJson children = OrderedJson::array();
  children.push_back(Box("Floor", "box", {1.2f, 0.01f, 0.8f}, {0, 0, 0}, "wood"));
  children.push_back(Box("BackWall", "box", {1.2f, 0.5f, 0.02f}, {0, 0.25f, -0.4f}, "wall"));
  // Taking positions as centres, the wall's front face is at -0.4 + 0.01 = -0.39, and the board's
  // back face is at -0.385 - 0.005 = -0.39, so they touch without overlapping.
  children.push_back(Box("Blackboard", "box", {0.5f, 0.18f, 0.01f}, {0, 0.28f, -0.385f}, "board"));
  children.push_back(Box("TeacherDesk", "box", {0.18f, 0.06f, 0.08f}, {0.3f, 0.03f, -0.28f}, "desk"));
  int n = 0;
  static const char* const kDeskNames[] = {"Desk1", "Desk2", "Desk3", "Desk4", "Desk5", "Desk6"};
  // Names are consumed in loop order: Desk1 to Desk3 at x = -0.45 with z rising, then Desk4 to
  // Desk6 at x = 0.45. The index is unchecked, so another x or z value needs more names.
  for (float x : {-0.45f, 0.45f})
    for (float z : {-0.15f, 0.0f, 0.15f})
      children.push_back(Box(kDeskNames[n++], "box", {0.12f, 0.05f, 0.07f}, {x, 0.025f, z}, "desk"));
  children.push_back(Box("Clock", "cylinder", {0.05f, 0.01f, 0.05f}, {-0.4f, 0.4f, -0.385f}, "clock"));
  return OrderedJson{{"name", "Classroom"},
                     {"materials",
                      {{"wood", Material("#B07D4F", "planks")},
                       {"wall", Material("#EDE3C8")},
                       {"board", Material("#2F4F3A")},
                       {"desk", Material("#C89F6D")},
                       {"clock", Material("#F4F4F4")}}},
                     {"children", children}};
}

OrderedJson Beach() {
  OrderedJson children = OrderedJson::array();
  children.push_back(Box("Sand", "box", {1.2f, 0.01f, 0.8f}, {0, 0, 0}, "sand"));
  // The top lies at 0.0055, just above the sand's 0.005, so the water shows where the two overlap
  // in depth.
  children.push_back(Box("Sea", "box", {1.2f, 0.005f, 0.3f}, {0, 0.003f, -0.5f}, "sea"));
  children.push_back(Box("Sky", "quad", {1.2f, 0.5f, 1.0f}, {0, 0.25f, -0.65f}, "sky"));
  const std::pair<const char*, float> palms[] = {{"PalmLeft", -0.5f}, {"PalmRight", 0.5f}};
  for (const auto& [name, x] : palms) {
    OrderedJson palm = Box(name, "cylinder", {0.03f, 0.35f, 0.03f}, {x, 0.175f, -0.25f}, "trunk");
    // Children must be attached before push_back, which copies the palm.
    palm["children"] = OrderedJson::array({Box("Leaves", "cone", {0.25f, 0.06f, 0.25f}, {0, 0.2f, 0}, "leaves")});
    children.push_back(palm);
  }
  OrderedJson parasol = Box("Parasol", "cylinder", {0.01f, 0.2f, 0.01f}, {0.3f, 0.1f, 0.1f}, "pole");
  parasol["children"] = OrderedJson::array({Box("Canopy", "cone", {0.22f, 0.05f, 0.22f}, {0, 0.11f, 0}, "canopy")});
  children.push_back(parasol);
  children.push_back(Box("Towel", "box", {0.12f, 0.003f, 0.2f}, {0.25f, 0.006f, 0.2f}, "towel"));
  return OrderedJson{{"name", "Beach"},
                     {"materials",
                      {{"sand", Material("#F2D49B", "grain")},
                       {"sea", Material("#2EC4B6", "waves")},
                       {"sky", Material("#9ED8FF")},
                       {"trunk", Material("#8D6E4A")},
                       {"leaves", Material("#3A9D4F")},
                       {"pole", Material("#FAFAFA")},
                       {"canopy", Material("#FF6F61", "stripes")},
                       {"towel", Material("#FFD23F", "stripes")}}},
                     {"children", children}};
}

}  // namespace content_tool
