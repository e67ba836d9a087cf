/*
 * Turns a world text or image into a flat list of triangles whose corners have already been
 * multiplied by the model matrix. The object's alpha is folded into the colour once, up front, and
 * a colour that ends fully transparent adds no vertices. A text walks the same glyph layout twice,
 * shadow first and real colour second, so the order of the vertices is also the order of painting.
 * Both append functions only add to the caller's vector and return how much it grew, so several
 * objects can share one buffer.
 */
#include "platform/window/world_ui_mesh.h"

#include <algorithm>
#include <string_view>

#include <imgui.h>
#include <imgui_internal.h>

#include "platform/ui/world_ui.h"
#include "platform/window/ui_fill.h"

namespace platform {
namespace {

constexpr float kShadowAlpha = 0.45f;
constexpr float kShadowOffset = 0.05f;  // of the line's height

// Only alpha is clamped: a colour with alpha 0.5 drawn at 0.5 gives a = 0.25 and its rgb times
// 0.25.
glm::vec4 Premultiplied(const glm::vec4& color, float alpha) {
  const float a = std::clamp(color.a * alpha, 0.0f, 1.0f);
  return {glm::vec3(color) * a, a};
}

void Vertex(std::vector<WorldUiVertex>& out, const glm::mat4& model, glm::vec2 local, glm::vec2 uv, const glm::vec4& color,
            glm::vec2 unit = glm::vec2(0.0f)) {
  out.push_back({glm::vec3(model * glm::vec4(local, 0.0f, 1.0f)), uv, color, unit});
}

// The lines of `text` and how many code points each holds.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // Runs one step past the end so the last line is closed like the others: empty text gives one
  // empty line, and "a\n" gives "a" and an empty line.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return lines;
}

template <class Visit>
void ForEachGlyph(const ImFont& font, std::string_view line, const Visit& visit) {
  const char* p = line.data();
  const char* end = line.data() + line.size();
  while (p < end) {
    unsigned int c = 0;
    const int bytes = ImTextCharFromUtf8(&c, p, end);
    // Moves on by at least one byte, or the loop could stand still.
    p += bytes > 0 ? bytes : 1;
    if (c == '\r') continue;
    if (const ImFontGlyph* glyph = font.FindGlyph(static_cast<ImWchar>(c <= 0xFFFF ? c : 0xFFFD))) visit(*glyph);
  }
}

}  // namespace

namespace {

// The glyphs of `text` offset by `shift` (in the text's plane), in one colour.
void AppendGlyphs(const WorldText& text, const ImFont& font, const glm::mat4& model, const glm::vec4& color,
                  glm::vec2 shift, std::vector<WorldUiVertex>& out) {
  const float scale = text.size / font.FontSize;
  const std::vector<std::string_view> lines = Lines(text.text);
  // Two lines of size 1 start at y = 1 and fill 1 to 0, then 0 to -1, which centres the block.
  float top = 0.5f * text.size * static_cast<float>(lines.size());
  for (std::string_view line : lines) {
    float width = 0.0f;
    ForEachGlyph(font, line, [&](const ImFontGlyph& g) { width += g.AdvanceX * scale; });
    float pen = -0.5f * width;
    ForEachGlyph(font, line, [&](const ImFontGlyph& g) {
      if (g.Visible) {
        // Glyph boxes measure y downwards from the line's top while the plane's y points up, so Y1
        // gives the bottom edge and pairs with V1.
        const glm::vec2 a = glm::vec2(pen + g.X0 * scale, top - g.Y1 * scale) + shift;  // bottom-left
        const glm::vec2 b = glm::vec2(pen + g.X1 * scale, top - g.Y0 * scale) + shift;  // top-right
        const glm::vec2 uvA(g.U0, g.V1);
        const glm::vec2 uvB(g.U1, g.V0);
        Vertex(out, model, a, uvA, color);
        Vertex(out, model, {b.x, a.y}, {uvB.x, uvA.y}, color);
        Vertex(out, model, b, uvB, color);
        Vertex(out, model, a, uvA, color);
        Vertex(out, model, b, uvB, color);
        Vertex(out, model, {a.x, b.y}, {uvA.x, uvB.y}, color);
      }
      pen += g.AdvanceX * scale;
    });
    top -= text.size;
  }
}

}  // namespace

size_t AppendWorldText(const WorldText& text, const ImFont& font, const glm::mat4& model, float alpha,
                       std::vector<WorldUiVertex>& out) {
  const size_t before = out.size();
  const glm::vec4 color = Premultiplied(text.color, alpha);
  // AppendGlyphs divides by FontSize, so a zero must be stopped here.
  if (color.a <= 0.0f || text.size <= 0.0f || font.FontSize <= 0.0f) return 0;
  // A soft dark copy below and to the right keeps light texts readable on a light floor.
  const glm::vec4 shade = Premultiplied({0.1f, 0.05f, 0.15f, text.color.a * kShadowAlpha}, alpha);
  AppendGlyphs(text, font, model, shade, glm::vec2(1.0f, -1.0f) * (text.size * kShadowOffset), out);
  AppendGlyphs(text, font, model, color, glm::vec2(0.0f), out);
  return out.size() - before;
}

size_t AppendWorldImage(const WorldImage& image, const glm::vec4& tint, const glm::mat4& model, float alpha,
                        std::vector<WorldUiVertex>& out) {
  const size_t before = out.size();
  const glm::vec4 color = Premultiplied(image.color * tint, alpha);
  if (color.a <= 0.0f) return 0;
  // Each point of the unit square serves as uv and as `unit`; less 0.5 and times the size it
  // becomes the centred position.
  for (const UnitTriangle& t : FillTriangles(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount()))
    for (const glm::vec2& u : t) Vertex(out, model, (u - 0.5f) * image.size, u, color, u);
  return out.size() - before;
}

}  // namespace platform
