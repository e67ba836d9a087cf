/*
 * Passes the show's requests on to whichever screen can answer them. It keeps no state and no
 * pointers: each call looks its target up afresh, so screens may come and go between calls. When
 * the target is missing, a command does nothing and a question gets a fixed answer: not open, no
 * time left, no animation chosen, but sound and music on.
 */
#include "screens/screens_show_ui.h"

#include <string>

#include "screens/canvas_gameplay.h"
#include "screens/canvas_rate_performance.h"
#include "screens/canvas_setting.h"
#include "screens/canvas_tutorial.h"
#include "screens/ui_manager.h"

namespace game {
namespace {

// The single way to the voting screen for the calls below. It gives null when there is no screen
// manager, so callers must check the result.
CanvasRatePerformance* Voting() {
  return UIManager::ins ? UIManager::ins->Screen<CanvasRatePerformance>(CanvasID::CanvasRatePerformance) : nullptr;
}

}  // namespace

void ScreensShowUi::ShowMsg(std::string_view text) {
  if (UIManager* ui = UIManager::ins.get()) ui->ShowMsg(text);
}

void ScreensShowUi::OpenCanvas(CanvasID id) {
  if (UIManager* ui = UIManager::ins.get()) ui->OpenCanvas(id);
}

void ScreensShowUi::CloseCanvas(CanvasID id) {
  if (UIManager* ui = UIManager::ins.get()) ui->CloseCanvas(id);
}

bool ScreensShowUi::IsOpen(CanvasID id) const { return UIManager::ins && UIManager::ins->IsOpen(id); }

void ScreensShowUi::SetJoysticksShown(bool shown) {
  if (UIManager* ui = UIManager::ins.get()) ui->SetJoysticksShown(shown);
}

// Changes the label alone; no amount of gold is stored or altered here.
void ScreensShowUi::SetGameplayGold(int coin) {
  if (CanvasGameplay* shop = CanvasGameplay::Shared())
    if (platform::Text* text = shop->goldTxt.get()) text->text = std::to_string(coin);
}

void ScreensShowUi::HideGameplay() {
  if (CanvasGameplay* shop = CanvasGameplay::Shared()) shop->OnHide();
}

// In seconds. A missing shopping screen gives 0, which a caller cannot tell from a clock that has
// run out.
float ScreensShowUi::ShoppingTimeLeft() const {
  const CanvasGameplay* shop = CanvasGameplay::Shared();
  return shop ? shop->currentTime : 0.0f;
}

void ScreensShowUi::StartPhotoFlashes(platform::Component& owner) {
  if (CanvasRatePerformance* voting = Voting()) voting->StartPhotoFlashes(owner);
}

void ScreensShowUi::StopPhotoFlashes() {
  if (CanvasRatePerformance* voting = Voting()) voting->StopPhotoFlashes();
}

void ScreensShowUi::SetRateTableShown(bool shown) {
  if (CanvasRatePerformance* voting = Voting()) voting->SetRateTableShown(shown);
}

void ScreensShowUi::ResetVoting() {
  if (CanvasRatePerformance* voting = Voting()) voting->ResetVoting();
}

// An empty string is what the caller gets when there is no voting screen, so it must be ready to
// handle one.
std::string ScreensShowUi::ChosenAnim() const {
  const CanvasRatePerformance* voting = Voting();
  return voting ? voting->ChosenAnim() : std::string();
}

void ScreensShowUi::LockAnimPicker() {
  if (CanvasRatePerformance* voting = Voting()) voting->LockAnimPicker();
}

void ScreensShowUi::TutorialWearStep() {
  UIManager* ui = UIManager::ins.get();
  // Asks whether the tutorial is open before fetching it, so wearing an item outside the tutorial
  // does not start its step 7.
  if (!ui || !ui->IsOpen(CanvasID::CanvasTutorial)) return;
  if (CanvasTutorial* tutorial = ui->Screen<CanvasTutorial>(CanvasID::CanvasTutorial)) tutorial->SetupStep7();
}

bool ScreensShowUi::IsSoundOn() const {
  const CanvasSetting* setting = CanvasSetting::Shared();
  return !setting || setting->isSound;
}

bool ScreensShowUi::IsMusicOn() const {
  const CanvasSetting* setting = CanvasSetting::Shared();
  return !setting || setting->isMusic;
}

}  // namespace game
