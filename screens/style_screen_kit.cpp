/*
 * Puts a chosen style into effect and shows style icons. ApplyStyle hands one style to up to three
 * holders: the player, the customize screen and the profile. Each is looked up afresh and skipped
 * on its own if absent. ShowIcon blanks an image at once and fills it from a load callback, so it
 * has to cope with the image going away in between.
 */
#include "screens/style_screen_kit.h"

#include "character/style_assets.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/canvas_customize.h"
#include "screens/ui_manager.h"
#include "show/player_controller.h"

namespace game::style_kit {
namespace {

namespace log = platform::log;

}  // namespace

DataManager* Data(const char* who) {
  DataManager* data = GameManager::ins ? GameManager::ins->data : nullptr;
  if (!data) log::Error(std::string(who) + " - no profile; the style is not kept");
  return data;
}

// The profile is changed in memory only, so a caller that wants the choice to last must save it
// afterwards.
void ApplyStyle(const StyleData& style) {
  PlayerController* player = PlayerController::ins();
  CanvasCustomize* customize =
      UIManager::ins ? UIManager::ins->Screen<CanvasCustomize>(CanvasID::CanvasCustomize) : nullptr;
  DataManager* data = GameManager::ins ? GameManager::ins->data : nullptr;
  if (!player) log::Warning("Styles - no player to wear style " + std::to_string(style.styleId));
  switch (style.type) {
    case StyleType::OutfitPack:
      if (player) player->WearPlayerPreset(&style);
      if (customize) customize->currentOutfit = style;
      if (data) data->playerData.curOutfit = style;
      break;
    case StyleType::Effect:
      if (player) player->WearEffectStyle(style);
      if (customize) customize->currentEffect = style;
      if (data) data->playerData.curEffect = style;
      break;
    // The customize screen has no field for a title here, so only the player's text and the
    // profile change.
    case StyleType::Title:
      if (player)
        if (platform::WorldText* title = player->titTxt.get()) title->text = style.titTxt;
      if (data) data->playerData.playerTitle = style.titTxt;
      break;
  }
}

void ShowIcon(platform::Image* image, const StyleData& style) {
  if (!image) return;
  // Clearing first keeps a reused card from showing its previous icon during the load, or for good
  // if the load fails.
  image->SetPicture(nullptr);
  image->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);  // blank until the icon is in
  if (style.icon.empty()) {
    log::Warning("Styles - style " + std::to_string(style.styleId) + " has no icon; it shows none");
    return;
  }
  // The callback may run after the card is destroyed, so it holds a checked reference and its own
  // copies of the address and id, never `style` itself.
  platform::Ref<platform::Image> target(image);
  StyleAssets().Load(style.icon, [target, address = style.icon, id = style.styleId](platform::Object*) {
    platform::Image* shown = target.get();
    if (!shown) return;
    std::shared_ptr<platform::Sprite> sprite = StyleAssets().LoadedShared<platform::Sprite>(address);
    if (!sprite) {
      log::Warning("Styles - the icon of style " + std::to_string(id) + " did not load; it shows none");
      return;
    }
    shown->SetPicture(std::move(sprite));
    shown->color = glm::vec4(1.0f);
  });
}

}  // namespace game::style_kit
