/*
 * Keeps a material's colours, floats and textures in three maps keyed by property name, and
 * converts colours to and from hex text. Setters replace an earlier value; getters leave the maps
 * as they are and return a default for a missing name. HasColor and HasFloat therefore tell an
 * unset property from one set to that default.
 */
#include "platform/engine/material.h"

#include <cmath>
#include <cstdio>

namespace platform {

void Material::SetColor(std::string_view property, const glm::vec4& value) {
  colors_.insert_or_assign(std::string(property), value);
}

glm::vec4 Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? glm::vec4(1.0f) : it->second;
}

bool Material::HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

void Material::SetFloat(std::string_view property, float value) {
  floats_.insert_or_assign(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  textures_.insert_or_assign(std::string(property), std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool ParseHtmlColor(std::string_view text, glm::vec4& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  // Two digits make one channel: "#FF8000" gives 1, 128/255 (about 0.502) and 0, while alpha keeps
  // its preset 1.
  for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

std::string ToHtmlColor(const glm::vec4& color) {
  auto byte = [](float v) {
    // Clamping first keeps the result in 0..255, so it fits two hex digits: 0.5 becomes 127.5,
    // rounds to 128 and prints as 80.
    const float clamped = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<unsigned>(std::lround(clamped * 255.0f));
  };
  char text[10];
  // The rounded alpha decides, so 0.999 (254.7, rounded to 255) also takes the short form.
  if (byte(color.a) == 255) {
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
  } else {
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
  }
  return text;
}

}  // namespace platform
