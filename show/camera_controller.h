#pragma once
// The camera rig: one camera on a holder. While shopping the holder rides on the player and
// the camera joystick turns it; for the cabin, the salons, the stage and the ceremony it
// glides to fixed views. Each frame, once everything has moved, a short ray from the camera
// finds what stands right in front of it, so walls, shelves and salons can hide themselves
// (they are told, and can read `hit`).
#include <optional>

#include "core/singleton.h"
#include "platform/engine/camera.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "show/camera_pos.h"

namespace game {

class CameraController : public SceneSingleton<CameraController> {
 public:
  platform::Ref<platform::Camera> cam;                  // local to the holder
  platform::Ref<platform::SceneObject> camHolder;
  platform::Ref<platform::Joystick> camJoystick, moveJoystick;
  std::optional<platform::RaycastHit> hit;              // this frame's ray result
  CameraPos mainCamStat, mainCamCabinStat, mainCamSalonStat, mainCamSkinSalonStat, preStageCamHolderStat,
      stageCamHolderStat, preCeremonyCamHolderStat, preCeremonyMainCamStat, ceremonyCamHolderStat,
      ceremonyMainCamStat;
  int wallLayer = 64;          // layer mask: layer 6
  float rotationSpeed = 200;   // degrees per second at full deflection
  glm::vec3 oldCamHolderRot{0.0f};  // the holder's world Euler angles when shopping was left

  static constexpr float kRayLength = 2.0f;
  static constexpr double kViewTime = 1.0;         // gliding into and out of the cabin and salons
  static constexpr double kFlightDelay = 0.5;      // before the stage and ceremony flights
  static constexpr double kStageFlightTime = 3.0;
  static constexpr double kCeremonyFlightTime = 2.0;
  static constexpr const char* kStageMessage = "WELCOME TO THE SHOW, ITS TIME TO VOTE FOR THE BEST OUTFIT";

  // The close views' backdrop: a warm curtain across the whole view just behind the player,
  // and a drape at each side a little nearer, so the shop (shelves, signs, rivals' name
  // tags) does not show between or behind a screen's panels. The cabin and the salons show
  // it while they are open. In world units, from the player's middle:
  static constexpr float kBackdropBehind = 0.45f;  // the curtain, behind
  static constexpr float kDrapesAhead = 0.5f;      // the drapes, nearer the camera ...
  static constexpr float kDrapesApart = 0.62f;     // ... and their inner edges to each side
  void SetBackdropShown(bool shown);
  bool backdropShown() const;

  // Whether this frame's ray hit `object`.
  bool IsHit(const platform::SceneObject& object) const;

  void SetCamMainPos();
  void SetCamCabin();
  void SetCamHairSalon(const platform::SceneObject& desk);
  void SetCamSkinSalon(const platform::SceneObject& desk);
  void SetCamGameplayBack();
  void SetCamStage();
  void SetCamCeremony();
  void SetCamPreCeremony();

  // Where the rig is: riding the player while shopping, or in one of the fixed views.
  enum class View { Shopping, Cabin, HairSalon, SkinSalon, Stage, Ceremony };
  View view() const { return view_; }

  // Turns the holder by the camera joystick.
  void Update() override;
  // Casts the frame's ray and tells what it hits and what it no longer hits.
  void LateUpdate() override;
  // A rig that is gone or off casts no ray: whatever hid from it shows again.
  void OnDisable() override;

 private:
  // Tells the components of `object` that hide from the camera whether the ray hits it.
  static void TellHit(platform::SceneObject* object, bool isHit);
  // Stops every tween of the holder and the camera, so a new view starts from where the
  // rig is instead of fighting the last one.
  void StopRig();
  void ResetJoysticks();
  // Entering the cabin or a salon: the shopping angle is kept only when it is shopping that
  // is left, so hopping between fixed views never overwrites it.
  void EnterFixedView(View view);
  void GlideCamera(const CameraPos& to);
  void DetachHolder();
  // Stands the backdrop across the camera's view, behind the player.
  void PlaceBackdrop();

  View view_ = View::Shopping;
  platform::Ref<platform::SceneObject> hidden_;  // what the ray hit last frame
  platform::Ref<platform::SceneObject> backdrop_;  // made the first time it is shown
};

}  // namespace game
