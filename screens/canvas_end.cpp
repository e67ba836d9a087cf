/*
 * Runs the end of a show, from the podium ceremony to the gold payout and the reload for the next
 * show. OnOpen resets the state and sets the scene, and the right curtain's finished swing brings
 * up the reward panel through SetupUI. From then on Update swings an arrow whose position sets the
 * bonus multiplier, until the player takes the plain reward or watches an ad for the multiplied
 * one. Both ways end in Collect. Three members keep late callbacks in order: collected_ closes the
 * payout, openCount_ tells one opening from the next, and isStop holds the arrow.
 */
#include "screens/canvas_end.h"
#include "screens/canvas_gameplay.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/canvas_leader_board.h"
#include "screens/gold_count_up.h"
#include "screens/screen_switch.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "services/ad_controller.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/attribution_manager.h"
#include "services/partner_event.h"
#include "show/camera_controller.h"
#include "show/enemy.h"
#include "show/enemy_manager.h"
#include "show/feeling_manager.h"
#include "show/map_manager.h"
#include "show/player_controller.h"

namespace game {
namespace {

namespace log = platform::log;
using platform::SceneObject;

const glm::vec3 kFacingAudience{0.0f, 180.0f, 0.0f};
// glm's quaternion constructor takes w first, so this is no rotation: the closed position the
// curtains start from.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Takes a pointer to member rather than a sound, so the field is read only once the manager is
// known to exist.
void Play(SoundInfor FeelingManager::*sound) {
  if (FeelingManager* feel = FeelingManager::ins.get()) feel->PlaySoundOneShot(feel->*sound);
}

void SetShown(const platform::Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.get()) o->SetActive(shown);
}

void SetClickable(const platform::Ref<platform::Button>& button, bool clickable) {
  if (platform::Button* b = button.get()) b->interactable = clickable;
}

// With no player in the scene the reward counts as 0, so the panel and the payout still work.
int PlayerReward() {
  const PlayerController* player = PlayerController::ins();
  return player ? player->reward : 0;
}

// Seconds as general-format decimal text: 60, 25.5.
std::string GeneralFormat(float seconds) {
  // std::to_chars ignores the locale, so the decimal separator is a point on every device. It
  // writes no terminating zero, which is why the string is built up to the returned end.
  std::array<char, 32> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), seconds,
                                       std::chars_format::general);
  return ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

SceneObject* FindNamed(SceneObject& root, const char* name) {
  SceneObject* found = nullptr;
  // The walk visits the whole tree; the test on found keeps the first match when several objects
  // share the name.
  root.ForEachInTree([&](SceneObject& o) {
    if (!found && o.name == name) found = &o;
  });
  return found;
}

// Candidates and rivals are linked by name alone, so the names must match exactly; with duplicates
// the first in the list is taken.
Enemy* RivalNamed(const std::string& name) {
  const EnemyManager* rivals = EnemyManager::ins.get();
  if (!rivals) return nullptr;
  for (const auto& ref : rivals->enemyList)
    if (Enemy* rival = ref.get(); rival && rival->candidateName == name) return rival;
  return nullptr;
}

// Stops the character where it is put: an agent left on would walk it back to the floor's mesh.
void StandAt(platform::Component& who, platform::NavMeshAgent* agent, const SceneObject& spot) {
  // The agent has to be off before the move, and it is left off afterwards.
  if (agent) agent->SetEnabled(false);
  who.gameObject().SetWorldPosition(spot.WorldPosition());
}

