#pragma once
// Plays the player's side of a show through the same input a person gives: touches on the
// walking joystick (steered along the walkable mesh, relative to the camera as a player
// sees it), standing on shelf circles, and frames of 1/60 s. Tests use it on the real map;
// the headless autopilot builds on it.
//
//   ShowDriver driver(engine);
//   driver.OpenShop(ThemePool::Beach);           // theme, stocking, door, circles, rivals
//   driver.BuyFrom(*MapManager::ins->skirtShelfList[0]);
//   driver.RunUntil([] { return ...; }, 10.0);
#include <functional>

#include <glm/glm.hpp>

#include "catalog/item_types.h"
#include "platform/engine/engine.h"
#include "platform/navigation/navigation.h"

namespace game {

class Shelf;

class ShowDriver {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit ShowDriver(platform::Engine& engine) : engine_(engine) {}

  // Steps frames until `done` holds or `maxSeconds` of game time have passed; whether it held.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds);
  void RunSeconds(double seconds);

  // What the start screen does when a show begins, without the screens: the theme, the
  // stocking (waited for), the door raised, the circles tested and the rivals released.
  // False when the stocking did not finish in time.
  bool OpenShop(ThemePool theme, double maxSeconds = 30.0);

  // Walks the player with the joystick to `point` along the walkable mesh and lets go
  // there; whether it arrived (within `near`) in `maxSeconds`.
  bool WalkTo(const glm::vec3& point, double maxSeconds = 20.0, float near = 0.25f);
  // Walks onto the shelf's circle and stands there until the player's stay ends in a
  // purchase attempt; whether it did.
  bool BuyFrom(const Shelf& shelf, double maxSeconds = 25.0);
  // Steps off whatever circle the player stands on, so the next one counts afresh.
  void StepOff();

  // Holds the joystick at a deflection (x right, y up on the screen; length at most 1)
  // with one touch, or lets go.
  void HoldJoystick(const glm::vec2& deflection);
  void ReleaseJoystick();
  bool holdingJoystick() const { return holding_; }

  // One frame's steering toward `point` along the walkable mesh, without stepping the
  // engine (for callers that run inside the frame loop, such as an autopilot): true, and the
  // joystick let go, once the player is within `near` of it.
  bool SteerStep(const glm::vec3& point, float near = 0.25f);

 private:
  // The joystick's centre and radius on the screen, or false without one.
  bool JoystickOnScreen(glm::vec2& centre, float& radius) const;
  glm::vec2 DeflectionToward(const glm::vec3& from, const glm::vec3& to) const;

  platform::Engine& engine_;
  bool holding_ = false;
  // The path SteerStep follows, planned again every second or for a new point.
  platform::NavPath path_;
  glm::vec3 pathTarget_{0.0f};
  size_t pathCorner_ = 1;
  int pathAge_ = 0;
  static constexpr int kPointer = 7;  // the finger on the joystick
};

}  // namespace game
