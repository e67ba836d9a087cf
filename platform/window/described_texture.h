#pragma once
// Pictures made from a texture's description (material.h: a pattern name and its colours),
// on the CPU; the scene renderer uploads each one once.
//
// A pattern is used in one of three ways:
//   surface:  a material that repeats over a surface (fabrics, wood, sand, hair ...). It is
//             projected onto the shape along the shape's own axes, in the shape's units, so a
//             pattern keeps its scale on a small hat and a long wall alike; `tile` is the
//             length of one repeat.
//   wrapped:  painted once around the shape along its own texture coordinates: the faces
//             ("face:smile" ...) on the round head, a shirt's collar.
//   picture:  an image with its own colours and transparency ("icon:...", "badge:..."),
//             for sprites and world images.
// Surfaces and wraps are colourless masks, so one picture serves every colouring of a
// pattern: r, g and b say how much colour slots 1, 2 and 3 cover the base (slot 0), a the
// brightness (a x 2; above 1 it lightens towards white). MaskPalette gives the four colours.
// Pictures are premultiplied RGBA.
//
// The colours of a surface: [0] the base (the material's "_Color" replaces it; the data
// gives both the same), [1] the second colour (derived from the base when missing), then a
// light and a deep shade of them. When the material's colour differs from the first colour
// (a salon's recolouring), the given colours follow it by the same step, so highlights stay
// highlights. The colours of a face: [0] ink (eyes, mouth), [1] an accent (irises, lips,
// hearts), [2] the cheeks; the skin under it is the material's colour, or the default skin
// tone when that is white.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/material.h"

namespace platform {

enum class PatternUse { Surface, Wrapped, Picture };

struct PatternInfo {
  bool known = false;
  PatternUse use = PatternUse::Surface;
  float tile = 0.25f;  // surfaces: world units per repeat of the picture
  float gloss = 0.15f;  // 0 matte .. 1 mirror-like highlights
  float glow = 0.0f;   // 0 lit .. 1 shines by itself
  bool decal = false;  // wrapped: drawn over what is beneath, which shows where nothing is painted
  glm::ivec2 size{128, 128};  // the picture's pixels at least (a description may ask for more)
};

// What a pattern name stands for; unknown names are plain surfaces (`known` false).
PatternInfo DescribePattern(std::string_view pattern);

struct DescribedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows from v = 0 (the bottom) up
  PatternInfo info;
};

// The picture for `texture` (an unknown pattern gives a plain base: no slot, brightness 1).
DescribedImage GenerateDescribedTexture(const Texture& texture);

// What makes two descriptions the same picture: the pattern and size; a picture's
// colours too (masks take theirs at draw time).
std::string DescribedTextureKey(const Texture& texture);

// The default skin under a face whose material colour is white.
inline constexpr glm::vec4 kDefaultSkin{0.945f, 0.784f, 0.647f, 1.0f};  // #F1C8A5

// The four colours a mask is drawn with, given the material's base colour (none: the
// texture's first colour). Alpha comes from the base.
std::array<glm::vec4, 4> MaskPalette(const Texture& texture, const PatternInfo& info,
                                     const std::optional<glm::vec4>& base);

}  // namespace platform
