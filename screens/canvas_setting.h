#pragma once
// Settings: four on/off switches (vibration, music, sound effects, camera flash). They are not
// saved: every start of the app begins with the values built here. A switch press clicks
// before its flag changes, so turning sound on is silent and turning it off clicks. The
// music switch stops and starts the music at once, and the music stays off for the rest of
// the run (the next show does not start it again); the sound switch silences every effect.
// Reachable from the start, shopping, cabin and voting screens, over them.
//   CanvasSetting                          the screen
//   CanvasSetting/Box                      the card
//   CanvasSetting/Box/<Switch>             a switch's row: Haptic, Music, Sound, Light
//   CanvasSetting/Box/<Switch>/Toggle      the switch (tap it), with OffBg and Circle (the knob)
//   CanvasSetting/Box/BtnClose             close
#include <array>
#include <string>

#include "platform/ui/ui.h"
#include "screens/ui_canvas.h"

namespace game {

class CanvasSetting : public UICanvas {
 public:
  static constexpr const char* kPath = "CanvasSetting";
  static constexpr const char* kHapticPath = "CanvasSetting/Box/Haptic/Toggle";
  static constexpr const char* kMusicPath = "CanvasSetting/Box/Music/Toggle";
  static constexpr const char* kSoundPath = "CanvasSetting/Box/Sound/Toggle";
  static constexpr const char* kLightPath = "CanvasSetting/Box/Light/Toggle";
  static constexpr const char* kClosePath = "CanvasSetting/Box/BtnClose";
  // Over every screen it is opened from.
  static constexpr int kSortOrder = 40;
  static constexpr float kKnobOn = 30;  // the knob's x when on; -kKnobOn when off

  bool isHaptic = true;
  bool isMusic = true;
  bool isSound = true;
  bool isLight = true;
  platform::Ref<platform::SceneObject> hapticOffBg, musicOffBg, soundOffBg, lightOffBg;
  platform::Ref<platform::SceneObject> hapticCircle, musicCircle, soundCircle, lightCircle;

  // Builds the screen, hidden, and registers it with the UIManager when there is one.
  static CanvasSetting* Build(platform::SceneObject* parent = nullptr);
  // The screen manager's settings screen, or none.
  static CanvasSetting* Shared();

  void OnClickClose();
  void OnClickHaptic();
  void OnClickMusic();
  void OnClickSound();
  void OnClickFlashLigh();

 private:
  // Clicks, then turns the flag over and moves its looks.
  void Flip(bool& flag, const platform::Ref<platform::SceneObject>& offBg,
            const platform::Ref<platform::SceneObject>& circle);
};

}  // namespace game
