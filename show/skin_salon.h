#pragma once
// The skin capsule: a fired spot seats the player in it.
#include "show/salon_spot.h"

namespace game {

class SkinSalon : public SalonSpot {
 protected:
  void Fire() override;
};

}  // namespace game
