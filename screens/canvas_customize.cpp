/*
 * Builds and runs the customize screen, where outfit packs and effects are worn, taken off or
 * unlocked by a rewarded ad. Build makes the panel, the two tabs and a default entry for each; the
 * style cards are added by Setup at the first opening, and later openings only refresh them. A
 * card finds the screen through the UIManager, has it clear the tab's marks, applies its style,
 * then sets its own mark. Index 0 of each tab's list must be the default entry, because loops over
 * the style cards start at 1. Ownership comes from the player's profile, and the mark from what
 * the player wears.
 */
#include "screens/canvas_customize.h"

#include <tuple>

#include "character/custom_style_manager.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/click_sound.h"
#include "screens/style_screen_kit.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "services/ad_controller.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/attribution_manager.h"
#include "services/native_ad_handler.h"
#include "services/partner_event.h"
#include "show/player_controller.h"

namespace game {
namespace {

namespace log = platform::log;
using platform::SceneObject;

constexpr glm::vec2 kCardSize{300.0f, 380.0f};
// The pitch is the card size plus 20 units each way, which is the gap left between neighbouring
// cards.
constexpr glm::vec2 kCardPitch{320.0f, 400.0f};
constexpr float kViewWidth = 980;
constexpr float kViewHeight = 960;
constexpr float kTopGap = 30;

// Points into the live profile rather than a copy, so ownership gained a moment ago is seen at
// once. Null without a GameManager or its data.
const PlayerData* Profile() {
  const DataManager* data = GameManager::ins ? GameManager::ins->data : nullptr;
  return data ? &data->playerData : nullptr;
}

// With no profile nothing counts as owned, so the style cards show as locked.
bool Owned(const StyleData& style) {
  const PlayerData* profile = Profile();
  return profile && OwnsStyle(*profile, style.styleId);
}

// A reference with no object behind it is passed over, so callers need not check the parts of a
// card first.
void SetShown(const platform::Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.get()) o->SetActive(shown);
}

// For a component the whole object it sits on is switched, not the component alone.
template <class W>
void SetShown(const platform::Ref<W>& widget, bool shown) {
  if (W* w = widget.get()) w->gameObject().SetActive(shown);
}

// The card's template: what every card of a tab, the default entries too, is made of.
CustomizeItem* BuildCard(SceneObject* holder, const std::string& name, bool model, bool isDefault) {
  // The position given here is provisional: Arrange lays the holder's cards out in a grid once
  // they are in it.
  SceneObject* root = ui_kit::Box(holder, name, {0.5f, 1.0f}, kCardSize);
  auto* card = root->AddComponent<CustomizeItem>();
  card->isModel = model;
  card->isDefault = isDefault;
  platform::Ref<CustomizeItem> self(card);
  // Wraps a member function as a click handler. The card is looked up through its reference at
  // each press, so a press that finds no card does nothing.
  auto on = [self](void (CustomizeItem::*handler)()) {
    return [self, handler] {
      if (CustomizeItem* c = self.get()) (c->*handler)();
    };
  };

  // The default entries hold no style, and OnClickIcon returns early for them, so each has a
  // handler of its own that takes the outfit or effect off.
  auto face = isDefault ? (model ? &CustomizeItem::OnClickDefaultPreset : &CustomizeItem::OnClickDefaultEffect)
                        : &CustomizeItem::OnClickIcon;
  platform::Button* button = ui_kit::Button(root, "BtnIcon", "", {0.5f, 0.5f}, kCardSize, ui_kit::kWhite, on(face));
  card->icon = ui_kit::Picture(&button->gameObject(), "Icon", "", {0.5f, 1.0f}, {236.0f, 236.0f}, {0.0f, -140.0f});
  card->nameTxt = ui_kit::TextAt(&button->gameObject(), "Name", "", 38.0f, ui_kit::kPlum, {0.5f, 0.0f}, {284.0f, 80.0f},
                                 {0.0f, 50.0f});

  // The selection mark: a frame round the card and a tick on its corner, over the face.
  const glm::vec2 outer = kCardSize + glm::vec2(24.0f);
  // The frame is 324 by 404 units, reaching 12 beyond the card on every side.
  SceneObject* check = ui_kit::Box(root, "Check", {0.5f, 0.5f}, outer);
  for (const auto& [edge, anchor, size] :
       {std::tuple{"Top", glm::vec2(0.5f, 1.0f), glm::vec2(outer.x, 16.0f)},
        std::tuple{"Bottom", glm::vec2(0.5f, 0.0f), glm::vec2(outer.x, 16.0f)},
        std::tuple{"Left", glm::vec2(0.0f, 0.5f), glm::vec2(16.0f, outer.y)},
        std::tuple{"Right", glm::vec2(1.0f, 0.5f), glm::vec2(16.0f, outer.y)}}) {
    // Shifts each bar in by half its thickness so that it stays inside the frame's edge: the top
    // anchor (0.5, 1) gives (0, -0.5) * 16 = 8 units down.
    const glm::vec2 inward = (glm::vec2(0.5f) - anchor) * 16.0f;
    platform::Image* bar = ui_kit::Picture(check, edge, "", anchor, size, inward, ui_kit::kHotPink);
    bar->cornerRadius = 8.0f;
  }
  ui_kit::Icon(check, "Mark", "icon:check", {ui_kit::kHotPink, ui_kit::kWhite}, {0.0f, 1.0f}, {80.0f, 80.0f},
               {50.0f, -50.0f});
  card->checkBg = check;
  card->lockIcon = ui_kit::Icon(root, "Lock", "icon:lock", {ui_kit::kPlum, ui_kit::kGold}, {1.0f, 1.0f}, {78.0f, 78.0f},
                                {-44.0f, -44.0f})
                       ->owner();
  // The star hint and the reward button below share one spot on the card, so SetupUI hides one
  // whenever it shows the other.
  SceneObject* unlock = ui_kit::Panel(root, "Unlock", {0.5f, 0.0f}, {262.0f, 76.0f}, ui_kit::kPlum, 0.92f, {0.0f, 128.0f});
  // Lets a press on the hint through to the card's face beneath it.
  unlock->GetComponent<platform::Image>()->raycastTarget = false;
  ui_kit::Icon(unlock, "StarIcon", "icon:star", {ui_kit::kGold, ui_kit::kWhite}, {0.0f, 0.5f}, {56.0f, 56.0f}, {38.0f, 0.0f});
  // Setup finds this child by the name "Text" to fill in the star count, so the two must change
  // together.
  ui_kit::TextAt(unlock, "Text", "", 34.0f, ui_kit::kWhite, {0.5f, 0.5f}, {200.0f, 70.0f}, {26.0f, 0.0f});
  card->unlockTxt = unlock;
  platform::Button* reward = ui_kit::Button(root, "BtnReward", "", {0.5f, 0.0f}, {262.0f, 84.0f}, ui_kit::kGold,
                                            on(&CustomizeItem::OnClickReward), {0.0f, 128.0f});
  ui_kit::Icon(&reward->gameObject(), "AdIcon", "icon:ad_play", {ui_kit::kPlum, ui_kit::kGold}, {0.0f, 0.5f},
               {60.0f, 60.0f}, {42.0f, 0.0f});
  ui_kit::TextAt(&reward->gameObject(), "Label", "UNLOCK", 40.0f, ui_kit::kPlum, {0.5f, 0.5f}, {180.0f, 76.0f},
                 {28.0f, 0.0f});
  card->rwBtn = reward;
  return card;
}

// A tab's button: its selected background under its label.
platform::Button* BuildTab(SceneObject* panel, const char* name, const char* label, float x,
                           platform::Ref<SceneObject>& redBg, std::function<void()> onClick) {
  platform::Button* tab = ui_kit::Button(panel, name, "", {0.5f, 1.0f}, {440.0f, 120.0f}, ui_kit::kBlush,
                                         std::move(onClick), {x, -215.0f});
  SceneObject* red = ui_kit::Panel(&tab->gameObject(), "RedBg", {0.5f, 0.5f}, {440.0f, 120.0f}, ui_kit::kHotPink, 1.0f);
  // The background lies over the button, so it must not take the touches meant for the tab.
  red->GetComponent<platform::Image>()->raycastTarget = false;
  redBg = red;
  // ShowTab looks this child up by the name "Label" to recolour it.
  ui_kit::Label(&tab->gameObject(), "Label", label, 54.0f, ui_kit::kWhite);
  return tab;
}

// Returns the holder the cards go into and hands the scroll view back through `view`. The holder's
// pivot is at its top, so a change of height extends it downwards and the first row stays put.
SceneObject* BuildGrid(SceneObject* panel, const char* name, platform::Ref<SceneObject>& view) {
  SceneObject* scroll = ui_kit::Box(panel, name, {0.5f, 0.5f}, {kViewWidth, kViewHeight}, {0.0f, -130.0f});
  auto* scrollView = scroll->AddComponent<platform::ScrollView>();
  scrollView->horizontal = false;
  SceneObject* holder = ui_kit::Box(scroll, "Holder", {0.5f, 1.0f}, {kViewWidth, kViewHeight});
  holder->GetComponent<platform::RectLayout>()->pivot = {0.5f, 1.0f};
  scrollView->content = holder;
  view = scroll;
  return holder;
}

}  // namespace

