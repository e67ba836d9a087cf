/*
 * Builds the hair colouring screen from the shared salon widgets and a palette, and puts the
 * chosen colour on the player's current hair through the player's own hair material.
 */
#include "screens/canvas_hair_salon.h"

#include "platform/engine/material.h"
#include "platform/system/log.h"
#include "screens/click_sound.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "show/player_controller.h"

namespace game {

CanvasHairSalon* CanvasHairSalon::Build(platform::SceneObject* parent) {
  platform::SceneObject* root = ui_kit::Screen(parent, kPath, kSortOrder);
  auto* screen = root->AddComponent<CanvasHairSalon>();
  BuildWidgets(root, *screen, "HAIR COLOUR", kPalette);
  UIManager::RegisterBuilt(CanvasID::CanvasHairSalon, screen);
  return screen;
}

void CanvasHairSalon::OnClickHairColor(const std::string& colorStr) {
  PlayClickSound();
  PlayerController* player = PlayerController::ins();
  platform::Renderer* hair = player ? player->currentHair.get() : nullptr;
  // Without a player or hair the tap only makes its sound.
  if (!hair) return;
  platform::log::Info("CanvasHairSalon - hair colour " + colorStr);
  const glm::vec4 color = ParseColor(colorStr, "CanvasHairSalon");
  if (!player->hairMaterial) {
    platform::log::Error("CanvasHairSalon - the player has no hair material to colour");
    return;
  }
  const Item* worn = player->hairItem.get();
  // Set on every pick, since the same material is reused and the hair worn may have changed; with
  // no hair item the texture is cleared and the colour stands alone.
  player->hairMaterial->setMainTexture(worn ? worn->hairTex : nullptr);
  player->hairMaterial->setColor(color);
  hair->material = player->hairMaterial;
}

}  // namespace game
