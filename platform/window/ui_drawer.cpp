#include "platform/window/ui_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "platform/engine/engine.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/system/log.h"
#include "platform/ui/ui.h"
#include "platform/window/ad_overlay_view.h"
#include "platform/window/texture_cache.h"
#include "platform/window/ui_fill.h"

namespace platform {
namespace {

// Glyphs are baked this big and scaled to each text's size.
constexpr float kBakedFontPixels = 64.0f;
// Mipmap levels of the glyph atlas: down to a quarter of the baked size.
constexpr int kAtlasMipLevels = 2;

const char* const kFontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};

// The bold face lies beside the regular one.
std::filesystem::path BoldBeside(const std::filesystem::path& regular) {
  // "DejaVuSans.ttf" becomes "DejaVuSans-Bold.ttf" in the same folder.
  return regular.parent_path() / (regular.stem().string() + "-Bold" + regular.extension().string());
}

// Latin, general punctuation (dashes, ellipsis, quotes), the euro, arrows and the few
// symbols a game label uses (stars, ticks, crosses, a heart).
const ImWchar kGlyphRanges[] = {
    0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0x20AC, 0x20AC, 0x2190, 0x2199,
    0x2605, 0x2606, 0x2713, 0x2717, 0x2764, 0x2764, 0,
};

// The colour's own alpha is multiplied by the element's: 0.5 and 0.5 give 0.25, stored as 64.
ImU32 ToColor(const glm::vec4& c, float alpha) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

ImVec2 V(const glm::vec2& p) { return ImVec2(p.x, p.y); }

// Unit-square triangles mapped through the corners, written straight into the list.
void FillShape(ImDrawList& list, const std::array<glm::vec2, 4>& corners, const std::vector<UnitTriangle>& shape,
               ImU32 color) {
  if (shape.empty() || (color & IM_COL32_A_MASK) == 0) return;
  // The atlas holds a white pixel; sampling it leaves the plain vertex colour, so shapes and texts
  // share one texture.
  const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
  const int count = static_cast<int>(shape.size()) * 3;
  // PrimReserve grows the buffers by exactly this many indices and vertices, so the loop must
  // write them all. Triangles share no vertices, which makes both counts three per triangle.
  list.PrimReserve(count, count);
  for (const UnitTriangle& t : shape) {
    for (const glm::vec2& p : t) {
      // The index has to be written first, because PrimWriteVtx moves _VtxCurrentIdx on to the
      // next vertex.
      list._IdxWritePtr[0] = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
      list._IdxWritePtr++;
      list.PrimWriteVtx(V(UnitToScreen(corners, p)), uv, color);
    }
  }
}

// A rectangle of the image's unit square with round corners, anti-aliased.
void FillRounded(ImDrawList& list, const UiGeometry& g, const UnitRect& rect, float radius, ImU32 color) {
  if ((color & IM_COL32_A_MASK) == 0) return;
  // The smaller scale keeps the estimate modest on a stretched box. A radius of 20 at scale 1.5 is
  // 30 pixels, giving ceil(30 / 3) = 10 steps per corner; under half a pixel the corners stay
  // square.
  const float pixels = radius * std::min(g.scale.x, g.scale.y);
  // About one step for every 3 pixels of arc radius: round at any size, cheap when small.
  const int segments = pixels < 0.5f ? 0 : std::clamp(static_cast<int>(std::ceil(pixels / 3.0f)), 2, 12);
  std::vector<ImVec2> points;
  for (const glm::vec2& p : RoundedOutline(rect, g.box.size(), radius, segments))
    points.push_back(V(UnitToScreen(g.corners, p)));
  // ImGui's anti-aliased edge expects the points in clockwise order, which is how RoundedOutline
  // lists them.
  list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), color);
}

