/*
 * Runs the screen between shows, from the idle menu to the moment shopping opens. Setup puts
 * everything back to idle and shows what the profile allows. Pressing start rolls a theme while
 * the map is set up; when the roll ends, a visible count and the countDown timer begin together,
 * and Update calls BeginShow once the timer runs out. A rewarded ad can send the screen back to
 * the roll while the count runs. The flag isChoseTheme says that the count is on, and round_ tells
 * one opening from the next, so that a late ad reward is not applied to the wrong show.
 */
#include "screens/canvas_start.h"

#include <cctype>
#include <limits>
#include <string>

#include "catalog/remote_config_data.h"
#include "character/custom_style_manager.h"
#include "core/time_support.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite.h"
#include "platform/engine/tween.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/canvas_inventory.h"
#include "screens/canvas_tutorial.h"
#include "screens/gift_clock.h"
#include "screens/gold_count_up.h"
#include "screens/native_ad_panel.h"
#include "screens/start_popup_rules.h"
#include "screens/text_pulse.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "services/ad_controller.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/attribution_manager.h"
#include "services/internet_connection_check.h"
#include "services/native_ad_handler.h"
#include "services/partner_event.h"
#include "show/camera_controller.h"
#include "show/enemy_manager.h"
#include "show/feeling_manager.h"
#include "show/map_manager.h"
#include "show/player_controller.h"

namespace game {
namespace {

namespace log = platform::log;
using platform::SceneObject;

constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Null without a game manager or without a profile on it, so each caller checks the result before
// reading from it.
DataManager* Data() { return GameManager::ins ? GameManager::ins->data : nullptr; }

void ClickSound() {
  if (FeelingManager* feeling = FeelingManager::ins.get()) feeling->PlaySoundOneShot(feeling->clickSound);
}

void SetShown(const platform::Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.get()) o->SetActive(shown);
}

// Switches the whole object that carries the widget, not just the widget. Hiding countDownTxt
// therefore hides the round badge too, since the text sits on the badge's own object.
template <class W>
void SetShown(const platform::Ref<W>& widget, bool shown) {
  if (W* w = widget.get()) w->gameObject().SetActive(shown);
}

void SetText(const platform::Ref<platform::Text>& text, std::string value) {
  if (platform::Text* t = text.get()) t->text = std::move(value);
}

void ShowPicture(platform::Image* image, const std::shared_ptr<platform::Sprite>& picture) {
  if (!image) return;
  image->SetPicture(picture);
  // The picture's tint is used without its alpha, so the image is opaque. With no picture it turns
  // into a plain blush square instead of keeping the last theme's colour.
  image->color = picture ? glm::vec4(glm::vec3(picture->tint), 1.0f) : ui_kit::kBlush;
}

// Waits until the game clock reaches `when` (at least until the next frame): steps on a beat
// from a fixed start, so long frames never stretch a roll or a count.
platform::WaitSeconds Until(double when) { return platform::WaitSeconds(when - platform::Time().time); }

// Where an object of the screen is, in the frame the feedback effects are placed in:
// reference units from the centre of the screen.
glm::vec3 EffectPoint(const SceneObject& object) {
  platform::Engine* engine = object.engine();
  if (!engine) return glm::vec3(0.0f);
  platform::Ui& ui = platform::Ui::Of(*engine);
  const auto geometry = ui.Layout(object);
  if (!geometry) return glm::vec3(0.0f);
  // Taking off half the canvas size moves the origin from the corner to the centre: on a canvas
  // 1000 wide, x 700 becomes 200. An object with no engine or no layout gives the centre itself.
  const glm::vec2 p = ui.ScreenToCanvas(geometry->bounds.center()) - ui.canvasSize() * 0.5f;
  return {p.x, p.y, 0.0f};
}

// A side entry button: a rounded square with its name, and a reminder dot at its corner
// when `dot` is given.
platform::Button* SideButton(SceneObject* root, const char* name, const char* label, glm::vec2 anchor,
                             glm::vec2 offset, glm::vec4 color, std::function<void()> onClick,
                             platform::Ref<SceneObject>* dot = nullptr) {
  platform::Button* button =
      ui_kit::Button(root, name, label, anchor, {210.0f, 170.0f}, color, std::move(onClick), offset, 44.0f);
  if (dot) {
    // The dot is 52 across with a corner radius of 26, which makes it a circle. It takes no taps,
    // so a press on it still reaches the button. The caller's ref is filled here, and the checks
    // for gifts and styles later show or hide the dot through it.
    SceneObject* d = ui_kit::Panel(&button->gameObject(), "Dot", {1.0f, 1.0f}, {52.0f, 52.0f}, ui_kit::kHotPink,
                                   1.0f, {-14.0f, -14.0f});
    auto* image = d->GetComponent<platform::Image>();
    image->cornerRadius = 26.0f;
    image->raycastTarget = false;
    *dot = d;
  }
  return button;
}

}  // namespace

