/*
 * Builds the skin tone screen from the widgets shared by the salons and passes a picked tone on to
 * the player: the swatch's colour string is parsed, then set as the skin colour.
 */
#include "screens/canvas_skin_salon.h"

#include "platform/system/log.h"
#include "screens/click_sound.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "show/player_controller.h"

namespace game {

CanvasSkinSalon* CanvasSkinSalon::Build(platform::SceneObject* parent) {
  platform::SceneObject* root = ui_kit::Screen(parent, kPath, kSortOrder);
  auto* screen = root->AddComponent<CanvasSkinSalon>();
  BuildWidgets(root, *screen, "SKIN TONE", kPalette);
  UIManager::RegisterBuilt(CanvasID::CanvasSkinSalon, screen);
  return screen;
}

void CanvasSkinSalon::OnClickSkinColor(const std::string& colorStr) {
  PlayClickSound();
  platform::log::Info("CanvasSkinSalon - skin colour " + colorStr);
  const glm::vec4 color = ParseColor(colorStr, "CanvasSkinSalon");
  PlayerController* player = PlayerController::ins();
  // Checked before the colour is set; with no player or no material the pick is logged and
  // dropped.
  if (!player || !player->skinMaterial) {
    platform::log::Error("CanvasSkinSalon - no player skin material to colour");
    return;
  }
  player->SetSkinColor(color);
}

}  // namespace game