void BuildBar(CanvasEnd& screen, SceneObject* panel) {
  SceneObject* bar = ui_kit::Box(panel, "Bar", {0.5f, 0.0f}, {700.0f, 100.0f}, {0.0f, 390.0f});
  struct Zone {
    const char* name;
    const char* label;
    glm::vec4 color;
  };
  const Zone zones[] = {{"Left15", "x1.5", ui_kit::kSky},
                        {"Left2", "x2", ui_kit::kMint},
                        {"Middle3", "x3", ui_kit::kHotPink},
                        {"Right2", "x2", ui_kit::kMint},
                        {"Right15", "x1.5", ui_kit::kSky}};
  // Five zones of 140 fill the 700 wide bar, so it runs from -350 to 350 and the first centre is
  // -350 + 70 = -280. The zone edges at 70 and 210 from the middle have to agree with the limits
  // in GetXRewardCount.
  float x = -280.0f;
  for (const Zone& zone : zones) {
    SceneObject* part = ui_kit::Box(bar, zone.name, {0.5f, 0.5f}, {140.0f, 100.0f}, {x, 0.0f});
    auto* image = part->AddComponent<platform::Image>();
    image->color = zone.color;
    image->raycastTarget = false;
    ui_kit::Label(part, "Label", zone.label, 44.0f, ui_kit::kWhite);
    x += 140.0f;
  }
  // A marker standing on the bar, so the zone it points at stays readable.
  SceneObject* arrow = ui_kit::Box(bar, "Arrow", {0.5f, 0.5f}, {40.0f, 76.0f}, {0.0f, 90.0f});
  auto* image = arrow->AddComponent<platform::Image>();
  image->color = ui_kit::kPlum;
  image->cornerRadius = 18.0f;
  image->shadow = true;
  image->raycastTarget = false;
  screen.arrow = arrow;
}

// Builds the panel once and stores the parts that later calls fill in. The texts hold placeholders
// until SetupUI and SwingArrow write the real amounts.
void BuildPanel(CanvasEnd& screen, SceneObject* root) {
  // Low on the screen, so the three on the podium stand whole above it. The player's own
  // result heads it: the player is seldom on the podium.
  SceneObject* panel = ui_kit::Panel(root, "Main", {0.5f, 0.0f}, {1000.0f, 840.0f}, ui_kit::kCream, 0.96f, {0.0f, 450.0f});
  screen.main = panel;
  screen.resultTxt = ui_kit::TextAt(panel, "Result", "", 64.0f, ui_kit::kPlum, {0.5f, 1.0f}, {940.0f, 90.0f},
                                    {0.0f, -62.0f});
  ui_kit::TextAt(panel, "Title", "YOUR REWARD", 52.0f, ui_kit::kHotPink, {0.5f, 1.0f}, {900.0f, 70.0f},
                 {0.0f, -145.0f});
  SceneObject* reward = ui_kit::Box(panel, "Reward", {0.5f, 1.0f}, {520.0f, 130.0f}, {0.0f, -245.0f});
  ui_kit::Picture(reward, "Icon", "", {0.18f, 0.5f}, {100.0f, 100.0f}, {}, ui_kit::kGold)->cornerRadius = 50.0f;
  screen.rwTxt = ui_kit::TextAt(reward, "Text", "0", 110.0f, ui_kit::kPlum, {0.62f, 0.5f}, {340.0f, 130.0f});
  BuildBar(screen, panel);

  platform::Ref<CanvasEnd> self(&screen);
  platform::Button* bonus = ui_kit::Button(panel, "BtnBonus", "", {0.5f, 0.0f}, {620.0f, 170.0f}, ui_kit::kPink,
                                           [self] {
                                             if (CanvasEnd* s = self.get()) s->OnClickBonus();
                                           },
                                           {0.0f, 230.0f});
  screen.bonusBtn = bonus;
  bonus->keyboardRole = platform::KeyboardRole::Confirm;
  // "25 x3 = 75": the plain reward it multiplies, so what the ad adds reads at a glance.
  screen.bonusSumTxt = ui_kit::TextAt(&bonus->gameObject(), "Sum", "", 50.0f, ui_kit::kWhite, {0.24f, 0.5f},
                                      {270.0f, 120.0f});
  screen.bonusRwTxt = ui_kit::TextAt(&bonus->gameObject(), "Amount", "0", 76.0f, ui_kit::kWhite, {0.575f, 0.5f},
                                     {200.0f, 160.0f});
  SceneObject* tag = ui_kit::Panel(&bonus->gameObject(), "Ad", {0.84f, 0.5f}, {130.0f, 90.0f}, ui_kit::kSky);
  // The tag lies on the bonus button, so it must not catch the tap meant for the button.
  tag->GetComponent<platform::Image>()->raycastTarget = false;
  ui_kit::Label(tag, "Label", "AD", 44.0f, ui_kit::kWhite);
  screen.noTksBtn = ui_kit::Button(panel, "BtnNoThanks", "No, thanks", {0.5f, 0.0f}, {460.0f, 100.0f},
                                   ui_kit::kGrey, [self] {
                                     if (CanvasEnd* s = self.get()) s->OnClickNoTks();
                                   },
                                   {0.0f, 75.0f}, 46.0f);
  screen.noTksBtn->keyboardRole = platform::KeyboardRole::Back;
  // Stays hidden through the ceremony; SetupUI shows it.
  panel->SetActive(false);
}

}  // namespace