// ---------------------------------------------------------------- building

CanvasStart* CanvasStart::Build(SceneObject* parent) {
  SceneObject* root = ui_kit::Screen(parent, kPath, kSortOrder);
  auto* screen = root->AddComponent<CanvasStart>();
  screen->id = CanvasID::CanvasStart;

  // Gold, top left: big enough to read at a glance.
  SceneObject* gold = ui_kit::Panel(root, "Gold", {0.0f, 1.0f}, {420.0f, 140.0f}, ui_kit::kCream, 0.95f,
                                    {250.0f, -120.0f});
  platform::Image* coin = ui_kit::Picture(gold, "Coin", "", {0.0f, 0.5f}, {96.0f, 96.0f}, {76.0f, 0.0f}, ui_kit::kGold);
  coin->cornerRadius = 48.0f;
  screen->goldTxt = ui_kit::TextAt(gold, "Text", "0", 80.0f, ui_kit::kPlum, {0.5f, 0.5f}, {270.0f, 120.0f}, {60.0f, 0.0f});

  ui_kit::Button(root, "BtnSetting", "Settings", {1.0f, 1.0f}, {250.0f, 120.0f}, ui_kit::kPlum,
                 [screen] { screen->OnClickSetting(); }, {-155.0f, -120.0f}, 44.0f);

  // Between the gold and the settings, so the native ad has the row under them.
  SceneObject* wifi = ui_kit::Panel(root, "Wifi", {0.5f, 1.0f}, {230.0f, 84.0f}, ui_kit::kGrey, 0.95f, {90.0f, -120.0f});
  ui_kit::Label(wifi, "Label", "OFFLINE", 42.0f, ui_kit::kWhite);
  screen->wifi = wifi;

  // The theme card: the picture with the name under it, between the native ad and the
  // player's head.
  SceneObject* theme = ui_kit::Panel(root, "Theme", {0.5f, kThemeCardAt}, {380.0f, 400.0f}, ui_kit::kCream, 0.92f);
  screen->themeIcon = ui_kit::Picture(theme, "Icon", "", {0.5f, 0.6f}, {260.0f, 260.0f});
  screen->themeTxt =
      ui_kit::TextAt(theme, "Name", kThemePlaceholder, 64.0f, ui_kit::kPlum, {0.5f, 0.0f}, {360.0f, 90.0f}, {0.0f, 58.0f});

  // The count, white on a round plum badge at the theme card's corner, clear of the player
  // in the middle and of the side buttons; its animator's state pops each new number.
  SceneObject* badge = ui_kit::Panel(root, "CountDown", {0.5f, kThemeCardAt}, {230.0f, 230.0f}, ui_kit::kPlum, 1.0f,
                                     {210.0f, -180.0f});
  badge->GetComponent<platform::Image>()->cornerRadius = 115.0f;
  badge->GetComponent<platform::Image>()->raycastTarget = false;
  auto* count = badge->AddComponent<platform::Text>();
  count->fontSize = 150.0f;
  count->color = ui_kit::kWhite;
  count->raycastTarget = false;
  badge->SetActive(false);
  // The animator stays off until ie_CountDown turns it on, and StopCountDown turns it off again.
  // The pulse gets the same animator, text and state name, so a change to the state's name has to
  // reach both of them.
  auto* animator = count->gameObject().AddComponent<platform::Animator>();
  animator->defaultState = kCountDownState;
  animator->SetEnabled(false);
  auto* pulse = count->gameObject().AddComponent<TextPulse>();
  pulse->animator = animator;
  pulse->text = count;
  pulse->state = kCountDownState;
  screen->countDownTxt = count;
  screen->anim = animator;

  // The side entries under the native ad: gifts and styles on the left, the player's things
  // on the right.
  platform::Button* daily = SideButton(root, "BtnDaily", "Daily", {0.0f, 0.735f}, {140.0f, 0.0f}, ui_kit::kPink,
                                       [screen] { screen->OnClickDaily(); }, &screen->dailyDot);
  platform::Button* online = SideButton(root, "BtnOnline", "Online", {0.0f, 0.605f}, {140.0f, 0.0f}, ui_kit::kPink,
                                        [screen] { screen->OnClickOnline(); }, &screen->onlineDot);
  // The wait for the online gift, on a pill of its own under the button.
  SceneObject* wait = ui_kit::Panel(&online->gameObject(), "CountDown", {0.5f, 0.0f}, {190.0f, 60.0f}, ui_kit::kCream,
                                    0.95f, {0.0f, -22.0f});
  wait->GetComponent<platform::Image>()->raycastTarget = false;
  // The text is put on the pill object itself, so CheckReward hides the pill along with it when
  // the gift is ready.
  auto* waitText = wait->AddComponent<platform::Text>();
  waitText->fontSize = 44.0f;
  waitText->color = ui_kit::kPlum;
  waitText->raycastTarget = false;
  screen->onlineCdTxt = waitText;
  platform::Button* stylish = SideButton(root, "BtnStylish", "Styles", {0.0f, 0.475f}, {140.0f, 0.0f}, ui_kit::kSky,
                                         [screen] { screen->OnClickStylish(); }, &screen->stylishDot);
  SideButton(root, "BtnInventory", "Closet", {1.0f, 0.735f}, {-140.0f, 0.0f}, ui_kit::kMint,
             [screen] { screen->OnClickInventory(); });
  platform::Button* custom = SideButton(root, "BtnCustom", "Custom", {1.0f, 0.605f}, {-140.0f, 0.0f}, ui_kit::kSky,
                                        [screen] { screen->OnClickCustom(); });
  screen->dailyBtn = &daily->gameObject();
  screen->onlineBtn = &online->gameObject();
  screen->stylishBtn = &stylish->gameObject();
  screen->customBtn = &custom->gameObject();

  // Start and the re-roll share the bottom of the screen; one shows at a time. The native ad
  // is at the top, under the gold: off the runway, the character and these buttons.
  screen->startBtn = ui_kit::Button(root, "BtnStart", "START", {0.5f, 0.0f}, {660.0f, 200.0f}, ui_kit::kHotPink,
                                    [screen] { screen->OnClickStart(); }, {0.0f, kStartButtonHeight}, 96.0f);
  screen->startBtn->keyboardRole = platform::KeyboardRole::Confirm;
  // The back key asks to leave the game from here when nothing over the start screen takes it.
  root->GetComponent<platform::Canvas>()->backQuits = true;
  platform::Button* reroll =
      ui_kit::Button(root, "BtnSwitchTheme", "NEW THEME", {0.5f, 0.0f}, {660.0f, 200.0f}, ui_kit::kSky,
                     [screen] { screen->OnClickSwitchTheme(); }, {0.0f, kStartButtonHeight}, 76.0f);
  ui_kit::AdTag(&reroll->gameObject());
  reroll->gameObject().SetActive(false);
  screen->switchThemeBtn = reroll;
  native_ad_panel::Build(root, {0.5f, 1.0f}, {0.0f, -kNativeAdBelowTop}, NativeAdHandler::ins.get());

  // Last, so it lies over everything else on the screen.
  const platform::Ref<CanvasStart> self(screen);
  screen->quitPopup = ui_kit::Question(
      root, "QuitPopup", "Leave the game?", "Your gold and clothes are kept for next time.",
      [self] {
        ClickSound();
        if (CanvasStart* s = self.get()) SetShown(s->quitPopup, false);
      },
      [] {
        ClickSound();
        platform::engine().Quit();
      });
  // The engine keeps this callback and may call it when the screen is gone, so it holds a Ref and
  // not the bare pointer. If the screen or its popup is missing, the game quits at once, since
  // nothing could ask the question.
  platform::engine().SetQuitQuestion([self] {
    CanvasStart* s = self.get();
    if (s && s->quitPopup) {
      SetShown(s->quitPopup, true);
    } else {
      platform::engine().Quit();
    }
  });

  UIManager::RegisterBuilt(CanvasID::CanvasStart, screen);
  return screen;
}

