#pragma once
// The scene's palette as the game sets it: the theme's mood over the whole scene and the
// theme's colours on the materials that carry them. The window build draws with these every
// frame; headless runs keep them as data.
//
//   RenderSettings& look = RenderSettings::Of(engine);
//   look.ambientTint = {1.0f, 0.93f, 0.85f, 1.0f};           // a warm evening over everything
//   look.SetMaterialTint("Floor", {0.97f, 0.85f, 0.89f, 1.0f});  // "Floor", "FloorStage", ...
//   look.SetMaterialTint("Wall", {1.0f, 0.95f, 0.85f, 0.6f});    // walls part of the way
//   look.ClearMaterialTints();                                // back to the materials' own
//
// A material tint replaces a material's base colour ("_Color") by name, keeping its
// pattern (planks stay planks in the theme's colour); the longest matching name prefix wins
// (an empty prefix names every material) and the tint's alpha says how far (1: the tint's
// colour, 0.5: halfway). Alpha (the material's transparency) stays the material's own.
// Materials are shared, so a tint by name reaches every object that shows one without
// touching the material itself.
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace platform {

class Engine;

class RenderSettings {
 public:
  // The settings of `engine`, made on first use.
  static RenderSettings& Of(Engine& engine);

  // Multiplies the ambient light, the background and the haze; white leaves them.
  glm::vec4 ambientTint{1.0f};
  // What shows where nothing is drawn, before the ambient tint (a soft lilac-grey).
  glm::vec4 backgroundColor{0.86f, 0.85f, 0.93f, 1.0f};

  void SetMaterialTint(std::string namePrefix, const glm::vec4& color);
  void ClearMaterialTint(std::string_view namePrefix);
  void ClearMaterialTints() { materialTints_.clear(); }
  const std::map<std::string, glm::vec4, std::less<>>& materialTints() const { return materialTints_; }

  // The base colour a material named `materialName` with colour `color` is drawn with.
  glm::vec4 TintedColor(std::string_view materialName, const glm::vec4& color) const;

 private:
  std::map<std::string, glm::vec4, std::less<>> materialTints_;
};

}  // namespace platform
