#pragma once
// Draws an engine's 3D scene through its main camera (camera.h), before the UI goes over it:
// every active object's enabled Renderer as a generated mesh with its material (renderer.h),
// the world texts and images (world_ui.h), and a soft contact shadow under every character
// (an object with an enabled BodyRig; scene_collect.h). With no main camera it only clears
// to the background colour. The palette comes from RenderSettings (render_settings.h).
//
// What it costs on a software renderer (Mesa's llvmpipe), where pixels, vertices and state
// changes cost: meshes are built once per shape and level of detail; a shape far away takes
// fewer triangles; objects outside the view are skipped; meshes that share a shape, a
// program and a texture are drawn in one instanced call, whatever their colours; batches go
// front to back so hidden pixels are rejected before they are shaded; the light is worked
// out per vertex; every described texture is generated once. Multisampling renders into an
// off-screen target that is resolved into the window's frame; it doubles the cost of a
// frame on the software renderer, so the window asks for it only where the driver is not
// one (window.h).
#include <cstddef>
#include <filesystem>
#include <memory>

#include <glm/glm.hpp>

struct ImFont;

namespace platform {

class Engine;

class TextureCache;

class SceneRenderer {
 public:
  struct Stats {
    int meshes = 0;     // drawn
    int batches = 0;    // draw calls they took
    int culled = 0;     // outside the view
    size_t triangles = 0;
    int shadows = 0;
    int worldTexts = 0;
    int worldImages = 0;
  };

  // Needs a current OpenGL 3.3 context for all its life. Image files are read from
  // `assetsFolder` (empty: the game's assets folder).
  explicit SceneRenderer(const std::filesystem::path& assetsFolder = {});
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // The font of world texts: Dear ImGui fonts baked into the atlas texture `atlas`
  // (the UI drawer's). Without one, world texts are not drawn.
  void SetFont(const ImFont* regular, const ImFont* bold, unsigned atlas);

  // Samples per pixel: 0 or 1 draws straight into the window's frame.
  void SetSamples(int samples);
  int samples() const { return samples_; }

  // The most pixels a frame of the scene is drawn at (0: the window's own): a larger
  // window gets it drawn smaller and scaled up to fill it. A software renderer's cost is
  // in its pixels.
  void SetMaxPixels(size_t pixels);
  // The pixels a frame of the scene is drawn at in a window of `window` pixels.
  glm::ivec2 SceneSize(const glm::ivec2& window) const;

  // Clears and draws one frame of `engine`'s scene into the window's frame, `window` pixels.
  void Draw(Engine& engine, const glm::ivec2& window);

  const Stats& stats() const { return stats_; }
  // Described textures generated (and image files loaded) so far.
  size_t texturesMade() const;
  // The textures it made, shared with the UI's pictures.
  TextureCache& textures();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int samples_ = 0;
  size_t maxPixels_ = 0;
  Stats stats_;
};

}  // namespace platform
