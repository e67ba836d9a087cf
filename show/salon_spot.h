#pragma once
// A salon's spot on the shop floor. Standing on its circle while the ring empties (1.5 s)
// fires it; what firing does is the salon's own (HairSalon, SkinSalon). A fired spot waits
// for the player to step off before it counts again, and a player who leaves early starts
// again from a full ring. Being seated and stood up is not stepping off: the seat moves the
// player off the ring and standing up may put the player back on it; only walking off it
// counts, or standing up somewhere off it. The salon's deco hides while the camera's ray hits the spot, so
// it never blocks the view.
#include <memory>

#include "platform/engine/material.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics.h"
#include "show/hides_from_camera.h"

namespace game {

class PlayerController;
struct SalonSpotObjects;

class SalonSpot : public platform::Component, public HidesFromCamera {
 public:
  static constexpr const char* kArrivalColor = "#4FFF00";  // the player's own ring on arrival
  static constexpr float kFullArc = 360.0f;
  static constexpr float kArcPerSecond = 240.0f;  // the full ring empties in 1.5 s
  static constexpr float kFired = 9999.0f;
  static constexpr const char* kArc = "_Arc2";

  platform::Ref<platform::SceneObject> steppingStone;
  platform::Ref<platform::Renderer> cubeDeco;       // may be absent
  std::shared_ptr<platform::Material> radialMat;    // "_Arc2": the arc left, in degrees
  platform::Ref<platform::Renderer> backupCircle;   // the ring's background
  float curtime = 0;   // the arc left while the player stands here; kFired once it ran out
  bool isSit = false;  // fired; waits for the player to leave

  // Takes over the objects the map builder made for this spot; the component belongs on
  // `objects.spot`, which carries the trigger.
  void TakeOver(const SalonSpotObjects& objects);

  // The spot's decoration steps out of the camera's way.
  void SetHitByCamera(bool hit) override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  // The player this spot seated has stood up (or a new show took them out of the seat).
  void PlayerStoodUp(const PlayerController& player);

 protected:
  // The ring ran out under the player.
  virtual void Fire() = 0;
  // The ring's chime, or the fail sound when `fail` (when there is a feedback manager).
  static void PlaySound(bool fail);
};

}  // namespace game
