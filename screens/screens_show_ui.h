#pragma once
// What the show asks of the screens, answered by the screens: the screen manager, the
// shopping screen's clock and gold, and the voting screen. The game's set-up provides one
// to the engine.
#include "show/show_ui.h"

namespace game {

class ScreensShowUi : public ShowUi {
 public:
  void ShowMsg(std::string_view text) override;
  void OpenCanvas(CanvasID id) override;
  void CloseCanvas(CanvasID id) override;
  bool IsOpen(CanvasID id) const override;
  void SetJoysticksShown(bool shown) override;
  void SetGameplayGold(int coin) override;
  void HideGameplay() override;
  float ShoppingTimeLeft() const override;
  // The tutorial's wearing step, when the tutorial is open.
  void TutorialWearStep() override;
  void StartPhotoFlashes(platform::Component& owner) override;
  void StopPhotoFlashes() override;
  void SetRateTableShown(bool shown) override;
  void ResetVoting() override;
  std::string ChosenAnim() const override;
  void LockAnimPicker() override;
  // The settings screen's switches; on while there is no settings screen.
  bool IsSoundOn() const override;
  bool IsMusicOn() const override;
};

}  // namespace game
