/*
 * Builds the strip across the top of the shopping and salon screens and fills in its theme.
 * BuildShoppingHeader returns pointers to the labels and the icon, which the screen keeps and
 * updates itself; ShowTheme later writes the current map's theme into them. WholeSeconds gives the
 * clock's text.
 */
#include "screens/shopping_header.h"

#include "catalog/item_types.h"
#include "platform/system/log.h"
#include "screens/ui_kit.h"
#include "show/map_manager.h"

namespace game {

ShoppingHeader BuildShoppingHeader(platform::SceneObject* screen, bool withGold) {
  namespace kit = ui_kit;
  ShoppingHeader header;
  // One slim strip, opaque: what stands behind it in the world does not show through.
  platform::SceneObject* bar = kit::Panel(screen, "TopBar", {0.5f, 1.0f}, kBarSize, kit::kCream, 1.0f,
                                          {0.0f, -kBarTop - 0.5f * kBarSize.y});
  bar->GetComponent<platform::Image>()->raycastTarget = false;  // touches reach the game around it

  // Without gold, header.gold is not assigned here, and the clock and theme move left to share the
  // strip: the clock from 0.5 to 0.32 of its width, the theme from 0.84 to 0.72.
  if (withGold) {
    platform::SceneObject* gold = kit::Box(bar, "Gold", {0.16f, 0.5f}, {290.0f, 130.0f});
    platform::Image* coin = kit::Picture(gold, "Coin", "", {0.18f, 0.5f}, {76.0f, 76.0f}, {0.0f, 0.0f}, kit::kGold);
    coin->cornerRadius = 38.0f;
    coin->shadow = true;
    header.gold = kit::TextAt(gold, "Text", "0", 64.0f, kit::kPlum, {0.64f, 0.5f}, {180.0f, 100.0f});
  }

  // The clock says what it is: a word beside the seconds.
  const float timerAt = withGold ? 0.5f : 0.32f;
  platform::SceneObject* timer = kit::Panel(bar, "Timer", {timerAt, 0.5f}, {300.0f, 124.0f}, kit::kHotPink);
  timer->GetComponent<platform::Image>()->raycastTarget = false;
  kit::TextAt(timer, "Caption", "TIME", 32.0f, kit::kBlush, {0.0f, 0.5f}, {100.0f, 50.0f}, {72.0f, 0.0f});
  // Placeholder text; the screen writes the real seconds through the returned pointer.
  header.timer = kit::TextAt(timer, "Text", "0", 84.0f, kit::kWhite, {1.0f, 0.5f}, {170.0f, 110.0f}, {-100.0f, 0.0f});

  // The theme's picture with its name beside it (the longest, "Universe", fits).
  const float themeAt = withGold ? 0.84f : 0.72f;
  platform::SceneObject* theme = kit::Box(bar, "Theme", {themeAt, 0.5f}, {300.0f, 130.0f});
  header.icon = kit::Picture(theme, "Icon", "", {0.0f, 0.5f}, {96.0f, 96.0f}, {52.0f, 0.0f});
  header.icon->cornerRadius = 20.0f;
  // The icon covers 4 to 100 from the left of its box; the name starts at 110 and is aligned left,
  // so short and long names begin at the same place.
  header.theme = kit::TextAt(theme, "Name", "", 40.0f, kit::kPlum, {0.0f, 0.5f}, {200.0f, 72.0f}, {210.0f, 0.0f});
  header.theme->alignment = platform::TextAlignment::MiddleLeft;
  return header;
}

// Either pointer may be null and is then skipped. Without a map both widgets keep what they showed
// before.
void ShowTheme(platform::Text* name, platform::Image* icon) {
  const MapManager* map = MapManager::ins.get();
  if (!map) {
    platform::log::Error("ShoppingHeader - no map to read the show's theme from");
    return;
  }
  if (name) name->text = std::string(EnumName(map->currentTheme.theme));
  if (!icon) return;
  if (const platform::Sprite* picture = map->currentTheme.sprite.get()) {
    icon->SetPicture(map->currentTheme.sprite);
    // The colour is set in both branches, because the icon may still carry the tint or the blush
    // of an earlier theme.
    icon->color = picture->tint;
  } else {
    // Clears any earlier picture, leaving a plain blush tile for a theme without one.
    icon->SetPicture(nullptr);
    icon->color = ui_kit::kBlush;
  }
}

// The cast drops the fraction: 59.9 shows as "59", and 0.4 as "0" although a little time is left.
std::string WholeSeconds(float seconds) { return std::to_string(static_cast<int>(seconds)); }

}  // namespace game
