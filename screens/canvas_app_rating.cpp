/*
 * Builds and runs the rating popup. Build creates the stars, the form and the buttons once, and
 * their handlers lead back into the screen's methods. OnOpen resets the popup to its small card; a
 * star tap then either saves the vote, starts the review and schedules the close, or enlarges the
 * card into the form. Two flags guard this: the profile's isRated is saved and checked on opening,
 * while the screen's own isRated stops star taps after a vote of five.
 */
#include "screens/canvas_app_rating.h"

#include "platform/engine/engine.h"
#include "platform/services/in_app_review_service.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/click_sound.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"

namespace game {
namespace {

namespace kit = ui_kit;
namespace log = platform::log;
using platform::SceneObject;

constexpr const char* kStar = "\u2605";

DataManager* Data() { return GameManager::ins ? GameManager::ins->data : nullptr; }

// Saves at once, since changing playerData alone does not reach the store. Without a profile the
// flow still goes on, but the next opening asks again.
void Rated() {
  if (DataManager* data = Data()) {
    data->playerData.isRated = true;
    data->SaveData();
  } else {
    log::Error("CanvasAppRating - no profile; the rating is not remembered");
  }
}

}  // namespace

std::string CanvasAppRating::StarPath(int index) { return std::string(kBgPath) + "/Star" + std::to_string(index); }

CanvasAppRating* CanvasAppRating::Build(SceneObject* parent) {
  SceneObject* root = kit::Screen(parent, kPath, kSortOrder);
  auto* screen = root->AddComponent<CanvasAppRating>();
  screen->id = CanvasID::CanvasAppRating;
  // The button handlers capture this Ref instead of the raw pointer and do nothing once it yields
  // null.
  const platform::Ref<CanvasAppRating> self(screen);
  kit::Backdrop(root);

  SceneObject* card = kit::Panel(root, "Bg", {0.5f, 0.55f}, kCardSize, kit::kCream);
  screen->bg = card;
  kit::TextAt(card, "Title", "ENJOYING THE SHOW?", 72.0f, kit::kHotPink, {0.5f, 1.0f}, {840.0f, 110.0f},
              {0.0f, -90.0f});
  kit::TextAt(card, "Subtitle", "Tap a star to rate the game", 46.0f, kit::kPlum, {0.5f, 1.0f}, {840.0f, 70.0f},
              {0.0f, -175.0f});
  // The stars stand 160 apart around the middle one: i = 0 is at -320, i = 2 at 0 and i = 4 at
  // 320.
  for (int i = 0; i < kStars; ++i) {
    platform::Button* star = kit::Button(
        card, "Star" + std::to_string(i), "", {0.5f, 1.0f}, {140.0f, 140.0f}, kit::kBlush,
        [self, i] {
          if (CanvasAppRating* rating = self.get()) rating->OnBtnClickStar(i);
        },
        {160.0f * static_cast<float>(i - 2), -330.0f});
    kit::Label(&star->gameObject(), "Off", kStar, 110.0f, kit::kGrey);
    SceneObject* on = kit::Box(&star->gameObject(), "On", {0.5f, 0.5f}, {140.0f, 140.0f});
    kit::Label(on, "Star", kStar, 110.0f, kit::kGold);
    on->SetActive(false);
    screen->starOns[static_cast<size_t>(i)] = on;
  }
  kit::Button(
      card, "BtnNotNow", "NOT NOW", {0.5f, 0.0f}, {380.0f, 120.0f}, kit::kGrey,
      [self] {
        if (CanvasAppRating* rating = self.get()) rating->OnClickClose();
      },
      {0.0f, 100.0f}, 52.0f)
      ->keyboardRole = platform::KeyboardRole::Back;

  // The feedback form, shown after one to four stars.
  SceneObject* field = kit::Panel(card, "InputField", {0.5f, 1.0f}, {800.0f, 230.0f}, kit::kWhite, 1.0f,
                                  {0.0f, -600.0f});
  auto* input = field->AddComponent<platform::InputField>();
  platform::Text* typed = kit::TextAt(field, "Text", "", 44.0f, kit::kInk, {0.5f, 0.5f}, {760.0f, 200.0f});
  typed->alignment = platform::TextAlignment::UpperLeft;
  platform::Text* hint = kit::TextAt(field, "Placeholder", "What could we do better?", 44.0f, kit::kGrey, {0.5f, 0.5f},
                                     {760.0f, 200.0f});
  hint->alignment = platform::TextAlignment::UpperLeft;
  input->textComponent = typed;
  input->placeholder = hint;
  screen->inpuField = field;
  platform::Button* cancel = kit::Button(
      card, "BtnCancel", "CANCEL", {0.5f, 0.0f}, {340.0f, 130.0f}, kit::kGrey,
      [self] {
        if (CanvasAppRating* rating = self.get()) rating->OnClickClose();
      },
      {-200.0f, 110.0f}, 54.0f);
  cancel->keyboardRole = platform::KeyboardRole::Back;
  screen->cancelBtn = &cancel->gameObject();
  platform::Button* submit = kit::Button(
      card, "BtnSubmit", "SUBMIT", {0.5f, 0.0f}, {340.0f, 130.0f}, kit::kPink,
      [self] {
        if (CanvasAppRating* rating = self.get()) rating->OnClickSubmit();
      },
      {200.0f, 110.0f}, 54.0f);
  submit->keyboardRole = platform::KeyboardRole::Confirm;
  screen->submitBtn = &submit->gameObject();
  screen->ShowForm(false);

  UIManager::RegisterBuilt(CanvasID::CanvasAppRating, screen);
  return screen;
}

// Switches the card between its two states. NOT NOW and CANCEL both have the Back role, and their
// opposite visibility leaves one of them on screen at a time.
void CanvasAppRating::ShowForm(bool shown) {
  if (SceneObject* card = bg.get()) card->GetComponent<platform::RectLayout>()->sizeDelta = shown ? kFormSize : kCardSize;
  kit::Show(cancelBtn, shown);
  kit::Show(submitBtn, shown);
  kit::Show(inpuField, shown);
  if (SceneObject* card = bg.get())
    if (SceneObject* notNow = card->Find("BtnNotNow")) notNow->SetActive(!shown);
}

void CanvasAppRating::OnOpen() {
  const DataManager* data = Data();
  // Returning before UICanvas::OnOpen is what keeps the popup closed. A missing profile counts as
  // not rated.
  if (data && data->playerData.isRated) return;
  UICanvas::OnOpen();
  // The screen is reused, so stars, form and text from the last visit must be cleared here.
  for (const auto& on : starOns) kit::Show(on, false);
  ShowForm(false);
  if (SceneObject* field = inpuField.get())
    if (auto* input = field->GetComponent<platform::InputField>()) input->SetText("");
}

void CanvasAppRating::OnBtnClickStar(int temp) {
  // The popup stays up for kCloseDelay after a vote of five; the flag keeps another tap in that
  // time from starting a second review.
  if (isRated || temp < 0 || temp >= kStars) return;
  PlayClickSound();
  // Sets every star, not just the tapped one: temp = 2 lights 0, 1 and 2 and puts out 3 and 4, so
  // a lower second choice shows correctly.
  for (int i = 0; i < kStars; ++i) kit::Show(starOns[static_cast<size_t>(i)], i <= temp);
  if (temp == kStars - 1) {
    // The vote is saved before the review starts, so a failed review does not undo it.
    Rated();
    isRated = true;
    StartRoutine(ie_RequestReview());
    Invoke([this] { OnClose(); }, kCloseDelay);
    return;
  }
  ShowForm(true);
}

void CanvasAppRating::OnClickSubmit() {
  PlayClickSound();
  // What was typed goes nowhere.
  Rated();
  OnClose();
}

void CanvasAppRating::OnClickClose() {
  PlayClickSound();
  OnClose();
}

// Waits twice, first for the review request and then for the launch that uses its result. A
// failure at either step is only logged, and the popup's close does not depend on it.
platform::Routine CanvasAppRating::ie_RequestReview() {
  log::Info("ie_RequestReview 1");
  platform::InAppReviewService* service = engine()->Get<platform::InAppReviewService>();
  if (!service) {
    log::Warning("CanvasAppRating - no in-app review service; no review is asked for");
    co_return;
  }
  std::shared_ptr<platform::ReviewRequest> request = service->RequestReviewFlow();
  // The lambda holds its own shared_ptr, so the request stays alive while it is polled.
  co_await platform::WaitUntil([request] { return request->IsDone(); });
  log::Info("ie_RequestReview 2");
  if (request->Error() != platform::ReviewErrorCode::NoError) {
    log::Warning(std::string(platform::ReviewErrorName(request->Error())));
    co_return;
  }
  log::Info("ie_RequestReview 3");
  std::shared_ptr<platform::ReviewOperation> launch = service->LaunchReviewFlow(request->Result());
  co_await platform::WaitUntil([launch] { return launch->IsDone(); });
  log::Info("ie_RequestReview 4");
  if (launch->Error() != platform::ReviewErrorCode::NoError)
    log::Warning(std::string(platform::ReviewErrorName(launch->Error())));
}

}  // namespace game
