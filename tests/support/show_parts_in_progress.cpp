// Link stand-ins for the show's parts that are still being written beside the map: the
// camera rig, the feedback, the rivals and the character's wearing rules. The map's tests
// and benchmark build the real map manager and shelves, which call into those parts; until
// a part's source is in the tree, its calls land here and do nothing.
//
// Each block compiles only while its part's source file is absent, so a part that lands
// takes over by itself. Once all of them are in, delete this file.
#include "character/character.h"
#include "show/camera_controller.h"
#include "show/enemy.h"
#include "show/enemy_manager.h"
#include "show/feeling_manager.h"

namespace game {

#if !__has_include("show/camera_controller.cpp")
bool CameraController::IsHit(const platform::SceneObject& object) const { return hit && hit->object.get() == &object; }
void CameraController::SetCamMainPos() {}
void CameraController::SetCamCabin() {}
void CameraController::SetCamHairSalon(const platform::SceneObject&) {}
void CameraController::SetCamSkinSalon(const platform::SceneObject&) {}
void CameraController::SetCamGameplayBack() {}
void CameraController::SetCamStage() {}
void CameraController::SetCamCeremony() {}
void CameraController::SetCamPreCeremony() {}
void CameraController::Update() {}
#endif

#if !__has_include("show/feeling_manager.cpp")
void FeelingManager::OnCreated() {}
void FeelingManager::PlaySoundOneShot(const SoundInfor&) {}
#endif

#if !__has_include("show/enemy.cpp")
void Enemy::Update() {}
void Enemy::LateUpdate() {}
#endif

#if !__has_include("show/enemy_manager.cpp")
void EnemyManager::WearAllClothes() {}
void EnemyManager::MoveEnemyToStage() {}
void EnemyManager::CalculateScoreAll() {}
void EnemyManager::ActivateEnemy() {}
#endif

#if !__has_include("character/character.cpp")
void Character::WearClothes(HairType type) { hairType = type; }
void Character::ChooseClothesType(const Item&) {}
void Character::Undress() {}
void Character::RefreshAnim(const std::string&) {}
const GameConfig* Character::Config() const { return nullptr; }
platform::Routine Character::ie_WearPreset(platform::Ref<Character>, EmotionType) { co_return; }
platform::Routine Character::ie_WearPreset(platform::Ref<Character>, ShirtType) { co_return; }
platform::Routine Character::ie_WearPreset(platform::Ref<Character>, SkirtType) { co_return; }
platform::Routine Character::ie_WearPreset(platform::Ref<Character>, ShoeType) { co_return; }
platform::Routine Character::ie_WearPreset(platform::Ref<Character>, HairType) { co_return; }
#endif

}  // namespace game
