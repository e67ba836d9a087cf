#pragma once
// The start screen in a small game scene: the player on its floor, the feedback and the ad
// objects (a rewarded ad ready), the screen manager with its joysticks, the camera rig
// riding them, the rivals' manager with one rival, the map's door, start place and eight
// themes, and the screen itself, registered. The profile is a player's who has just
// finished the first loading at the fixture clock's time.
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/sprite.h"
#include "platform/ui/ui_input.h"
#include "screens/canvas_start.h"
#include "screens/ui_manager.h"
#include "show/camera_controller.h"
#include "show/contestants.h"
#include "show/enemy.h"
#include "show/enemy_manager.h"
#include "tests/support/log_capture.h"
#include "tests/support/player_show_fixture.h"

namespace testsupport {

class StartScreenFixture : public PlayerShowFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr int kLongInter = 60;
  static constexpr int kFirstInterDelay = 120;

  StartScreenFixture() {
    uiManager = game::UIManager::Build();

    auto* rigObject = engine.CreateObject("CameraController");
    rig = rigObject->AddComponent<game::CameraController>();
    platform::SceneObject* holder = engine.CreateObject("CamHolder");
    platform::SceneObject* camera = engine.CreateObject("Main Camera", holder);
    camera->tag = platform::Camera::kMainCameraTag;
    rig->cam = camera->AddComponent<platform::Camera>();
    rig->camHolder = holder;
    rig->camJoystick = uiManager->rotStick;
    rig->moveJoystick = uiManager->moveStick;

    enemies = engine.CreateObject("EnemyManager")->AddComponent<game::EnemyManager>();
    rival = game::BuildRival(engine, 0);
    enemies->enemyList.push_back(rival);

    door = engine.CreateObject("Door");
    door->transform.localPosition = game::MapManager::kDoorClosed;
    map->door = door;
    initPos = engine.CreateObject("InitPos");
    initPos->transform.localPosition = {3.0f, 0.0f, -2.0f};
    map->initPos = initPos;
    for (size_t i = 0; i < game::EnumCount<game::ThemePool>(); ++i) {
      const auto theme = static_cast<game::ThemePool>(i);
      game::ThemeData data;
      data.theme = theme;
      data.sprite = Picture("theme_" + std::string(game::EnumName(theme)));
      map->listTheme.push_back(std::move(data));
    }
    map->randomThemeImg = Picture("theme_random");

    remote.ads.long_inter_countdown = kLongInter;
    remote.ads.long_first_inter_delay = kFirstInterDelay;
    BuildAds(true);

    game::PlayerData& profile = data->playerData;
    profile.firstTimeLogin = Now();
    profile.onlineRwTrack = Now();
    profile.isFirstPlay = false;

    screen = game::CanvasStart::Build();
    engine.Step(kFrame);
  }

  ~StartScreenFixture() override {
    if (rival) engine.Destroy(&rival->gameObject());
    engine.FlushDestroyed();
  }

  static std::shared_ptr<platform::Sprite> Picture(std::string name) {
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->name = std::move(name);
    return sprite;
  }

  int32_t Now() const { return static_cast<int32_t>(clock->Now().secondsSince1970Local); }

  void Open() {
    uiManager->OpenCanvas(game::CanvasID::CanvasStart);
    engine.Step(kFrame);
  }

  // A tap on the widget at `path`, worked through in the next frame.
  platform::PressOutcome Press(const char* path) {
    platform::PressStatus status = platform::UiInput::Of(engine).Press(path);
    engine.Step(kFrame);
    return status.outcome();
  }

  // Steps frames until the game clock reaches `time`.
  // Steps to a game time; gives up with a failure if the game clock stands (a paused app).
  void RunTo(double time) {
    for (long frames = 0; engine.time().time + 1e-9 < time; ++frames) {
      if (frames > 60L * 600) {
        ADD_FAILURE() << "game time stood still at " << engine.time().time << " s on the way to " << time << " s";
        return;
      }
      engine.Step(kFrame);
    }
  }
  void RunFor(double seconds) { RunTo(engine.time().time + seconds); }
  // Steps until `done`; the game time it held at, or a negative time.
  double TimeWhen(const std::function<bool()>& done, double maxSeconds) {
    if (!engine.RunUntil(done, static_cast<int>(std::ceil(maxSeconds / kFrame)), kFrame)) return -1;
    return engine.time().time;
  }

  std::string TextAt(const char* path) const {
    const platform::Text* text = platform::FindWidget<platform::Text>(engine, path);
    return text ? text->text : "<none>";
  }
  bool Shown(const char* path) const {
    const platform::SceneObject* object = platform::FindObjectByPath(engine, path);
    return object && object->activeInHierarchy();
  }
  bool SwitchClickable() const { return screen->switchThemeBtn->IsInteractable(); }

  int Events(std::string_view name) const { return static_cast<int>(analytics->Named(name).size()); }

  // Presses start and returns the game time the roll began at.
  double PressStart() {
    EXPECT_EQ(Press(game::CanvasStart::kStartButtonPath), platform::PressOutcome::Pressed);
    return engine.time().time;
  }
  // The reward of the rewarded ad now showing, as the service reports it.
  void EarnReward() { ads->FireReward(platform::AdKind::Rewarded, kRewarded); }

  LogCapture logs;
  game::UIManager* uiManager = nullptr;
  game::CameraController* rig = nullptr;
  game::EnemyManager* enemies = nullptr;
  game::Enemy* rival = nullptr;
  platform::SceneObject* door = nullptr;
  platform::SceneObject* initPos = nullptr;
  game::CanvasStart* screen = nullptr;
};

}  // namespace testsupport
