#pragma once
// The look shared by every screen: the palette and small builders for panels, labels,
// buttons and pictures, so each screen's Build stays a list of what is where. Sizes and
// positions are in reference units of the 1080 x 1920 portrait screen (platform/ui/ui.h).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "platform/ui/ui.h"

namespace game::ui_kit {

// The palette: soft pinks and creams with a deep plum for text.
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kCream{1.0f, 0.97f, 0.93f, 1.0f};
inline constexpr glm::vec4 kBlush{0.99f, 0.88f, 0.92f, 1.0f};
inline constexpr glm::vec4 kPink{0.95f, 0.38f, 0.64f, 1.0f};
inline constexpr glm::vec4 kHotPink{0.89f, 0.16f, 0.71f, 1.0f};  // "#e22ab5", the player's row
inline constexpr glm::vec4 kPlum{0.36f, 0.12f, 0.33f, 1.0f};
inline constexpr glm::vec4 kInk{0.16f, 0.09f, 0.18f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.78f, 0.22f, 1.0f};
inline constexpr glm::vec4 kMint{0.45f, 0.85f, 0.68f, 1.0f};
inline constexpr glm::vec4 kSky{0.44f, 0.70f, 0.98f, 1.0f};
inline constexpr glm::vec4 kGrey{0.70f, 0.68f, 0.72f, 1.0f};

inline constexpr float kRound = 36.0f;  // the corner radius of panels and buttons

// A screen's root: an inactive object with a canvas stretched over the screen.
platform::SceneObject* Screen(platform::SceneObject* parent, std::string name, int sortOrder = 0);
// A rounded panel anchored at `anchor`, `size` big, `offset` from the anchor.
platform::SceneObject* Panel(platform::SceneObject* parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                             glm::vec4 color, float alpha = 1.0f, glm::vec2 offset = glm::vec2(0.0f));
// An object laid out like a panel with no picture of its own.
platform::SceneObject* Box(platform::SceneObject* parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                           glm::vec2 offset = glm::vec2(0.0f));
// A text filling its own object, which is stretched over `parent`.
platform::Text* Label(platform::SceneObject* parent, std::string name, std::string text, float fontSize,
                      glm::vec4 color, platform::TextAlignment alignment = platform::TextAlignment::MiddleCenter);
// A text in a box of its own.
platform::Text* TextAt(platform::SceneObject* parent, std::string name, std::string text, float fontSize,
                       glm::vec4 color, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f));
// A rounded button with a label ("Label" below it), calling `onClick` when tapped.
platform::Button* Button(platform::SceneObject* parent, std::string name, std::string label, glm::vec2 anchor,
                         glm::vec2 size, glm::vec4 color, std::function<void()> onClick,
                         glm::vec2 offset = glm::vec2(0.0f), float fontSize = 52.0f);
// A picture by sprite address (or a plain shape when empty).
platform::Image* Picture(platform::SceneObject* parent, std::string name, std::string sprite, glm::vec2 anchor,
                         glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f), glm::vec4 color = kWhite);

// Shows or hides an object that may be gone.
void Show(const platform::Ref<platform::SceneObject>& object, bool shown);
// Nothing on `object` itself takes a touch (a look laid over a button; its children keep theirs).
platform::SceneObject* Passive(platform::SceneObject* object);

// A hollow rounded-off frame (four bars) laid out like a panel.
platform::SceneObject* Frame(platform::SceneObject* parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                             glm::vec4 color, float thickness, glm::vec2 offset = glm::vec2(0.0f));
// Lays `object` out where `target` is (both directly under a full-screen root), `grow`
// larger. False when the target has no layout.
bool PlaceOver(platform::SceneObject& object, const platform::SceneObject& target, glm::vec2 grow = glm::vec2(0.0f));
// The little gold "AD" tag on the corner of a button that plays a rewarded ad; `scale` for
// a small button.
void AdTag(platform::SceneObject* button, float scale = 1.0f);
// A described picture (platform/window/described_texture.h), e.g. "icon:gift", as a sprite
// `pixels` wide and high.
std::shared_ptr<platform::Sprite> DescribedSprite(std::string name, std::string pattern,
                                                  std::vector<glm::vec4> colors, int pixels = 128);

// A picture drawn from a pattern ("icon:star", "icon:lock" ...; described_texture.h) in
// `colors`: the marks and symbols the screens share.
platform::Image* Icon(platform::SceneObject* parent, std::string name, std::string pattern,
                      std::vector<glm::vec4> colors, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 offset = glm::vec2(0.0f));
// The dimmed whole screen under a popup; it takes the touches that miss the popup.
platform::SceneObject* Backdrop(platform::SceneObject* parent, float alpha = 0.55f, std::string name = "Backdrop");

// Lays the children of `holder` (a scroll view's content, pivot at its top) out as a grid
// of `columns`, in child order, `pitch` apart, starting `gap` below its top; the holder
// grows to hold them, never below `minHeight`.
void ArrangeGrid(platform::SceneObject& holder, int columns, glm::vec2 pitch, float gap, float minHeight);
// A question over the whole screen, hidden: it darkens everything behind it and takes its
// touches; under it <name>/Box holds the title, the message and the buttons BtnNo (the back
// key) and BtnYes (the confirm key).
platform::SceneObject* Question(platform::SceneObject* parent, std::string name, std::string title,
                                std::string message, std::function<void()> onNo, std::function<void()> onYes);

// Where a widget's centre is for the feedback effects (coins, stars, faces): layout units
// from the middle of the screen, as the effects holder places its pieces. The middle itself
// for an object on no canvas.
glm::vec3 EffectPosition(const platform::SceneObject& widget);

}  // namespace game::ui_kit