CanvasEnd* CanvasEnd::Build(SceneObject* parent) {
  SceneObject* root = ui_kit::Screen(parent, kPath);
  auto* screen = root->AddComponent<CanvasEnd>();
  SceneObject* gold = ui_kit::Panel(root, "Gold", {0.2f, 0.955f}, {340.0f, 120.0f}, ui_kit::kCream, 0.95f);
  ui_kit::Picture(gold, "Icon", "", {0.2f, 0.5f}, {80.0f, 80.0f}, {}, ui_kit::kGold)->cornerRadius = 40.0f;
  screen->goldTxt = ui_kit::TextAt(gold, "Text", "0", 64.0f, ui_kit::kPlum, {0.62f, 0.5f}, {220.0f, 100.0f});
  BuildPanel(*screen, root);
  screen->OnMessageOf<Notification>(AdsManager::OnRewardedAdNotAvailable,
                                    [screen](const Notification& n) { screen->OnRewardedAdNotAvailable(n); });

  screen->id = CanvasID::CanvasEnd;
  UIManager::RegisterBuilt(CanvasID::CanvasEnd, screen);
  return screen;
}

// Registration follows the enabled state, so a disabled screen shows no message about a missing
// ad. The handler itself is bound in Build.
void CanvasEnd::OnEnable() {
  if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
    bus->AddObserver(this, AdsManager::OnRewardedAdNotAvailable);
}

void CanvasEnd::OnDisable() {
  // Existing can give null, and then there is nothing to leave.
  if (NotificationCenter* bus = NotificationCenter::Existing())
    bus->RemoveObserver(this, AdsManager::OnRewardedAdNotAvailable);
}

void CanvasEnd::OnRewardedAdNotAvailable(const Notification&) {
  if (UIManager* manager = UIManager::ins.get()) manager->ShowMsg("No internet connection");
}

void CanvasEnd::OnOpen() {
  UICanvas::OnOpen();
  // The flags are cleared before the ceremony starts, since SetupUI returns at once while
  // collected_ is set. Raising openCount_ makes callbacks kept from an earlier opening
  // recognisable as old.
  collected_ = false;
  collectedGold_ = 0;
  ++openCount_;
  SetupGameplay();
  // Copied before the event is logged, so the event carries this show's time; without a shop
  // screen the former value stays.
  if (const CanvasGameplay* shop = CanvasGameplay::Shared()) timePlayed = shop->timePlayed;
  AnalyticsManager::LogEvent("level_complete", {{"timeplayed", GeneralFormat(timePlayed)}});
}

void CanvasEnd::ShowGold() {
  if (platform::Text* text = goldTxt.get()) {
    const GameManager* gm = GameManager::ins.get();
    text->text = std::to_string(gm && gm->data ? gm->data->playerData.coin : 0);
  }
}

// ---------------------------------------------------------------- the ceremony

void CanvasEnd::SetupGameplay() {
  ShowGold();
  isStop = true;  // the arrow waits for the reward panel
  SetShown(main, false);
  Play(&FeelingManager::clapSoundWin);
  if (MapManager* map = MapManager::ins.get()) {
    if (SceneObject* zone = map->shopZone.get()) zone->SetActive(false);
    if (SceneObject* zone = map->stageZone.get()) zone->SetActive(false);
    if (SceneObject* zone = map->ceremonyZone.get()) {
      zone->SetActive(true);
      // The search runs only while the reference is empty, so curtains found once are reused as
      // long as they exist.
      if (!curtainLeft) curtainLeft = FindNamed(*zone, kCurtainLeftName);
      if (!curtainRight) curtainRight = FindNamed(*zone, kCurtainRightName);
    }
    // StandOnPodium reads standList, so it has to be filled before that call.
    standList = map->podiumPlaces;
  } else {
    log::Error("CanvasEnd - no map: the ceremony set stays as it is");
  }
  StandOnPodium();
  if (CameraController* camera = CameraController::ins.get())
    camera->SetCamCeremony();
  else
    log::Warning("CanvasEnd - no camera rig to fly to the ceremony");
  SwingCurtains();
}