// ---------------------------------------------------------------- a card

CanvasCustomize* CustomizeItem::Screen() const {
  // Null when there is no UIManager, so callers test the result before using it.
  return UIManager::ins ? UIManager::ins->Screen<CanvasCustomize>(CanvasID::CanvasCustomize) : nullptr;
}

// Leaves the card bare: no lock, mark, hint or reward button. Setup starts from this state because
// SetupUI does not set every part in every case.
void CustomizeItem::DisableAll() {
  for (const auto* o : {&lockIcon, &checkBg, &unlockTxt}) SetShown(*o, false);
  SetShown(rwBtn, false);
}

// Fills a style card once. The style must be stored before SetupUI runs, since that reads
// ownership, currency and selection from thisStyle.
void CustomizeItem::Setup(const StyleData& style) {
  if (isDefault) return;
  thisStyle = style;
  DisableAll();
  style_kit::ShowIcon(icon.get(), style);
  if (platform::Text* t = nameTxt.get()) t->text = style.name;
  if (SceneObject* hint = unlockTxt.get())
    if (SceneObject* label = hint->Find("Text"))
      if (auto* text = label->GetComponent<platform::Text>()) text->text = std::to_string(style.starRequired) + " STARS";
  SetupUI();
}

// Brings the lock, hint, reward button and mark in line with the profile; safe to repeat at each
// refresh. An unowned Event style needing 50 stars shows the lock and "50 STARS", an unowned ADS
// style the lock and the reward button. Any other unowned currency shows just the lock, as
// DisableAll has already hidden the rest.
void CustomizeItem::SetupUI() {
  if (isDefault) return;
  SetShown(lockIcon, true);
  SetShown(checkBg, false);
  if (!Owned(thisStyle)) {
    if (thisStyle.currency == Currency::Event) {
      SetShown(unlockTxt, true);
      SetShown(rwBtn, false);
    } else if (thisStyle.currency == Currency::ADS) {
      SetShown(rwBtn, true);
      SetShown(unlockTxt, false);
    }
    return;
  }
  SetShown(rwBtn, false);
  SetShown(unlockTxt, false);
  SetShown(lockIcon, false);
  const CanvasCustomize* screen = Screen();
  // The mark follows what is worn, not the last click, so it is also right after a change made
  // elsewhere.
  SetShown(checkBg, screen && IsSameStyle(thisStyle, screen->Selected(isModel)));
}