// A soft shadow under the shown part: a few faint, growing layers dropped a little. On an
// upright widget only the band around it is drawn, four scissored strips, since the widget
// covers the rest: a software renderer pays for every pixel, and a full-size shadow under
// every panel doubled the UI's cost.
void DrawShadow(ImDrawList& list, const UiGeometry& g, const UnitRect& rect, float radius, float alpha) {
  constexpr float kDrop = 10.0f;   // layout units
  constexpr float kSpread = 5.0f;  // per layer
  constexpr int kLayers = 3;
  const glm::vec2 size = g.box.size();
  if (!(size.x > 0.0f) || !(size.y > 0.0f)) return;
  const glm::vec2 drop(0.0f, -kDrop / size.y);
  auto layers = [&] {
    for (int i = 1; i <= kLayers; ++i) {
      const float spread = kSpread * static_cast<float>(i);
      const glm::vec2 grow = glm::vec2(spread) / size;
      FillRounded(list, g, UnitRect{rect.lo - grow + drop, rect.hi + grow + drop}, radius + spread,
                  ToColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.07f * alpha), g.alpha));
    }
  };
  const bool upright = std::abs(g.rotation) < 0.01f && g.scale.x > 0.0f && g.scale.y > 0.0f;
  if (!upright) {
    layers();
    return;
  }
  // The shown part on the screen, less its rounded corners: what it surely covers.
  const glm::vec2 a = UnitToScreen(g.corners, rect.lo), b = UnitToScreen(g.corners, rect.hi);
  const float inset = radius * std::min(g.scale.x, g.scale.y);
  const glm::vec2 lo = glm::min(a, b) + glm::vec2(inset), hi = glm::max(a, b) - glm::vec2(inset);
  if (!(hi.x > lo.x) || !(hi.y > lo.y)) {
    layers();
    return;
  }
  const float reach = (kSpread * kLayers + kDrop) * std::max(g.scale.x, g.scale.y) + inset + 2.0f;
  const glm::vec2 outLo = lo - glm::vec2(reach), outHi = hi + glm::vec2(reach);
  const ImVec2 strips[4][2] = {{V(outLo), ImVec2(outHi.x, lo.y)},
                               {ImVec2(outLo.x, hi.y), V(outHi)},
                               {ImVec2(outLo.x, lo.y), ImVec2(lo.x, hi.y)},
                               {ImVec2(hi.x, lo.y), ImVec2(outHi.x, hi.y)}};
  for (const auto& strip : strips) {
    list.PushClipRect(strip[0], strip[1], true);
    layers();
    list.PopClipRect();
  }
}

void DrawImage(ImDrawList& list, const Image& image, const UiGeometry& g, const glm::vec4& color,
               TextureCache* pictures) {
  const TextureCache::Entry* picture = nullptr;
  if (pictures && image.picture && image.picture->texture && image.fillMethod == FillMethod::None)
    picture = pictures->Get(*image.picture->texture);
  if (picture && picture->id != 0) {
    if (image.shadow) DrawShadow(list, g, UnitRect{glm::vec2(0.0f), glm::vec2(1.0f)}, image.cornerRadius, color.a);
    // Corners run bottom-left, bottom-right, top-right, top-left; a picture's rows run from
    // the bottom, as texture coordinates do (files are flipped as they load).
    list.AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(picture->id)), V(g.corners[3]),
                      V(g.corners[2]), V(g.corners[1]), V(g.corners[0]), ImVec2(0, 1), ImVec2(1, 1), ImVec2(1, 0),
                      ImVec2(0, 0), ToColor(color, g.alpha));
    return;
  }
  if (IsRectangularFill(image.fillMethod) && (image.cornerRadius > 0.0f || image.shadow)) {
    if (const std::optional<UnitRect> shown = FilledRect(image.fillMethod, image.fillOrigin, image.fillAmount())) {
      const float radius = std::max(0.0f, image.cornerRadius);
      if (image.shadow) DrawShadow(list, g, *shown, radius, color.a);
      FillRounded(list, g, *shown, radius, ToColor(color, g.alpha));
    }
  } else {
    // Radial fills keep square corners.
    FillShape(list, g.corners, FillTriangles(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount()),
              ToColor(color, g.alpha));
  }
  if (!image.sprite.empty() && image.fillMethod == FillMethod::None) {
    const glm::vec4 edge(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a);
    const float thickness = std::max(1.0f, 4.0f * std::min(g.scale.x, g.scale.y));
    list.AddQuad(V(g.corners[0]), V(g.corners[1]), V(g.corners[2]), V(g.corners[3]), ToColor(edge, g.alpha), thickness);
  }
}

