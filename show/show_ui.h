#pragma once
// What the show asks of the screens above it. The screens layer provides one to the engine
// (engine.Provide<ShowUi>); without one (a show run by a test or a tool with no screens)
// these calls reach nothing, and ShowUi::Of says so by returning none.
#include <string>
#include <string_view>

#include "show/canvas_id.h"

namespace platform {
class Component;
class Engine;
}  // namespace platform

namespace game {

class ShowUi {
 public:
  virtual ~ShowUi() = default;

  // The screens of `engine`, or none.
  static ShowUi* Of(platform::Engine& engine);

  // UIManager.ShowMsg: the message popup.
  virtual void ShowMsg(std::string_view text) = 0;
  // UIManager.OpenCanvas / CloseCanvas.
  virtual void OpenCanvas(CanvasID id) = 0;
  virtual void CloseCanvas(CanvasID id) = 0;
  virtual bool IsOpen(CanvasID id) const = 0;
  // Shows or hides both joystick objects (UIManager.moveJoystick, rotJoystick).
  virtual void SetJoysticksShown(bool shown) = 0;

  // The shopping screen: its gold text, its hide without ending its set-up, its clock.
  virtual void SetGameplayGold(int coin) = 0;
  virtual void HideGameplay() = 0;
  virtual float ShoppingTimeLeft() const = 0;

  // The tutorial's wearing step, run while the player stands on a shelf (the screens know
  // whether the tutorial is open and the step is due).
  virtual void TutorialWearStep() = 0;

  // The voting screen (CanvasRatePerformance). Flashes: stop the running flash routine, if
  // any, and start it anew on `owner`, keeping its handle (photoCou); or stop it and hide
  // the white panel.
  virtual void StartPhotoFlashes(platform::Component& owner) = 0;
  virtual void StopPhotoFlashes() = 0;
  virtual void SetRateTableShown(bool shown) = 0;
  // CanvasRatePerformance.Setup: the screen reset before each rival's vote.
  virtual void ResetVoting() = 0;
  // The end animation the player picked (empty for none); the picker locked once the
  // player reaches the performing spot.
  virtual std::string ChosenAnim() const = 0;
  virtual void LockAnimPicker() = 0;

  // The settings screen's sound switch (effects only; music is switched by the screen).
  virtual bool IsSoundOn() const = 0;
  // Its music switch: music switched off stays off until it is switched on again.
  virtual bool IsMusicOn() const = 0;
};

}  // namespace game
