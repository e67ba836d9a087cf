/*
 * Builds the catwalk screen and handles the presses on it and its camera flashes. OnOpen clears
 * the pose picked in an earlier show and calls Setup, which is run again through ResetVoting to
 * open a fresh vote. A star press writes the rating straight into the walking rival's record,
 * while a pose press goes from AnimItem to ChooseAnim and is kept in chosenAnim for the catwalk to
 * read. The flash routine runs on a component handed in by the caller, but its handle and the
 * white panel belong to this screen, so it is started and stopped through the screen's own
 * methods.
 */
#include "screens/canvas_rate_performance.h"

#include <string>

#include "catalog/item_types.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/click_sound.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "services/ad_controller.h"
#include "services/analytics_manager.h"
#include "show/enemy.h"
#include "show/enemy_manager.h"
#include "show/feeling_manager.h"
#include "show/map_manager.h"

namespace game {
namespace {

namespace log = platform::log;
using platform::SceneObject;

constexpr double kSkipInterDelay = 0.1;
constexpr int kLastVoteForSad = 1;  // stars 0 and 1 (one or two stars) bring sad faces
// Stars are 170 wide, so this leaves 20 between neighbours.
constexpr float kStarGap = 190.0f;
// A 120 high button and a gap of 20.
constexpr float kPoseRowHeight = 140.0f;

// Takes a pointer to the manager's member, so the sound is looked up only once the manager is
// known to exist; without one the call is silent.
void Play(SoundInfor FeelingManager::*sound) {
  if (FeelingManager* feel = FeelingManager::ins.get()) feel->PlaySoundOneShot(feel->*sound);
}

const PlayerData* Profile() {
  const GameManager* gm = GameManager::ins.get();
  return gm && gm->data ? &gm->data->playerData : nullptr;
}

// An empty reference is skipped, so callers can pass any of the screen's parts without testing it
// first.
void SetShown(const platform::Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.get()) o->SetActive(shown);
}

// Capitals read better on the poses' buttons than the animation states' own spelling.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Gold, theme and settings share one row at the top, so the contestant in close-up, with the
// title and name over the head, has the window below it; skip (from the second show) sits
// under it at the side.
void BuildTopBar(CanvasRatePerformance& screen, SceneObject* root) {
  SceneObject* gold = ui_kit::Panel(root, "Gold", {0.16f, 0.955f}, {300.0f, 120.0f}, ui_kit::kCream, 0.95f);
  ui_kit::Picture(gold, "Icon", "", {0.2f, 0.5f}, {76.0f, 76.0f}, {}, ui_kit::kGold)->cornerRadius = 38.0f;
  screen.goldTxt = ui_kit::TextAt(gold, "Text", "0", 60.0f, ui_kit::kPlum, {0.63f, 0.5f}, {190.0f, 100.0f});

  SceneObject* theme = ui_kit::Panel(root, "Theme", {0.52f, 0.955f}, {420.0f, 120.0f}, ui_kit::kBlush, 0.95f);
  screen.iconTheme = ui_kit::Picture(theme, "Icon", "", {0.15f, 0.5f}, {90.0f, 90.0f});
  screen.themeTxt = ui_kit::TextAt(theme, "Text", "", 54.0f, ui_kit::kPlum, {0.6f, 0.5f}, {300.0f, 100.0f});

  platform::Ref<CanvasRatePerformance> self(&screen);
  screen.skipBtn = ui_kit::Button(root, "BtnSkip", "SKIP", {0.86f, 0.875f}, {240.0f, 110.0f}, ui_kit::kPink,
                                  [self] {
                                    if (CanvasRatePerformance* s = self.get()) s->OnClickSkip();
                                  });
  // At the right edge, low: the faces after a vote pass it quickly as they rise.
  ui_kit::Button(root, "BtnAnimTab", "POSE", {1.0f, 0.40f}, {300.0f, 120.0f}, ui_kit::kSky, [self] {
    if (CanvasRatePerformance* s = self.get()) s->OnClickAnimTab();
  }, {-170.0f, 0.0f});
  ui_kit::Button(
      root, "BtnSetting", "Settings", {0.88f, 0.955f}, {200.0f, 96.0f}, ui_kit::kPlum,
      [self] {
        if (CanvasRatePerformance* s = self.get()) s->OnClickSetting();
      },
      {}, 38.0f);
}

void BuildRateTable(CanvasRatePerformance& screen, SceneObject* root) {
  SceneObject* table = ui_kit::Panel(root, "RateTable", {0.5f, 0.2f}, {980.0f, 380.0f}, ui_kit::kCream, 0.95f);
  screen.rateTable = table;
  ui_kit::TextAt(table, "Title", "RATE THE LOOK", 56.0f, ui_kit::kPlum, {0.5f, 1.0f}, {900.0f, 90.0f},
                 {0.0f, -70.0f});
  platform::Ref<CanvasRatePerformance> self(&screen);
  // Five stars, grey until lit: the star pressed and those before it light up gold.
  for (int i = 0; i < CanvasRatePerformance::kStarCount; ++i) {
    // The integer division gives 2, so i runs from -2 to 2 around the middle and the stars stand
    // at -380, -190, 0, 190 and 380. This centres the row only for an odd number of stars.
    const float x = kStarGap * static_cast<float>(i - CanvasRatePerformance::kStarCount / 2);
    platform::Image* star = ui_kit::Icon(table, "Star" + std::to_string(i), "icon:star", {ui_kit::kGrey, ui_kit::kWhite},
                                         {0.5f, 0.5f}, {170.0f, 170.0f}, {x, -50.0f});
    star->raycastTarget = true;
    // The index is captured by value, so each star reports its own number, counted from 0.
    star->gameObject().AddComponent<platform::Button>()->onClick.AddListener([self, i] {
      if (CanvasRatePerformance* s = self.get()) s->OnBtnClickStar(i);
    });
    platform::Image* on = ui_kit::Icon(&star->gameObject(), "On", "icon:star", {ui_kit::kGold, ui_kit::kWhite},
                                       {0.5f, 0.5f}, {170.0f, 170.0f});
    on->gameObject().SetActive(false);
    // Kept in star order, since a vote lights the stars by index.
    screen.starOns[static_cast<size_t>(i)] = &on->gameObject();
  }
  // The faces rise from just above the table, at the screen's sides.
  screen.spawnEmoPos = ui_kit::Box(table, "EmoPos", {0.5f, 1.0f}, {10.0f, 10.0f}, {0.0f, 60.0f});
  table->SetActive(false);
}

void BuildAnimTable(CanvasRatePerformance& screen, SceneObject* root) {
  SceneObject* table = ui_kit::Panel(root, "AnimTable", {0.5f, 0.55f}, {860.0f, 1100.0f}, ui_kit::kCream);
  screen.animTable = table;
  ui_kit::TextAt(table, "Title", "PICK YOUR POSE", 60.0f, ui_kit::kPlum, {0.5f, 1.0f}, {800.0f, 100.0f},
                 {0.0f, -80.0f});
  platform::Ref<CanvasRatePerformance> self(&screen);
  // The five rows stand at -220, -360, -500, -640 and -780 from the panel's top. A sixth would be
  // at -920, only 80 from the CLOSE button at -1000, and the two 120 high buttons would overlap.
  float y = -220.0f;
  for (std::string_view state : CanvasRatePerformance::kAnimStates) {
    // The button is named by the state as spelled, which is the name AnimItemPath looks for. It
    // gets no label and no callback yet: the label is added after Bg so that it is drawn over the
    // highlight, and the listener needs the AnimItem created below.
    platform::Button* button = ui_kit::Button(table, std::string(state), "", {0.5f, 1.0f}, {640.0f, 120.0f},
                                              ui_kit::kBlush, nullptr, {0.0f, y});
    SceneObject* entry = &button->gameObject();
    SceneObject* bg = ui_kit::Panel(entry, "Bg", {0.5f, 0.5f}, {640.0f, 120.0f}, ui_kit::kHotPink);
    // The highlight covers the whole button, so it must not take the touches meant for it.
    bg->GetComponent<platform::Image>()->raycastTarget = false;
    bg->SetActive(false);
    ui_kit::Label(entry, "Label", Upper(state), 56.0f, ui_kit::kPlum);
    auto* item = entry->AddComponent<AnimItem>();
    item->bg = bg;
    item->animState = std::string(state);
    item->screen = self;
    platform::Ref<AnimItem> itemRef(item);
    button->onClick.AddListener([itemRef] {
      if (AnimItem* it = itemRef.get()) it->OnClickAnim(it->animState);
    });
    screen.listAnim.emplace_back(item);
    y -= kPoseRowHeight;
  }
  ui_kit::Button(table, "BtnCancel", "CLOSE", {0.5f, 0.0f}, {400.0f, 120.0f}, ui_kit::kGrey, [self] {
    if (CanvasRatePerformance* s = self.get()) s->OnClickCancel();
  }, {0.0f, 100.0f})->keyboardRole = platform::KeyboardRole::Back;
  table->SetActive(false);
}

}  // namespace

