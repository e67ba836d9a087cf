#pragma once
// The strip across the top of the shopping screens (shopping, cabin and salons): the gold
// where the screen shows it, the shopping clock labelled as the time and the show's theme.
//   <Screen>/TopBar               the strip
//   <Screen>/TopBar/Gold/Text     the gold (only when asked for)
//   <Screen>/TopBar/Timer/Caption "TIME", beside the seconds
//   <Screen>/TopBar/Timer/Text    whole seconds left
//   <Screen>/TopBar/Theme/Icon    the theme's picture
//   <Screen>/TopBar/Theme/Name    the theme's name
#include <string>

#include "platform/engine/scene.h"
#include "platform/ui/ui.h"

namespace game {

// Where the strip lies: kBarTop below the screen's top edge, kBarSize big; what a screen
// lays out under it starts below kBarTop + kBarSize.y.
inline constexpr float kBarTop = 24.0f;
inline constexpr glm::vec2 kBarSize{1020.0f, 150.0f};

struct ShoppingHeader {
  platform::Text* gold = nullptr;  // none without gold
  platform::Text* timer = nullptr;
  platform::Text* theme = nullptr;
  platform::Image* icon = nullptr;
};

ShoppingHeader BuildShoppingHeader(platform::SceneObject* screen, bool withGold);

// The current theme's name (its ThemePool name, unchanged) and its picture.
void ShowTheme(platform::Text* name, platform::Image* icon);

// The clock as the screens show it: whole seconds, truncated toward zero, no minutes.
std::string WholeSeconds(float seconds);

}  // namespace game
