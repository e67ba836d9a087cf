#pragma once
// A computer-driven rival: a Character moved by a navigation agent. Before the shop opens it
// wanders near the entrance; while it is open it goes from shelf to shelf, stands two
// seconds at each and puts on its item; at the stage it walks the catwalk when called.
#include <string>

#include "character/character.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/ui/world_ui.h"

namespace game {

class Shelf;

enum class EnemyState : int32_t { Idle = 0, Shopping = 1, WearingClothes = 2, Performance = 3, Wandering = 4 };

class Enemy : public Character {
 public:
  platform::Ref<platform::NavMeshAgent> agent;
  EnemyState curState = EnemyState::Idle;
  platform::Ref<platform::SceneObject> model;
  platform::Ref<platform::WorldText> nameTxt, titTxt;
  platform::Ref<platform::SceneObject> textHolder;
  bool isActive = false;
  std::string candidateName;
  int32_t playerRated = 0;  // the player's last vote; never cleared
  int32_t totalScore = 0;

  static constexpr float kWearTime = 2.0f;

  void Setup(const std::string& name);
  void SetupIdentity();
  void Activate();
  // Animation, behaviour and agent run, whatever held them.
  void Continue();
  void ChooseShelf();
  void DoCatwalk();
  platform::Routine ie_DoCatwalk();
  void StopCatwalk();
  void CalculateScore();
  void WearAllClothes();
  void ResetEnemy(const std::string& name);

  const Shelf* chosenShelf() const { return chosenShelf_.get(); }
  bool catwalkRunning() const { return catwalkRou_.running(); }

  void Update() override;
  void LateUpdate() override;

  // Degrees a second the body turns to the audience at the pose, and back to its walk after.
  static constexpr float kPoseTurnSpeed = 360.0f;

 private:
  // At the pose the body turns to the stage's camera, whichever way the walk came in (the
  // outfit is what is being voted on); after it, back to the way the agent walks.
  void TurnBody(float dt);
  // A random shelf of the list, or none when the list has no stocked shelf.
  static Shelf* RandomShelf(const std::vector<platform::Ref<Shelf>>& list);
  glm::vec3 WanderPoint(float aMin, float aMax, float bMin, float bMax);
  platform::Ref<Shelf> chosenShelf_;
  float motionSmoothTime_ = 0.1f;
  float wearingTime_ = 0;
  glm::vec3 wanderPos_{0.0f};
  float wanderWait_ = 0;
  platform::RoutineHandle catwalkRou_;
  bool posing_ = false;
};

}  // namespace game
