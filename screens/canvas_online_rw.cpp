/*
 * Builds the online gifts screen and runs one gift at a time through waiting, claiming and
 * received. Its state lives in the profile: gift_clock works out from it which gift is next and
 * how long is left, Setup pictures the answer on opening, and Update keeps the countdown going and
 * swaps the wait for the claim button. A press on that button goes through gift_claim to
 * OnRewarded, which pays, advances the counter by two, saves and shows the received panel. Setup
 * runs again once the following gift comes due, so the screen can stay open across several claims.
 */
#include "screens/canvas_online_rw.h"

#include <algorithm>
#include <string>

#include "catalog/content_rules.h"
#include "core/time_support.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/click_sound.h"
#include "screens/gift_claim.h"
#include "screens/gift_clock.h"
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

// Null when there is no game manager or it has no data, so callers test the result before they
// touch the profile.
DataManager* Data() { return GameManager::ins ? GameManager::ins->data : nullptr; }

}  // namespace

CanvasOnlineRw* CanvasOnlineRw::Build(SceneObject* parent) {
  SceneObject* root = kit::Screen(parent, kPath, kSortOrder);
  auto* screen = root->AddComponent<CanvasOnlineRw>();
  screen->id = CanvasID::CanvasOnlineReward;
  // The button callbacks hold this Ref and test it on each press, so a press that finds the screen
  // gone does nothing.
  const platform::Ref<CanvasOnlineRw> self(screen);
  kit::Backdrop(root);

  SceneObject* box = kit::Panel(root, "Box", {0.5f, 0.54f}, {940.0f, 1250.0f}, kit::kCream);
  kit::TextAt(box, "Title", "ONLINE GIFTS", 88.0f, kit::kHotPink, {0.5f, 1.0f}, {880.0f, 120.0f}, {0.0f, -85.0f});
  kit::TextAt(box, "Subtitle", "Keep playing: a gift every few minutes!", 44.0f, kit::kPlum, {0.5f, 1.0f},
              {880.0f, 70.0f}, {0.0f, -170.0f});

  // The ten gift panels sit on the same spot in the box, so no more than one may be shown at a
  // time. Index i ties together the panel, its check mark, its dot and its entry in kOnlineGifts;
  // the order of these must stay the same.
  for (int i = 0; i < kGifts; ++i) {
    SceneObject* gift = kit::Passive(kit::Panel(box, "Gift" + std::to_string(i), {0.5f, 0.62f}, {860.0f, 380.0f},
                                           kit::kBlush, 0.95f));
    kit::TextAt(gift, "Title", "GIFT " + std::to_string(i + 1) + " OF " + std::to_string(kGifts), 54.0f, kit::kPlum,
                {0.5f, 1.0f}, {800.0f, 70.0f}, {0.0f, -50.0f});
    // This is only the caption: gift 0 reads 2 minutes and gift 9 reads 20. Whether a gift is due
    // is decided by gift_clock, so a change to the waits has to be made in both places.
    kit::TextAt(gift, "Wait", "after " + std::to_string(2 * (i + 1)) + " minutes", 40.0f, kit::kPlum, {0.5f, 0.0f},
                {800.0f, 60.0f}, {0.0f, 40.0f});
    GiftRow::Build(gift, "Gift", content::kOnlineGifts[static_cast<size_t>(i)], {0.5f, 0.48f}, {0.0f, 0.0f}, 160.0f);
    SceneObject* check = kit::Passive(kit::Panel(gift, "Check", {1.0f, 1.0f}, {130.0f, 130.0f}, kit::kMint, 1.0f,
                                            {-40.0f, -40.0f}));
    check->GetComponent<platform::Image>()->cornerRadius = 65.0f;
    kit::Label(check, "Mark", "\u2713", 90.0f, kit::kWhite);
    check->SetActive(false);
    gift->SetActive(false);
    screen->rwList[static_cast<size_t>(i)] = gift;
    screen->checkList[static_cast<size_t>(i)] = check;
  }
  SceneObject* done = kit::Passive(kit::Panel(box, "AllTaken", {0.5f, 0.62f}, {860.0f, 380.0f}, kit::kBlush, 0.95f));
  kit::Label(done, "Label", "All ten gifts received.\nSee you at the show!", 56.0f, kit::kPlum);
  done->SetActive(false);

  SceneObject* progress = kit::Box(box, "Progress", {0.5f, 0.36f}, {700.0f, 60.0f});
  for (int i = 0; i < kGifts; ++i) {
    // The 4.5 is the middle of indices 0 to 9, which centres the row: dot 0 lies at -315 and dot 9
    // at 315. With dots 46 wide the row spans 676 of the box's 700, so another number of gifts
    // needs a new middle and spacing.
    SceneObject* dot = kit::Passive(kit::Panel(progress, "Dot" + std::to_string(i), {0.5f, 0.5f}, {46.0f, 46.0f},
                                          kit::kGrey, 1.0f, {70.0f * (static_cast<float>(i) - 4.5f), 0.0f}));
    dot->GetComponent<platform::Image>()->cornerRadius = 23.0f;
    screen->dots_[static_cast<size_t>(i)] = dot;
  }

  // ClaimIn, BtnReward and Receive share the anchor at 0.2 of the box's height, so showing one of
  // them means hiding the other two.
  SceneObject* wait = kit::Passive(kit::Panel(box, "ClaimIn", {0.5f, 0.2f}, {600.0f, 190.0f}, kit::kSky));
  kit::TextAt(wait, "Label", "Next gift in", 42.0f, kit::kWhite, {0.5f, 1.0f}, {560.0f, 60.0f}, {0.0f, -40.0f});
  screen->countDownTxt = kit::TextAt(wait, "CountDown", "00:00", 84.0f, kit::kWhite, {0.5f, 0.0f}, {560.0f, 100.0f},
                                     {0.0f, 60.0f});
  screen->claimIn = wait;

  platform::Button* claim = kit::Button(
      box, "BtnReward", "CLAIM", {0.5f, 0.2f}, {560.0f, 170.0f}, kit::kHotPink,
      [self] {
        if (CanvasOnlineRw* online = self.get()) online->OnClickReward();
      },
      {0.0f, 0.0f}, 76.0f);
  claim->keyboardRole = platform::KeyboardRole::Confirm;
  kit::AdTag(&claim->gameObject());
  screen->rewardBtn = &claim->gameObject();

  SceneObject* got = kit::Passive(kit::Panel(box, "Receive", {0.5f, 0.2f}, {560.0f, 170.0f}, kit::kMint));
  kit::Label(got, "Label", "RECEIVED!", 72.0f, kit::kWhite);
  screen->receive = got;

  kit::Button(
      root, "BtnClose", "CLOSE", {0.5f, 0.0f}, {440.0f, 150.0f}, kit::kPink,
      [self] {
        if (CanvasOnlineRw* online = self.get()) online->OnClickClose();
      },
      {0.0f, 255.0f}, 62.0f)
      ->keyboardRole = platform::KeyboardRole::Back;

  // Needs rewardBtn to be set already, because DisableAll reaches the AllTaken panel through that
  // button's parent.
  screen->DisableAll();
  UIManager::RegisterBuilt(CanvasID::CanvasOnlineReward, screen);
  return screen;
}

