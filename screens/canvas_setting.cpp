/*
 * Builds the settings card from one table of switches and turns a switch over when it is tapped.
 * Each table entry ties a name and a label to a handler, a flag and the two looks that show the
 * flag, so Build lays out all four rows in one loop. A tap runs the entry's handler, which goes
 * through Flip to change the flag and its looks; the music handler then starts or stops the music
 * as well. The flags live on the screen object itself, and closing the screen asks the ad
 * controller for an interstitial.
 */
#include "screens/canvas_setting.h"

#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "screens/click_sound.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "services/ad_controller.h"
#include "show/feeling_manager.h"

namespace game {
namespace {

namespace kit = ui_kit;
using platform::SceneObject;

constexpr glm::vec2 kTrack{140.0f, 84.0f};
// The knob is 72 wide in a track of 140, so its centre can move 34 to either side; kKnobOn at 30
// keeps it 4 units clear of the edge.
constexpr float kKnob = 72.0f;

struct Row {
  const char* name;
  const char* label;
};

}  // namespace

CanvasSetting* CanvasSetting::Build(SceneObject* parent) {
  SceneObject* root = kit::Screen(parent, kPath, kSortOrder);
  auto* screen = root->AddComponent<CanvasSetting>();
  screen->id = CanvasID::CanvasSetting;
  const platform::Ref<CanvasSetting> self(screen);

  kit::Backdrop(root);
  SceneObject* box = kit::Panel(root, "Box", {0.5f, 0.52f}, {900.0f, 1150.0f}, kit::kCream);
  kit::TextAt(box, "Title", "SETTINGS", 84.0f, kit::kPlum, {0.5f, 1.0f}, {800.0f, 130.0f}, {0.0f, -110.0f});

  using Flag = bool CanvasSetting::*;
  using Look = platform::Ref<SceneObject> CanvasSetting::*;
  struct Switch {
    Row row;
    void (CanvasSetting::*onClick)();
    Flag flag;
    Look offBg, circle;
  };
  const Switch switches[] = {
      {{"Haptic", "Vibration"}, &CanvasSetting::OnClickHaptic, &CanvasSetting::isHaptic, &CanvasSetting::hapticOffBg,
       &CanvasSetting::hapticCircle},
      {{"Music", "Music"}, &CanvasSetting::OnClickMusic, &CanvasSetting::isMusic, &CanvasSetting::musicOffBg,
       &CanvasSetting::musicCircle},
      {{"Sound", "Sound effects"}, &CanvasSetting::OnClickSound, &CanvasSetting::isSound, &CanvasSetting::soundOffBg,
       &CanvasSetting::soundCircle},
      {{"Light", "Camera flash"}, &CanvasSetting::OnClickFlashLigh, &CanvasSetting::isLight,
       &CanvasSetting::lightOffBg, &CanvasSetting::lightCircle},
  };
  // Rows are 150 high and step down by 175, which leaves 25 between them: y runs 250, 75, -100,
  // -275.
  float y = 250.0f;
  for (const Switch& s : switches) {
    SceneObject* row = kit::Panel(box, s.row.name, {0.5f, 0.5f}, {780.0f, 150.0f}, kit::kBlush, 0.9f, {0.0f, y});
    row->GetComponent<platform::Image>()->raycastTarget = false;
    kit::TextAt(row, "Label", s.row.label, 58.0f, kit::kPlum, {0.0f, 0.5f}, {480.0f, 110.0f}, {270.0f, 0.0f})
        ->alignment = platform::TextAlignment::MiddleLeft;
    // The handler pointer is copied out because the table is gone once Build returns, while the
    // button's callback lives on.
    const auto onClick = s.onClick;
    platform::Button* toggle = kit::Button(
        row, "Toggle", "", {1.0f, 0.5f}, kTrack, kit::kHotPink,
        [self, onClick] {
          if (CanvasSetting* setting = self.get()) (setting->*onClick)();
        },
        {-130.0f, 0.0f});
    toggle->gameObject().GetComponent<platform::Image>()->cornerRadius = kTrack.y / 2;
    // The grey panel covers the pink track while the switch is off. It and the knob lie over the
    // button, so neither may take the tap meant for it.
    SceneObject* off = kit::Panel(&toggle->gameObject(), "OffBg", {0.5f, 0.5f}, kTrack, kit::kGrey);
    auto* offImage = off->GetComponent<platform::Image>();
    offImage->cornerRadius = kTrack.y / 2;
    offImage->shadow = false;
    offImage->raycastTarget = false;
    SceneObject* knob = kit::Panel(&toggle->gameObject(), "Circle", {0.5f, 0.5f}, {kKnob, kKnob}, kit::kWhite);
    auto* knobImage = knob->GetComponent<platform::Image>();
    knobImage->cornerRadius = kKnob / 2;
    knobImage->raycastTarget = false;
    // The looks follow the flag the screen starts with.
    const bool on = screen->*s.flag;
    off->SetActive(!on);
    knob->GetComponent<platform::RectLayout>()->SetAnchoredPosition({on ? kKnobOn : -kKnobOn, 0.0f});
    screen->*s.offBg = off;
    screen->*s.circle = knob;
    y -= 175.0f;
  }

  kit::Button(
      box, "BtnClose", "CLOSE", {0.5f, 0.0f}, {420.0f, 150.0f}, kit::kPink,
      [self] {
        if (CanvasSetting* setting = self.get()) setting->OnClickClose();
      },
      {0.0f, 130.0f}, 62.0f)
      ->keyboardRole = platform::KeyboardRole::Back;

  UIManager::RegisterBuilt(CanvasID::CanvasSetting, screen);
  return screen;
}

CanvasSetting* CanvasSetting::Shared() {
  return UIManager::ins ? UIManager::ins->Screen<CanvasSetting>(CanvasID::CanvasSetting) : nullptr;
}

void CanvasSetting::Flip(bool& flag, const platform::Ref<SceneObject>& offBg, const platform::Ref<SceneObject>& circle) {
  PlayClickSound();
  // A flag that was true becomes false here, the grey cover shows and the knob goes to -30. The
  // flag turns over even when a look is gone.
  flag = !flag;
  if (SceneObject* off = offBg.get()) off->SetActive(!flag);
  if (SceneObject* knob = circle.get())
    if (auto* layout = knob->GetComponent<platform::RectLayout>())
      layout->SetAnchoredPosition({flag ? kKnobOn : -kKnobOn, 0.0f});
}

void CanvasSetting::OnClickHaptic() { Flip(isHaptic, hapticOffBg, hapticCircle); }

void CanvasSetting::OnClickMusic() {
  Flip(isMusic, musicOffBg, musicCircle);
  FeelingManager* feeling = FeelingManager::ins.get();
  if (!feeling) return;
  // Flip has already run, so isMusic is the new state: true starts the background sound again.
  // Without a feeling manager the flag still keeps its change.
  if (isMusic) {
    feeling->PlayBackgroundSound(feeling->bgSound, true);
  } else {
    feeling->StopBgMusic();
  }
}

void CanvasSetting::OnClickSound() { Flip(isSound, soundOffBg, soundCircle); }

void CanvasSetting::OnClickFlashLigh() { Flip(isLight, lightOffBg, lightCircle); }

void CanvasSetting::OnClickClose() {
  PlayClickSound();
  OnClose();
  if (AdController* pacing = AdController::ins.get()) pacing->ShowInter(0.1f);
}

}  // namespace game
