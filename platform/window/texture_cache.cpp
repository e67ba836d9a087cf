/*
 * Turns a texture's pattern description or image address into an OpenGL texture and hands out
 * pointers to the cached results. Get answers from the per-object memory in seen_ while the
 * object's fields are unchanged; otherwise Find picks the source, and Described or File looks in
 * entries_ before making anything. An entry left with id 0 marks a failed attempt, so later
 * requests get null without trying again. Entries are not erased before destruction and std::map
 * keeps its nodes in place, so the returned pointers stay valid as the cache grows.
 */
#include "platform/window/texture_cache.h"

#include <stb_image.h>

#include <cstdint>
#include <vector>

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

namespace platform {
namespace {

// Leaves the new texture bound to GL_TEXTURE_2D, so callers with a binding of their own must
// restore it.
GLuint Upload(int width, int height, const uint8_t* rgba, GLint wrapS, GLint wrapT) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
  return id;
}

}  // namespace

TextureCache::TextureCache(std::filesystem::path assetsFolder, RenderWarnings& warnings)
    : assetsFolder_(std::move(assetsFolder)), warnings_(warnings) {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = Upload(1, 1, white, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
}

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_)
    if (entry.id) glDeleteTextures(1, &entry.id);
  if (white_) glDeleteTextures(1, &white_);
}

const TextureCache::Entry* TextureCache::Get(const Texture& texture) {
  // Clearing loses no texture, since entries_ still holds them by key. It must come before the
  // reference below is taken, which it would leave dangling.
  if (seen_.size() > 4096) seen_.clear();  // textures come and go; keep the memory of them small
  Seen& seen = seen_[&texture];
  if (seen.asked && seen.pattern == texture.pattern && seen.address == texture.address && seen.colors == texture.colors &&
      seen.width == texture.width && seen.height == texture.height)
    return seen.entry;
  seen = {texture.pattern, texture.address, texture.colors, texture.width, texture.height, Find(texture), true};
  return seen.entry;
}

const TextureCache::Entry* TextureCache::Find(const Texture& texture) {
  // A pattern wins over an address when both are set.
  if (!texture.pattern.empty()) return Described(texture);
  if (!texture.address.empty()) return File(texture.address);
  return nullptr;
}

const TextureCache::Entry* TextureCache::Described(const Texture& texture) {
  const std::string key = DescribedTextureKey(texture);
  if (auto it = entries_.find(key); it != entries_.end()) return it->second.id ? &it->second : nullptr;
  // Inserted before the pattern is checked, so an unknown one leaves an id 0 entry behind as the
  // remembered failure.
  Entry& entry = entries_[key];
  entry.info = DescribePattern(texture.pattern);
  if (!entry.info.known) {
    warnings_.Once("pattern:" + texture.pattern,
                   "SceneRenderer - unknown texture pattern '" + texture.pattern + "'; drawn in its base colour");
    return nullptr;
  }
  const DescribedImage image = GenerateDescribedTexture(texture);
  const bool tiles = entry.info.use == PatternUse::Surface;
  const bool wraps = entry.info.use == PatternUse::Wrapped;
  // Surface patterns repeat both ways, Wrapped ones only along S, and the rest clamp at their
  // edges.
  entry.id = Upload(image.width, image.height, image.rgba.data(), tiles || wraps ? GL_REPEAT : GL_CLAMP_TO_EDGE,
                    tiles ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  ++made_;
  return &entry;
}

const TextureCache::Entry* TextureCache::File(const std::string& address) {
  const std::string key = "file:" + address;
  if (auto it = entries_.find(key); it != entries_.end()) return it->second.id ? &it->second : nullptr;
  Entry& entry = entries_[key];
  entry.file = true;
  entry.info.known = true;
  entry.info.use = PatternUse::Picture;
  const std::filesystem::path relative(address);
  for (const auto& part : relative)
    if (part == "..") {
      warnings_.Once(key, "SceneRenderer - the image address '" + address + "' leaves the assets folder; not read");
      return nullptr;
    }
  // relative_path() drops a leading root, so "/a/b.png" is still read from below the assets
  // folder.
  const std::filesystem::path path = assetsFolder_ / relative.relative_path();
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_set_flip_vertically_on_load(1);  // rows from the bottom, as the texture coordinates run
  // The 4 asks for RGBA whatever the file holds; `channels` only reports the file's own count.
  uint8_t* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    warnings_.Once(key, "SceneRenderer - cannot read the image '" + address + "'; drawn in its base colour");
    return nullptr;
  }
  // Premultiplied, as every picture here is, so filtering never bleeds hidden colours.
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Adding 127 rounds to nearest: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100. Alpha
  // itself is left alone.
  for (size_t i = 0; i < count; ++i)
    for (size_t k = 0; k < 3; ++k) pixels[i * 4 + k] = static_cast<uint8_t>((pixels[i * 4 + k] * pixels[i * 4 + 3] + 127) / 255);
  entry.id = Upload(width, height, pixels, GL_REPEAT, GL_REPEAT);
  stbi_image_free(pixels);
  ++made_;
  return &entry;
}

}  // namespace platform