// Breaks `text` into the lines that fit `width` pixels at `size`, keeping its line breaks.
std::vector<std::string_view> WrapLines(const ImFont& font, float size, std::string_view text, float width) {
  // The lines are views into `text`, not copies, so they are valid only as long as its characters
  // are.
  std::vector<std::string_view> lines;
  // ImGui measures wrapping relative to the font's baked size: a size of 32 with a font baked at
  // 64 gives 0.5.
  const float scale = size / font.FontSize;
  const char* p = text.data();
  const char* end = text.data() + text.size();
  while (p < end) {
    const char* lineEnd = std::find(p, end, '\n');
    const char* cursor = p;
    while (cursor < lineEnd) {
      // A width of zero or less turns wrapping off, leaving just the text's own line breaks.
      const char* cut = width > 0 ? font.CalcWordWrapPositionA(scale, cursor, lineEnd, width) : lineEnd;
      if (cut <= cursor) cut = cursor + 1;  // a glyph wider than the box still takes a line
      // Spaces around a wrap are dropped from both lines; kept, they would count in the measured
      // width and push centred and right-aligned text aside.
      std::string_view line(cursor, static_cast<size_t>(cut - cursor));
      while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      lines.push_back(line);
      cursor = cut;
      while (cursor < lineEnd && *cursor == ' ') ++cursor;
    }
    if (p == lineEnd) lines.emplace_back();  // an empty line
    // Steps over the newline itself. One at the very end of the text adds no further line, so
    // "a\n" yields a single line.
    p = lineEnd < end ? lineEnd + 1 : end;
  }
  return lines;
}

// A text set in `box`: wrapped at its width and, where it still does not fit, shrunk step by
// step down to kSmallestShare of the size asked for.
constexpr float kSmallestShare = 0.55f;
constexpr float kLineSpacing = 1.15f;

struct FittedText {
  float size = 0;
  std::vector<std::string_view> lines;
  bool fits = true;
};

bool LinesFit(const ImFont& font, float size, const std::vector<std::string_view>& lines, const glm::vec2& box) {
  // Half a pixel of slack: a box made to hold its text is not overflowed by rounding.
  const float height = size * kLineSpacing * static_cast<float>(lines.size() - 1) + size;
  if (height > box.y + 0.5f) return false;
  for (std::string_view line : lines)
    if (font.CalcTextSizeA(size, 1e9f, 0.0f, line.data(), line.data() + line.size()).x > box.x + 0.5f) return false;
  return true;
}

FittedText FitLabel(const ImFont& font, std::string_view text, float size, const glm::vec2& box) {
  FittedText fitted;
  const float smallest = size * kSmallestShare;
  for (float at = size;; at = std::max(smallest, at * 0.92f)) {
    fitted.size = at;
    fitted.lines = WrapLines(font, at, text, box.x);
    fitted.fits = LinesFit(font, at, fitted.lines, box);
    if (fitted.fits || at <= smallest) return fitted;
  }
}