void CanvasEnd::StandOnPodium() {
  const MapManager* map = MapManager::ins.get();
  if (!map) return;
  // The list's order is the ranking: index 0 takes the first podium spot. Nothing is sorted here.
  const std::vector<Candidate>& candidates = map->candidateList;
  for (size_t place = 0; place < static_cast<size_t>(kPodiumPlaces) && place < candidates.size(); ++place) {
    const Candidate& candidate = candidates[place];
    // Empty when the map has fewer spots than places or the spot is gone. Only that place is
    // skipped, and the others are still filled.
    const SceneObject* spot = place < standList.size() ? standList[place].get() : nullptr;
    if (!spot) {
      log::Warning("CanvasEnd - no podium spot for place " + std::to_string(place + 1) + "; " + candidate.name +
                   " stays where they are");
      continue;
    }
    if (candidate.name == Candidate::kPlayerName) {
      PlayerController* player = PlayerController::ins();
      if (!player) {
        log::Error("CanvasEnd - no player to stand on place " + std::to_string(place + 1));
        continue;
      }
      StandAt(*player, player->agent.get(), *spot);
      // For the player the model is turned and the object itself only moved, while a rival is
      // turned as a whole object.
      if (SceneObject* model = player->model.get()) model->SetEulerAngles(kFacingAudience);
      player->RefreshAnim(player->ChooseFunAnim());
      continue;
    }
    Enemy* rival = RivalNamed(candidate.name);
    if (!rival) {
      log::Warning("CanvasEnd - no rival named '" + candidate.name + "' for place " + std::to_string(place + 1));
      continue;
    }
    StandAt(*rival, rival->agent.get(), *spot);
    rival->gameObject().SetEulerAngles(kFacingAudience);
    rival->RefreshAnim(rival->ChooseFunAnim());
  }
}

void CanvasEnd::SwingCurtains() {
  platform::Tweens& tweens = platform::Tweens::Of(*engine());
  if (SceneObject* left = curtainLeft.get()) {
    // A tween still running would fight the new one, and a curtain left open by an earlier show
    // would have nothing to swing. So the old tween is killed and the curtain closed first.
    tweens.Kill(left);
    left->transform.localRotation = kIdentity;
    tweens.Rotate(left, glm::vec3(0.0f, kCurtainAngle, 0.0f), kCurtainTime)
        .SetDelay(kCurtainDelay)
        .SetEase(platform::Ease::OutCubic);
  }
  // The right curtain carries the completion that opens the reward panel, so its absence needs a
  // replacement, while a missing left curtain only goes unanimated.
  SceneObject* right = curtainRight.get();
  if (!right) {
    // The panel still comes when the curtains would have opened.
    log::Warning("CanvasEnd - no right curtain under the ceremony zone; the reward panel follows on time");
    Invoke([this] { SetupUI(); }, kCurtainDelay + kCurtainTime);
    return;
  }
  tweens.Kill(right);
  right->transform.localRotation = kIdentity;
  const platform::Ref<CanvasEnd> self(this);
  // Copied by value, so the completion compares the opening it was started in with the one current
  // when it runs.
  const int open = openCount_;
  tweens.Rotate(right, glm::vec3(0.0f, -kCurtainAngle, 0.0f), kCurtainTime)
      .SetDelay(kCurtainDelay)
      .SetEase(platform::Ease::OutCubic)
      .OnComplete([self, open] {
        // A tween outlives a closed screen; only the show it was started for gets its panel.
        if (CanvasEnd* s = self.get(); s && s->isOpen() && s->openCount_ == open) s->SetupUI();
      });
}

// ---------------------------------------------------------------- the reward