// ---------------------------------------------------------------- a pose

void AnimItem::OnClickAnim(const std::string& str) {
  // Sounds even when the picker is locked; only the choice itself is refused.
  Play(&FeelingManager::clickSound);
  if (!isClickable) return;
  if (CanvasRatePerformance* s = screen.get()) s->ChooseAnim(*this, str);
}

// ---------------------------------------------------------------- the screen

std::string CanvasRatePerformance::AnimItemPath(std::string_view state) {
  // For "Pose" this gives CanvasRatePerformance/AnimTable/Pose, which holds as long as
  // BuildAnimTable names each button by its state.
  return std::string(kAnimTablePath) + "/" + std::string(state);
}

CanvasRatePerformance* CanvasRatePerformance::Build(SceneObject* parent) {
  SceneObject* root = ui_kit::Screen(parent, kPath);
  auto* screen = root->AddComponent<CanvasRatePerformance>();
  BuildTopBar(*screen, root);
  BuildRateTable(*screen, root);
  BuildAnimTable(*screen, root);
  // Last: the flash covers everything on the screen, and lets every touch through. It is a
  // veil, not a wall of white: the flashes come several times a second, and the walk being
  // voted on stays in sight through them.
  SceneObject* flash = platform::engine().CreateObject("WhitePanel", root);
  flash->AddComponent<platform::RectLayout>()->Stretch();
  auto* white = flash->AddComponent<platform::Image>();
  white->color = glm::vec4(glm::vec3(ui_kit::kWhite), kFlashOpacity);
  white->raycastTarget = false;
  flash->SetActive(false);
  screen->whitePanel = flash;

  screen->id = CanvasID::CanvasRatePerformance;
  UIManager::RegisterBuilt(CanvasID::CanvasRatePerformance, screen);
  return screen;
}

