/*
 * Turns a texture's pattern name and colours into pixels, a cache key and the palette for masks.
 * DescribePattern sorts the name into a use, and the other functions branch on that: pictures are
 * painted with their own colours, while wraps and surfaces are painted as masks without them and
 * get theirs from MaskPalette. The size sum is written out both in the generator and in the key,
 * and the two must agree.
 */
#include "platform/window/described_texture.h"

#include <algorithm>

#include "platform/window/pattern_canvas.h"
#include "platform/window/pattern_drawers.h"

namespace platform {
namespace {

// Clamps each channel to 0..1 and drops the alpha, which MaskPalette puts back at the end.
glm::vec4 Opaque(const glm::vec4& c) { return {glm::clamp(glm::vec3(c), glm::vec3(0.0f), glm::vec3(1.0f)), 1.0f}; }

float Luma(const glm::vec4& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// A second colour that reads against the base: lighter on dark colours, deeper on light ones.
glm::vec4 Contrast(const glm::vec4& base) {
  // Black becomes a 0.45 grey and white a 0.7 grey.
  return Luma(base) < 0.45f ? glm::mix(base, glm::vec4(1.0f), 0.45f) : glm::mix(base, glm::vec4(0.0f), 0.3f);
}

bool SameColor(const glm::vec4& a, const glm::vec4& b) {
  const glm::vec3 d = glm::abs(glm::vec3(a) - glm::vec3(b));
  // The tolerance is half of one 8-bit step, so colours one step apart (1/255) still differ. Alpha
  // is not compared.
  return std::max({d.r, d.g, d.b}) < 1.0f / 512.0f;
}

}  // namespace

PatternInfo DescribePattern(std::string_view pattern) {
  PatternInfo info;
  // The first lookup that knows the name wins, so a surface hides a wrap or picture of the same
  // name. If none does, the defaults of PatternInfo stand.
  if (const pattern::SurfaceLook* look = pattern::FindSurface(pattern)) {
    info.known = true;
    info.use = PatternUse::Surface;
    info.tile = look->tile;
    info.gloss = look->gloss;
    info.glow = look->glow;
    info.size = {128, 128};
  } else if (pattern::IsWrapped(pattern)) {
    info.known = true;
    info.use = PatternUse::Wrapped;
    info.gloss = 0.1f;
    info.decal = pattern::IsDecal(pattern);
    info.size = pattern::WrappedSize(pattern);
  } else if (pattern::IsPicture(pattern)) {
    info.known = true;
    info.use = PatternUse::Picture;
    info.gloss = 0.1f;
    info.size = {128, 128};
  }
  return info;
}

DescribedImage GenerateDescribedTexture(const Texture& texture) {
  DescribedImage image;
  image.info = DescribePattern(texture.pattern);
  // The description's size is a floor: patterns need their own detail to read well.
  image.width = std::clamp(std::max(texture.width, image.info.size.x), 1, 1024);
  // With a pattern size of 128, a texture height of 64 gives 128, and 4000 is cut to 1024.
  image.height = std::clamp(std::max(texture.height, image.info.size.y), 1, 1024);
  if (image.info.use == PatternUse::Picture) {
    pattern::PictureCanvas canvas(image.width, image.height);
    pattern::PaintPicture(texture.pattern, texture.colors, canvas);
    image.rgba = canvas.Pack();
    return image;
  }
  const bool wrapped = image.info.use == PatternUse::Wrapped;
  pattern::MaskCanvas canvas(image.width, image.height, wrapped ? pattern::WrappedExtent(texture.pattern) : glm::vec2(1.0f), true);
  if (wrapped) {
    pattern::PaintWrapped(texture.pattern, canvas);
  } else {
    pattern::PaintSurface(texture.pattern, canvas);  // an unknown one stays plain
  }
  image.rgba = canvas.Pack();
  return image;
}

std::string DescribedTextureKey(const Texture& texture) {
  const PatternInfo info = DescribePattern(texture.pattern);
  const int width = std::clamp(std::max(texture.width, info.size.x), 1, 1024);
  const int height = std::clamp(std::max(texture.height, info.size.y), 1, 1024);
  // The key uses the final size, so two textures asking for 32 and 64 of a 128 pattern share one
  // picture.
  std::string key = texture.pattern + "@" + std::to_string(width) + "x" + std::to_string(height);
  if (info.use == PatternUse::Picture)
    for (const glm::vec4& c : texture.colors) key += "/" + ToHtmlColor(c);
  return key;
}

std::array<glm::vec4, 4> MaskPalette(const Texture& texture, const PatternInfo& info, const std::optional<glm::vec4>& base) {
  const std::vector<glm::vec4>& given = texture.colors;
  auto givenOr = [&](size_t i, const glm::vec4& fallback) { return i < given.size() ? Opaque(given[i]) : fallback; };
  const float alpha = base ? base->a : 1.0f;
  std::array<glm::vec4, 4> palette{};
  if (info.use == PatternUse::Wrapped && info.decal) {
    // A face: the skin, then ink, accent and cheeks.
    const bool white = !base || SameColor(*base, glm::vec4(1.0f));
    // The skin fills slot 0, so the given colours start one slot later here than in the other
    // branch.
    palette[0] = white ? kDefaultSkin : Opaque(*base);
    palette[1] = givenOr(0, glm::vec4(0.17f, 0.17f, 0.17f, 1.0f));
    palette[2] = givenOr(1, glm::vec4(0.78f, 0.42f, 0.42f, 1.0f));
    palette[3] = givenOr(2, glm::vec4(0.97f, 0.73f, 0.82f, 1.0f));
  } else {
    // Without a base, palette[0] is this same colour, the step below is zero and the given colours
    // stay as they are.
    const glm::vec4 first = givenOr(0, base ? Opaque(*base) : glm::vec4(1.0f));
    palette[0] = base ? Opaque(*base) : first;
    // A recoloured base carries the given colours along by the same step.
    const glm::vec3 step = glm::vec3(palette[0]) - glm::vec3(first);
    // If the first colour has red 0.5 and the base 0.7, the step is 0.2: a given red of 0.6
    // becomes 0.8, and 0.9 is cut to 1.
    auto follow = [&](const glm::vec4& c) { return Opaque(glm::vec4(glm::vec3(c) + step, 1.0f)); };
    palette[1] = given.size() > 1 ? follow(Opaque(given[1])) : Contrast(palette[0]);
    // Built from the brighter of slots 0 and 1 channel by channel, so slot 1 must be set first.
    palette[2] = given.size() > 2 ? follow(Opaque(given[2])) : glm::mix(glm::max(palette[0], palette[1]), glm::vec4(1.0f), 0.6f);
    palette[3] = given.size() > 3 ? follow(Opaque(given[3])) : glm::mix(palette[0], glm::vec4(0.0f), 0.5f);
  }
  // Mixing towards vec4(0) also lowers alpha (1 to 0.7 in Contrast), so alpha is written to all
  // four last.
  for (glm::vec4& c : palette) c.a = alpha;
  return palette;
}

}  // namespace platform