void CanvasEnd::SetupUI() {
  // A payout already made for this opening must not bring the buttons back to life.
  if (collected_) return;
  SetShown(main, true);
  isStop = false;
  ShowGold();
  if (platform::Text* text = rwTxt.get()) text->text = std::to_string(PlayerReward());
  ShowResult();
  SwingArrow();  // the bonus shows what it pays from the panel's first frame
  // Collect switches both buttons off, so each new panel has to switch them on again.
  SetClickable(noTksBtn, true);
  SetClickable(bonusBtn, true);
  if (platform::Button* noThanks = noTksBtn.get()) {
    // The plain way out is held back for kNoThanksDelay seconds, so at first the bonus is the only
    // choice. The delayed call goes through a reference and does nothing if the button is gone.
    noThanks->gameObject().SetActive(false);
    const platform::Ref<platform::Button> later(noThanks);
    Invoke([later] {
      if (platform::Button* b = later.get()) b->gameObject().SetActive(true);
    }, kNoThanksDelay);
  }
}

void CanvasEnd::ShowResult() {
  platform::Text* text = resultTxt.get();
  if (!text) return;
  // Cleared before the early returns, so a result from an earlier show cannot stay on the panel.
  text->text.clear();
  const MapManager* map = MapManager::ins.get();
  if (!map) return;
  const std::vector<Candidate>& ranked = map->candidateList;
  for (size_t place = 0; place < ranked.size(); ++place) {
    if (ranked[place].name != Candidate::kPlayerName) continue;
    // The score is printed as stars, with the singular for exactly 1: a score of 1 ends in "1
    // star", while 0 and 5 give "0 stars" and "5 stars".
    const int stars = ranked[place].score;
    text->text = "You: " + CanvasLeaderBoard::PlaceName(place) + " \u2014 " + std::to_string(stars) +
                 (stars == 1 ? " star" : " stars");
    return;
  }
  log::Warning("CanvasEnd - the player is not among the ranked contestants; no result to show");
}

void CanvasEnd::Update() {
  // After a bonus press or a payout isStop is set, and the arrow, the multiplier and the shown
  // amount all freeze together.
  if (!isStop) SwingArrow();
}

void CanvasEnd::SwingArrow() {
  SceneObject* a = arrow.get();
  if (!a) return;
  // A sine of the running time keeps x between -range and range, slowing at the ends, so the arrow
  // lingers over the outer zones and crosses the middle fastest.
  a->transform.localPosition.x = range * static_cast<float>(std::sin(kArrowSpeed * platform::Time().time));
  // Multiplier and texts are refreshed in the same step as the arrow, so the amount shown is the
  // one BonusReward would pay. With a reward of 25 on x1.5, the sum reads "25 x1.5 =" and the
  // amount 38.
  multiTime = GetXRewardCount();
  if (platform::Text* text = bonusRwTxt.get()) text->text = std::to_string(BonusReward());
  if (platform::Text* text = bonusSumTxt.get()) {
    // To a tenth, and the whole multipliers without a point: x1.5, x2, x3.
    const int tenths = static_cast<int>(std::lround(10.0f * multiTime));
    std::string times = std::to_string(tenths / 10);
    if (tenths % 10 != 0) times += "." + std::to_string(tenths % 10);
    text->text = std::to_string(PlayerReward()) + " x" + times + " =";
  }
}

// Only the distance from the middle counts, so both sides pay alike. With a range of 350, x below
// 70 pays 3, below 210 pays 2 and the rest 1.5; exactly 70 already pays 2. With no arrow the
// distance is 0, which gives 3.
float CanvasEnd::GetXRewardCount() const {
  const SceneObject* a = arrow.get();
  const float x = a ? std::abs(a->transform.localPosition.x) : 0.0f;
  // Multiplied first, then divided: 350 x 0.6f would overshoot 210 by a rounding.
  if (x < range / 5.0f) return 3.0f;
  if (x < range * 3.0f / 5.0f) return 2.0f;
  return 1.5f;
}

int CanvasEnd::BonusReward() const {
  // Fractions round up in the player's favour: 1.5 x 25 = 37.5 pays 38. The product is taken in
  // double and capped, because converting a value too large for int is undefined.
  const double bonus = std::ceil(static_cast<double>(multiTime) * PlayerReward());
  return bonus >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(bonus);
}

