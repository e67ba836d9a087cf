#pragma once
// The triangles of world texts and images (world_ui.h), in world space, ready to draw.
// Both lie in their object's xy plane and read as seen by a camera looking along the
// object's forward (+z), +x to the right and +y up, as a screen canvas does; they are
// centred on the object. A text's lines are `size` high and centred, over a soft dark copy
// of itself that keeps it readable on light ground; an image is `size` big, its fill cut
// as the screen's images are (ui_fill.h).
#include <vector>

#include <glm/glm.hpp>

struct ImFont;

namespace platform {

class WorldImage;
class WorldText;

struct WorldUiVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;  // premultiplied
  glm::vec2 unit;   // where in the image's unit square (for round images)
};

// Appends the glyphs' triangles; returns how many vertices it added.
size_t AppendWorldText(const WorldText& text, const ImFont& font, const glm::mat4& model, float alpha,
                       std::vector<WorldUiVertex>& out);
// `tint` multiplies the image's colour (its sprite's tint).
size_t AppendWorldImage(const WorldImage& image, const glm::vec4& tint, const glm::mat4& model, float alpha,
                        std::vector<WorldUiVertex>& out);

}  // namespace platform