void DrawLabel(ImDrawList& list, ImFont& font, const std::string& text, float size, TextAlignment alignment,
               const ScreenRect& box, ImU32 color) {
  if (text.empty() || size < 1.0f || (color & IM_COL32_A_MASK) == 0) return;
  const FittedText fitted = FitLabel(font, text, size, box.size());
  size = fitted.size;
  const std::vector<std::string_view>& lines = fitted.lines;
  const float lineHeight = size * kLineSpacing;
  const float height = lineHeight * static_cast<float>(lines.size());
  const int a = static_cast<int>(alignment);
  const int column = a % 3;  // left, centre, right
  const int row = a / 3;     // upper, middle, lower
  float y = row == 0 ? box.min.y : row == 1 ? box.center().y - height * 0.5f : box.max.y - height;
  for (std::string_view line : lines) {
    const float w = font.CalcTextSizeA(size, 1e9f, 0.0f, line.data(), line.data() + line.size()).x;
    const float x = column == 0 ? box.min.x : column == 1 ? box.center().x - w * 0.5f : box.max.x - w;
    list.AddText(&font, size, ImVec2(std::round(x), std::round(y + (lineHeight - size) * 0.5f)), color, line.data(),
                 line.data() + line.size());
    y += lineHeight;
  }
}

// The path of a widget's object from its screen's root ("CanvasStart/BtnStart").
std::string PathOf(const Widget& widget) {
  std::string path = widget.gameObject().name;
  for (const SceneObject* o = widget.gameObject().parent(); o; o = o->parent()) {
    path = o->name + "/" + path;
    if (o->GetComponent<Canvas>()) break;
  }
  return path;
}

void DrawAdOverlay(ImDrawList& list, ImFont& font, const AdOverlay& overlay, const glm::vec2& screen, float scale) {
  const std::optional<ShowingAd> ad = overlay.CurrentAd();
  const std::optional<BannerView> banner = overlay.Banner();
  // The rest of the function follows the layout alone: it reads `banner` when there is a banner
  // rectangle, and `ad` and the close button when there is a panel. LayoutAdOverlay has to set
  // them together.
  const AdOverlayLayout layout = LayoutAdOverlay(screen, scale, ad.has_value(), banner);
  if (layout.banner) {
    const ScreenRect& r = *layout.banner;
    const AdColor& bg = banner->background;
    // A background with zero alpha counts as not set and gets an opaque dark grey instead.
    const glm::vec4 fill = bg.a > 0 ? glm::vec4(bg.r, bg.g, bg.b, bg.a) : glm::vec4(0.12f, 0.12f, 0.14f, 1.0f);
    list.AddRectFilled(V(r.min), V(r.max), ToColor(fill, 1.0f));
    // Weighted brightness picks dark ink on light banners and white on dark ones. The default grey
    // comes to about 0.12, so its caption is white.
    const float luminance = 0.3f * fill.r + 0.59f * fill.g + 0.11f * fill.b;
    const glm::vec4 ink = luminance > 0.5f ? glm::vec4(0.1f, 0.1f, 0.1f, 1.0f) : glm::vec4(1.0f);
    const std::string caption = banner->loaded ? "Ad \xE2\x80\x94 " + banner->networkName : "Ad";
    DrawLabel(list, font, caption, 48.0f * scale, TextAlignment::MiddleCenter, r, ToColor(ink, 1.0f));
  }
  if (layout.panel) {
    const ScreenRect& r = *layout.panel;
    // ImGui takes the corner colours clockwise from the upper left, so the first two are the top
    // edge and the last two the bottom: the panel darkens downwards.
    list.AddRectFilledMultiColor(V(r.min), V(r.max), IM_COL32(38, 24, 64, 255), IM_COL32(38, 24, 64, 255),
                                 IM_COL32(12, 10, 20, 255), IM_COL32(12, 10, 20, 255));
    // Rounding up shows 4.2 seconds left as 5 and reaches 0 only when the time is used up; a
    // negative rest also shows as 0.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0, ad->secondsLeft)));
    const std::string title = "Ad \xE2\x80\x94 " + std::to_string(seconds) + " s";
    // The title is centred in a band of 200 scaled units ending at the panel's middle, and the
    // detail starts there, so neither moves when the other's text changes.
    ScreenRect titleBox{glm::vec2(0.0f, r.center().y - 200.0f * scale), glm::vec2(r.max.x, r.center().y)};
    DrawLabel(list, font, title, 120.0f * scale, TextAlignment::MiddleCenter, titleBox, IM_COL32_WHITE);
    std::string kind(AdKindName(ad->kind));
    std::replace(kind.begin(), kind.end(), '_', ' ');
    const std::string detail = ad->networkName.empty() ? kind : kind + " ad by " + ad->networkName;
    ScreenRect detailBox{glm::vec2(60.0f * scale, r.center().y), glm::vec2(r.max.x - 60.0f * scale, r.center().y + 160.0f * scale)};
    DrawLabel(list, font, detail, 56.0f * scale, TextAlignment::MiddleCenter, detailBox, IM_COL32(220, 210, 235, 255));

    const ScreenRect& c = *layout.closeButton;
    list.AddRectFilled(V(c.min), V(c.max), IM_COL32(255, 255, 255, 230), 12.0f * scale);
    // An inset of 30% on each side leaves the cross the middle 40%: on a button 100 pixels wide it
    // runs from 30 to 70.
    const glm::vec2 inset = c.size() * 0.3f;
    const float thickness = std::max(2.0f, 10.0f * scale);
    list.AddLine(V(c.min + inset), V(c.max - inset), IM_COL32(30, 20, 40, 255), thickness);
    list.AddLine(ImVec2(c.max.x - inset.x, c.min.y + inset.y), ImVec2(c.min.x + inset.x, c.max.y - inset.y),
                 IM_COL32(30, 20, 40, 255), thickness);
  }
}

}  // namespace

