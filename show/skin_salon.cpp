/*
 * Seats the player in this object when the spot fires; with no player it only logs an error.
 */
#include "show/skin_salon.h"

#include "platform/system/log.h"
#include "show/player_controller.h"

namespace game {

void SkinSalon::Fire() {
  PlayerController* player = PlayerController::ins();
  if (!player) {
    platform::log::Error("SkinSalon - no player to seat");
    return;
  }
  PlaySound(false);
  player->EnterSkinCapsule(gameObject());
}

}  // namespace game
