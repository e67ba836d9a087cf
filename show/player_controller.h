#pragma once
// The player's character: a Character the joystick steers while shopping, that buys on
// shelves, sits in the salons, walks to the stage and down the catwalk, and carries its
// star title and, after each purchase, the GOOD/PERFECT verdict over its head. It also
// wears the player's chosen style. There is one player for the whole run.
#include <memory>
#include <vector>

#include "character/character.h"
#include "core/notification_center.h"
#include "platform/engine/material.h"
#include "platform/engine/renderer.h"
#include "platform/engine/tween.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "platform/ui/world_ui.h"
#include "profile/style_data.h"
#include "show/canvas_id.h"

namespace game {

class BodyMesh;
class Shelf;

class PlayerController : public Character {
 public:
  // The one player; a second one destroys itself at once.
  static PlayerController* ins() { return m_Instance.get(); }

  platform::Ref<platform::NavMeshAgent> agent;
  platform::Ref<platform::Joystick> joystick;
  platform::Ref<platform::SceneObject> model;  // turned to face the walk; the body object is not
  platform::Ref<BodyMesh> skinHeadMesh, skinBodyTopMesh, skinRightArmMesh, skinLeftArmMesh, skinRightLegMesh,
      skinLeftLegMesh;
  int32_t totalScore = 0;
  int32_t reward = 0;
  int32_t starGet = 0;
  std::shared_ptr<platform::Material> hairMaterial, skinMaterial, originSkinMat;
  platform::Ref<platform::Renderer> currentHair;
  platform::Ref<Item> hairItem;
  platform::Ref<platform::WorldImage> backupCircle, mainCircle;
  platform::Ref<platform::CanvasGroup> rateGroup;
  platform::Ref<platform::WorldImage> rateicon, rateBg;
  platform::Ref<platform::WorldText> rateTxt;
  platform::Ref<platform::SceneObject> rateRot;
  platform::Ref<platform::WorldText> titTxt;
  platform::Ref<platform::SceneObject> textHolder;
  platform::Ref<platform::SceneObject> effectTopHold, effectBackHold;
  float motionSmoothTime = 0.1f;
  float rotationSpeed = 720;
  platform::Tween rateUpTween, rateFadeTween;

  static constexpr float kMoveSpeed = 5.0f;     // units per second at full deflection
  static constexpr float kBuyTime = 1.4f;       // seconds on a circle
  static constexpr const char* kDefaultSkin = "#A59897";

  void MoveToStage();
  platform::Routine ie_DoCatwalk();
  void DoCatwalk();
  void ResetPlayer();
  void ProcessBuyClothes(Shelf& shelf);
  void SitDown(platform::SceneObject& desk);
  void EnterSkinCapsule(platform::SceneObject& capsule);
  void StandUp();
  void CalculateScore();
  void InstantJudge(const Item& item);
  void WearClothes(HairType type) override;
  using Character::WearClothes;
  void WearPlayerPreset(const StyleData* data);
  // The skin material's colour, on the six skin parts and on every bare surface and face.
  void SetSkinColor(const glm::vec4& color);
  void WearEffect(const platform::SceneObject* effectTemplate);
  // Wears the effect of a style of the style list (its template from the list's record,
  // found by id and type), once the template is in; a later call wins over one still
  // waiting. A style the list does not have is not worn (one warning).
  void WearEffectStyle(const StyleData& style);
  // Takes the outfit pack off: empties the shoes, shirt, skirt, face and hair and gives the
  // skin its untinted material back; the hat and the accessories stay.
  void TakeOffPreset();
  void SetupTitle();
  void SetupPreset();
  void OnRewardedAdNotAvailable(const Notification& notification);

  // The outfit pack and the effect the character wears now (the unset style when none).
  const StyleData& wornOutfit() const { return wornOutfit_; }
  const StyleData& wornEffect() const { return wornEffect_; }

  bool isPerforming() const { return isPerforming_; }
  // The catwalk reached its end this show (reset with the player).
  bool catwalkDone() const { return catwalkDone_; }
  // Seconds on the current shelf circle (negative once it has bought, until stepping off).
  float stayTime() const { return stayTime_; }
  // In a salon's seat: from being seated until standing up has finished (or a new show).
  bool seated() const { return static_cast<bool>(seatedAt_); }

  // While the start screen is open the body turns to face the camera (the model only; where
  // the player stands and faces for the game is untouched). Off, it faces the way it did
  // again; a step with the stick ends it at once, the walk turns the body its own way.
  static constexpr float kFaceCameraTurnSpeed = 360.0f;  // degrees a second
  void SetFacingCamera(bool face);
  bool facingCamera() const { return facingCamera_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  void Seat(platform::SceneObject& spot, const glm::vec3& seatPosition, CanvasID screen);
  // Up from the seat: the spot that seated the player is told, once the player stands.
  void LeaveSeat();
  static inline platform::Ref<PlayerController> m_Instance;
  float stayTime_ = 0;
  bool isPerforming_ = false;
  int catwalkPhase_ = 0;  // shared by the catwalk routine and its delayed steps
  bool catwalkDone_ = false;
  platform::RoutineHandle catwalkRou_;
  StyleData wornOutfit_, wornEffect_;
  std::vector<platform::RoutineHandle> presetRoutines_;  // a pack's pieces on their way
  long long effectRequest_ = 0;  // counts WearEffectStyle calls, so only the last one lands
  platform::Ref<platform::SceneObject> seatedAt_;  // the salon spot's object while seated
  // Turns the body a step towards the camera while facing it.
  void TurnToCamera(float dt);
  bool facingCamera_ = false;
  glm::quat facedBefore_{1.0f, 0.0f, 0.0f, 0.0f};  // the body's turn when facing began
};

}  // namespace game
