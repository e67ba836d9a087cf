#pragma once
// Surface looks: textures and materials. Neither holds pixels: a texture is either a file
// address or a small description (pattern and colours) that the window build turns into a
// picture, so headless runs and tests carry looks without drawing them.
//
// Materials are shared on purpose: every renderer that shows the same item points at the
// same Material, so recolouring it (the salons) changes every wearer at once. Copy one
// (Material copy = *other) to get a material of one's own.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/ref.h"

namespace platform {

class Texture : public Object {
 public:
  std::string name;
  std::string address;               // an image file under assets/, or empty for a described one
  std::string pattern;               // e.g. "solid", "stripes", "strands", "face:smile"
  std::vector<glm::vec4> colors;     // the pattern's colours, first = base
  int width = 64;
  int height = 64;
};

class Material : public Object {
 public:
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kMainTex = "_MainTex";

  Material() = default;
  explicit Material(std::string materialName) : name(std::move(materialName)) {}

  std::string name;
  std::string shader = "Standard";

  // Properties by name, as the renderer's shader reads them.
  void SetColor(std::string_view property, const glm::vec4& value);
  glm::vec4 GetColor(std::string_view property) const;  // white when unset
  bool HasColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;  // 0 when unset
  bool HasFloat(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;  // none when unset

  // Shorthands for "_Color" and "_MainTex".
  glm::vec4 color() const { return GetColor(kColor); }
  void setColor(const glm::vec4& value) { SetColor(kColor, value); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTex); }
  void setMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTex, std::move(texture)); }

  const std::map<std::string, glm::vec4, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return textures_; }

 private:
  std::map<std::string, glm::vec4, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

// "#RRGGBB" or "#RRGGBBAA" to a colour with channels 0..1; false (and `out` untouched)
// for anything else.
bool ParseHtmlColor(std::string_view text, glm::vec4& out);
// The "#RRGGBB" form (alpha dropped when 1, else "#RRGGBBAA").
std::string ToHtmlColor(const glm::vec4& color);

}  // namespace platform
