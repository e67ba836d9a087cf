#pragma once
// The scene's shaders, in the GLSL ES 3.0 subset of GLSL 3.30.
//
// Meshes: the unit shape sized by the renderer's `size` (unit_meshes.h says how per shape),
// lit by a soft key light that wraps round the shapes, a sky-over-ground ambient, a faint
// rim and highlights as glossy as the material, then a gentle haze with distance and a
// vignette towards the screen's corners. Textures (described_texture.h): surface masks
// projected along the shape's axes, wrapped masks and pictures along its own coordinates,
// image files multiplied in. "_Arc2" keeps the part of a disc, ring or quad within that
// many degrees, clockwise from the shape's forward (+z; +y on a quad) as seen from its
// front; "_InnerRadius" cuts a hole (a fraction of the radius). Their edges are smooth:
// the coverage goes out as alpha, for alpha-to-coverage when multisampling.
//
// Shadows: a soft dark disc on the ground. World UI: textured, premultiplied quads, round
// ones cut to a circle.
namespace platform::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kWorldUiVertex;
extern const char* const kWorldUiFragment;

// uTexMode values.
enum TextureMode { kNoTexture = 0, kSurfaceMask = 1, kWrappedMask = 2, kPicture = 3, kImageFile = 4 };

}  // namespace platform::shaders