UiDrawer::UiDrawer(const std::string& fontPath) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Null names stop ImGui from keeping its settings and log files in the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;

  std::vector<std::string> candidates;
  if (!fontPath.empty()) candidates.push_back(fontPath);
  for (const char* c : kFontCandidates) candidates.emplace_back(c);
  // The caller's font is tried first, then the usual places. The search ends at the first file
  // that loads; one that is missing or does not load just passes the turn on.
  for (const std::string& path : candidates) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    // ImGui keeps the pointer to the ranges until the atlas is built, so the array has to outlive
    // this call; at namespace scope it does.
    font_ = io.Fonts->AddFontFromFileTTF(path.c_str(), kBakedFontPixels, &config, kGlyphRanges);
    if (!font_) continue;
    const std::filesystem::path bold = BoldBeside(path);
    // Looked for only beside the regular face that was loaded. Without it bold_ stays null and
    // boldFont() returns the regular font.
    if (std::filesystem::is_regular_file(bold, ec)) {
      ImFontConfig boldConfig = config;
      bold_ = io.Fonts->AddFontFromFileTTF(bold.c_str(), kBakedFontPixels, &boldConfig, kGlyphRanges);
    }
    break;
  }
  if (!font_) {
    log::Warning("UiDrawer - DejaVu Sans not found; drawing texts with the built-in font");
    ImFontConfig config;
    config.SizePixels = 26.0f;
    font_ = io.Fonts->AddFontDefault(&config);
  }
  // Glyphs are baked big and mostly drawn smaller (UI labels, prices far off in the world):
  // mipmaps keep them smooth instead of thin and flickering. The padding keeps neighbouring
  // glyphs from bleeding into each other down to the last level used.
  io.Fonts->TexGlyphPadding = 1 << kAtlasMipLevels;
  // The atlas is packed by the device objects call below, so the fonts and the padding must be
  // settled by then. The padding is 1 << 2 = 4 pixels, which is one texel at mipmap level 2.
  ImGui_ImplOpenGL3_Init("#version 330 core");
  // The atlas is made now, not at the first UI frame, so the scene's texts have it first.
  ImGui_ImplOpenGL3_CreateDeviceObjects();
  glBindTexture(GL_TEXTURE_2D, fontTexture());
  // Set before the mipmaps are made, so that only levels 1 and 2 are built and the texture counts
  // as complete with them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kAtlasMipLevels);
  glGenerateMipmap(GL_TEXTURE_2D);
  // The backend creates the atlas without mipmaps, so if it is ever made anew, these steps must be
  // repeated.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
}

