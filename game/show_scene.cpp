#include "game/show_scene.h"

#include "core/content_verdict.h"
#include "platform/assets/assets.h"
#include "platform/engine/camera.h"
#include "platform/navigation/navigation.h"
#include "platform/system/log.h"
#include "screens/ui_manager.h"
#include "show/camera_controller.h"
#include "show/contestants.h"
#include "show/enemy.h"
#include "show/enemy_manager.h"
#include "show/feeling_manager.h"
#include "show/hair_salon.h"
#include "show/map_layout.h"
#include "show/map_manager.h"
#include "show/map_validate.h"
#include "show/player_controller.h"
#include "show/skin_salon.h"

namespace game {

std::shared_ptr<ShowScene> BuildShowScene(platform::Engine& engine) {
  auto scene = std::make_shared<ShowScene>();
  engine.CreateObject("FeelingManager")->AddComponent<FeelingManager>();
  auto* map = engine.CreateObject("MapManager")->AddComponent<MapManager>();
  auto* rivals = engine.CreateObject("EnemyManager")->AddComponent<EnemyManager>();

  // The rig: the camera on its holder.
  auto* rig = engine.CreateObject("CameraController")->AddComponent<CameraController>();
  platform::SceneObject* holder = engine.CreateObject("CamHolder");
  platform::SceneObject* cameraObject = engine.CreateObject("MainCamera", holder);
  cameraObject->tag = "MainCamera";
  rig->camHolder = holder;
  rig->cam = cameraObject->AddComponent<platform::Camera>();

  // The player before the rivals: the player's tick moves it before its agent holds it on
  // the mesh, and the rivals read where it is.
  PlayerController* player = BuildPlayer(engine);
  for (int i = 0; i < kRivalCount; ++i) rivals->enemyList.emplace_back(BuildRival(engine, i));

  if (UIManager* ui = UIManager::ins.get()) {
    player->joystick = ui->moveStick;
    rig->moveJoystick = ui->moveStick;
    rig->camJoystick = ui->rotStick;
  }

  MapLayout layout;
  std::string error;
  const auto file = platform::ResolveAssetsFolder() / kMapLayoutFile;
  if (!ReadMapLayoutFile(file, layout, error)) {
    platform::log::Error("ShowScene - the map cannot be read: " + error);
    ContentVerdict::Of(engine).Refuse("the map cannot be read: " + error);
    return scene;
  }
  scene->mapRead = true;
  BuildMap(engine, layout, scene->map, {map, rig});
  // The content tool's checks, on the mesh just baked: a map they refuse cannot be played.
  if (const auto problems = ValidateMapLayout(layout, engine.Get<platform::Assets>(), &platform::NavMesh::Of(engine));
      !problems.empty()) {
    std::string named = problems.front();
    if (problems.size() > 1) named += " (and " + std::to_string(problems.size() - 1) + " more)";
    platform::log::Error("ShowScene - the map " + file.string() + " cannot be played: " + named);
    ContentVerdict::Of(engine).Refuse("the map cannot be played: " + named);
    scene->mapPlayable = false;
  }
  // The salons' own behaviour on the spots the builder made.
  if (platform::SceneObject* chair = scene->map.hairSalon.spot)
    chair->AddComponent<HairSalon>()->TakeOver(scene->map.hairSalon);
  if (platform::SceneObject* capsule = scene->map.skinSalon.spot)
    capsule->AddComponent<SkinSalon>()->TakeOver(scene->map.skinSalon);
  // Everybody starts where the show starts.
  if (platform::SceneObject* start = map->initPos.get()) {
    player->gameObject().transform.localPosition = start->WorldPosition();
    for (auto& ref : rivals->enemyList)
      if (Enemy* rival = ref.get()) rival->gameObject().transform.localPosition = start->WorldPosition();
  }
  rig->SetCamMainPos();
  return scene;
}

}  // namespace game
