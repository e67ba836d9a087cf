/*
 * Runs the fitting-room screen, which marks each worn item by how well it scores for the show's
 * theme. Build lays out one group per slot with all its marks hidden; OnOpen fills the header
 * through Setup, and after a delay ShowMarks picks one mark per slot and starts loading the
 * pictures. Slot is the common index of the names, captions, icons and member table, so these must
 * keep the same order. The countdown belongs to the shopping screen: Update only passes it this
 * screen's timer text. DONE returns camera, rivals and joysticks to shopping before the screens
 * are swapped.
 */
#include "screens/canvas_cabin.h"

#include <string>

#include "catalog/game_config.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/canvas_gameplay.h"
#include "screens/click_sound.h"
#include "screens/shopping_header.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "services/ad_controller.h"
#include "services/analytics_manager.h"
#include "show/camera_controller.h"
#include "show/enemy_manager.h"
#include "show/map_manager.h"
#include "show/player_controller.h"

namespace game {
namespace {

namespace log = platform::log;
using Slot = CanvasCabin::Slot;
using Mark = CanvasCabin::Mark;

// The slot's number is its position in kCaptions, kSlotNames, kSlotObjects and icons_. Reordering
// the enumeration means reordering all of them.
constexpr size_t Index(Slot slot) { return static_cast<size_t>(slot); }

// What a player reads on each slot's group.
constexpr std::array<const char*, CanvasCabin::kSlotCount> kCaptions = {
    "HAT", "TOP", "DRESS", "BOTTOM", "SHOES", "HAIR", "WINGS", "GLASSES", "NECK", "BAG", "FACE"};
// Indexed by the value of Mark in MarkName, so the order must be that of the enumeration.
constexpr std::array<std::string_view, 3> kMarkNames = {"Perfect", "NotBad", "Empty"};

// Narrow columns down the left and right edges, top to bottom, starting under the strip;
// the whole character stands between them.
constexpr std::array<Slot, 6> kLeftColumn = {Slot::Hat, Slot::Hair, Slot::Glass, Slot::Neck, Slot::Emotion, Slot::Wing};
// One row shorter than the left column: the settings button takes the free sixth place, and Build
// finds it from this array's size.
constexpr std::array<Slot, 5> kRightColumn = {Slot::Shirt, Slot::Dress, Slot::Skirt, Slot::Shoe, Slot::Bag};
constexpr glm::vec2 kGroupSize{226.0f, 124.0f};
// Offsets are measured from the top edge, with down negative. Half the group's height is taken off
// because the position is that of the centre.
constexpr float kFirstRow = -kBarTop - kBarSize.y - 24.0f - 0.5f * kGroupSize.y;  // the first group's centre
// Groups are 124 high, so a step of 136 leaves a gap of 12 between them.
constexpr float kRowStep = 136.0f;
// 18 + 113 = 131, so a group reaches from 18 to 244 off its edge. The right column uses the same
// value negated.
constexpr float kColumnX = 18.0f + 0.5f * kGroupSize.x;  // a group's centre from its side's edge
constexpr glm::vec2 kIconSize{74.0f, 74.0f};
// 0.693 of 226 is about 157; a caption 138 wide centred there runs from about 88 to 226, just
// clear of the picture, which ends at 84.
constexpr float kRightPart = 0.693f;  // the middle of the part right of the picture
constexpr float kEmptyIconAlpha = 0.6f;

// Raises the first letter by ASCII arithmetic, 'h' to 'H' for example, so each slot name must be
// non-empty and start with a lower-case ASCII letter.
std::string GroupName(Slot slot) {
  std::string name(CanvasCabin::kSlotNames[Index(slot)]);
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return "group" + name;
}

std::string MarkName(Slot slot, Mark mark) {
  return std::string(CanvasCabin::kSlotNames[Index(slot)]) + std::string(kMarkNames[static_cast<size_t>(mark)]);
}

// Null while there is no game manager or no profile; callers must test it.
const PlayerData* Profile() {
  return GameManager::ins && GameManager::ins->data ? &GameManager::ins->data->playerData : nullptr;
}

void Show(const platform::Ref<platform::SceneObject>& object, bool shown) {
  if (platform::SceneObject* o = object.get()) o->SetActive(shown);
}

// The mark of what is worn in one slot. A record missing, or missing the theme's score, is
// a catalog fault: it is logged by the lookup and marked as the lowest.
template <class T>
Mark MarkFor(const GameConfig& config, T worn, ThemePool theme, int scoreForPerfect) {
  // An empty slot is settled before the lookup, so None is never searched for in the catalog or
  // logged as a missing record.
  if (worn == T::None) return Mark::Empty;
  const RecordOf<T>* record = config.GetData(worn);
  if (!record) return Mark::NotBad;
  // A score equal to the limit already counts as Perfect.
  return record->ScoreOf(theme) < scoreForPerfect ? Mark::NotBad : Mark::Perfect;
}

// Each slot has its own item type, so the switch picks the worn field and the template does the
// rest. The dress is measured against its own limit; the other slots share one.
Mark MarkOfWorn(Slot slot, const Character& c, const GameConfig& config, ThemePool theme) {
  constexpr int kOther = CanvasCabin::kScoreForPerfect;
  switch (slot) {
    case Slot::Hat: return MarkFor(config, c.hatType, theme, kOther);
    case Slot::Shirt: return MarkFor(config, c.shirtType, theme, kOther);
    case Slot::Dress: return MarkFor(config, c.dressType, theme, CanvasCabin::kDressScoreForPerfect);
    case Slot::Skirt: return MarkFor(config, c.skirtType, theme, kOther);
    case Slot::Shoe: return MarkFor(config, c.shoeType, theme, kOther);
    case Slot::Hair: return MarkFor(config, c.hairType, theme, kOther);
    case Slot::Wing: return MarkFor(config, c.wingType, theme, kOther);
    case Slot::Glass: return MarkFor(config, c.glassType, theme, kOther);
    case Slot::Neck: return MarkFor(config, c.neckType, theme, kOther);
    case Slot::Bag: return MarkFor(config, c.bagType, theme, kOther);
    case Slot::Emotion: return MarkFor(config, c.emotionType, theme, kOther);
  }
  return Mark::Empty;
}

}  // namespace

// Pointers to members, one row per slot in the order of Slot, each row as perfect, not bad, empty,
// group. They let loops over the slots reach the separately named members. A row out of order
// would put one slot's marks under another slot's name.
const std::array<CanvasCabin::SlotObjects, CanvasCabin::kSlotCount> CanvasCabin::kSlotObjects = {{
    {&CanvasCabin::hatPerfect, &CanvasCabin::hatNotBad, &CanvasCabin::hatEmpty, &CanvasCabin::groupHat},
    {&CanvasCabin::shirtPerfect, &CanvasCabin::shirtNotBad, &CanvasCabin::shirtEmpty, &CanvasCabin::groupShirt},
    {&CanvasCabin::dressPerfect, &CanvasCabin::dressNotBad, &CanvasCabin::dressEmpty, &CanvasCabin::groupDress},
    {&CanvasCabin::skirtPerfect, &CanvasCabin::skirtNotBad, &CanvasCabin::skirtEmpty, &CanvasCabin::groupSkirt},
    {&CanvasCabin::shoePerfect, &CanvasCabin::shoeNotBad, &CanvasCabin::shoeEmpty, &CanvasCabin::groupShoe},
    {&CanvasCabin::hairPerfect, &CanvasCabin::hairNotBad, &CanvasCabin::hairEmpty, &CanvasCabin::groupHair},
    {&CanvasCabin::wingPerfect, &CanvasCabin::wingNotBad, &CanvasCabin::wingEmpty, &CanvasCabin::groupWing},
    {&CanvasCabin::glassPerfect, &CanvasCabin::glassNotBad, &CanvasCabin::glassEmpty, &CanvasCabin::groupGlass},
    {&CanvasCabin::neckPerfect, &CanvasCabin::neckNotBad, &CanvasCabin::neckEmpty, &CanvasCabin::groupNeck},
    {&CanvasCabin::bagPerfect, &CanvasCabin::bagNotBad, &CanvasCabin::bagEmpty, &CanvasCabin::groupBag},
    {&CanvasCabin::emotionPerfect, &CanvasCabin::emotionNotBad, &CanvasCabin::emotionEmpty,
     &CanvasCabin::groupEmotion},
}};

std::string CanvasCabin::GroupPath(Slot slot) { return std::string(kPath) + "/" + GroupName(slot); }

std::string CanvasCabin::MarkPath(Slot slot, Mark mark) { return GroupPath(slot) + "/" + MarkName(slot, mark); }

std::string CanvasCabin::IconPath(Slot slot) { return GroupPath(slot) + "/Icon"; }

// Returns the member itself by reference, so Build can store the group through it and the other
// methods can read it back.
platform::Ref<platform::SceneObject>& CanvasCabin::GroupOf(Slot slot) { return this->*kSlotObjects[Index(slot)].group; }

platform::Ref<platform::SceneObject>& CanvasCabin::MarkOf(Slot slot, Mark mark) {
  const SlotObjects& objects = kSlotObjects[Index(slot)];
  switch (mark) {
    case Mark::Perfect: return this->*objects.perfect;
    case Mark::NotBad: return this->*objects.notBad;
    case Mark::Empty: break;
  }
  return this->*objects.empty;
}

// Creates the whole screen once. Groups and marks start hidden, and the members filled here are
// what Setup, ShowMarks and ShowIcons later change.
CanvasCabin* CanvasCabin::Build(platform::SceneObject* parent) {
  namespace kit = ui_kit;
  platform::SceneObject* root = kit::Screen(parent, kPath, kSortOrder);
  auto* screen = root->AddComponent<CanvasCabin>();
  const platform::Ref<CanvasCabin> self(screen);

  const ShoppingHeader header = BuildShoppingHeader(root, true);
  screen->goldTxt = header.gold;
  screen->timerText = header.timer;
  screen->titleTxt = header.theme;
  screen->iconTheme = header.icon;

  // One group per slot: its caption and its three marks, one shown at a time.
  struct MarkLook {
    Mark mark;
    const char* caption;
    glm::vec4 color;
  };
  const MarkLook looks[] = {{Mark::Perfect, "PERFECT", kit::kHotPink},
                            {Mark::NotBad, "NOT BAD", kit::kSky},
                            {Mark::Empty, "EMPTY", kit::kGrey}};
  // Builds one slot's group. The sign of x follows the anchor: positive from the left edge,
  // negative from the right. Row 2, for example, lies 272 below the first.
  auto place = [&](Slot slot, glm::vec2 anchor, float x, size_t row) {
    platform::SceneObject* group = kit::Panel(root, GroupName(slot), anchor, kGroupSize, kit::kCream, 0.92f,
                                              {x, kFirstRow - kRowStep * static_cast<float>(row)});
    // The group is only a display, so it is kept from catching taps; the same goes for each mark
    // below.
    group->GetComponent<platform::Image>()->raycastTarget = false;
    // The picture on the left, the slot's name and its mark on the right of it.
    screen->icons_[Index(slot)] = kit::Picture(group, "Icon", "", {0.0f, 0.5f}, kIconSize, {10.0f + 0.5f * kIconSize.x, 0.0f});
    kit::TextAt(group, "Caption", kCaptions[Index(slot)], 27.0f, kit::kPlum, {kRightPart, 0.76f}, {138.0f, 42.0f});
    for (const MarkLook& look : looks) {
      platform::SceneObject* mark = kit::Panel(group, MarkName(slot, look.mark), {kRightPart, 0.3f}, {134.0f, 48.0f}, look.color);
      mark->GetComponent<platform::Image>()->cornerRadius = 24.0f;
      mark->GetComponent<platform::Image>()->raycastTarget = false;
      kit::Label(mark, "Label", look.caption, 25.0f, kit::kWhite);
      mark->SetActive(false);
      screen->MarkOf(slot, look.mark) = mark;
    }
    // Stays hidden until ShowMarks, so the first opening shows no unmarked groups during the
    // delay.
    group->SetActive(false);
    screen->GroupOf(slot) = group;
  };
  for (size_t row = 0; row < kLeftColumn.size(); ++row) place(kLeftColumn[row], {0.0f, 1.0f}, kColumnX, row);
  for (size_t row = 0; row < kRightColumn.size(); ++row) place(kRightColumn[row], {1.0f, 1.0f}, -kColumnX, row);

  kit::Button(
      root, "BtnExit", "DONE", {0.5f, 0.0f}, {400.0f, 140.0f}, kit::kPink,
      [self] {
        if (self) self.get()->OnExitClick();
      },
      {0.0f, 110.0f}, 60.0f)
      ->keyboardRole = platform::KeyboardRole::Back;
  // In the right column's free last row, well away from DONE, so a hurried tap on DONE
  // never opens the settings.
  kit::Button(
      root, "BtnSetting", "Settings", {1.0f, 1.0f}, {kGroupSize.x, 96.0f}, kit::kPlum,
      [self] {
        if (self) self.get()->OnClickSetting();
      },
      {-kColumnX, kFirstRow - kRowStep * static_cast<float>(kRightColumn.size())}, 40.0f);

  UIManager::RegisterBuilt(CanvasID::CanvasCabin, screen);
  return screen;
}

void CanvasCabin::OnClickSetting() {
  PlayClickSound();
  if (UIManager* ui = UIManager::ins.get()) ui->OpenCanvas(CanvasID::CanvasSetting);
}

void CanvasCabin::OnOpen() {
  UICanvas::OnOpen();
  if (CameraController::ins) CameraController::ins->SetBackdropShown(true);
  Setup();
}

// Hiding the groups here makes the next opening start without the old marks, which would otherwise
// show until ShowMarks runs again.
void CanvasCabin::OnClose() {
  UICanvas::OnClose();
  if (CameraController::ins) CameraController::ins->SetBackdropShown(false);
  SetGroupsShown(false);
}

// Fills the header at once and leaves the marks for later. Each part is tested on its own, so a
// missing text or profile costs only that part.
void CanvasCabin::Setup() {
  if (platform::Text* gold = goldTxt.get()) {
    if (const PlayerData* profile = Profile()) gold->text = std::to_string(profile->coin);
  }
  ShowTheme(titleTxt.get(), iconTheme.get());
  if (const CanvasGameplay* clock = CanvasGameplay::Shared()) {
    // Shows the shopping clock's present time right away, before the first Update.
    if (platform::Text* timer = timerText.get()) timer->text = WholeSeconds(clock->currentTime);
  } else {
    log::Error("CanvasCabin - no shopping screen; the clock cannot run here");
  }
  // Drops a call still waiting from an earlier opening, so only the newest delay leads to
  // ShowMarks.
  CancelInvoke(marksDelay_);
  marksDelay_ = Invoke([this] { ShowMarks(); }, kMarksDelay);
  // The icon catalogs start loading now, so the pictures are there with the marks.
  if (const GameConfig* config = GameManager::ins ? GameManager::ins->config : nullptr)
    ForEachKind([config](auto tag) { config->LoadItemIcon(decltype(tag)::Type::None, nullptr); });
}

void CanvasCabin::SetGroupsShown(bool shown) {
  for (size_t i = 0; i < kSlotCount; ++i) Show(GroupOf(static_cast<Slot>(i)), shown);
}

// Works in two passes, first everything to a known state and then one mark per slot, because marks
// from the last opening may still be switched on. Without a player or a configuration it stops in
// between, leaving the groups with no mark.
void CanvasCabin::ShowMarks() {
  SetGroupsShown(true);
  for (size_t i = 0; i < kSlotCount; ++i)
    for (Mark mark : {Mark::Perfect, Mark::NotBad, Mark::Empty}) Show(MarkOf(static_cast<Slot>(i), mark), false);

  const PlayerController* player = PlayerController::ins();
  const GameConfig* config = GameManager::ins ? GameManager::ins->config : nullptr;
  if (!player || !config) {
    log::Error("CanvasCabin - no player or configuration to mark the outfit of");
    return;
  }
  // With no map manager the outfit is scored against Modern, so marks still appear.
  const ThemePool theme = MapManager::ins ? MapManager::ins->currentTheme.theme : ThemePool::Modern;
  for (size_t i = 0; i < kSlotCount; ++i) {
    const auto slot = static_cast<Slot>(i);
    Show(MarkOf(slot, MarkOfWorn(slot, *player, *config, theme)), true);
  }
  ShowIcons(*player, *config);
  // A dress takes the place of top and skirt, so either those two groups or the dress group is
  // hidden, leaving 9 or 10 of the 11. The rest keep their places and the hidden rows stay as
  // gaps. This must follow SetGroupsShown, which turns all of them on.
  if (player->dressType != FullDressType::None) {
    Show(groupShirt, false);
    Show(groupSkirt, false);
  } else {
    Show(groupDress, false);
  }
}

// Puts each slot's own icon in place first, then asks for the worn item's picture, which may
// arrive later and replaces it.
void CanvasCabin::ShowIcons(const Character& c, const GameConfig& config) {
  // Numbers this round of requests. If round 4 has begun when a picture asked for in round 3
  // arrives, the numbers differ and it is dropped, so an item since changed cannot overwrite the
  // new one.
  const int round = ++iconRound_;
  const platform::Ref<CanvasCabin> self(this);
  auto show = [&](Slot slot, auto worn, const std::shared_ptr<platform::Sprite>& kindIcon) {
    platform::Image* image = icons_[Index(slot)].get();
    if (!image) return;
    using T = decltype(worn);
    // The slot's own icon, faded while it is empty; until a worn item's picture comes, it
    // stands in at full strength. No picture at all leaves the place clear.
    image->SetPicture(kindIcon);
    // Alpha is 0 without a slot icon, 0.6 for an empty slot and 1 for a worn item.
    image->color = glm::vec4(1.0f, 1.0f, 1.0f, !kindIcon ? 0.0f : worn == T::None ? kEmptyIconAlpha : 1.0f);
    if (worn == T::None) return;
    // Captures by value, since the callback may run after this method has returned; self tells it
    // whether the screen still exists.
    config.LoadItemIcon(worn, [self, slot, round](std::shared_ptr<platform::Sprite> icon) {
      CanvasCabin* cabin = self.get();
      // A null picture leaves the slot's own icon in place.
      if (!cabin || cabin->iconRound_ != round || !icon) return;
      if (platform::Image* shown = cabin->icons_[Index(slot)].get()) {
        shown->SetPicture(std::move(icon));
        // Needed when the slot had no icon of its own: its alpha was set to 0 above and the
        // picture would stay invisible.
        shown->color = ui_kit::kWhite;
      }
    });
  };
  // Each call passes a different item type, which is why show is a generic lambda. The icon must
  // be the one of the same slot.
  show(Slot::Hat, c.hatType, config.hatIcon);
  show(Slot::Shirt, c.shirtType, config.shirtIcon);
  show(Slot::Dress, c.dressType, config.dressIcon);
  show(Slot::Skirt, c.skirtType, config.skirtIcon);
  show(Slot::Shoe, c.shoeType, config.shoeIcon);
  show(Slot::Hair, c.hairType, config.hairIcon);
  show(Slot::Wing, c.wingType, config.wingIcon);
  show(Slot::Glass, c.glassType, config.glassIcon);
  show(Slot::Neck, c.neckType, config.neckIcon);
  show(Slot::Bag, c.bagType, config.bagIcon);
  show(Slot::Emotion, c.emotionType, config.emoIcon);
}

// The time lives in the shopping screen, so both screens work on one clock and nothing has to be
// copied back on leaving.
void CanvasCabin::Update() {
  if (CanvasGameplay* clock = CanvasGameplay::Shared()) clock->CountDown(timerText.get(), false);
}

// Undoes the visit and then swaps the screens. Each manager is tested separately, so a missing one
// skips its own step and the cabin still closes.
void CanvasCabin::OnExitClick() {
  PlayClickSound();
  const CanvasGameplay* clock = CanvasGameplay::Shared();
  if (clock && clock->shoppingOver()) return;  // the stage closes the cabin in a moment
  if (CameraController::ins) CameraController::ins->SetCamGameplayBack();
  if (EnemyManager::ins) EnemyManager::ins->ContinueAllenemy();
  UIManager* ui = UIManager::ins.get();
  if (ui) ui->SetJoysticksShown(true);
  // Closes before the shopping screen opens, so the backdrop and the groups are already gone when
  // it appears.
  OnClose();
  if (ui) ui->OpenCanvas(CanvasID::CanvasGameplay);
  if (AdController::ins) AdController::ins->ShowInter(1);
  // playTime counts the shows started, so this checkpoint is sent only during the player's first
  // show.
  if (const PlayerData* profile = Profile(); profile && profile->playTime == 1) AnalyticsManager::Checkpoint(6);
}

}  // namespace game