void CanvasOnlineRw::OnOpen() {
  UICanvas::OnOpen();
  Setup();
}

void CanvasOnlineRw::DisableAll() {
  kit::Show(rewardBtn, false);
  kit::Show(claimIn, false);
  kit::Show(receive, false);
  for (const auto& gift : rwList) kit::Show(gift, false);
  for (const auto& check : checkList) kit::Show(check, false);
  if (SceneObject* box = rewardBtn ? rewardBtn->parent() : nullptr)
    if (SceneObject* done = box->Find("AllTaken")) done->SetActive(false);
}

// Hides everything first and then shows only what the profile calls for, so it can be run again at
// any time. Without a profile the box stays empty apart from its titles, the dots and the close
// button.
void CanvasOnlineRw::Setup() {
  NativeAdHandler::SetPanelShown(false);
  DisableAll();
  // Left empty when there is no profile or no next gift. Update compares it with the next gift's
  // panel to tell whether the picture is out of date.
  shown_.reset();
  const DataManager* data = Data();
  if (!data) {
    platform::log::Error("CanvasOnlineRw - no profile; no online gift to show");
    return;
  }
  const PlayerData& profile = data->playerData;
  const std::optional<size_t> next = gift_clock::NextOnlineGift(profile);
  // Comes before the check for a next gift so that the dots are also right when all ten are taken.
  ShowProgress();
  if (!next) {
    // All ten are taken: there is nothing left to claim.
    kit::Show(receive, true);
    if (SceneObject* box = rewardBtn ? rewardBtn->parent() : nullptr)
      if (SceneObject* done = box->Find("AllTaken")) done->SetActive(true);
    return;
  }
  shown_ = rwList[*next];
  kit::Show(shown_, true);
  const bool due = gift_clock::OnlineGiftDue(profile, TimeSupport::CurrentTimeInSecond());
  kit::Show(rewardBtn, due);
  kit::Show(claimIn, !due);
}

