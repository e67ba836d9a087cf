#pragma once
// The painters behind described textures (described_texture.h), one file per use.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/window/pattern_canvas.h"

namespace platform::pattern {

struct SurfaceLook {
  float tile;   // world units per repeat
  float gloss;  // 0..1
  float glow;   // 0..1
};

// A surface pattern's look, or null for a name that is none.
const SurfaceLook* FindSurface(std::string_view name);
// Paints it on a wrapping unit tile; false for an unknown name.
bool PaintSurface(std::string_view name, MaskCanvas& canvas);

// "face:<expression>" and "collar": painted once around a shape.
bool IsWrapped(std::string_view name);
// The faces: wrapped patterns drawn as decals, over the skin of the shape beneath.
bool IsDecal(std::string_view name);
// Faces on a canvas of 360 x 180 degrees (the face looks out at 180, 90); the collar on a
// unit square.
glm::ivec2 WrappedSize(std::string_view name);
glm::vec2 WrappedExtent(std::string_view name);
bool PaintWrapped(std::string_view name, MaskCanvas& canvas);

// "icon:<thing>", "badge:<verdict>" and "mood:<smile|grin|laugh|sad|cry|frown>": pictures
// with their own colours.
bool IsPicture(std::string_view name);
bool PaintPicture(std::string_view name, const std::vector<glm::vec4>& colors, PictureCanvas& canvas);

}  // namespace platform::pattern