// A locked card still clicks but changes nothing. The marks are cleared before this card's own is
// set, because ClearMarks covers this card too.
void CustomizeItem::OnClickIcon() {
  PlayClickSound();
  if (isDefault || !Owned(thisStyle)) return;
  CanvasCustomize* screen = Screen();
  if (screen) screen->ClearMarks(isModel);
  style_kit::ApplyStyle(thisStyle);
  if (DataManager* data = style_kit::Data("CanvasCustomize")) data->SaveData();
  SetShown(checkBg, true);
}

// The clearing covers the default entry as well, so its mark has to be set afterwards.
void CustomizeItem::OnClickDefaultPreset() {
  PlayClickSound();
  if (CanvasCustomize* screen = Screen()) screen->ClearMarks(true);
  SetShown(checkBg, true);
  if (PlayerController* player = PlayerController::ins()) player->TakeOffPreset();
}

void CustomizeItem::OnClickDefaultEffect() {
  PlayClickSound();
  if (CanvasCustomize* screen = Screen()) screen->ClearMarks(false);
  SetShown(checkBg, true);
  // Null stands for no effect at all.
  if (PlayerController* player = PlayerController::ins()) player->WearEffect(nullptr);
}

void CustomizeItem::OnClickReward() {
  if (isDefault || Owned(thisStyle)) return;
  // No network check here: the ad manager says when no ad can be shown.
  platform::Ref<CustomizeItem> self(this);
  // The reward may arrive long after the press, so the card, the data and the ownership are all
  // looked up again inside the callback, and nothing is granted if the card or the data is gone.
  AdsManager::ShowRewardedAd([self] {
    CustomizeItem* card = self.get();
    DataManager* data = style_kit::Data("CanvasCustomize");
    if (!card || !data) return;
    if (OwnsStyle(data->playerData, card->thisStyle.styleId)) return;  // earned twice: kept once
    // Ownership is recorded before the style is applied and saved, so a single save covers both.
    OwnStyle(data->playerData, card->thisStyle.styleId);
    AnalyticsManager::LogEvent("custom_reward_click", {{"star_required", card->thisStyle.starRequired}});
    AttributionManager::SendPartnerEvent(PartnerEvent::rw_completed);
    if (CanvasCustomize* screen = card->Screen()) screen->ClearMarks(card->isModel);
    style_kit::ApplyStyle(card->thisStyle);
    data->SaveData();
    SetShown(card->checkBg, true);
    // The style is owned by now, so this takes the lock and the reward button away and settles the
    // mark again from what is worn.
    card->SetupUI();
  });
}

