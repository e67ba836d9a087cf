/*
 * Builds the seven-day gift calendar once and runs it from opening to claim. Each opening goes
 * through Setup, which brings the calendar back, sets up the day cards and selects the first day.
 * Picking a day swaps the detail panel, while a claim goes out to a rewarded ad and comes back in
 * OnDayRewarded, which pays, records the day in the profile and saves. The profile's list of
 * received days decides whether a reward still pays, so payment and record belong together. One
 * index, 0 to 6, ties a card, its two gift panels and its gift together.
 */
#include "screens/canvas_daily_reward.h"

#include <algorithm>

#include "catalog/content_rules.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/click_sound.h"
#include "screens/day_item.h"
#include "screens/gift_claim.h"
#include "screens/gift_row.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "services/ad_controller.h"
#include "services/analytics_manager.h"
#include "services/attribution_manager.h"
#include "services/native_ad_handler.h"
#include "services/partner_event.h"

namespace game {
namespace {

namespace kit = ui_kit;
using platform::SceneObject;

// The calendar's cards: four days above, three below.
constexpr glm::vec2 kCardAt[CanvasDailyReward::kDays] = {{-375.0f, 290.0f}, {-125.0f, 290.0f}, {125.0f, 290.0f},
                                                         {375.0f, 290.0f},  {-250.0f, -40.0f}, {0.0f, -40.0f},
                                                         {250.0f, -40.0f}};

// Null both when there is no game manager and when it holds no profile data, so callers test the
// result before use.
DataManager* Data() { return GameManager::ins ? GameManager::ins->data : nullptr; }

// The per-day arrays are indexed without a check of their own, so an index handed in by a caller
// has to pass this first.
bool ValidDay(int index) { return index >= 0 && index < CanvasDailyReward::kDays; }

// A day's gift in a panel: its title, then the gift's row.
SceneObject* GiftPanel(SceneObject* parent, const std::string& name, const std::string& title, int day, glm::vec2 anchor,
                       glm::vec2 size, float tile) {
  SceneObject* panel = kit::Panel(parent, name, anchor, size, kit::kBlush, 0.95f);
  // The panel is only for looking at: with raycasts off it does not catch taps itself.
  panel->GetComponent<platform::Image>()->raycastTarget = false;
  kit::TextAt(panel, "Title", title, 50.0f, kit::kPlum, {0.5f, 1.0f}, {size.x - 40.0f, 70.0f}, {0.0f, -50.0f});
  GiftRow::Build(panel, "Gift", content::kDailyGifts[static_cast<size_t>(day)], {0.5f, 0.42f}, {0.0f, 0.0f}, tile);
  panel->SetActive(false);
  return panel;
}

}  // namespace

std::string CanvasDailyReward::DayPath(int index) { return std::string(kMainPath) + "/Day" + std::to_string(index); }
std::string CanvasDailyReward::ClaimPath(int index) { return DayPath(index) + "/RwBtn"; }

CanvasDailyReward* CanvasDailyReward::Build(SceneObject* parent) {
  SceneObject* root = kit::Screen(parent, kPath, kSortOrder);
  auto* screen = root->AddComponent<CanvasDailyReward>();
  screen->id = CanvasID::CanvasDailyReward;
  const platform::Ref<CanvasDailyReward> self(screen);
  kit::Backdrop(root);

  SceneObject* main = kit::Panel(root, "Main", {0.5f, 0.54f}, {1000.0f, 1320.0f}, kit::kCream);
  kit::TextAt(main, "Title", "DAILY GIFTS", 88.0f, kit::kHotPink, {0.5f, 1.0f}, {900.0f, 120.0f}, {0.0f, -85.0f});
  kit::TextAt(main, "Subtitle", "A new gift every day: come back tomorrow!", 44.0f, kit::kPlum, {0.5f, 1.0f},
              {900.0f, 70.0f}, {0.0f, -170.0f});
  for (int i = 0; i < kDays; ++i) screen->listDayItem[static_cast<size_t>(i)] = DayItem::Build(main, screen, i, kCardAt[i]);
  // Names carry the index and titles the number a player counts by: index 0 gives "Hold0" with the
  // title "Day 1 gift".
  for (int i = 0; i < kDays; ++i)
    screen->listRwHold[static_cast<size_t>(i)] = GiftPanel(main, "Hold" + std::to_string(i),
                                                           "Day " + std::to_string(i + 1) + " gift", i, {0.5f, 0.0f},
                                                           {920.0f, 330.0f}, 150.0f);
  // GiftPanel takes no offset, so the detail panels, anchored to the calendar's bottom edge, are
  // lifted into place here.
  for (const auto& hold : screen->listRwHold) hold->GetComponent<platform::RectLayout>()->SetAnchoredPosition({0.0f, 215.0f});
  screen->main = main;

  SceneObject* congrat = kit::Panel(root, "Congrat", {0.5f, 0.54f}, {1000.0f, 1000.0f}, kit::kCream);
  kit::TextAt(congrat, "Title", "THANK YOU!", 100.0f, kit::kHotPink, {0.5f, 1.0f}, {900.0f, 140.0f}, {0.0f, -120.0f});
  kit::TextAt(congrat, "Subtitle", "Your gift is in your closet and purse", 46.0f, kit::kPlum, {0.5f, 1.0f},
              {900.0f, 70.0f}, {0.0f, -220.0f});
  for (int i = 0; i < kDays; ++i)
    screen->listCongratHold[static_cast<size_t>(i)] = GiftPanel(congrat, "Hold" + std::to_string(i),
                                                                "Day " + std::to_string(i + 1), i, {0.5f, 0.42f},
                                                                {900.0f, 420.0f}, 200.0f);
  congrat->SetActive(false);
  screen->congrat = congrat;

  // The button hangs on the root rather than on either panel, so it stays usable when a claim
  // replaces the calendar with the thank-you panel.
  kit::Button(
      root, "BtnClose", "CLOSE", {0.5f, 0.0f}, {440.0f, 150.0f}, kit::kPink,
      [self] {
        if (CanvasDailyReward* daily = self.get()) daily->OnClickClose();
      },
      {0.0f, 255.0f}, 62.0f)
      ->keyboardRole = platform::KeyboardRole::Back;

  UIManager::RegisterBuilt(CanvasID::CanvasDailyReward, screen);
  return screen;
}

void CanvasDailyReward::OnOpen() {
  UICanvas::OnOpen();
  Setup();
}

// Undoes what an earlier claim left on the object; without this a second opening would still show
// the thank-you panel.
void CanvasDailyReward::Setup() {
  kit::Show(main, true);
  kit::Show(congrat, false);
  // The native ad panel stays off while this screen is open; OnClickClose asks for it again.
  NativeAdHandler::SetPanelShown(false);
  for (int i = 0; i < kDays; ++i)
    if (DayItem* day = listDayItem[static_cast<size_t>(i)].get()) day->Setup(i);
  // The pointer and the visible detail panel must stand for the same day, so an opening starts
  // both at index 0.
  if (DayItem* first = listDayItem[0].get()) kit::Show(first->pointer, true);
  for (const auto& hold : listRwHold) kit::Show(hold, false);
  kit::Show(listRwHold[0], true);
}

void CanvasDailyReward::OnClickDetail(int index) {
  PlayClickSound();
  // An index out of range still makes the click sound but leaves the current selection as it was.
  if (!ValidDay(index)) return;
  for (const auto& hold : listRwHold) kit::Show(hold, false);
  kit::Show(listRwHold[static_cast<size_t>(index)], true);
  for (const auto& day : listDayItem)
    if (DayItem* d = day.get()) kit::Show(d->pointer, d->dayIndex == index);
}

// Pays nothing itself. The index is captured by value, so the day paid is the one pressed, even if
// another is selected meanwhile. Whether that day was received already is checked when the reward
// arrives.
void CanvasDailyReward::OnClickClaim(int index) {
  if (!ValidDay(index)) return;
  gift_claim::ClaimWithAd([self = platform::Ref<CanvasDailyReward>(this), index] {
    if (CanvasDailyReward* daily = self.get()) daily->OnDayRewarded(index);
  });
}

void CanvasDailyReward::OnDayRewarded(int index) {
  DataManager* data = Data();
  if (!data) {
    platform::log::Error("CanvasDailyReward - no profile; the day's gift is not paid");
    return;
  }
  PlayerData& profile = data->playerData;
  // A second reward for the same day (two claims before one ad ended) pays nothing more.
  if (std::find(profile.listDailyReceived.begin(), profile.listDailyReceived.end(), index) !=
      profile.listDailyReceived.end()) {
    platform::log::Warning("CanvasDailyReward - day " + std::to_string(index) + " is claimed already");
    return;
  }
  // The panels switch only after both checks above, so a refused reward leaves the calendar on
  // show.
  kit::Show(main, false);
  kit::Show(congrat, true);
  for (const auto& hold : listCongratHold) kit::Show(hold, false);
  kit::Show(listCongratHold[static_cast<size_t>(index)], true);
  GetDayRw(index);
  ++profile.dailyRwCount;
  profile.listDailyReceived.push_back(index);
  // The save follows both the payment and the day's mark, so it holds the two together. A gift
  // saved without its mark could be claimed again.
  data->SaveData();
  AnalyticsManager::LogEvent("dailyRW_ad_click");
  AttributionManager::SendPartnerEvent(PartnerEvent::rw_completed);
}

void CanvasDailyReward::GetDayRw(int day) {
  if (ValidDay(day)) gift_claim::PayGift(content::kDailyGifts[static_cast<size_t>(day)]);
}

void CanvasDailyReward::OnClickClose() {
  PlayClickSound();
  NativeAdHandler::ShowPanelIfLoaded();
  const DataManager* data = Data();
  // Only a playTime of exactly 1 with the style tutorial still undone leads on to the tutorial,
  // which is opened before this screen closes.
  if (data && data->playerData.playTime == 1 && !data->playerData.isDoneStyleTuto)
    if (UIManager* ui = UIManager::ins.get()) ui->OpenCanvas(CanvasID::CanvasTutorial);
  if (AdController* pacing = AdController::ins.get()) pacing->ShowInter(0.1f);
  OnClose();
}

}  // namespace game