// Brings the screen back to its state at the start of a show. The pose and its highlight are
// cleared here and not in Setup, so a pick made during one rival's walk survives the reset before
// the next.
void CanvasRatePerformance::OnOpen() {
  UICanvas::OnOpen();
  chosenAnim.clear();
  for (const auto& ref : listAnim)
    if (AnimItem* item = ref.get()) SetShown(item->bg, false);
  SetShown(animTable, false);
  SetShown(rateTable, false);
  SetShown(whitePanel, false);
  Setup();
  const PlayerData* profile = Profile();
  if (platform::Button* skip = skipBtn.get()) {
    // Hidden while playTime is 1 or less, or without a profile, and shown from 2 on.
    skip->gameObject().SetActive(profile && profile->playTime > 1);
    // Undoes the switch-off in OnClickSkip, which nothing else in this screen does.
    skip->interactable = true;
  }
}

// Refreshes the gold and theme, then clears the vote. It also makes the poses clickable again, so
// LockAnimPicker has to be called after the last reset or the lock is lost.
void CanvasRatePerformance::Setup() {
  if (platform::Text* gold = goldTxt.get()) {
    const PlayerData* profile = Profile();
    gold->text = std::to_string(profile ? profile->coin : 0);
  }
  if (const MapManager* map = MapManager::ins.get()) {
    if (platform::Text* theme = themeTxt.get()) theme->text = std::string(EnumName(map->currentTheme.theme));
    if (platform::Image* icon = iconTheme.get()) {
      if (const platform::Sprite* picture = map->currentTheme.sprite.get()) {
        icon->SetPicture(map->currentTheme.sprite);
        icon->color = picture->tint;
      } else {
        // A theme without a sprite gets a plain pink square, and the earlier theme's picture is
        // dropped.
        icon->SetPicture(nullptr);
        icon->color = ui_kit::kPink;
      }
    }
  }
  isRated = false;
  for (const auto& on : starOns) SetShown(on, false);
  for (const auto& ref : listAnim)
    if (AnimItem* item = ref.get()) item->isClickable = true;
}

// Takes a star index from 0 to 4 and stores it as a rating from 1 to 5. A number out of range
// returns before isRated is set, so it does not use up the vote.
void CanvasRatePerformance::OnBtnClickStar(int temp) {
  if (isRated) return;  // one vote per rival
  if (temp < 0 || temp >= kStarCount) {
    log::Warning("CanvasRatePerformance - no star " + std::to_string(temp));
    return;
  }
  Play(&FeelingManager::voteSound);
  // Lights the pressed star and those before it: index 2 lights stars 0, 1 and 2, and the rating
  // stored is 3.
  for (int i = 0; i < kStarCount; ++i) SetShown(starOns[static_cast<size_t>(i)], temp >= i);
  Enemy* rival = nullptr;
  if (const EnemyManager* rivals = EnemyManager::ins.get()) {
    // curCandidate counts from 1 while a rival walks, so 1 means enemyList[0]. At 0 the result is
    // -1, which the test for a negative must catch before the cast to size_t turns it into a huge
    // index.
    const int32_t walking = rivals->curCandidate - 1;
    if (walking >= 0 && static_cast<size_t>(walking) < rivals->enemyList.size())
      rival = rivals->enemyList[static_cast<size_t>(walking)].get();
  }
  if (rival)
    rival->playerRated = temp + 1;
  else
    log::Warning("CanvasRatePerformance - no rival is walking; the vote is kept by nobody");
  isRated = true;
  if (FeelingManager* feel = FeelingManager::ins.get()) {
    const SceneObject* from = spawnEmoPos.get();
    // Index 1 (two stars) brings sad faces and index 2 (three stars) happy ones. Without a start
    // point the faces rise from the origin.
    feel->ShowEmotionFx(from ? ui_kit::EffectPosition(*from) : glm::vec3(0.0f), temp > kLastVoteForSad);
  }
}

