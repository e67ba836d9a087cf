/*
 * Runs the part of a salon screen that does not depend on what is being coloured. BuildWidgets
 * lays out the header, the swatches and DONE; a swatch tap passes its colour text to the derived
 * screen's OnColor. The remaining time belongs to the shared shopping screen, so this one only
 * asks it to count down and write into its own label. OnOpen and OnClose are a pair around the
 * camera's backdrop, and OnClickClose adds the steps that lead back to shopping.
 */
#include "screens/salon_canvas.h"

#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/system/log.h"
#include "screens/canvas_gameplay.h"
#include "screens/click_sound.h"
#include "screens/shopping_header.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "services/ad_controller.h"
#include "show/camera_controller.h"
#include "show/player_controller.h"

namespace game {
namespace {

constexpr size_t kSwatchesPerRow = 4;
constexpr float kSwatchSize = 124.0f;
constexpr float kSwatchStep = 172.0f;

}  // namespace

void SalonCanvas::BuildWidgets(platform::SceneObject* root, SalonCanvas& screen, const char* caption,
                               std::span<const char* const> palette) {
  namespace kit = ui_kit;
  // The button callbacks outlive this call, so they hold a Ref and check it: a press after the
  // screen has gone does nothing.
  const platform::Ref<SalonCanvas> self(&screen);
  const ShoppingHeader header = BuildShoppingHeader(root, false);
  screen.timerText = header.timer;
  screen.titleTxt = header.theme;
  screen.iconTheme = header.icon;

  // A dark panel, so the palest swatches stand out as well as the deepest; low, just above
  // DONE, so the character stands in view above it.
  platform::SceneObject* panel =
      kit::Panel(root, "Palette", {0.5f, 0.0f}, {760.0f, 390.0f}, kit::kPlum, 0.92f, {0.0f, 405.0f});
  kit::TextAt(panel, "Caption", caption, 44.0f, kit::kWhite, {0.5f, 0.88f}, {700.0f, 60.0f});
  // Rounds up, so a part-filled row counts: 6 colours give (6 + 3) / 4 = 2 rows.
  const size_t rows = (palette.size() + kSwatchesPerRow - 1) / kSwatchesPerRow;
  for (size_t i = 0; i < palette.size(); ++i) {
    const size_t row = i / kSwatchesPerRow;
    const size_t column = i % kSwatchesPerRow;
    // Each row is centred by its own count. With 6 colours the first row holds 4, at x = -258,
    // -86, 86 and 258, and the last holds 2, at -86 and 86.
    const size_t inRow = row + 1 < rows ? kSwatchesPerRow : palette.size() - row * kSwatchesPerRow;
    const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(inRow - 1)) * kSwatchStep;
    // Rows fall at 0.6 and 0.24 of the panel's height. A third would land at -0.12, below the
    // panel, so a palette should hold at most 8 colours.
    const float y = 0.6f - 0.36f * static_cast<float>(row);  // the panel has room for two rows
    glm::vec4 color(1.0f);
    platform::ParseHtmlColor(palette[i], color);
    // The callback keeps its own copy of the text, so the palette need not live as long as the
    // buttons.
    const std::string colorStr = palette[i];
    platform::Button* swatch = kit::Button(
        panel, "Swatch" + std::to_string(i), "", {0.5f, y}, {kSwatchSize, kSwatchSize}, color,
        [self, colorStr] {
          if (self) self.get()->OnColor(colorStr);
        },
        {x, 0.0f});
    // A radius of half the side turns the square into a circle.
    swatch->gameObject().GetComponent<platform::Image>()->cornerRadius = 0.5f * kSwatchSize;
  }

  kit::Button(
      root, "BtnClose", "DONE", {0.5f, 0.0f}, {400.0f, 140.0f}, kit::kPink,
      [self] {
        if (self) self.get()->OnClickClose();
      },
      {0.0f, 110.0f}, 60.0f)
      ->keyboardRole = platform::KeyboardRole::Back;
}

std::string SalonCanvas::SwatchPath(const char* screenPath, size_t index) {
  return std::string(screenPath) + "/Palette/Swatch" + std::to_string(index);
}

glm::vec4 SalonCanvas::ParseColor(const std::string& colorStr, const char* who) {
  glm::vec4 color(0.0f);
  if (!platform::ParseHtmlColor(colorStr, color))
    platform::log::Warning(std::string(who) + " - '" + colorStr + "' is not a colour; applied as transparent black");
  return color;
}

// Closes the tutorial if it is open, so it does not stay up with the salon, then fills the header
// through Setup.
void SalonCanvas::OnOpen() {
  UICanvas::OnOpen();
  if (UIManager* ui = UIManager::ins.get(); ui && ui->IsOpen(CanvasID::CanvasTutorial))
    ui->CloseCanvas(CanvasID::CanvasTutorial);
  if (CameraController::ins) CameraController::ins->SetBackdropShown(true);
  Setup();
}

void SalonCanvas::OnClose() {
  UICanvas::OnClose();
  if (CameraController::ins) CameraController::ins->SetBackdropShown(false);
}

// Fills the header at once, so the clock does not show its built-in "0" until the first Update.
// Without a shopping screen there is no time to read: the error is logged and the label is left as
// it was.
void SalonCanvas::Setup() {
  ShowTheme(titleTxt.get(), iconTheme.get());
  if (const CanvasGameplay* clock = CanvasGameplay::Shared()) {
    if (platform::Text* timer = timerText.get()) timer->text = WholeSeconds(clock->currentTime);
  } else {
    platform::log::Error(name() + " - no shopping screen; the clock cannot run here");
  }
}

void SalonCanvas::Update() {
  // Works on the same currentTime that shopping uses, so time spent in the salon comes off the
  // shopping time. Without a shopping screen the clock stands still.
  if (CanvasGameplay* clock = CanvasGameplay::Shared()) clock->CountDown(timerText.get(), false);
}

void SalonCanvas::OnClickClose() {
  PlayClickSound();
  const CanvasGameplay* clock = CanvasGameplay::Shared();
  // Must come before OnClose: once shopping is over, nothing below may run, or the shopping screen
  // would be opened again. The click sound has already played by then.
  if (clock && clock->shoppingOver()) return;
  // From here the steps undo the visit: the screen and backdrop go, the camera returns, the
  // character stands up and shopping opens. Each partner is checked on its own, so a missing one
  // skips just its own step.
  OnClose();
  if (CameraController::ins) CameraController::ins->SetCamGameplayBack();
  if (PlayerController* player = PlayerController::ins()) player->StandUp();
  if (UIManager* ui = UIManager::ins.get()) ui->OpenCanvas(CanvasID::CanvasGameplay);
  // Asked for last, when the shopping screen has already been told to open.
  if (AdController::ins) AdController::ins->ShowInter(1);
}

}  // namespace game
