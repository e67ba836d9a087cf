#pragma once
// The shopping phase with its real screens: the screen manager with the shopping, cabin and
// salon screens over the player's show (player, feedback, ads, analytics and map), with a
// camera rig and one rival. What the show asks of the screens reaches them through a ShowUi
// that hands each call to the screen manager and the shopping screen.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/ui/ui_input.h"
#include "screens/canvas_cabin.h"
#include "screens/canvas_gameplay.h"
#include "screens/canvas_hair_salon.h"
#include "screens/canvas_skin_salon.h"
#include "screens/screens_show_ui.h"
#include "screens/ui_manager.h"
#include "services/ad_controller.h"
#include "services/partner_event.h"
#include "show/camera_controller.h"
#include "show/contestants.h"
#include "show/enemy.h"
#include "show/enemy_manager.h"
#include "show/show_ui.h"
#include "tests/support/log_capture.h"
#include "tests/support/player_show_fixture.h"

namespace testsupport {


class ShoppingScreensFixture : public PlayerShowFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  ShoppingScreensFixture() {
    engine.Provide<game::ShowUi>(std::make_shared<game::ScreensShowUi>());
    remote.gameplay_countdown = 60;
    config->rmtConfig = &remote;
    data->playerData.playTime = 2;
    screens = game::UIManager::Build();
    gameplay = game::CanvasGameplay::Build();
    cabin = game::CanvasCabin::Build();
    hairSalon = game::CanvasHairSalon::Build();
    skinSalon = game::CanvasSkinSalon::Build();

    rig = engine.CreateObject("CameraController")->AddComponent<game::CameraController>();
    platform::SceneObject* holder = engine.CreateObject("CamHolder");
    rig->camHolder = holder;
    rig->cam = engine.CreateObject("MainCamera", holder)->AddComponent<platform::Camera>();

    rivals = engine.CreateObject("EnemyManager")->AddComponent<game::EnemyManager>();
    rival = game::BuildRival(engine, 0);
    rivals->enemyList.emplace_back(rival);
    rival->isActive = true;

    BuildAds(false);
    // The interstitial's countdown has run out: the next request is honoured.
    game::AdController::ins->interInterval = -1.0f;
    engine.Step(kFrame);
  }

  ~ShoppingScreensFixture() override {
    if (rival) engine.Destroy(&rival->gameObject());
    engine.FlushDestroyed();
  }

  // The start screen opens the shopping screen as the show begins.
  void StartShopping() { screens->OpenCanvas(game::CanvasID::CanvasGameplay); }

  platform::PressOutcome Press(const std::string& path) {
    platform::PressStatus status = platform::UiInput::Of(engine).Press(path);
    engine.Step(kFrame);
    return status.outcome();
  }
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }
  // Runs until `seconds` of game time have passed since the engine started.
  // Gives up with a failure if the game clock stands (a paused app).
  void RunUntilTime(double seconds) {
    for (long frames = 0; engine.time().time + 0.5 * kFrame < seconds; ++frames) {
      if (frames > 60L * 600) {
        ADD_FAILURE() << "game time stood still at " << engine.time().time << " s on the way to " << seconds << " s";
        return;
      }
      engine.Step(kFrame);
    }
  }

  std::string TextAt(const std::string& path) const {
    const auto* text = platform::FindWidget<platform::Text>(engine, path);
    if (!text) {
      ADD_FAILURE() << "no text at " << path;
      return {};
    }
    return text->text;
  }
  bool Shown(const std::string& path) const {
    const platform::SceneObject* o = platform::FindObjectByPath(engine, path);
    return o && o->activeInHierarchy();
  }
  bool Open(game::CanvasID id) const { return screens->IsOpen(id); }
  bool JoysticksShown() const { return screens->moveJoystick->activeSelf() && screens->rotJoystick->activeSelf(); }
  int Events(std::string_view name) const { return static_cast<int>(analytics->Named(name).size()); }
  // Interstitials asked of the ad manager.
  int InterCalls() const { return partner->Count(game::PartnerEvent::inter_call); }
  std::string Message() const { return screens->msg->shownText(); }

  LogCapture logs;
  game::UIManager* screens = nullptr;
  game::CanvasGameplay* gameplay = nullptr;
  game::CanvasCabin* cabin = nullptr;
  game::CanvasHairSalon* hairSalon = nullptr;
  game::CanvasSkinSalon* skinSalon = nullptr;
  game::CameraController* rig = nullptr;
  game::EnemyManager* rivals = nullptr;
  game::Enemy* rival = nullptr;
};

}  // namespace testsupport