std::string CanvasStart::SpacedName(std::string_view name) {
  std::string spaced;
  spaced.reserve(name.size() + 4);
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // A space goes in only where a capital follows a small letter: "PinkParty" becomes "Pink
    // Party", while "VIPNight" stays as it is because the N follows a capital. The casts to
    // unsigned char are needed because these character tests are undefined for negative values.
    if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1]))) spaced += ' ';
    spaced += name[i];
  }
  return spaced;
}

std::string CanvasStart::ThemeDisplayName(ThemePool theme) { return SpacedName(EnumName(theme)); }

// ---------------------------------------------------------------- opening and closing

void CanvasStart::OnOpen() {
  UICanvas::OnOpen();
  // The player faces the camera and the rivals' labels are hidden while this screen is up. OnClose
  // reverses both, so a change to one side needs the same change on the other.
  if (PlayerController* player = PlayerController::ins()) player->SetFacingCamera(true);
  if (EnemyManager* rivals = EnemyManager::ins.get()) rivals->SetLabelsShown(false);
  Setup();
}

void CanvasStart::Setup() {
  NativeAdHandler::SetPanelShown(true);
  // A rewarded ad remembers the round it was asked in. If it was asked in round 4 and pays out
  // after the screen has opened again as round 5, OnSwitchThemeRewarded turns it away.
  ++round_;
  // An open in the middle of a roll or a count starts idle all the same.
  if (rollCou_.running()) StopRoutine(rollCou_);
  StopCountDown();
  // A star flight still waiting from the last opening is dropped, or it could fly as well as the
  // one set up below.
  CancelInvoke(starFlight_);
  starFlight_ = {};
  SetShown(quitPopup, false);

  countDown = kIdleCountDown;
  isChoseTheme = false;

  DataManager* data = Data();
  if (!data) log::Error("CanvasStart - no profile; the start screen shows a new player's state");
  // A default profile stands in when there is none, so the widgets below can be filled without a
  // check at each read. The steps that write to the profile test data itself.
  const PlayerData fallback;
  const PlayerData& profile = data ? data->playerData : fallback;

  // Styles and customizing come after the first show.
  SetShown(stylishBtn, profile.playTime != 0);
  SetShown(customBtn, profile.playTime != 0);

  SetText(goldTxt, std::to_string(profile.coin));
  SetText(themeTxt, kThemePlaceholder);
  ShowPicture(themeIcon.get(), MapManager::ins ? MapManager::ins->randomThemeImg : nullptr);
  SetShown(countDownTxt, false);
  SetShown(startBtn, true);
  SetShown(switchThemeBtn, false);

  // The daily button shows for counts up to 6 and is gone at 7. The online button still shows at
  // 20 and is gone at 21.
  SetShown(dailyBtn, profile.dailyRwCount < 7);
  SetShown(onlineBtn, profile.onlineRwCount <= 20);

  if (const PlayerController* player = PlayerController::ins(); player && player->starGet != 0) {
    // The star count is copied now because the flight starts after a delay, and the player's own
    // count may have changed by then.
    const int stars = player->starGet;
    starFlight_ = Invoke([this, stars] { FlyStars(stars); }, kStarFlightDelay);
  }

  // A daily gift due on a day the popup has not yet opened itself on.
  const int32_t now = TimeSupport::CurrentTimeInSecond();
  if (data && profile.playTime > 0 && gift_clock::DailyGiftDue(profile, now)) {
    const int64_t day = gift_clock::DaysSinceFirstLogin(profile, now);
    log::Info("curruur: " + std::to_string(day));
    // With loginDay at 2 and today being day 3, the popup opens and 3 is stored; opening the
    // screen again on day 3 finds 3 > 3 false and stays quiet. The day is saved before the popup
    // opens, and it is clamped because the day is 64 bits wide and the field 32.
    if (day > profile.loginDay) {
      log::Info("fuuture: " + std::to_string(profile.loginDay));
      data->playerData.loginDay = static_cast<int32_t>(std::min<int64_t>(day, std::numeric_limits<int32_t>::max()));
      data->SaveData();
      if (UIManager* manager = UIManager::ins.get()) manager->OpenCanvas(CanvasID::CanvasDailyReward);
    }
  }

  const RemoteConfigData& remote = AdsManager::SharedRemoteConfig();
  if (data && SuggestPopupDue(profile.playTime, remote.popup_reward_interval, remote.enable_popup_reward))
    if (UIManager* manager = UIManager::ins.get()) {
      manager->OpenCanvas(CanvasID::CanvasSuggest);
      // The suggestion takes the place of the daily popup when both are due. The day is already
      // stored by then, so the daily popup does not open itself again that day; its button still
      // opens it.
      if (manager->IsOpen(CanvasID::CanvasDailyReward)) manager->CloseCanvas(CanvasID::CanvasDailyReward);
    }
  if (RatingPopupDue(profile.playTime, remote.level_show_rate, remote.show_rate_off_country))
    if (UIManager* manager = UIManager::ins.get()) manager->OpenCanvas(CanvasID::CanvasAppRating);

  CheckStylishClaim();
  CheckWifi();
  if (UIManager* manager = UIManager::ins.get())
    if (CanvasInventory* inventory = manager->Screen<CanvasInventory>(CanvasID::CanvasInventory)) inventory->Init();
  // The dots are right from the first frame the screen is seen.
  CheckReward();
}

