/*
 * Moves a camera on a holder between the shopping view, where the holder hangs on the player, and
 * the fixed views. Each view change stops the running tweens, records the view, then either places
 * the holder and camera at once or tweens them. Update turns the holder by the joystick;
 * LateUpdate casts the ray, passes changes of its target to the HidesFromCamera components and
 * realigns the backdrop. The holder and camera are tweened separately, so a view is the sum of
 * both poses. Missing references are skipped, some with a warning.
 */
#include "show/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/renderer.h"
#include "platform/engine/tween.h"
#include "platform/system/log.h"
#include "show/enemy_manager.h"
#include "show/hides_from_camera.h"
#include "show/player_controller.h"
#include "show/show_ui.h"

namespace game {
namespace {

namespace log = platform::log;

// A world rotation as the holder's local one, for the (local) rotation tweens.
glm::quat LocalFor(const platform::SceneObject& object, const glm::quat& world) {
  // A child's world rotation is parent * local, so the local one is inverse(parent) * world. With
  // a parent at yaw 90 and a wanted world yaw of 180, the result is yaw 90.
  const platform::SceneObject* parent = object.parent();
  return parent ? glm::inverse(parent->WorldRotation()) * world : world;
}

// Sets the pose at once, in the parent's space. Callers stop the rig first, since a tween still
// running would write over it on its next step.
void Place(platform::SceneObject& object, const CameraPos& at) {
  object.transform.localPosition = at.pos;
  object.SetLocalEulerAngles(at.rot);
}

}  // namespace

// Accepts null, so callers can pass the target of an empty reference unchecked. The loop goes on
// after a match because one object may carry several such components.
void CameraController::TellHit(platform::SceneObject* object, bool isHit) {
  if (!object) return;
  for (const auto& component : object->components())
    if (auto* hides = dynamic_cast<HidesFromCamera*>(component.get())) hides->SetHitByCamera(isHit);
}

// Clearing hidden_ matters as much as the call before it: once the rig is on again, LateUpdate
// sees the same wall as a new target and tells it to hide.
void CameraController::OnDisable() {
  TellHit(hidden_.get(), false);
  hidden_ = nullptr;
  hit.reset();
}

bool CameraController::IsHit(const platform::SceneObject& object) const {
  return hit && hit->object.get() == &object;
}

void CameraController::Update() {
  platform::SceneObject* holder = camHolder.get();
  const platform::Joystick* stick = camJoystick.get();
  if (holder && stick) {
    // Scaled by the frame time, so the turn is the same at any frame rate: half deflection over
    // 0.02 s gives 0.5 * 0.02 * 200 = 2 degrees.
    const float degrees = stick->Horizontal() * static_cast<float>(engine()->time().deltaTime) * rotationSpeed;
    if (degrees != 0.0f) holder->Rotate(glm::vec3(0.0f, degrees, 0.0f), platform::Space::Self);
  }
}

void CameraController::LateUpdate() {
  // After everything has moved, the camera's glides too: what the ray finds is what stands
  // in front of the camera in the frame about to be drawn.
  hit.reset();
  // Without a camera `hit` stays empty, so whatever was hidden is released below.
  if (const platform::Camera* camera = cam.get()) {
    const platform::SceneObject& eye = camera->gameObject();
    hit = platform::Physics::Of(*engine()).Raycast(eye.WorldPosition(), eye.Forward(), kRayLength,
                                                   static_cast<uint32_t>(wallLayer));
  }
  // What stepped out of the way shows again; what stands in it now hides.
  platform::SceneObject* now = hit ? hit->object.get() : nullptr;
  // Components are told on a change, not on every frame; the old target is released before the new
  // one hides.
  if (now != hidden_.get()) {
    TellHit(hidden_.get(), false);
    TellHit(now, true);
    hidden_ = now;
  }
  PlaceBackdrop();
}

void CameraController::SetBackdropShown(bool shown) {
  // Built on the first show; hiding it before then creates nothing. The three parts share one
  // material.
  if (!backdrop_ && shown) {
    // The folds run up and down: the striped pattern turned a quarter round.
    auto material = std::make_shared<platform::Material>("CloseViewBackdrop");
    auto folds = std::make_shared<platform::Texture>();
    folds->name = "CloseViewBackdrop";
    folds->pattern = "stripes";
    folds->colors = {{0.96f, 0.74f, 0.66f, 1.0f}, {0.90f, 0.63f, 0.57f, 1.0f}};
    material->setColor(folds->colors.front());
    material->setMainTexture(std::move(folds));
    platform::SceneObject* booth = engine()->CreateObject("CloseViewBackdrop");
    for (const char* part : {"Back", "DrapeLeft", "DrapeRight"}) {
      platform::SceneObject* cloth = engine()->CreateObject(part, booth);
      cloth->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
      auto* look = cloth->AddComponent<platform::Renderer>();
      look->mesh = "quad";
      look->material = material;
    }
    backdrop_ = booth;
  }
  if (platform::SceneObject* booth = backdrop_.get()) {
    booth->SetActive(shown);
    // Aligned right away, so it does not wait for the next LateUpdate with an old pose.
    if (shown) PlaceBackdrop();
  }
}

bool CameraController::backdropShown() const {
  const platform::SceneObject* booth = backdrop_.get();
  return booth && booth->activeSelf();
}

void CameraController::PlaceBackdrop() {
  platform::SceneObject* booth = backdrop_.get();
  const platform::Camera* camera = cam.get();
  if (!booth || !booth->activeSelf() || !camera) return;
  // The booth rides on the camera: its parts are placed in the camera's own axes.
  const platform::SceneObject& eye = camera->gameObject();
  // The booth is created without a parent, so its local position is its world position.
  booth->transform.localPosition = eye.WorldPosition();
  booth->SetWorldRotation(eye.WorldRotation());
  const PlayerController* player = PlayerController::ins();
  const platform::SceneObject* body = player ? (player->model ? player->model.get() : &player->gameObject()) : nullptr;
  glm::vec2 at{0.0f, 3.0f};  // the player across and ahead, in the camera's axes
  if (body) {
    const glm::vec3 toward = body->WorldPosition() - eye.WorldPosition();
    // Projects the offset onto the camera's right and forward axes; height is dropped. A player
    // 0.5 to the right and 3 ahead gives {0.5, 3}.
    at = {glm::dot(toward, eye.Right()), glm::dot(toward, eye.Forward())};
  }
  // The least depth for a cloth, just past the near plane, so a player very close to or behind the
  // camera does not get it clipped.
  const float nearest = camera->nearClipPlane + 0.2f;
  // Half the view's height at depth 1; the full height at depth d is 2 * d * tanHalf. The 2.4 used
  // below therefore leaves a fifth to spare.
  const float tanHalf = std::tan(glm::radians(0.5f * camera->fieldOfView));
  auto hang = [&](const char* part, float x, float depth, float wide) {
    platform::SceneObject* cloth = booth->Find(part);
    if (!cloth) return;
    depth = std::max(depth, nearest);
    // Taller than the view at that distance, whatever the glide's angle; turned, so x is up.
    const float tall = 2.4f * depth * tanHalf;
    cloth->transform.localPosition = {x, 0.0f, depth};
    if (auto* look = cloth->GetComponent<platform::Renderer>()) look->size = {tall, wide, 1.0f};
  };
  const float back = at.y + kBackdropBehind;
  hang("Back", 0.0f, back, 4.0f * back * tanHalf);
  // Drapes a little nearer than the player, clear of the widest brim, covering the sides.
  const float drapes = at.y - kDrapesAhead;
  // Uses the same clamped depth as hang does, so width and distance agree.
  const float wide = 2.0f * std::max(drapes, nearest) * tanHalf;
  // Positions are centres, so half the width is added to the inner edge's offset. With a 60 degree
  // view and the player centred 3 ahead, the drape is at depth 2.5 and about 2.89 wide; its centre
  // is near -2.06 and its inner edge at -0.62.
  hang("DrapeLeft", at.x - kDrapesApart - 0.5f * wide, drapes, wide);
  hang("DrapeRight", at.x + kDrapesApart + 0.5f * wide, drapes, wide);
}

void CameraController::StopRig() {
  platform::Tweens& tweens = platform::Tweens::Of(*engine());
  if (platform::SceneObject* holder = camHolder.get()) tweens.Kill(holder);
  if (platform::Camera* camera = cam.get()) tweens.Kill(&camera->gameObject());
}

// Update applies the camera stick in every view, so a deflection left over from shopping would
// keep turning the holder against its tween.
void CameraController::ResetJoysticks() {
  if (platform::Joystick* stick = camJoystick.get()) stick->Reset();
  if (platform::Joystick* stick = moveJoystick.get()) stick->Reset();
}

void CameraController::EnterFixedView(View next) {
  StopRig();
  ResetJoysticks();
  // Must run before view_ changes, as it tests the view being left. Going from shopping at yaw 40
  // to the cabin and on to a salon keeps 40.
  if (view_ == View::Shopping)
    if (const platform::SceneObject* holder = camHolder.get()) oldCamHolderRot = holder->EulerAngles();
  view_ = next;
}

// The pose is local to the holder, which turns over the same kViewTime, so both arrive together.
void CameraController::GlideCamera(const CameraPos& to) {
  platform::Camera* camera = cam.get();
  if (!camera) return;
  platform::Tweens& tweens = platform::Tweens::Of(*engine());
  tweens.Move(&camera->gameObject(), to.pos, kViewTime);
  tweens.Rotate(&camera->gameObject(), to.rot, kViewTime);
}

// Keeps the world pose. With no parent left, local values set afterwards are world values, and the
// player's movement no longer carries the rig.
void CameraController::DetachHolder() {
  if (platform::SceneObject* holder = camHolder.get()) holder->SetParent(nullptr, true);
}

// Jumps instead of gliding, and is the one view change that puts the holder back on the player, so
// it is the way back to shopping after the stage or ceremony has detached it.
void CameraController::SetCamMainPos() {
  StopRig();
  view_ = View::Shopping;
  if (platform::SceneObject* holder = camHolder.get()) {
    if (PlayerController* player = PlayerController::ins()) {
      holder->AttachTo(&player->gameObject());
    } else {
      log::Warning("CameraController - no player to carry the camera; the holder stays where it is");
    }
  }
  if (platform::Camera* camera = cam.get()) Place(camera->gameObject(), mainCamStat);
}

void CameraController::SetCamCabin() {
  EnterFixedView(View::Cabin);
  if (platform::SceneObject* holder = camHolder.get()) {
    const PlayerController* player = PlayerController::ins();
    // The model is preferred because the joystick turns it and not the player's root object.
    const platform::SceneObject* model = player ? (player->model ? player->model.get() : &player->gameObject())
                                                : nullptr;
    if (model) {
      // Looking back at the player: the camera sees the outfit from the front.
      const glm::quat facing = model->WorldRotation() * platform::RotationFromEuler({0.0f, 180.0f, 0.0f});
      // The holder still hangs on the player here, so the world angle is converted once, at the
      // start. A model at yaw 30 gives a holder facing yaw 210.
      platform::Tweens::Of(*engine()).Rotate(holder, LocalFor(*holder, facing), kViewTime);
    } else {
      log::Warning("CameraController - no player to face in the cabin; the holder keeps its angle");
    }
  }
  GlideCamera(mainCamCabinStat);
}

// The holder takes the desk's own rotation, so the desk's orientation in the scene decides the
// viewing side.
void CameraController::SetCamHairSalon(const platform::SceneObject& desk) {
  EnterFixedView(View::HairSalon);
  if (platform::SceneObject* holder = camHolder.get())
    platform::Tweens::Of(*engine()).Rotate(holder, LocalFor(*holder, desk.WorldRotation()), kViewTime);
  GlideCamera(mainCamSalonStat);
}

void CameraController::SetCamSkinSalon(const platform::SceneObject& desk) {
  EnterFixedView(View::SkinSalon);
  if (platform::SceneObject* holder = camHolder.get())
    platform::Tweens::Of(*engine()).Rotate(holder, LocalFor(*holder, desk.WorldRotation()), kViewTime);
  GlideCamera(mainCamSkinSalonStat);
}

// Counterpart of the cabin and salon views, which leave the holder attached. The saved angle is a
// world one, so it is converted against the parent's present rotation.
void CameraController::SetCamGameplayBack() {
  StopRig();
  view_ = View::Shopping;
  if (platform::SceneObject* holder = camHolder.get()) {
    const glm::quat back = platform::RotationFromEuler(oldCamHolderRot);
    platform::Tweens::Of(*engine()).Rotate(holder, LocalFor(*holder, back), kViewTime);
  }
  GlideCamera(mainCamStat);
}

void CameraController::SetCamStage() {
  if (ShowUi* ui = ShowUi::Of(*engine())) ui->ShowMsg(kStageMessage);
  ResetJoysticks();
  StopRig();
  view_ = View::Stage;
  // The camera returns to its shopping place on the holder, so the flight below needs to move the
  // holder alone.
  if (platform::Camera* camera = cam.get()) Place(camera->gameObject(), mainCamStat);
  platform::SceneObject* holder = camHolder.get();
  if (!holder) {
    log::Warning("CameraController - no camera holder to fly to the stage; the catwalk starts at once");
    // The signal normally comes at the end of the flight; with nothing to fly it is sent here, or
    // the catwalk would not be started from this method.
    if (EnemyManager::ins) EnemyManager::ins->PerformSignal();
    return;
  }
  DetachHolder();
  // Detached first, because the stage poses are world values and would otherwise be read relative
  // to the player.
  Place(*holder, preStageCamHolderStat);
  platform::Tweens& tweens = platform::Tweens::Of(*engine());
  tweens.Move(holder, stageCamHolderStat.pos, kStageFlightTime).SetDelay(kFlightDelay);
  // Both tweens share delay and duration, so the callback sits on one of them and signals once,
  // 0.5 + 3.0 = 3.5 s after the call. The manager is looked up then, not now, since it may have
  // gone in between.
  tweens.Rotate(holder, stageCamHolderStat.rot, kStageFlightTime).SetDelay(kFlightDelay).OnComplete([] {
    if (EnemyManager::ins) {
      EnemyManager::ins->PerformSignal();
    } else {
      log::Warning("CameraController - no rival manager to start the catwalk");
    }
  });
}

// Cuts straight to the ceremony's opening pose; SetCamCeremony relies on it as the start of its
// flight.
void CameraController::SetCamPreCeremony() {
  StopRig();
  view_ = View::Ceremony;
  if (platform::SceneObject* holder = camHolder.get()) {
    DetachHolder();
    Place(*holder, preCeremonyCamHolderStat);
  }
  if (platform::Camera* camera = cam.get()) Place(camera->gameObject(), preCeremonyMainCamStat);
}

// The holder moves while the camera turns, both ending after 0.5 + 2.0 = 2.5 s. The holder's angle
// and the camera's local position stay as the opening pose set them; the rot of
// ceremonyCamHolderStat and the pos of ceremonyMainCamStat are not used here.
void CameraController::SetCamCeremony() {
  SetCamPreCeremony();
  platform::Tweens& tweens = platform::Tweens::Of(*engine());
  if (platform::SceneObject* holder = camHolder.get())
    tweens.Move(holder, ceremonyCamHolderStat.pos, kCeremonyFlightTime)
        .SetDelay(kFlightDelay)
        .SetEase(platform::Ease::InOutQuad);
  if (platform::Camera* camera = cam.get())
    tweens.Rotate(&camera->gameObject(), ceremonyMainCamStat.rot, kCeremonyFlightTime)
        .SetDelay(kFlightDelay)
        .SetEase(platform::Ease::Linear);
}

}  // namespace game
