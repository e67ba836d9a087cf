#pragma once
// The end of a show as the screens see it: the player's fixture (profile, feedback, ads,
// analytics and attribution recorders) with the screen manager, the screen switch, three
// rivals in walking order and a press that taps a widget the way a player does.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/ui_input.h"
#include "screens/screen_switch.h"
#include "screens/ui_manager.h"
#include "show/contestants.h"
#include "show/enemy.h"
#include "show/enemy_manager.h"
#include "tests/support/player_show_fixture.h"

namespace testsupport {

class ScreenShowFixture : public PlayerShowFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr int kRivals = 3;
  static constexpr const char* kRivalNames[kRivals] = {"Ava", "Mia", "Zoe"};

  ScreenShowFixture() {
    screens = game::UIManager::Build();
    screens->SetJoysticksShown(false);  // as the stage leaves them
    fade = game::ScreenSwitch::Build();
    rivals = engine.CreateObject("EnemyManager")->AddComponent<game::EnemyManager>();
    for (int i = 0; i < kRivals; ++i) {
      game::Enemy* rival = game::BuildRival(engine, i);
      rival->gameObject().transform.localPosition = {2.0f * static_cast<float>(i) - 2.0f, 0.0f, -3.0f};
      rival->candidateName = kRivalNames[i];
      rivals->enemyList.emplace_back(rival);
    }
    engine.Step(kFrame);
  }

  // Taps the widget at `path` and runs the frame that delivers the tap.
  platform::PressOutcome Press(std::string path) {
    platform::PressStatus status = platform::UiInput::Of(engine).Press(std::move(path));
    engine.Step(kFrame);
    return status.outcome();
  }
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  // Runs until the game clock has reached `time`.
  void RunTo(double time) {
    engine.RunUntil([&] { return engine.time().time + 1e-9 >= time; }, 1000000, kFrame);
  }
  double Now() const { return engine.time().time; }

  bool Shown(std::string_view path) const {
    const platform::SceneObject* object = platform::FindObjectByPath(engine, path);
    return object && object->activeInHierarchy();
  }
  game::Enemy& rival(int i) { return *rivals->enemyList[static_cast<size_t>(i)]; }
  int Events(std::string_view name) const { return static_cast<int>(analytics->Named(name).size()); }

  game::UIManager* screens = nullptr;
  game::ScreenSwitch* fade = nullptr;
  game::EnemyManager* rivals = nullptr;
};

}  // namespace testsupport