void CanvasStart::OnClose() {
  UICanvas::OnClose();
  if (PlayerController* player = PlayerController::ins()) player->SetFacingCamera(false);
  if (EnemyManager* rivals = EnemyManager::ins.get()) rivals->SetLabelsShown(true);
  NativeAdHandler::SetPanelShown(false);
  SetText(countDownTxt, "");
  DataManager* data = Data();
  if (!data) {
    log::Error("CanvasStart - no profile; the show that starts now is not counted");
    return;
  }
  PlayerData& profile = data->playerData;
  // These cases read the count before this show is added, so case 1 is reached when the second
  // show starts. Moving the increment above the switch would shift each checkpoint by one show.
  switch (profile.playTime) {
    case 1: AnalyticsManager::Checkpoint(12); break;
    case 3: AnalyticsManager::Checkpoint(13); break;
    case 5: AnalyticsManager::Checkpoint(14); break;
    case 10: AnalyticsManager::Checkpoint(15); break;
    case 15: AnalyticsManager::Checkpoint(16); break;
    case 20: AnalyticsManager::Checkpoint(17); break;
    default: break;
  }
  // Each call counts one show, so closing twice for the same show would count it twice. The test
  // stops the count at the largest value, because going past it would overflow a signed integer.
  if (profile.playTime < std::numeric_limits<int32_t>::max()) ++profile.playTime;
  data->SaveData();
  AnalyticsManager::LogEvent("level_start", {{"curent_gold", std::to_string(profile.coin)}});
}