// ---------------------------------------------------------------- the screen

CanvasCustomize* CanvasCustomize::Build(SceneObject* parent) {
  SceneObject* root = ui_kit::Screen(parent, kPath, kSortOrder);
  auto* screen = root->AddComponent<CanvasCustomize>();
  screen->id = CanvasID::CanvasCustomize;
  // May still be null at this point; Setup tries once more at the first opening.
  screen->styleData = CustomStyleManager::ins.get();
  platform::Ref<CanvasCustomize> self(screen);

  ui_kit::Backdrop(root);
  SceneObject* panel = ui_kit::Panel(root, "Panel", {0.5f, 0.53f}, {1040.0f, 1320.0f}, ui_kit::kCream, 1.0f);
  ui_kit::TextAt(panel, "Title", "CUSTOMIZE", 84.0f, ui_kit::kHotPink, {0.5f, 1.0f}, {700.0f, 120.0f}, {0.0f, -90.0f});
  ui_kit::Button(panel, "BtnClose", "X", {1.0f, 1.0f}, {110.0f, 110.0f}, ui_kit::kPlum, [self] {
    if (CanvasCustomize* s = self.get()) s->OnClickClose();
  }, {-76.0f, -76.0f}, 60.0f)->keyboardRole = platform::KeyboardRole::Back;
  screen->modelTab = BuildTab(panel, "TabModel", "OUTFITS", -235.0f, screen->redBgModel, [self] {
    if (CanvasCustomize* s = self.get()) s->OnChangeTab(true);
  });
  screen->effectTab = BuildTab(panel, "TabEffect", "EFFECTS", 235.0f, screen->redBgEffect, [self] {
    if (CanvasCustomize* s = self.get()) s->OnChangeTab(false);
  });
  screen->modelHolder = BuildGrid(panel, "ModelScroll", screen->modelScrollView);
  screen->effectHolder = BuildGrid(panel, "EffectScroll", screen->effectScrollView);

  // The default entries, placed first in their lists and holders.
  for (bool model : {true, false}) {
    // Built before any style card, which is what gives the default entry index 0 in its list.
    CustomizeItem* entry = BuildCard(model ? screen->modelHolder.get() : screen->effectHolder.get(), "Default", model, true);
    entry->DisableAll();
    if (platform::Text* t = entry->nameTxt.get()) t->text = "NONE";
    if (platform::Image* image = entry->icon.get()) {
      // No StyleData supplies an icon for this entry, so its picture is put together here from a
      // pattern and three colours.
      auto sprite = std::make_shared<platform::Sprite>();
      sprite->name = "Icon_NoStyle";
      sprite->texture = std::make_shared<platform::Texture>();
      sprite->texture->pattern = "icon:none";
      sprite->texture->colors = {ui_kit::kGrey, ui_kit::kWhite, ui_kit::kBlush};
      image->SetPicture(std::move(sprite));
    }
    SetShown(entry->checkBg, true);  // the default entries start selected
    screen->List(model).emplace_back(entry);
    screen->Arrange(model);
  }
  screen->ShowTab(true);

  // CustomizeItem::Screen looks the screen up under this same id.
  UIManager::RegisterBuilt(CanvasID::CanvasCustomize, screen);
  return screen;
}

