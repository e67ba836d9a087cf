#pragma once
// Draws an engine's UI (Ui::Collect(), back to front) and the ad overlay into the current
// OpenGL context over what is there (the scene), through Dear ImGui's draw lists and its
// font atlas (DejaVu Sans, and DejaVu Sans Bold for the world's bold texts).
// Images are their colour, or their picture (a described texture, made once in the texture
// cache) tinted by it; with round corners and a soft shadow where they ask for them;
// fills cut the rectangle (a rounded one stays round at its cut end), scroll views clip,
// texts wrap inside their rectangle with their alignment and shrink (to a little over half
// their size) where wrapping is not enough.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct ImGuiContext;
struct ImFont;

namespace platform {

class Engine;
class TextureCache;

class UiDrawer {
 public:
  // Needs a current OpenGL 3.3 context. An empty `fontPath` looks for DejaVu Sans in the
  // usual places; without it the drawer falls back to the built-in font with a warning.
  explicit UiDrawer(const std::string& fontPath = "");
  ~UiDrawer();
  UiDrawer(const UiDrawer&) = delete;
  UiDrawer& operator=(const UiDrawer&) = delete;

  // Draws one frame of `engine`'s UI at `screenSize` pixels over the frame buffer.
  // Pictures come from `pictures`; without it a picture is drawn as its colour, outlined.
  void Draw(Engine& engine, const glm::vec2& screenSize, double deltaSeconds, TextureCache* pictures = nullptr);

  // What a player would see wrong on the screen now, one line each: a text that does not fit
  // its box even shrunk, a button or text under the ad banner.
  std::vector<std::string> LayoutProblems(Engine& engine, const glm::vec2& screenSize) const;

  // The fonts and the atlas texture they are baked into, for texts drawn elsewhere. The
  // bold font is the regular one when DejaVu Sans Bold is missing.
  const ImFont* font() const { return font_; }
  const ImFont* boldFont() const { return bold_ ? bold_ : font_; }
  unsigned fontTexture() const;

 private:
  ImGuiContext* context_ = nullptr;
  ImFont* font_ = nullptr;
  ImFont* bold_ = nullptr;
};

}  // namespace platform