// ---------------------------------------------------------------- every frame

void CanvasStart::Update() {
  CheckReward();
  // The gift dots and the wait are refreshed on each frame, but the timer runs only while the
  // count is on. BeginShow clears the flag first, so the next frame does not start the show again.
  if (!isChoseTheme) return;
  countDown -= static_cast<float>(platform::Time().deltaTime);
  if (countDown < 0) BeginShow();
}

void CanvasStart::CheckReward() {
  const DataManager* data = Data();
  if (!data) return;
  const PlayerData& profile = data->playerData;
  const int32_t now = TimeSupport::CurrentTimeInSecond();
  SetShown(dailyDot, gift_clock::DailyGiftDue(profile, now));
  const int64_t left = gift_clock::OnlineGiftSecondsLeft(profile, now);
  // A gift is ready only when the seconds left are below zero: at 0 the pill still shows the wait,
  // at -1 it gives way to the dot. The two never show together.
  SetShown(onlineDot, left < 0);
  SetShown(onlineCdTxt, left >= 0);
  if (left >= 0) SetText(onlineCdTxt, gift_clock::MinutesSeconds(left));
}

void CanvasStart::CheckStylishClaim() {
  // A style of the star track (not a title, which is never claimed) the stars reach and
  // the player does not own yet.
  const DataManager* data = Data();
  const CustomStyleManager* styles = CustomStyleManager::ins.get();
  bool claimable = false;
  if (data && styles)
    for (const StyleData& style : styles->styleList)
      if (style.currency == Currency::Event && style.type != StyleType::Title &&
          style.starRequired <= data->playerData.starEarn && !OwnsStyle(data->playerData, style.styleId))
        claimable = true;
  SetShown(stylishDot, claimable);
}