void CanvasEnd::OnClickNoTks() {
  Play(&FeelingManager::clickSound);
  // A press after the payout makes its sound but pays nothing, whichever button paid first.
  if (collected_) return;
  if (AdController* ads = AdController::ins.get()) ads->ShowInter(0);
  Collect(PlayerReward(), rwTxt ? rwTxt->owner() : nullptr);
}

void CanvasEnd::OnClickBonus() {
  Play(&FeelingManager::clickSound);
  if (collected_) return;
  AnalyticsManager::LogEvent("bonus_coin");
  const platform::Ref<CanvasEnd> self(this);
  // The answer may come after the screen was closed or opened again, so it carries the number of
  // the opening it was asked in.
  const int open = openCount_;
  const bool asked = AdsManager::ShowRewardedAd([self, open] {
    if (CanvasEnd* s = self.get()) s->OnBonusEarned(open);
  });
  // A refused request leaves the arrow swinging. If the arrow is already held, by an earlier press
  // or by a reward paid during the call, no new wait is started.
  if (!asked || isStop) return;
  // The arrow stops where it was pressed: that is the multiplier the ad pays. An ad that
  // does not come, or ends without its reward, lets it swing again.
  isStop = true;
  // One wait at a time: an older one left running could release the arrow before the new ad has
  // had its full time.
  if (bonusWait_.running()) StopRoutine(bonusWait_);
  bonusWait_ = StartRoutine(ie_SwingAgainUnlessPaid(open));
}

platform::Routine CanvasEnd::ie_SwingAgainUnlessPaid(int open) {
  // Game time: it stands still while the ad plays, so this covers the ad's coming up and
  // its answer reaching the screen after it closes.
  co_await platform::WaitSeconds(kBonusAnswerSeconds);
  // The arrow is released only if this opening is still on screen and unpaid; otherwise isStop
  // belongs to the payout or to a later opening.
  if (collected_ || open != openCount_ || !isOpen()) co_return;
  log::Info("CanvasEnd - the bonus ad paid nothing; the arrow swings again");
  isStop = false;
}

void CanvasEnd::OnBonusEarned(int open) {
  // Sent before the check, so a completed ad is reported even when it no longer pays.
  AttributionManager::SendPartnerEvent(PartnerEvent::rw_completed);
  if (collected_ || open != openCount_ || !isOpen()) {
    log::Info("CanvasEnd - the ad answered after this show's gold was collected; it pays nothing more");
    return;
  }
  // BonusReward uses the multiplier SwingArrow set last, which is the one at the press while the
  // arrow is held.
  Collect(BonusReward(), bonusBtn ? bonusBtn->owner() : nullptr);
}

void CanvasEnd::Collect(int value, const SceneObject* from) {
  // Set first because both payout paths test it: from here on a second press or a late ad answer
  // ends without paying.
  collected_ = true;
  collectedGold_ = value;
  SetClickable(noTksBtn, false);
  SetClickable(bonusBtn, false);
  isStop = true;
  if (FeelingManager* feel = FeelingManager::ins.get()) {
    // The gold effect flies from the amount pressed or shown to the gold counter; a missing end
    // falls back to the origin, and the payout goes on.
    const SceneObject* to = goldTxt ? goldTxt->owner() : nullptr;
    feel->GetGoldFx(from ? ui_kit::EffectPosition(*from) : glm::vec3(0.0f),
                    to ? ui_kit::EffectPosition(*to) : glm::vec3(0.0f));
  }
  StartRoutine(ie_GetGold(value));
  Invoke([] {
    ScreenSwitch* fade = ScreenSwitch::ins.get();
    if (!fade) {
      log::Error("CanvasEnd - no screen switch; the next show is prepared without it");
      if (GameManager::ins) GameManager::ins->ReloadLevel();
      return;
    }
    // The reload is handed to the screen switch as a callback rather than called directly; the
    // branch above reloads at once only when there is no switch.
    fade->ShowOn([] {
      if (GameManager::ins) GameManager::ins->ReloadLevel();
    });
  }, kSwitchDelay);
}

// Not a coroutine itself: it passes on the routine GoldCountUp makes, and StartRoutine in Collect
// runs it.
platform::Routine CanvasEnd::ie_GetGold(int value) { return GoldCountUp(goldTxt, value); }

}  // namespace game