void CanvasRatePerformance::OnClickAnimTab() {
  Play(&FeelingManager::clickSound);
  SetShown(animTable, true);
}

// Only hides the picker; a pose already chosen stays chosen.
void CanvasRatePerformance::OnClickCancel() {
  Play(&FeelingManager::clickSound);
  SetShown(animTable, false);
}

// Clears every highlight before lighting one, so a single pose is marked at a time. Pressing the
// chosen pose again keeps it; there is no way back to none until the screen is reopened.
void CanvasRatePerformance::ChooseAnim(AnimItem& item, const std::string& str) {
  for (const auto& ref : listAnim)
    if (AnimItem* other = ref.get()) SetShown(other->bg, false);
  SetShown(item.bg, true);
  chosenAnim = str;
}

void CanvasRatePerformance::OnClickSetting() {
  PlayClickSound();
  if (UIManager* ui = UIManager::ins.get()) ui->OpenCanvas(CanvasID::CanvasSetting);
}

void CanvasRatePerformance::OnClickSkip() {
  Play(&FeelingManager::clickSound);
  EnemyManager* rivals = EnemyManager::ins.get();
  if (!rivals) {
    log::Warning("CanvasRatePerformance - no rivals to skip");
    return;
  }
  // The last rival is walking, or the player's turn has come: nothing left to skip.
  if (rivals->curCandidate >= static_cast<int32_t>(rivals->enemyList.size())) return;
  // Stops a second press from skipping again; the button stays off until the next OnOpen.
  if (platform::Button* skip = skipBtn.get()) skip->interactable = false;
  // The rivals' walks are skipped first, then the vote and the flashes are cleared away, and only
  // then does PerformSignal move the show on, so neither is left over from the skipped walk.
  rivals->SkipAllCatwalk();
  SetRateTableShown(false);
  StopPhotoFlashes();
  rivals->PerformSignal();
  if (AdController* ads = AdController::ins.get()) ads->ShowInter(static_cast<float>(kSkipInterDelay));
  AnalyticsManager::LogEvent("skip_click");
}

// Leaves chosenAnim as it is and holds until the next Setup.
void CanvasRatePerformance::LockAnimPicker() {
  for (const auto& ref : listAnim)
    if (AnimItem* item = ref.get()) item->isClickable = false;
}

// Shows or hides the table only; the stars and isRated are reset by Setup.
void CanvasRatePerformance::SetRateTableShown(bool shown) { SetShown(rateTable, shown); }

// Stops the running routine first, so two never drive the same panel. That one may have been
// stopped with the flash lit, and nothing would then turn it off, hence the hiding before the new
// start.
void CanvasRatePerformance::StartPhotoFlashes(platform::Component& owner) {
  StopRoutine(photoCou);
  SetShown(whitePanel, false);
  photoCou = owner.StartRoutine(ie_TakePhoto());
}

void CanvasRatePerformance::StopPhotoFlashes() {
  StopRoutine(photoCou);
  photoCou.reset();
  SetShown(whitePanel, false);
}

platform::Routine CanvasRatePerformance::ie_TakePhoto() {
  // The routine runs on another component; this screen may go first.
  const platform::Ref<CanvasRatePerformance> self(this);
  int c = 0;
  // The screen is fetched anew on every turn because it may have gone during the wait; the loop,
  // and with it the routine, then ends.
  while (CanvasRatePerformance* screen = self.get()) {
    ++c;
    if (c == screen->photoInterval) {
      SetShown(screen->whitePanel, true);
      Play(&FeelingManager::photoSound);
    } else if (c == screen->photoInterval + 1) {
      SetShown(screen->whitePanel, false);
      c = screen->engine()->random().RangeInclusive(-3, 0);
    }
    co_await platform::WaitSeconds(kPhotoStep);
  }
}

}  // namespace game