void CanvasStart::CheckWifi() {
  // The offline sign needs both the remote setting and an unreachable network. Setup asks for it
  // as the screen opens; Update does not ask again.
  const bool indicate = AdsManager::SharedRemoteConfig().offline_play_on_off;
  SetShown(wifi, indicate && !InternetConnectionCheck::DeviceReachable());
}

void CanvasStart::FlyStars(int count) {
  FeelingManager* feeling = FeelingManager::ins.get();
  const SceneObject* target = stylishBtn.get();
  if (!feeling || !target) {
    log::Warning("CanvasStart - no feedback manager or stylish button; the stars of the last show do not fly");
    return;
  }
  // The stars start from the screen's own point, raised by kStarRise, and fly to the styles
  // button. Both ends go through EffectPoint, so they share one frame of reference.
  const glm::vec3 from = EffectPoint(gameObject()) + gameObject().Up() * kStarRise;
  feeling->GetStarFx(from, EffectPoint(*target), count);
}

// ---------------------------------------------------------------- starting a show

void CanvasStart::OnClickStart() {
  ClickSound();
  const DataManager* data = Data();
  const int32_t playTime = data ? data->playerData.playTime : 0;
  const RemoteConfigData::AdsRemoteSettings& ads = AdsManager::SharedRemoteConfig().ads;
  AdController* pacing = AdController::ins.get();
  // The show about to start is not counted until OnClose, so 0 here means the player's first one.
  // Later shows only lower the ad wait: with a cap of 30, a wait of 50 becomes 30 and a wait of 12
  // stays. The first show sets the wait outright.
  if (playTime != 0) {
    const auto cap = static_cast<float>(ads.LongInterCountdown());
    if (pacing && pacing->interInterval > cap) pacing->interInterval = cap;
  } else {
    if (pacing) pacing->interInterval = static_cast<float>(ads.LongFirstInterDelay());
    AnalyticsManager::Checkpoint(2);
  }
  if (!pacing) log::Warning("CanvasStart - no ad pacing in the scene; the interstitial countdown is not set");

  SetShown(startBtn, false);
  SetShown(switchThemeBtn, true);
  SetSwitchClickable(false);
  // The roll is started before the map's setup, here and after a re-roll alike. ie_SwitchTheme
  // writes the map's current theme ahead of its first wait, so keep this order if the setup is to
  // follow the drawn theme.
  StartRoll();
  if (CanvasTutorial* tutorial = CanvasTutorial::OpenShared())
    if (platform::Animator* hand = tutorial->handAnim.get()) hand->gameObject().SetActive(false);

  if (MapManager* map = MapManager::ins.get()) {
    startCou = map->StartSetup();
  } else {
    log::Error("CanvasStart - no map manager; the shop is not stocked");
  }
  PlacePlayerAtStart();

  if (CameraController* rig = CameraController::ins.get()) {
    if (platform::Joystick* stick = rig->camJoystick.get()) stick->Reset();
    if (platform::Joystick* stick = rig->moveJoystick.get()) stick->Reset();
  }
  if (UIManager* manager = UIManager::ins.get()) manager->SetJoysticksShown(false);
  if (CameraController* rig = CameraController::ins.get()) rig->SetCamMainPos();
}

void CanvasStart::PlacePlayerAtStart() {
  PlayerController* player = PlayerController::ins();
  const SceneObject* start = MapManager::ins ? MapManager::ins->initPos.get() : nullptr;
  if (!player || !start) {
    log::Warning("CanvasStart - no player or no start position; the player stays where it is");
    return;
  }
  SceneObject& body = player->gameObject();
  const glm::vec3 at = start->WorldPosition();
  // The position is set directly only when there is no agent, when it is not active, or when its
  // warp fails.
  platform::NavMeshAgent* agent = player->agent.get();
  // The agent holds the player on the walkable mesh, so the jump goes through it.
  if (!agent || !agent->isActiveAndEnabled() || !agent->Warp(at)) body.SetWorldPosition(at);
  body.SetWorldRotation(kIdentity);
  // The model gets its own reset, because clearing the body's rotation alone would leave any turn
  // the model has of its own.
  if (SceneObject* model = player->model.get()) model->SetWorldRotation(kIdentity);
}