// The cards are made only once. Later openings refresh them, since styles may have been earned or
// changed in between. The native ad panel is hidden here and brought back by OnClickClose.
void CanvasCustomize::OnOpen() {
  UICanvas::OnOpen();
  if (!isInit_) {
    isInit_ = true;
    Setup();
  } else {
    UpdateUI();
  }
  NativeAdHandler::SetPanelShown(false);
}

// The player controller has the last word while there is one; otherwise the answer is what Setup
// read from the profile.
StyleData CanvasCustomize::Selected(bool model) const {
  if (const PlayerController* player = PlayerController::ins()) return model ? player->wornOutfit() : player->wornEffect();
  return model ? currentOutfit : currentEffect;
}

void CanvasCustomize::ClearMarks(bool model) {
  for (const platform::Ref<CustomizeItem>& ref : List(model))
    if (CustomizeItem* card = ref.get()) SetShown(card->checkBg, false);
}

// Reads the marks as they stand, so it must run after SetupUI has set them on the tab's cards. It
// checks each mark's own flag, because one of the two tabs is hidden at any time and its marks
// still count.
void CanvasCustomize::MarkDefaultWhereNone(bool model) {
  const auto& list = List(model);
  bool marked = false;
  for (size_t i = 1; i < list.size(); ++i)
    if (const CustomizeItem* card = list[i].get())
      if (const SceneObject* mark = card->checkBg.get(); mark && mark->activeSelf()) marked = true;
  if (!list.empty())
    if (CustomizeItem* entry = list[0].get()) SetShown(entry->checkBg, !marked);
}

// Has to follow every change to the holder's children or their order, or the cards keep their old
// places.
void CanvasCustomize::Arrange(bool model) {
  if (SceneObject* holder = (model ? modelHolder : effectHolder).get())
    ui_kit::ArrangeGrid(*holder, kColumns, kCardPitch, kTopGap, kViewHeight);
}

