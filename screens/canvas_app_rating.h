#pragma once
// The rating request: five stars send the player to the platform's in-app review (and the
// popup closes half a second later); fewer stars open a feedback form, whose text is neither
// sent nor kept. A vote of five or a submitted form counts the player as rated for good
// (PlayerData.isRated), and the popup never opens again; "not now" and cancel leave the
// player unrated, so the start screen's rhythm offers it again.
//   CanvasAppRating                       the screen
//   CanvasAppRating/Bg                    the card (bg); it grows to hold the form
//   CanvasAppRating/Bg/Star<i>            star i, 0 to 4; its "On" child is the lit star
//   CanvasAppRating/Bg/BtnNotNow          closes, asking again another time
//   CanvasAppRating/Bg/InputField         the feedback text (inpuField)
//   CanvasAppRating/Bg/BtnCancel, BtnSubmit
#include <array>
#include <string>

#include "platform/engine/routine.h"
#include "platform/ui/ui.h"
#include "screens/ui_canvas.h"

namespace game {

class CanvasAppRating : public UICanvas {
 public:
  static constexpr int kStars = 5;
  static constexpr const char* kPath = "CanvasAppRating";
  static constexpr const char* kBgPath = "CanvasAppRating/Bg";
  static constexpr const char* kNotNowPath = "CanvasAppRating/Bg/BtnNotNow";
  static constexpr const char* kInputPath = "CanvasAppRating/Bg/InputField";
  static constexpr const char* kCancelPath = "CanvasAppRating/Bg/BtnCancel";
  static constexpr const char* kSubmitPath = "CanvasAppRating/Bg/BtnSubmit";
  static constexpr int kSortOrder = 35;  // over the start screen and its gift popups
  static constexpr double kCloseDelay = 0.5;
  static constexpr glm::vec2 kCardSize{900.0f, 720.0f};
  static constexpr glm::vec2 kFormSize{900.0f, 1050.0f};
  // "CanvasAppRating/Bg/Star2".
  static std::string StarPath(int index);

  std::array<platform::Ref<platform::SceneObject>, kStars> starOns{};
  platform::Ref<platform::SceneObject> bg, cancelBtn, submitBtn, inpuField;
  bool isRated = false;  // this screen took a five-star vote in this run

  // Builds the screen, hidden, and registers it with the UIManager when there is one.
  static CanvasAppRating* Build(platform::SceneObject* parent = nullptr);

  // Stays closed for a player who has rated.
  void OnOpen() override;
  void OnBtnClickStar(int temp);
  void OnClickClose();
  void OnClickSubmit();
  platform::Routine ie_RequestReview();

 private:
  void ShowForm(bool shown);
};

}  // namespace game