unsigned UiDrawer::fontTexture() const {
  ImGui::SetCurrentContext(context_);
  // The backend stores the OpenGL texture name in TexID as an ImTextureID; this turns it back into
  // a number.
  return static_cast<unsigned>(reinterpret_cast<uintptr_t>(ImGui::GetIO().Fonts->TexID));
}

UiDrawer::~UiDrawer() {
  ImGui::SetCurrentContext(context_);
  // The backend's state hangs on the ImGui context and its shutdown deletes OpenGL objects, so it
  // goes first, with the OpenGL context still current. The fonts belong to the atlas and go with
  // the ImGui context.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
}

void UiDrawer::Draw(Engine& engine, const glm::vec2& screenSize, double deltaSeconds, TextureCache* pictures) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(std::max(1.0f, screenSize.x), std::max(1.0f, screenSize.y));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  io.DeltaTime = static_cast<float>(std::max(deltaSeconds, 1e-4));
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList& list = *ImGui::GetBackgroundDrawList();

  Ui& ui = Ui::Of(engine);
  for (const UiElement& element : ui.Collect()) {
    const UiGeometry& g = element.geometry;
    const bool clipped = g.clip.has_value();
    if (clipped) list.PushClipRect(V(g.clip->min), V(g.clip->max), true);
    if (const auto* image = dynamic_cast<const Image*>(element.widget)) {
      glm::vec4 color = image->color;
      const auto* button = image->gameObject().GetComponent<Button>();
      if (button && button->pressed()) color = glm::vec4(glm::vec3(color) * 0.82f, color.a);
      DrawImage(list, *image, g, color, pictures);
    } else if (const auto* text = dynamic_cast<const Text*>(element.widget)) {
      DrawLabel(list, *font_, text->text, text->fontSize * g.scale.y, text->alignment, g.bounds, ToColor(text->color, g.alpha));
    }
    if (clipped) list.PopClipRect();
  }
  if (const AdOverlay* overlay = engine.Get<AdOverlay>()) DrawAdOverlay(list, *font_, *overlay, screenSize, ui.screenScale());

  ImGui::Render();
  glViewport(0, 0, static_cast<GLsizei>(io.DisplaySize.x), static_cast<GLsizei>(io.DisplaySize.y));
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

std::vector<std::string> UiDrawer::LayoutProblems(Engine& engine, const glm::vec2& screenSize) const {
  std::vector<std::string> problems;
  Ui& ui = Ui::Of(engine);
  std::optional<ScreenRect> banner;
  if (const AdOverlay* overlay = engine.Get<AdOverlay>())
    banner = LayoutAdOverlay(screenSize, ui.screenScale(), false, overlay->Banner()).banner;
  for (const UiElement& element : ui.Collect()) {
    const UiGeometry& g = element.geometry;
    if (g.alpha <= 0.01f) continue;
    const auto* text = dynamic_cast<const Text*>(element.widget);
    if (text && (text->text.empty() || text->color.a <= 0.01f)) text = nullptr;
    const auto* button = dynamic_cast<const Button*>(element.widget);
    if (!text && !(button && button->IsInteractable())) continue;
    // What a scroll view clips away is not seen (an entry scrolled past the view's edge).
    ScreenRect seen = g.bounds;
    if (g.clip) {
      seen.min = glm::max(seen.min, g.clip->min);
      seen.max = glm::min(seen.max, g.clip->max);
      if (seen.min.x >= seen.max.x || seen.min.y >= seen.max.y) continue;
    }
    // Half a pixel of slack at the edge the banner shares with the layout.
    if (banner && seen.max.y > banner->min.y + 0.5f && seen.min.y < banner->max.y - 0.5f)
      problems.push_back(PathOf(*element.widget) + (text ? " (a text)" : " (a button)") + " lies under the ad banner");
    if (text && !FitLabel(*font_, text->text, text->fontSize * g.scale.y, g.bounds.size()).fits)
      problems.push_back(PathOf(*element.widget) + " (a text) overflows its box");
  }
  return problems;
}

}  // namespace platform
