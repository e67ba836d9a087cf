#pragma once
// What one frame of the scene draws, gathered from the engine for one camera: the meshes of
// the enabled renderers the camera can see (opaque ones front to back, so hidden pixels are
// rejected before they are shaded; transparent ones back to front), the contact shadows
// under the characters, and the world texts and images. No GL here.
//
// A character is an active object with an enabled BodyRig (body_rig.h): its shadow lies
// flat a little above the height of the rig's object (where the feet stand), under the hips
// when the rig is bound, and grows with the object's scale. Characters' meshes (everything
// under the rig's object) are drawn after the shadows and everything else after them, so a
// shadow lies on the ground or a rug but under the feet.
//
// A CanvasGroup (ui.h) fades the world texts and images below it; faded to 0 it hides the
// meshes and the shadows below it as well.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/window/unit_meshes.h"

namespace platform {

class Camera;
class Component;
class Engine;
class Material;
class Renderer;

// One log line per distinct problem, however many frames meet it.
class RenderWarnings {
 public:
  void Once(const std::string& key, std::string_view text);

 private:
  std::set<std::string, std::less<>> said_;
};

struct MeshItem {
  const Renderer* renderer = nullptr;
  const Material* material = nullptr;  // null: the renderer has none
  MeshKind kind = MeshKind::Box;
  int detail = 0;
  glm::mat4 model{1.0f};  // the object's world matrix (the renderer's size comes on top)
  float depth = 0;        // of its centre, along the camera's forward
};

struct ShadowItem {
  glm::vec3 centre{0.0f};
  float radius = 0;
};

struct WorldUiItem {
  const Component* component = nullptr;  // a WorldText or a WorldImage
  bool text = false;
  glm::mat4 model{1.0f};
  float alpha = 1;  // of the CanvasGroups above and on it
  float depth = 0;
};

struct SceneFrame {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  std::vector<MeshItem> opaque;       // front to back
  std::vector<MeshItem> characters;   // the characters' opaque meshes, front to back
  std::vector<MeshItem> transparent;  // back to front
  std::vector<WorldUiItem> worldUi;   // back to front
  std::vector<ShadowItem> shadows;
  int culled = 0;  // renderers outside the view or too small to show
};

// Size on screen (the radius in pixels) below which a shape drops a level of detail, and
// below which it is not drawn at all (counted among the culled).
inline constexpr float kDetailPixels[kMeshDetailLevels - 1] = {120.0f, 48.0f, 22.0f};
inline constexpr float kSmallestPixels = 2.5f;
int DetailFor(float radiusPixels);

SceneFrame CollectFrame(Engine& engine, const Camera& camera, const glm::vec2& viewport, RenderWarnings& warnings);

}  // namespace platform
