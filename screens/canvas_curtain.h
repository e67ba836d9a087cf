#pragma once
// The stage curtain between the player's catwalk and the leaderboard: a drum roll, the
// curtain sweeping shut while every contestant is judged, the leaderboard opened behind it
// at 1.5 s, the curtain opening at 3 s and the screen gone at 5 s.
//   CanvasCurtain                    the screen (above the leaderboard)
//   CanvasCurtain/Curtain            the animated curtain (sklAnim): its parts below
//   CanvasCurtain/Curtain/Left       the left drape
//   CanvasCurtain/Curtain/Right      the right drape
//   CanvasCurtain/Curtain/Valance    the pelmet along the top
//   CanvasCurtain/WaitTxt            "Please wait..." (waitTxt)
//   CanvasCurtain/WaitTxt/Text       its text
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/ui/ui_animation.h"
#include "screens/ui_canvas.h"

namespace game {

class CanvasCurtain : public UICanvas {
 public:
  static constexpr const char* kPath = "CanvasCurtain";
  static constexpr const char* kCurtainPath = "CanvasCurtain/Curtain";
  static constexpr const char* kLeftDrapePath = "CanvasCurtain/Curtain/Left";
  static constexpr const char* kRightDrapePath = "CanvasCurtain/Curtain/Right";
  static constexpr const char* kValancePath = "CanvasCurtain/Curtain/Valance";
  static constexpr const char* kWaitTextPath = "CanvasCurtain/WaitTxt";
  static constexpr int kSortOrder = 600;

  static constexpr const char* kCloseClip = "animation2";
  static constexpr const char* kOpenClip = "animation3";
  static constexpr int kTrack = 0;
  static constexpr double kCloseLength = 1.5;
  static constexpr double kOpenLength = 1.6;

  static constexpr double kWaitTextDelay = 1.0;
  static constexpr double kLeaderBoardAt = 1.5;
  static constexpr double kOpenAfter = 1.5;   // after the leaderboard opens
  static constexpr double kCloseAfter = 2.0;  // after the curtain starts opening

  // Where a drape's centre rests, shut and open (layout units from the screen's top middle).
  static constexpr float kDrapeWidth = 640.0f;
  static constexpr float kShutX = 260.0f;
  static constexpr float kOpenX = 1020.0f;

  platform::Ref<platform::UiAnimationPlayer> sklAnim;
  platform::Ref<platform::SceneObject> waitTxt;

  // Builds the screen, hidden, and registers it with the UIManager when there is one.
  static CanvasCurtain* Build(platform::SceneObject* parent = nullptr);
  // The curtain's two clips: "animation2" shuts it, "animation3" opens it.
  static platform::UiClip CloseClip();
  static platform::UiClip OpenClip();

  void OnOpen() override;

 private:
  platform::Routine ie_Hide();
  void PlayCurtain(const char* clip);
  void ShowWaitText(bool shown);
  platform::DelayedHandle waitTextShow_;
};

}  // namespace game
