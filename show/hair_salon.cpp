/*
 * Branches on the player's hairType once a player is found: a value other than None seats them on
 * this object, and PlaySound gets true only for the refusal.
 */
#include "show/hair_salon.h"

#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "show/player_controller.h"
#include "show/show_ui.h"

namespace game {

void HairSalon::Fire() {
  PlayerController* player = PlayerController::ins();
  if (!player) {
    platform::log::Error("HairSalon - no player to seat");
    return;
  }
  if (player->hairType != HairType::None) {
    PlaySound(false);
    player->SitDown(gameObject());
    return;
  }
  PlaySound(true);
  if (ShowUi* ui = ShowUi::Of(*engine())) ui->ShowMsg(kNoHair);
}

}  // namespace game
