#pragma once
// The hair-salon chair: a fired spot seats the player when they wear hair; without hair it
// refuses with a message and stays fired until the player steps off and on again.
#include "show/salon_spot.h"

namespace game {

class HairSalon : public SalonSpot {
 public:
  static constexpr const char* kNoHair = "You don't have hair";

 protected:
  void Fire() override;
};

}  // namespace game
