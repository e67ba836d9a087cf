#include "show/show_driver.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/tween.h"
#include "platform/navigation/navigation.h"
#include "platform/system/log.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_input.h"
#include "show/camera_controller.h"
#include "show/enemy_manager.h"
#include "show/map_manager.h"
#include "show/player_controller.h"
#include "show/shelf.h"

namespace game {
namespace {

glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  const float length = glm::length(v);
  return length < 0.00001f ? glm::vec3(0.0f) : v / length;
}

float FloorDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

bool ShowDriver::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  const int frames = static_cast<int>(std::ceil(maxSeconds / kFrame));
  return engine_.RunUntil(done, frames, kFrame);
}

void ShowDriver::RunSeconds(double seconds) { engine_.RunFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }

bool ShowDriver::OpenShop(ThemePool theme, double maxSeconds) {
  MapManager* map = MapManager::ins.get();
  if (!map) return false;
  map->currentTheme.theme = theme;
  for (const ThemeData& data : map->listTheme)
    if (data.theme == theme) map->currentTheme = data;
  map->StartSetup();
  if (!RunUntil([map] { return !map->setupRunning(); }, maxSeconds)) return false;
  if (platform::SceneObject* door = map->door.get()) {
    glm::vec3 up = door->transform.localPosition;
    up.y = 4.0f;
    auto doorUp = std::make_shared<bool>(false);
    platform::Tweens::Of(engine_).Move(door, up, 1.0).OnComplete([doorUp] { *doorUp = true; });
    RunUntil([doorUp] { return *doorUp; }, 2.0);
  }
  map->CheckAllCircle();
  if (EnemyManager::ins) EnemyManager::ins->ActivateEnemy();
  return true;
}

bool ShowDriver::JoystickOnScreen(glm::vec2& centre, float& radius) const {
  const PlayerController* player = PlayerController::ins();
  const platform::Joystick* stick = player ? player->joystick.get() : nullptr;
  if (!stick) return false;
  auto geometry = platform::Ui::Of(engine_).Layout(stick->gameObject());
  if (!geometry) return false;
  // A floating stick's ring comes up wherever the finger goes down: the middle of its area.
  centre = geometry->bounds.center();
  radius = stick->ScreenRadius();
  return radius > 0.0f;
}

void ShowDriver::HoldJoystick(const glm::vec2& deflection) {
  glm::vec2 centre;
  float radius = 0;
  if (!JoystickOnScreen(centre, radius)) {
    platform::log::Warning("ShowDriver - the player has no joystick on the screen to hold");
    return;
  }
  platform::UiInput& input = platform::UiInput::Of(engine_);
  const PlayerController* player = PlayerController::ins();
  if (!player->joystick->gameObject().activeInHierarchy()) {
    // Hidden while seated or in the cabin: a touch now would land on nothing and the
    // joystick, once back, would never feel it. Lift the finger and touch again later.
    ReleaseJoystick();
    return;
  }
  if (!holding_) {
    input.PointerDown(centre, kPointer);
    holding_ = true;
  }
  // Screen pixels run y down; the joystick's up is the screen's up.
  const glm::vec2 d = glm::length(deflection) > 1.0f ? glm::normalize(deflection) : deflection;
  input.PointerMove(centre + glm::vec2(d.x, -d.y) * radius, kPointer);
}

void ShowDriver::ReleaseJoystick() {
  if (!holding_) return;
  glm::vec2 centre;
  float radius = 0;
  if (!JoystickOnScreen(centre, radius)) centre = glm::vec2(0.0f);
  platform::UiInput::Of(engine_).PointerUp(centre, kPointer);
  holding_ = false;
}

glm::vec2 ShowDriver::DeflectionToward(const glm::vec3& from, const glm::vec3& to) const {
  glm::vec3 f(0.0f, 0.0f, 1.0f), r(1.0f, 0.0f, 0.0f);
  if (CameraController::ins)
    if (const platform::SceneObject* holder = CameraController::ins->camHolder.get()) {
      f = Flat(holder->Forward());
      r = Flat(holder->Right());
    }
  const glm::vec3 want = Flat(to - from);
  return {glm::dot(want, r), glm::dot(want, f)};
}

bool ShowDriver::SteerStep(const glm::vec3& point, float near) {
  PlayerController* player = PlayerController::ins();
  if (!player) return false;
  const glm::vec3 here = player->gameObject().WorldPosition();
  const float remaining = FloorDistance(here, point);
  if (remaining < near) {
    ReleaseJoystick();
    return true;
  }
  if (pathAge_ <= 0 || glm::distance(pathTarget_, point) > 0.01f) {
    path_ = platform::NavMesh::Of(engine_).FindPath(here, point);
    pathTarget_ = point;
    pathCorner_ = 1;
    pathAge_ = 60;  // the mesh may have slid the player: plan again every second
  }
  --pathAge_;
  // The next corner of the path, or the point itself once the path is used up.
  while (pathCorner_ < path_.corners.size() && FloorDistance(here, path_.corners[pathCorner_]) < 0.2f) ++pathCorner_;
  const glm::vec3 target = pathCorner_ < path_.corners.size() ? path_.corners[pathCorner_] : point;
  glm::vec2 deflection = DeflectionToward(here, target);
  // Ease off near the end so the player stops on the spot rather than past it.
  if (remaining < 0.6f) deflection *= std::max(0.25f, remaining / 0.6f);
  HoldJoystick(deflection);
  return false;
}

bool ShowDriver::WalkTo(const glm::vec3& point, double maxSeconds, float near) {
  if (!PlayerController::ins()) return false;
  const int frames = static_cast<int>(std::ceil(maxSeconds / kFrame));
  pathAge_ = 0;
  bool arrived = false;
  for (int frame = 0; frame < frames && !arrived; ++frame) {
    arrived = SteerStep(point, near);
    if (!arrived) engine_.Step(kFrame);
  }
  ReleaseJoystick();
  engine_.Step(kFrame);
  return arrived;
}

bool ShowDriver::BuyFrom(const Shelf& shelf, double maxSeconds) {
  PlayerController* player = PlayerController::ins();
  const platform::SceneObject* stone = shelf.steppingStone.get();
  if (!player || !stone) return false;
  StepOff();
  if (!WalkTo(stone->WorldPosition(), maxSeconds)) return false;
  return RunUntil([player] { return player->stayTime() < 0.0f; }, 3.0);
}

void ShowDriver::StepOff() {
  PlayerController* player = PlayerController::ins();
  if (!player || player->stayTime() == 0.0f) return;
  // Back out the way the model faces until no circle holds the player.
  const glm::vec3 back = player->model ? -player->model->Forward() : glm::vec3(0.0f, 0.0f, -1.0f);
  const glm::vec3 here = player->gameObject().WorldPosition();
  HoldJoystick(DeflectionToward(here, here + back));
  RunUntil([player] { return player->stayTime() == 0.0f; }, 2.0);
  ReleaseJoystick();
  engine_.Step(kFrame);
}

}  // namespace game
