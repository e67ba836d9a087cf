/*
 * Lays out a popup frame and refills its row of entries on every opening. Build creates the screen
 * and keeps the holder; OnOpen calls Setup, which clears the row, gathers candidates from the
 * style list and the player's data, and builds an entry for each style it picks. An entry carries
 * its own copy of the style, so the ad callback can grant, apply and save it without going back to
 * the popup. Callbacks hold Refs and look their object up again when they run.
 */
#include "screens/canvas_suggest.h"

#include <vector>

#include "character/custom_style_manager.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/click_sound.h"
#include "screens/style_screen_kit.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/attribution_manager.h"
#include "services/partner_event.h"

namespace game {
namespace {

namespace log = platform::log;
using platform::SceneObject;

constexpr glm::vec2 kEntrySize{200.0f, 440.0f};

void SetShown(const platform::Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.get()) o->SetActive(shown);
}

// Reaches a widget's object through gameObject(). A Ref to a SceneObject picks the plain overload
// above, and an empty Ref is ignored by both.
template <class W>
void SetShown(const platform::Ref<W>& widget, bool shown) {
  if (W* w = widget.get()) w->gameObject().SetActive(shown);
}

// The entry's template: what each suggestion is made of.
SuggestItem* BuildEntry(SceneObject* holder, const StyleData& style, float x) {
  SceneObject* root = ui_kit::Panel(holder, "Style" + std::to_string(style.styleId), {0.5f, 0.5f}, kEntrySize,
                                    ui_kit::kWhite, 1.0f, {x, 0.0f});
  root->GetComponent<platform::Image>()->raycastTarget = false;
  auto* entry = root->AddComponent<SuggestItem>();
  entry->icon = ui_kit::Picture(root, "Icon", "", {0.5f, 1.0f}, {184.0f, 184.0f}, {0.0f, -104.0f});
  entry->nameTxt = ui_kit::TextAt(root, "Name", "", 36.0f, ui_kit::kPlum, {0.5f, 0.5f}, {196.0f, 90.0f}, {0.0f, -20.0f});
  platform::Ref<SuggestItem> self(entry);
  platform::Button* reward = ui_kit::Button(root, "BtnReward", "", {0.5f, 0.0f}, {184.0f, 96.0f}, ui_kit::kGold, [self] {
    if (SuggestItem* item = self.get()) item->OnClickReward();
  }, {0.0f, 66.0f});
  ui_kit::Icon(&reward->gameObject(), "AdIcon", "icon:ad_play", {ui_kit::kPlum, ui_kit::kGold}, {0.0f, 0.5f},
               {56.0f, 56.0f}, {38.0f, 0.0f});
  ui_kit::TextAt(&reward->gameObject(), "Label", "FREE", 40.0f, ui_kit::kPlum, {0.5f, 0.5f}, {120.0f, 90.0f},
                 {30.0f, 0.0f});
  entry->rwBtn = reward;
  entry->ownedImg = ui_kit::Icon(root, "Owned", "icon:check", {ui_kit::kMint, ui_kit::kWhite}, {0.5f, 0.0f},
                                 {96.0f, 96.0f}, {0.0f, 66.0f})
                        ->owner();
  // Runs after the Refs are filled: SetShown skips an empty one, so an earlier call would leave
  // the owned mark showing beside the button.
  entry->Setup(style);
  return entry;
}

}  // namespace

void SuggestItem::Setup(const StyleData& style) {
  thisStyle = style;
  SetShown(rwBtn, true);
  SetShown(ownedImg, false);
  style_kit::ShowIcon(icon.get(), style);
  if (platform::Text* t = nameTxt.get()) t->text = style.name;
}

void SuggestItem::OnClickReward() {
  PlayClickSound();
  // The callback runs after this method has returned, and the entry may be destroyed by then, so
  // it captures a Ref instead of `this`.
  platform::Ref<SuggestItem> self(this);
  AdsManager::ShowRewardedAd([self] {
    SuggestItem* item = self.get();
    DataManager* data = style_kit::Data("CanvasSuggest");
    if (!item || !data) return;
    // Ownership is checked again here because the style may have been gained since the entry was
    // built; this keeps it from being added twice.
    if (!OwnsStyle(data->playerData, item->thisStyle.styleId)) OwnStyle(data->playerData, item->thisStyle.styleId);
    SetShown(item->rwBtn, false);
    SetShown(item->ownedImg, true);
    AnalyticsManager::LogEvent("suggestRW_ad_click");
    AttributionManager::SendPartnerEvent(PartnerEvent::rw_completed);
    style_kit::ApplyStyle(item->thisStyle);
    // A watched ad's reward is kept at once: a crash before the next save cannot lose it.
    data->SaveData();
  });
}

