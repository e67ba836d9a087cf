/*
 * Builds the shopping screen and runs the shopping clock. Opening it leads to Setup, which starts
 * a new clock and the delayed buttons or, while isSetup still stands, only refreshes what is
 * shown. Update then passes each frame to CountDown, which ends shopping once the clock drops
 * below zero. A confirmed showcase popup does not stop shopping itself: it cuts the clock to a
 * sliver, so both endings take the same path. OnClose clears isSetup and so ends the show's clock,
 * while OnHide and the cabin button leave it set.
 */
#include "screens/canvas_gameplay.h"

#include <string>

#include "catalog/game_config.h"
#include "catalog/remote_config_data.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/canvas_tutorial.h"
#include "screens/click_sound.h"
#include "screens/shopping_header.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "services/ad_controller.h"
#include "services/analytics_manager.h"
#include "show/camera_controller.h"
#include "show/enemy_manager.h"
#include "show/feeling_manager.h"
#include "show/map_manager.h"
#include "show/shelf.h"

namespace game {
namespace {

namespace log = platform::log;

const PlayerData* Profile() {
  return GameManager::ins && GameManager::ins->data ? &GameManager::ins->data->playerData : nullptr;
}

// False as well when there is no profile, so the first show's extras stay off without one.
bool FirstShow() {
  const PlayerData* profile = Profile();
  return profile && profile->playTime == 1;
}

// The configured shopping time, taken as it stands: 0 never starts the clock, below 0 ends
// shopping on its first frame.
int ConfiguredShoppingTime() {
  const GameConfig* config = GameManager::ins ? GameManager::ins->config : nullptr;
  if (!config || !config->rmtConfig) {
    log::Error("CanvasGameplay - no configuration record; the shopping clock does not start");
    return 0;
  }
  return config->rmtConfig->GameplayCountdown();
}

void Show(const platform::Ref<platform::SceneObject>& object, bool shown) {
  if (platform::SceneObject* o = object.get()) o->SetActive(shown);
}

// Holds a Ref rather than a bare pointer because the wait can outlast the object; Show skips a
// null one.
platform::Routine ShowAfter(platform::Ref<platform::SceneObject> object, double seconds) {
  co_await platform::WaitSeconds(seconds);
  Show(object, true);
}

// Loads a stage set the stage will need, unless the map has it already.
platform::Routine LoadStageSetAfter(double seconds, bool beach) {
  // The managers are looked up after the wait, so the routine works with those that exist when
  // loading starts.
  co_await platform::WaitSeconds(seconds);
  MapManager* map = MapManager::ins.get();
  GameConfig* config = GameManager::ins ? GameManager::ins->config : nullptr;
  if (!map || !config) {
    log::Error("CanvasGameplay - no map or configuration to load a stage set for");
    co_return;
  }
  if (beach ? static_cast<bool>(map->beach) : static_cast<bool>(map->classRoom)) co_return;
  // Captures only the flag and looks the map up again when the set arrives, as the load may finish
  // after this routine has ended.
  StageDecorTarget target{map->stageZone, [beach](platform::SceneObject* set) {
                            if (MapManager* m = MapManager::ins.get()) (beach ? m->beach : m->classRoom) = set;
                          }};
  if (beach) {
    config->LoadBeachMap(std::move(target));
  } else {
    config->LoadClassroomMap(std::move(target));
  }
}

}  // namespace

CanvasGameplay* CanvasGameplay::Build(platform::SceneObject* parent) {
  namespace kit = ui_kit;
  platform::SceneObject* root = kit::Screen(parent, kPath, kSortOrder);
  auto* screen = root->AddComponent<CanvasGameplay>();
  // The button callbacks share this Ref and test it before each call, so a tap does nothing once
  // the screen is gone.
  const platform::Ref<CanvasGameplay> self(screen);

  const ShoppingHeader header = BuildShoppingHeader(root, true);
  screen->timerText = header.timer;
  screen->goldTxt = header.gold;
  screen->themeTxt = header.theme;
  screen->iconTheme = header.icon;

  // Down the right edge, clear of both joysticks and of the player in the middle.
  platform::Button* cabin = kit::Button(
      root, "BtnCabin", "CABIN", {1.0f, 0.62f}, {240.0f, 240.0f}, kit::kPlum,
      [self] {
        if (self) self.get()->OnCabinClick();
      },
      {-150.0f, 0.0f}, 54.0f);
  screen->cabinBtn = &cabin->gameObject();
  platform::Button* showcase = kit::Button(
      root, "BtnShowcase", "SHOW\nTIME", {1.0f, 0.47f}, {240.0f, 240.0f}, kit::kGold,
      [self] {
        if (self) self.get()->OnClickShowcase();
      },
      {-150.0f, 0.0f}, 54.0f);
  screen->showcaseBtn = &showcase->gameObject();
  showcase->gameObject().SetActive(false);
  // Under the strip: settings on the right, the first show's hint on the left.
  const float underBar = -kBarTop - kBarSize.y - 20.0f;
  kit::Button(
      root, "BtnSetting", "Settings", {1.0f, 1.0f}, {220.0f, 96.0f}, kit::kPlum,
      [self] {
        if (self) self.get()->OnClickSetting();
      },
      {-130.0f, underBar - 48.0f}, 40.0f);

  // The first show's first seconds: the shelves' circles ring pink for an item that suits
  // the theme and green for the others. Small and to the side, clear of the shop's signs.
  constexpr glm::vec2 kHintSize{640.0f, 82.0f};
  platform::SceneObject* hint = kit::Panel(root, "CircleHint", {0.0f, 1.0f}, kHintSize, kit::kCream, 1.0f,
                                           {30.0f + 0.5f * kHintSize.x, underBar - 0.5f * kHintSize.y});
  // Lets taps pass through the hint to whatever lies beneath it.
  hint->GetComponent<platform::Image>()->raycastTarget = false;
  const struct {
    const char* name;
    const char* text;
    const char* color;
    float x, width;
  } rings[] = {{"Pink", "suits the theme", Shelf::kPink, 48.0f, 280.0f}, {"Green", "other items", Shelf::kGreen, 372.0f, 230.0f}};
  for (const auto& r : rings) {
    glm::vec4 ring(1.0f);
    platform::ParseHtmlColor(r.color, ring);
    platform::Image* dot = kit::Picture(hint, r.name, "", {0.0f, 0.5f}, {40.0f, 40.0f}, {r.x, 0.0f}, ring);
    // Half the 40-unit side, which turns the square picture into a disc.
    dot->cornerRadius = 20.0f;
    // The offset is to the label's middle, hence half its width. For the pink ring, 48 + 30 + 140
    // = 218 puts the text's left edge at 78, ten units clear of the disc, which ends at 68.
    platform::Text* label = kit::TextAt(hint, std::string(r.name) + "Text", r.text, 35.0f, kit::kPlum, {0.0f, 0.5f},
                                        {r.width, 60.0f}, {r.x + 30.0f + 0.5f * r.width, 0.0f});
    label->alignment = platform::TextAlignment::MiddleLeft;
  }
  screen->circleHint = hint;

  // The first callback answers no and the second yes.
  screen->showcasePopup = kit::Question(
      root, "ShowcasePopup", "Go to the show now?", "Shopping ends for everyone and the catwalk begins.",
      [self] {
        if (self) self.get()->OnClickYesNo(false);
      },
      [self] {
        if (self) self.get()->OnClickYesNo(true);
      });

  UIManager::RegisterBuilt(CanvasID::CanvasGameplay, screen);
  return screen;
}

CanvasGameplay* CanvasGameplay::Shared() {
  return UIManager::ins ? UIManager::ins->Screen<CanvasGameplay>(CanvasID::CanvasGameplay) : nullptr;
}

void CanvasGameplay::OnOpen() {
  UICanvas::OnOpen();
  Setup();
}

void CanvasGameplay::OnClose() {
  UICanvas::OnClose();
  isSetup = false;
}

// Calls the base class's close directly, past this class's OnClose, so isSetup survives and the
// next Setup resumes the clock.
void CanvasGameplay::OnHide() { UICanvas::OnClose(); }

void CanvasGameplay::Setup() {
  // timePlayed starts as the full time, which is right when the clock runs out by itself; a "yes"
  // in the popup replaces it with the seconds used.
  startTime = timePlayed = static_cast<float>(ConfiguredShoppingTime());
  if (platform::Text* gold = goldTxt.get()) {
    if (const PlayerData* profile = Profile()) gold->text = std::to_string(profile->coin);
  }
  ShowTheme(themeTxt.get(), iconTheme.get());
  Show(showcasePopup, false);
  if (isSetup) {  // back from the cabin or a salon: the same clock runs on
    ShowCircleHint();
    return;
  }

  isSetup = true;
  shoppingOver_ = false;
  currentTime = startTime;
  ShowCircleHint();
  // Written here because CountDown returns before touching the text when the clock stands at 0.
  if (platform::Text* timer = timerText.get()) timer->text = WholeSeconds(currentTime);
  Show(showcaseBtn, false);
  StartTimedButtons();
  if (CanvasTutorial* tutorial = CanvasTutorial::OpenShared()) tutorial->SetupFuture();
}

void CanvasGameplay::StartTimedButtons() {
  // The timers of an earlier show must not reach into this one.
  platform::Routines& routines = engine()->routines();
  for (const platform::RoutineHandle* handle : {&showcaseRou_, &cabinRou_, &classroomRou_, &beachRou_})
    routines.Stop(*handle);

  // On the managers' objects, which stay active while this screen is hidden.
  UIManager* ui = UIManager::ins.get();
  if (ui) {
    showcaseRou_ = ui->StartRoutine(ShowAfter(showcaseBtn, kShowcaseDelay));
  } else {
    log::Error("CanvasGameplay - no screen manager to time the showcase button on");
  }
  // The cabin button is held back only if there is a manager to time its return; without one it is
  // shown at once, since nothing would bring it back.
  if (FirstShow() && ui) {
    Show(cabinBtn, false);
    cabinRou_ = ui->StartRoutine(ShowAfter(cabinBtn, kFirstCabinDelay));
  } else {
    Show(cabinBtn, true);
  }
  if (MapManager* map = MapManager::ins.get()) {
    classroomRou_ = map->StartRoutine(LoadStageSetAfter(kClassroomDelay, false));
    beachRou_ = map->StartRoutine(LoadStageSetAfter(kBeachDelay, true));
  } else {
    log::Error("CanvasGameplay - no map to load the stage sets on");
  }
}

void CanvasGameplay::ShowCircleHint() {
  // A hint for a new player: the first show's opening seconds, then the rings speak for themselves.
  const bool early = startTime - currentTime < kCircleHintSeconds;
  Show(circleHint, FirstShow() && early);
}

void CanvasGameplay::Update() {
  CountDown(timerText.get(), true);
  // Checked only while the hint is showing, so once hidden it stays hidden until Setup runs again.
  if (const platform::SceneObject* hint = circleHint.get(); hint && hint->activeSelf()) ShowCircleHint();
}

void CanvasGameplay::CountDown(platform::Text* timer, bool announce) {
  if (currentTime == 0.0f) return;
  currentTime -= static_cast<float>(platform::Time().deltaTime);
  if (timer) timer->text = WholeSeconds(currentTime);
  // With 0.1 left and frames of 0.04 the clock goes 0.06, 0.02, -0.02, and the third frame passes
  // this line to end shopping.
  if (currentTime >= 0.0f) return;

  if (FeelingManager* feeling = FeelingManager::ins.get()) {
    feeling->PlaySoundOneShot(feeling->timeUpSound);
    feeling->StopBgMusic();
  }
  if (MapManager* map = MapManager::ins.get()) {
    map->StopShopping();
  } else {
    log::Error("CanvasGameplay - no map to stop the shopping on");
  }
  if (announce && UIManager::ins) UIManager::ins->ShowMsg(kTimesUp);
  // Parks the clock at 0, so later frames return at the top and the sound, the stop and the
  // message are not repeated.
  currentTime = 0.0f;
  shoppingOver_ = true;
}

void CanvasGameplay::OnCabinClick() {
  PlayClickSound();
  if (shoppingOver_) return;  // the stage is a moment away
  AnalyticsManager::LogEvent("cabin_click");
  if (CameraController::ins) CameraController::ins->SetCamCabin();
  UIManager* ui = UIManager::ins.get();
  if (ui) ui->SetJoysticksShown(false);
  // The base close again, leaving isSetup set, so coming back does not restart the clock or the
  // timed buttons.
  UICanvas::OnClose();  // the clock carries on in the cabin
  if (ui) ui->OpenCanvas(CanvasID::CanvasCabin);
  if (CanvasTutorial* tutorial = CanvasTutorial::OpenShared()) tutorial->HideAlBtnImg();
}

void CanvasGameplay::OnClickSetting() {
  PlayClickSound();
  if (UIManager* ui = UIManager::ins.get()) ui->OpenCanvas(CanvasID::CanvasSetting);
}

void CanvasGameplay::OnClickShowcase() {
  PlayClickSound();
  AnalyticsManager::LogEvent("podium_click");
  Show(showcasePopup, true);
}

void CanvasGameplay::OnClickYesNo(bool isYes) {
  PlayClickSound();
  // Once time is up a late "yes" only closes the popup; otherwise it would set the clock going
  // again and end shopping twice.
  if (isYes && !shoppingOver_) {
    if (AdController::ins) AdController::ins->ShowInter(0);
    // Must come before the clock is cut: from 180 seconds with 110 left this gives 70, but one
    // line later it would give 179.9. The cut also sets going a clock that stood at 0, so "yes"
    // works when the configured time is 0.
    timePlayed = startTime - currentTime;
    currentTime = kShowcaseRunOut;  // runs out within a few frames, as time up does
    if (FirstShow()) AnalyticsManager::Checkpoint(8);
  }
  Show(showcasePopup, false);
}

}  // namespace game
