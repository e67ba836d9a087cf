#pragma once
// A camera rig on its own: the controller, a holder with the camera in it at the scene's
// origin looking along +z, both joysticks on a canvas, and a recording of what the show
// asks of the screens. Tests hold the turning stick with a pointer and place walls.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/renderer.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_input.h"
#include "show/camera_controller.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/show_fixture.h"
#include "tests/support/ui_builder.h"

namespace testsupport {

class CameraRigFixture : public EngineFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr float kStickRadius = 150;  // the sticks are 300 units wide
  static constexpr glm::vec2 kTurnStickAt{300.0f, -600.0f};

  CameraRigFixture() {
    engine.Provide<game::ShowUi>(ui);
    rig = engine.CreateObject("CameraController")->AddComponent<game::CameraController>();
    holder = engine.CreateObject("CamHolder");
    camera = engine.CreateObject("Main Camera", holder);
    camera->tag = platform::Camera::kMainCameraTag;
    rig->cam = camera->AddComponent<platform::Camera>();
    rig->camHolder = holder;
    platform::SceneObject* canvas = MakeCanvas(engine, "Joysticks");
    rig->camJoystick = MakeBox(engine, "RotJoystick", canvas, {0.5f, 0.5f}, glm::vec2(2 * kStickRadius), kTurnStickAt)
                           ->AddComponent<platform::Joystick>();
    rig->moveJoystick = MakeBox(engine, "MoveJoystick", canvas, {0.5f, 0.5f}, glm::vec2(2 * kStickRadius),
                                {-kTurnStickAt.x, kTurnStickAt.y})
                            ->AddComponent<platform::Joystick>();
  }

  // Holds the turning stick deflected by `x` (-1..1) from the next frame's input step on.
  void HoldTurnStick(float x) {
    const glm::vec2 centre = platform::Ui::Of(engine).CanvasToScreen(platform::Ui::kReferenceResolution * 0.5f +
                                                                      kTurnStickAt);
    platform::UiInput::Of(engine).PointerDown(centre + glm::vec2(x * kStickRadius, 0.0f), 1);
  }
  void ReleaseTurnStick() {
    const glm::vec2 centre = platform::Ui::Of(engine).CanvasToScreen(platform::Ui::kReferenceResolution * 0.5f +
                                                                      kTurnStickAt);
    platform::UiInput::Of(engine).PointerUp(centre, 1);
  }

  // A thin wall square to the z axis whose near face is `distance` in front of the origin.
  platform::SceneObject* WallAhead(std::string name, float distance, int layer = 6) {
    platform::SceneObject* wall = engine.CreateObject(std::move(name));
    wall->layer = layer;
    wall->transform.localPosition = {0.0f, 0.0f, distance + 0.05f};
    auto* box = wall->AddComponent<platform::BoxCollider>();
    box->size = {4.0f, 4.0f, 0.1f};
    box->SetStatic(true);
    return wall;
  }

  void RunFor(double seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

  std::shared_ptr<RecordingShowUi> ui = std::make_shared<RecordingShowUi>();
  game::CameraController* rig = nullptr;
  platform::SceneObject* holder = nullptr;
  platform::SceneObject* camera = nullptr;
};

}  // namespace testsupport