CanvasSuggest* CanvasSuggest::Build(SceneObject* parent) {
  SceneObject* root = ui_kit::Screen(parent, kPath, kSortOrder);
  auto* screen = root->AddComponent<CanvasSuggest>();
  screen->id = CanvasID::CanvasSuggest;
  screen->customData = CustomStyleManager::ins.get();
  platform::Ref<CanvasSuggest> self(screen);

  ui_kit::Backdrop(root);
  SceneObject* panel = ui_kit::Panel(root, "Panel", {0.5f, 0.52f}, {1000.0f, 980.0f}, ui_kit::kCream, 1.0f);
  ui_kit::TextAt(panel, "Title", "JUST FOR YOU", 80.0f, ui_kit::kHotPink, {0.5f, 1.0f}, {900.0f, 120.0f}, {0.0f, -90.0f});
  ui_kit::TextAt(panel, "Hint", "Watch a short ad to get a style for free", 42.0f, ui_kit::kPlum, {0.5f, 1.0f},
                 {900.0f, 80.0f}, {0.0f, -180.0f});
  screen->holder = ui_kit::Box(panel, "Holder", {0.5f, 0.5f}, {900.0f, kEntrySize.y}, {0.0f, -10.0f});
  ui_kit::Button(panel, "BtnClose", "NO, THANKS", {0.5f, 0.0f}, {460.0f, 120.0f}, ui_kit::kGrey, [self] {
    if (CanvasSuggest* s = self.get()) s->OnClickClose();
  }, {0.0f, 100.0f}, 52.0f)->keyboardRole = platform::KeyboardRole::Back;

  UIManager::RegisterBuilt(CanvasID::CanvasSuggest, screen);
  return screen;
}

void CanvasSuggest::OnOpen() {
  // The base opening comes first because Setup may call OnClose straight away when it has nothing
  // to offer.
  UICanvas::OnOpen();
  Setup();
}

void CanvasSuggest::Setup() {
  SceneObject* row = holder.get();
  if (!row) return;
  // Destruction waits for the end of the frame, so childCount stays steady while the loop walks by
  // index. New entries are added only after it.
  for (size_t i = 0; i < row->childCount(); ++i) {
    SceneObject* old = row->GetChild(i);
    old->SetActive(false);  // gone at the end of the frame; hidden at once
    platform::Destroy(old);
  }
  if (!customData) customData = CustomStyleManager::ins.get();
  const DataManager* data = GameManager::ins ? GameManager::ins->data : nullptr;
  // Pointers into styleList, used only within this call. The list stays empty when the manager or
  // the profile is missing, which closes the popup just as having no candidates does.
  std::vector<const StyleData*> candidates;
  if (customData && data)
    for (const StyleData& style : customData->styleList)
      if (!OwnsStyle(data->playerData, style.styleId) && style.type != StyleType::Title &&
          style.currency != Currency::Event)
        candidates.push_back(&style);
  if (candidates.empty()) {
    OnClose();
    return;
  }
  AnalyticsManager::LogEvent("popup_sugggest_reward");
  if (candidates.size() == 1) {
    BuildEntry(row, *candidates[0], 0.0f);
  } else if (candidates.size() == 2) {
    BuildEntry(row, *candidates[0], -100.0f);
    BuildEntry(row, *candidates[1], 100.0f);
  } else {
    platform::Random& random = engine()->random();
    // Each pick is erased, so no style appears twice: with three candidates the draws are from 3,
    // then 2, then 1. Entries are 200 wide, so steps of 210 leave gaps of 10.
    for (float x : {-210.0f, 0.0f, 210.0f}) {
      const auto pick = static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())));
      BuildEntry(row, *candidates[pick], x);
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
  }
}

void CanvasSuggest::OnClickClose() {
  PlayClickSound();
  OnClose();
}

}  // namespace game
