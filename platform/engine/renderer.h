#pragma once
// Shows a simple generated mesh with a material. The window build makes the mesh from
// `mesh` (a shape name) at `size`; headless runs keep it as data. Hiding a renderer is
// disabling the component. The material is shared (see material.h).
//
// The shapes, unit sized and centred, then scaled by `size` (platform/window/unit_meshes.h):
// "box" 1 x 1 x 1; "sphere", "cylinder" and "cone" (tip up) 1 across and 1 high; "disc" a
// flat round face in the xz plane (size.y does not show); "quad" a square in the xy plane
// facing -z; discs and quads show from both sides. Two keep their shape when stretched:
// "capsule" has round ends half as wide as the smaller of size.x and size.z and a straight
// part between; "torus" is a ring lying flat, size.x and size.y its outer width (x) and
// depth (z), size.z its tube's thickness.
//
// `taper` narrows (below 1) or widens (above 1) a shape towards its top: the width across x
// and z grows evenly from the bottom, at 1, to the top, at `taper`. A tapered cylinder is a
// cut cone (a skirt, a sleeve's cuff, a hat's crown), a tapered box a wedge (a tote), a
// tapered capsule a torso that is broader at the shoulders. The torus keeps its shape.
//
// What the window's renderer reads from the material (the rest is kept as data):
//   "_Color"        the base colour; alpha below 1 draws it see-through, after the opaque
//   "_MainTex"      a Texture: an image file under assets/ (multiplied in), or a described
//                   pattern (described_texture.h): its first colour is the base, which
//                   "_Color" replaces, and the other colours follow
//   "_Arc2"         a float: only this many degrees of a disc, ring or quad show, clockwise
//                   from the shape's forward (+z; +y on a quad) as seen from its front
//   "_InnerRadius"  a float 0..1: a hole in the middle, as a part of the radius (a ring)
//   "_Glossiness"   a float 0..1: how glossy the highlights (else the pattern's own)
//   "_EmissionColor" a colour added as light of its own (alpha: how much)
// A theme can tint materials by name (render_settings.h).
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/material.h"
#include "platform/engine/scene.h"

namespace platform {

class Renderer : public Cloneable<Renderer> {
 public:
  // "box", "sphere", "cylinder", "cone", "capsule", "torus", "disc" or "quad"; unit sized
  // (a unit box is 1 x 1 x 1) and scaled by `size` before the object's transform. A disc
  // lies flat, in x and z, facing up; a quad stands in x and y, facing along z.
  std::string mesh = "box";
  glm::vec3 size{1.0f};
  float taper = 1.0f;
  std::shared_ptr<Material> material;
};

}  // namespace platform