void CanvasCustomize::Setup() {
  if (const PlayerData* profile = Profile()) {
    currentOutfit = profile->curOutfit;
    currentEffect = profile->curEffect;
  }
  if (!styleData) styleData = CustomStyleManager::ins.get();
  if (!styleData) log::Error("CanvasCustomize - no style list; only the default entries show");
  if (styleData) {
    for (const StyleData& style : styleData->styleList) {
      // Titles have no tab here. Of the rest, outfit packs go to the first tab and every other
      // type to the effects.
      if (style.type == StyleType::Title) continue;
      const bool model = style.type == StyleType::OutfitPack;
      SceneObject* holder = (model ? modelHolder : effectHolder).get();
      if (!holder) continue;
      CustomizeItem* card = BuildCard(holder, "Style" + std::to_string(style.styleId), model, false);
      List(model).emplace_back(card);
      if (Owned(style)) {
        // Owned cards first, after the default entry, which keeps its place.
        card->gameObject().SetAsFirstSibling();
        // Each owned card jumps to the front and the default entry then jumps ahead of it, so
        // owned cards end up in reverse list order. With styles 1, 2, 3 and 1 and 3 owned, the
        // holder reads default, 3, 1, 2.
        if (CustomizeItem* entry = List(model)[0].get()) entry->gameObject().SetAsFirstSibling();
      }
      card->Setup(style);
    }
  }
  // Runs after the loop because the default's mark depends on all the cards of its tab.
  for (bool model : {true, false}) {
    MarkDefaultWhereNone(model);
    Arrange(model);
  }
  ShowTab(true);
}

void CanvasCustomize::UpdateUI() {
  for (bool model : {false, true}) {
    const auto& list = List(model);
    // Walks the list, whose order never changes, rather than the holder's children, so repeated
    // refreshes with the same ownership give the same layout.
    for (size_t i = 1; i < list.size(); ++i) {
      CustomizeItem* card = list[i].get();
      if (!card) continue;
      card->SetupUI();
      if (Owned(card->thisStyle)) {
        card->gameObject().SetAsFirstSibling();
        if (CustomizeItem* entry = list[0].get()) entry->gameObject().SetAsFirstSibling();
      }
    }
    MarkDefaultWhereNone(model);
    Arrange(model);
  }
}

void CanvasCustomize::OnChangeTab(bool isModel) {
  PlayClickSound();
  ShowTab(isModel);
}

// Switches tabs without the click sound, so Build and Setup can use it too. Holder and scroll view
// are switched together, as both must be on for the cards to show.
void CanvasCustomize::ShowTab(bool isModel) {
  SetShown(redBgModel, isModel);
  SetShown(redBgEffect, !isModel);
  // White on the chosen tab's pink, plum on the other's blush.
  for (const auto& [tab, chosen] : {std::pair{modelTab.get(), isModel}, std::pair{effectTab.get(), !isModel}})
    if (SceneObject* label = tab ? tab->gameObject().Find("Label") : nullptr)
      if (auto* text = label->GetComponent<platform::Text>()) text->color = chosen ? ui_kit::kWhite : ui_kit::kPlum;
  // The chosen tab grows in height only, from 120 to 144 units.
  if (platform::Button* tab = modelTab.get()) tab->gameObject().transform.localScale = {1.0f, isModel ? 1.2f : 1.0f, 1.0f};
  if (platform::Button* tab = effectTab.get()) tab->gameObject().transform.localScale = {1.0f, isModel ? 1.0f : 1.2f, 1.0f};
  SetShown(modelHolder, isModel);
  SetShown(modelScrollView, isModel);
  SetShown(effectHolder, !isModel);
  SetShown(effectScrollView, !isModel);
}

// The screen is closed before the interstitial is asked for, and the native ad panel that OnOpen
// hid comes back last.
void CanvasCustomize::OnClickClose() {
  OnClose();
  if (AdController* pacing = AdController::ins.get()) pacing->ShowInter(0.1f);
  NativeAdHandler::ShowPanelIfLoaded();
}

}  // namespace game