void CanvasStart::SetSwitchClickable(bool clickable) {
  platform::Button* button = switchThemeBtn.get();
  if (!button) return;
  button->interactable = clickable;
  // A button that cannot be pressed yet looks faded.
  if (auto* image = button->gameObject().GetComponent<platform::Image>()) image->color.a = clickable ? 1.0f : 0.55f;
}

void CanvasStart::StartRoll() {
  // Only one roll may run: a second would write other pictures to the card and start a count of
  // its own at its end.
  if (rollCou_.running()) StopRoutine(rollCou_);
  rollCou_ = StartRoutine(ie_SwitchTheme());
}

void CanvasStart::ShowTheme(const ThemeData& theme) {
  SetText(themeTxt, ThemeDisplayName(theme.theme));
  ShowPicture(themeIcon.get(), theme.sprite);
}

platform::Routine CanvasStart::ie_SwitchTheme() {
  platform::Random& random = engine()->random();
  if (MapManager* map = MapManager::ins.get(); map && !map->listTheme.empty()) {
    // The result is drawn here, before the pictures begin to roll; the themes shown during the
    // roll are for show and do not change it. The draw is from the full list, so a re-roll can
    // land on the same theme again.
    map->currentTheme = map->listTheme[random.Range(0, static_cast<int>(map->listTheme.size()))];
  } else {
    log::Error("CanvasStart - no themes to draw from; the show keeps the theme it has");
  }
  const double begun = platform::Time().time;
  for (int i = 0; i < kRollSteps; ++i) {
    // The map is looked up again at each step, since it may be gone after a wait. With a step of
    // 0.1, a first step that ends late at 0.14 leaves a wait of 0.06 for the second.
    if (const MapManager* map = MapManager::ins.get(); map && !map->listTheme.empty())
      ShowTheme(map->listTheme[random.Range(0, static_cast<int>(map->listTheme.size()))]);
    co_await Until(begun + kRollStep * (i + 1));
  }
  if (const MapManager* map = MapManager::ins.get()) ShowTheme(map->currentTheme);
  // Two clocks start together here: the routine changes the numbers on the badge, while countDown,
  // run down by Update, is what begins the show. Stopping the count means stopping the routine and
  // clearing isChoseTheme; doing only the first would still start the show.
  countDownCou = StartRoutine(ie_CountDown());
  countDown = kShowDelay;
  isChoseTheme = true;
  SetSwitchClickable(true);
}

platform::Routine CanvasStart::ie_CountDown() {
  if (platform::Animator* a = anim.get()) {
    a->SetEnabled(true);
    a->Play(kCountDownState);
  }
  SetShown(countDownTxt, true);
  const double begun = platform::Time().time;
  SetText(countDownTxt, "3");
  // The deadlines are counted from the start, not from the last number, so "3" stays for 0.9
  // seconds and "2", "1" and "GO" for one second each.
  co_await Until(begun + 0.9);
  SetText(countDownTxt, "2");
  co_await Until(begun + 1.9);
  SetText(countDownTxt, "1");
  co_await Until(begun + 2.9);
  SetText(countDownTxt, "GO");
  co_await Until(begun + 3.9);
  SetText(countDownTxt, "");
  SetShown(countDownTxt, false);  // no empty badge
  if (platform::Animator* a = anim.get()) a->SetEnabled(false);
}

void CanvasStart::StopCountDown() {
  if (platform::Animator* a = anim.get()) a->SetEnabled(false);
  // Nothing needs to be running: Setup calls this on each opening, and it then just leaves the
  // badge empty and hidden.
  if (countDownCou.running()) StopRoutine(countDownCou);
  SetText(countDownTxt, "");
  SetShown(countDownTxt, false);
}

