/*
 * Builds a calendar card with the widgets for its different looks already in place but hidden,
 * then shows the ones that fit the day's state. Build ends with nothing but the common parts
 * visible, so Setup has to run before the card shows a look: it works out the opening time and
 * calls SetupUI, which picks the look. Update then rewrites the countdown text from that stored
 * time. Taps are passed on to the CanvasDailyReward that owns the calendar.
 */
#include "screens/day_item.h"

#include <algorithm>
#include <limits>
#include <string>

#include "catalog/content_rules.h"
#include "core/time_support.h"
#include "platform/engine/engine.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/canvas_daily_reward.h"
#include "screens/gift_clock.h"
#include "screens/ui_kit.h"

namespace game {
namespace {

namespace kit = ui_kit;
using platform::SceneObject;

constexpr glm::vec2 kCard{226.0f, 300.0f};
constexpr glm::vec4 kClaimedRed{0.95f, 0.36f, 0.48f, 1.0f};

}  // namespace

DayItem* DayItem::Build(SceneObject* parent, CanvasDailyReward* screen, int index, glm::vec2 offset) {
  // The tap handlers hold Refs and test them before use, so a tap that comes after the calendar is
  // gone does nothing.
  const platform::Ref<CanvasDailyReward> owner(screen);
  platform::Button* card = kit::Button(
      parent, "Day" + std::to_string(index), "", {0.5f, 0.5f}, kCard, kit::kCream,
      [owner, index] {
        if (CanvasDailyReward* daily = owner.get()) daily->OnClickDetail(index);
      },
      offset);
  SceneObject* root = &card->gameObject();
  auto* item = root->AddComponent<DayItem>();

  // Made before the title, gift and gold so that it lies under them; the red covers the whole
  // card.
  SceneObject* red = kit::Passive(kit::Panel(root, "BgRed", {0.5f, 0.5f}, kCard, kClaimedRed));
  item->bgRed = red;
  kit::TextAt(root, "Title", "DAY " + std::to_string(index + 1), 44.0f, kit::kPlum, {0.5f, 1.0f}, {210.0f, 60.0f},
              {0.0f, -38.0f});
  kit::Picture(root, "Gift", "", {0.5f, 0.6f}, {100.0f, 100.0f})
      ->SetPicture(kit::DescribedSprite("DailyGift", "icon:gift", {kit::kHotPink, kit::kGold}));
  // index counts from 0 and must be a valid position in kDailyGifts; the title adds 1, so index 0
  // reads "DAY 1".
  kit::TextAt(root, "Gold", "+" + std::to_string(content::kDailyGifts[static_cast<size_t>(index)].gold), 38.0f,
              kit::kPlum, {0.5f, 0.36f}, {210.0f, 50.0f});

  SceneObject* check = kit::Passive(kit::Panel(root, "Check", {0.5f, 0.6f}, {120.0f, 120.0f}, kit::kWhite));
  // Half of the 120 side, which turns the square into a circle.
  check->GetComponent<platform::Image>()->cornerRadius = 60.0f;
  kit::Label(check, "Mark", "\u2713", 96.0f, kClaimedRed);
  item->check = check;
  SceneObject* received = kit::Passive(kit::Panel(root, "Received", {0.5f, 0.0f}, {190.0f, 64.0f}, kit::kWhite, 1.0f,
                                             {0.0f, 48.0f}));
  kit::Label(received, "Label", "CLAIMED", 34.0f, kClaimedRed);
  item->received = received;

  // Reads dayIndex when tapped, so the claim follows the last Setup. The handler of the card
  // itself keeps the index given to Build.
  platform::Button* claim = kit::Button(
      root, "RwBtn", "CLAIM", {0.5f, 0.0f}, {196.0f, 76.0f}, kit::kHotPink,
      [owner, item = platform::Ref<DayItem>(item)] {
        CanvasDailyReward* daily = owner.get();
        if (daily && item) daily->OnClickClaim(item->dayIndex);
      },
      {0.0f, 48.0f}, 40.0f);
  kit::AdTag(&claim->gameObject(), 0.55f);
  item->rwBtn = &claim->gameObject();

  // Shares its place at the card's bottom with Received and RwBtn, which works because SetupUI
  // shows one of the three at most.
  SceneObject* soon = kit::Passive(kit::Panel(root, "Claimin", {0.5f, 0.0f}, {206.0f, 76.0f}, kit::kSky, 1.0f,
                                         {0.0f, 48.0f}));
  item->countDownTxt = kit::Label(soon, "CountDown", "00:00:00", 38.0f, kit::kWhite);
  item->claimin = soon;

  SceneObject* blur = kit::Passive(kit::Panel(root, "Blur", {0.5f, 0.5f}, kCard, kit::kGrey, 0.72f));
  blur->GetComponent<platform::Image>()->shadow = false;
  kit::TextAt(blur, "Label", "LOCKED", 40.0f, kit::kWhite, {0.5f, 0.0f}, {200.0f, 60.0f}, {0.0f, 48.0f});
  item->blur = blur;

  // 26 larger than the card in both directions, so the frame stands out 13 on each side.
  SceneObject* pointer = kit::Frame(root, "Pointer", {0.5f, 0.5f}, kCard + glm::vec2(26.0f), kit::kGold, 10.0f);
  item->pointer = pointer;
  item->dayIndex = index;
  item->DisableAll();
  return item;
}

// A widget that belongs to one look has to be in this list, or it would stay visible from Build on
// and under the other looks.
void DayItem::DisableAll() {
  for (const auto* look : {&bgRed, &check, &pointer, &received, &rwBtn, &claimin, &blur}) kit::Show(*look, false);
}

// The order matters: SetupUI shows widgets but hides none, so the old look is cleared first, and
// it reads dayIndex and rwTime, so both are set before the call.
void DayItem::Setup(int index) {
  DisableAll();
  dayIndex = index;
  const GameManager* manager = GameManager::ins.get();
  const PlayerData fallback;
  // Without a profile the card is set up from a default PlayerData. The fallback is a local of its
  // own because profile is a reference to it.
  const PlayerData& profile = manager && manager->data ? manager->data->playerData : fallback;
  // The sum is made in 64 bits and held to the int32 range instead of wrapping: a first login at
  // 2147400000 puts day 1 at 2147486400, which is stored as 2147483647.
  rwTime = static_cast<int32_t>(std::clamp<int64_t>(gift_clock::DailyGiftOpens(profile, index),
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  SetupUI();
}

// The claimed test comes first because a claimed day has usually opened too and would otherwise
// offer its claim button again.
void DayItem::SetupUI() {
  const GameManager* manager = GameManager::ins.get();
  const PlayerData fallback;
  const PlayerData& profile = manager && manager->data ? manager->data->playerData : fallback;
  const int64_t now = TimeSupport::CurrentTimeInSecond();
  const auto& claimed = profile.listDailyReceived;
  if (std::find(claimed.begin(), claimed.end(), dayIndex) != claimed.end()) {
    kit::Show(check, true);
    kit::Show(bgRed, true);
    kit::Show(received, true);
  } else if (now >= rwTime) {
    kit::Show(rwBtn, true);
  } else if (rwTime - now <= gift_clock::kDaySeconds - 1) {
    // At most 86399 seconds are left here, so the countdown starts no higher than 23:59:59; with
    // exactly 86400 left the day is still locked.
    kit::Show(claimin, true);
  } else {
    kit::Show(blur, true);
  }
}

// Runs whatever the look is. Once the opening time has passed the text stays at 00:00:00, and the
// look itself changes at the next SetupUI.
void DayItem::Update() {
  if (platform::Text* text = countDownTxt.get())
    text->text = gift_clock::HoursMinutesSeconds(static_cast<int64_t>(rwTime) - TimeSupport::CurrentTimeInSecond());
}

}  // namespace game