// The counter starts its gifts at 2 and grows by 2 per claim, so half of it less one is the number
// taken: 2 gives 0, 6 gives 2 and 22 gives 10. The clamp keeps a counter of 0 from giving -1 and a
// larger one from passing the last dot.
void CanvasOnlineRw::ShowProgress() {
  const DataManager* data = Data();
  const int taken = data ? std::clamp(data->playerData.onlineRwCount / 2 - 1, 0, kGifts) : 0;
  for (int i = 0; i < kGifts; ++i)
    if (SceneObject* dot = dots_[static_cast<size_t>(i)].get())
      dot->GetComponent<platform::Image>()->color = i < taken ? kit::kHotPink : kit::kGrey;
}

void CanvasOnlineRw::Update() {
  const DataManager* data = Data();
  if (!data) return;
  const PlayerData& profile = data->playerData;
  const int64_t left = gift_clock::OnlineGiftSecondsLeft(profile, TimeSupport::CurrentTimeInSecond());
  if (platform::Text* text = countDownTxt.get()) text->text = gift_clock::MinutesSeconds(left);
  // Zero seconds left still counts as waiting; the button appears only once the time is below
  // zero. After a claim this return also keeps the received panel in place until the next gift is
  // due.
  if (left >= 0) return;
  const std::optional<size_t> next = gift_clock::NextOnlineGift(profile);
  if (!next) return;  // past the tenth: nothing to claim
  // The next gift came due while the screen stayed open after a claim: it is the one shown.
  if (shown_.get() != rwList[*next].get()) {
    Setup();
    return;
  }
  kit::Show(claimIn, false);
  kit::Show(rewardBtn, true);
}

void CanvasOnlineRw::OnClickReward() {
  gift_claim::ClaimWithAd([self = platform::Ref<CanvasOnlineRw>(this)] {
    if (CanvasOnlineRw* online = self.get()) online->OnRewarded();
  });
}

// Pays the gift and moves the profile on to the next. The index is taken before the counter
// changes, so the check mark lands on the gift just paid, and the save comes after both the time
// stamp and the counter are updated.
void CanvasOnlineRw::OnRewarded() {
  DataManager* data = Data();
  if (!data) {
    platform::log::Error("CanvasOnlineRw - no profile; the online gift is not paid");
    return;
  }
  PlayerData& profile = data->playerData;
  const std::optional<size_t> next = gift_clock::NextOnlineGift(profile);
  if (!next) {
    platform::log::Warning("CanvasOnlineRw - all ten online gifts are taken; nothing is paid");
    return;
  }
  // Must run before the counter moves: GetDayRw looks up the next gift for itself, and after the
  // increase it would pay the following one.
  GetDayRw();
  profile.onlineRwTrack = TimeSupport::CurrentTimeInSecond();
  kit::Show(checkList[*next], true);
  profile.onlineRwCount += 2;
  data->SaveData();
  kit::Show(rewardBtn, false);
  kit::Show(claimIn, false);
  kit::Show(receive, true);
  ShowProgress();
  AnalyticsManager::LogEvent("onlineRW_ad_click");
  AttributionManager::SendPartnerEvent(PartnerEvent::rw_completed);
}

// Pays without advancing the counter, so two calls in a row would pay the same gift twice;
// OnRewarded does the advancing.
void CanvasOnlineRw::GetDayRw() {
  const DataManager* data = Data();
  if (!data) return;
  if (const std::optional<size_t> next = gift_clock::NextOnlineGift(data->playerData))
    gift_claim::PayGift(content::kOnlineGifts[*next]);
}

// Brings back the native ad panel that Setup hid, then closes the screen and asks for an
// interstitial if there is an ad controller.
void CanvasOnlineRw::OnClickClose() {
  PlayClickSound();
  NativeAdHandler::ShowPanelIfLoaded();
  OnClose();
  if (AdController* pacing = AdController::ins.get()) pacing->ShowInter(0.1f);
}

}  // namespace game
