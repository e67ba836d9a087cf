#pragma once
// The scene's shaders, in the GLSL ES 3.0 subset of GLSL 3.30.
//
// Meshes: the unit shape sized by the renderer's `size` (unit_meshes.h says how per shape),
// lit per vertex (the shapes are smooth and low, and on a software renderer every pixel's
// work counts) by a soft key light that wraps round the shapes, a sky-over-ground ambient,
// a faint rim and highlights as glossy as the material, with a gentle haze by distance;
// then per pixel only the texture (a vignette per pixel cost a tenth of the frame). The mesh
// shaders draw batches, one instance per mesh, each instance's draw read from kDrawBlock.
// They have no #version line: a variant is the version, `#define TEX_MODE n` (the modes
// below), `#define CUT 0/1` (an "_Arc2" or "_InnerRadius" cut) and `#define BATCH n` (the
// most instances in a batch) put before kDrawBlock and them, so every pixel runs only what
// its material needs. Textures (described_texture.h): surface masks
// projected along the shape's axes, wrapped masks and pictures along its own coordinates,
// image files multiplied in. "_Arc2" keeps the part of a disc, ring or quad within that
// many degrees, clockwise from the shape's forward (+z; +y on a quad) as seen from its
// front; "_InnerRadius" cuts a hole (a fraction of the radius). Their edges are smooth:
// the coverage goes out as alpha, for alpha-to-coverage when multisampling.
//
// Shadows: a soft dark disc on the ground. World UI: textured, premultiplied quads, round
// ones cut to a circle.
namespace platform::shaders {

extern const char* const kDrawBlock;  // both mesh shaders read their draw from it
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kWorldUiVertex;
extern const char* const kWorldUiFragment;

// uTexMode values.
// A surface mask on flat faces (boxes, quads) is projected per vertex. A decal is a wrapped
// mask whose plain base lets what is under it show (a face's features over the head's skin).
enum TextureMode {
  kNoTexture = 0,
  kSurfaceMask = 1,
  kWrappedMask = 2,
  kPicture = 3,
  kImageFile = 4,
  kFlatSurfaceMask = 5,
  kDecalMask = 6
};
inline constexpr int kTextureModeCount = 7;

}  // namespace platform::shaders
