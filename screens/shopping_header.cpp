#include "screens/shopping_header.h"

#include "catalog/item_types.h"
#include "platform/system/log.h"
#include "screens/ui_kit.h"
#include "show/map_manager.h"

namespace game {

ShoppingHeader BuildShoppingHeader(platform::SceneObject* screen, bool withGold) {
  namespace kit = ui_kit;
  ShoppingHeader header;
  // Opaque: what stands behind it in the world does not show through.
  platform::SceneObject* bar = kit::Panel(screen, "TopBar", {0.5f, 1.0f}, {1020.0f, 250.0f}, kit::kCream, 1.0f,
                                          {0.0f, -155.0f});
  bar->GetComponent<platform::Image>()->raycastTarget = false;  // touches reach the game around it

  if (withGold) {
    platform::SceneObject* gold = kit::Box(bar, "Gold", {0.17f, 0.5f}, {310.0f, 200.0f});
    platform::Image* coin = kit::Picture(gold, "Coin", "", {0.18f, 0.5f}, {96.0f, 96.0f}, {0.0f, 0.0f}, kit::kGold);
    coin->cornerRadius = 48.0f;
    coin->shadow = true;
    header.gold = kit::TextAt(gold, "Text", "0", 84.0f, kit::kPlum, {0.66f, 0.5f}, {200.0f, 130.0f});
  }

  const float timerAt = withGold ? 0.5f : 0.32f;
  platform::SceneObject* timer = kit::Panel(bar, "Timer", {timerAt, 0.5f}, {290.0f, 200.0f}, kit::kHotPink);
  timer->GetComponent<platform::Image>()->raycastTarget = false;
  header.timer = kit::Label(timer, "Text", "0", 128.0f, kit::kWhite);

  const float themeAt = withGold ? 0.83f : 0.72f;
  platform::SceneObject* theme = kit::Box(bar, "Theme", {themeAt, 0.5f}, {330.0f, 230.0f});
  header.icon = kit::Picture(theme, "Icon", "", {0.5f, 0.66f}, {120.0f, 120.0f});
  header.icon->cornerRadius = 24.0f;
  header.theme = kit::TextAt(theme, "Name", "", 50.0f, kit::kPlum, {0.5f, 0.17f}, {330.0f, 72.0f});
  return header;
}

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
    icon->color = picture->tint;
  } else {
    icon->SetPicture(nullptr);
    icon->color = ui_kit::kBlush;
  }
}

std::string WholeSeconds(float seconds) { return std::to_string(static_cast<int>(seconds)); }

}  // namespace game
