#pragma once
// The OpenGL textures of the scene's materials and sprites: each described texture is
// generated once (described_texture.h) and kept under its description's key, each image
// file loaded once. A description whose pattern is unknown, or a file that cannot be read,
// gets one log line and no texture (the material shows its plain colour). Needs a current
// OpenGL context for all its life.
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/material.h"
#include "platform/window/described_texture.h"
#include "platform/window/scene_collect.h"

namespace platform {

class TextureCache {
 public:
  struct Entry {
    unsigned id = 0;
    PatternInfo info;
    bool file = false;  // an image file (colours multiplied in), not a description
  };

  // `assetsFolder` is where file addresses are read from.
  TextureCache(std::filesystem::path assetsFolder, RenderWarnings& warnings);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture for `texture`, made on first use; null when there is none to show.
  const Entry* Get(const Texture& texture);
  // A 1 x 1 white texture, for untextured world images.
  unsigned white() const { return white_; }
  // How many pictures were generated or loaded so far.
  size_t made() const { return made_; }

 private:
  const Entry* Find(const Texture& texture);
  const Entry* Described(const Texture& texture);
  const Entry* File(const std::string& address);

  // What a texture object described when it was last asked for, and its answer: asked every
  // frame for every material, a texture is looked up by its description only when that
  // changed (the same description at a reused address gives the same answer anyway).
  struct Seen {
    std::string pattern;
    std::string address;
    std::vector<glm::vec4> colors;
    int width = 0;
    int height = 0;
    const Entry* entry = nullptr;
    bool asked = false;
  };
  std::unordered_map<const Texture*, Seen> seen_;

  std::filesystem::path assetsFolder_;
  RenderWarnings& warnings_;
  std::map<std::string, Entry, std::less<>> entries_;
  unsigned white_ = 0;
  size_t made_ = 0;
};

}  // namespace platform