void CanvasStart::BeginShow() {
  isChoseTheme = false;
  // This has to come before the tutorial check below, because it adds the current show to
  // playTime: the check then reads 1 in the first show and 2 in the second, which is the one it
  // leaves out.
  OnClose();
  if (UIManager* manager = UIManager::ins.get()) {
    manager->SetJoysticksShown(true);
    manager->OpenCanvas(CanvasID::CanvasGameplay);
  }
  // The tutorial walks the new player through the show, but not the show that makes two.
  if (CanvasTutorial* tutorial = CanvasTutorial::OpenShared(); tutorial && Data() && Data()->playerData.playTime != 2)
    tutorial->SetupStep1();
  // The step captures nothing and looks the managers up when it runs, so it does not depend on
  // this screen still being there when the door has finished moving.
  auto release = [] {
    if (MapManager::ins) MapManager::ins->CheckAllCircle();
    if (EnemyManager::ins) EnemyManager::ins->ActivateEnemy();
  };
  SceneObject* door = MapManager::ins ? MapManager::ins->door.get() : nullptr;
  if (!door) {
    log::Warning("CanvasStart - the map has no door; shopping opens at once");
    release();
    return;
  }
  glm::vec3 open = door->transform.localPosition;
  // Only the height changes, in the door's local space; the door keeps its place sideways and in
  // depth. Circles are checked and rivals released when the move completes, not when it starts.
  open.y = kDoorOpenHeight;
  platform::Tweens::Of(*engine()).Move(door, open, kDoorOpenTime).OnComplete(release);
}

// ---------------------------------------------------------------- the re-roll

void CanvasStart::OnClickSwitchTheme() {
  ClickSound();
  AnalyticsManager::LogEvent("switch_theme");
  // Not available: the ad manager's event has the player say so, and the count runs on.
  AdsManager::ShowRewardedAd([self = platform::Ref<CanvasStart>(this), round = round_] {
    if (CanvasStart* screen = self.get()) screen->OnSwitchThemeRewarded(round);
  });
}

void CanvasStart::OnSwitchThemeRewarded(long long round) {
  if (!isOpen() || round != round_) {
    log::Info("CanvasStart - the new theme was earned after the show began; nothing changes");
    return;
  }
  // The flag is off during a roll, so a second reward that arrives before the new theme has
  // settled is ignored and does not restart the roll.
  if (!isChoseTheme) {
    log::Info("CanvasStart - a new theme was earned while one is rolling; nothing changes");
    return;
  }
  StopCountDown();
  // Cleared before the new roll, so that Update cannot run the old timer out and begin the show
  // while themes are still rolling. The roll's end sets the flag and a fresh countDown again.
  isChoseTheme = false;
  SetSwitchClickable(false);
  MapManager* map = MapManager::ins.get();
  // The setup routine belongs to the map and is stopped through the map. It has to end before
  // StartSetup is called again, or two setups would run side by side.
  if (map && startCou.running()) map->StopRoutine(startCou);
  StartRoll();
  if (map) startCou = map->StartSetup();
  log::Info("Send completed event 1");
  AttributionManager::SendPartnerEvent(PartnerEvent::rw_completed);
  log::Info("Send completed event 2");
}

// ---------------------------------------------------------------- side entries

void CanvasStart::OnClickSetting() {
  ClickSound();
  // The side entries open their screens without closing this one or clearing isChoseTheme, so
  // these handlers do not stop a count that is already running.
  if (UIManager* manager = UIManager::ins.get()) manager->OpenCanvas(CanvasID::CanvasSetting);
}

void CanvasStart::OnClickInventory() {
  ClickSound();
  if (UIManager* manager = UIManager::ins.get()) manager->OpenCanvas(CanvasID::CanvasInventory);
  // The press is logged even when there is no screen manager to open the closet, so the event
  // counts taps and not openings.
  AnalyticsManager::LogEvent("inventory_click");
}

void CanvasStart::OnClickDaily() {
  ClickSound();
  if (UIManager* manager = UIManager::ins.get()) manager->OpenCanvas(CanvasID::CanvasDailyReward);
  AnalyticsManager::LogEvent("dailyRW_click");
}

void CanvasStart::OnClickOnline() {
  ClickSound();
  if (UIManager* manager = UIManager::ins.get()) manager->OpenCanvas(CanvasID::CanvasOnlineReward);
  AnalyticsManager::LogEvent("onlineRW_click");
}

void CanvasStart::OnClickStylish() {
  ClickSound();
  if (UIManager* manager = UIManager::ins.get()) manager->OpenCanvas(CanvasID::CanvasStylish);
}

void CanvasStart::OnClickCustom() {
  ClickSound();
  if (UIManager* manager = UIManager::ins.get()) manager->OpenCanvas(CanvasID::CanvasCustomize);
}

// ---------------------------------------------------------------- gold

platform::Routine CanvasStart::ie_GetGold(int value) { return GoldCountUp(goldTxt, value); }

}  // namespace game
