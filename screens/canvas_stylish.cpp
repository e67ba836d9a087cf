/*
 * Builds the star track and its claim popup, and keeps both in step with the player's profile.
 * Build makes the fixed parts of the screen, while the cards are made by Setup on the first open;
 * later opens go through UpdateUI, which refreshes the same cards. Star count and ownership are
 * read from the profile at each refresh and not cached, so a card looks right only after SetupUI
 * has run again. A claim goes from the card's button into the profile, then to the screen's popup,
 * and ends with a save. Closing tells the start screen to recheck its claim dot.
 */
#include "screens/canvas_stylish.h"

#include <cmath>

#include "character/custom_style_manager.h"
#include "character/star_track.h"
#include "character/title_ladder.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/canvas_start.h"
#include "screens/click_sound.h"
#include "screens/style_screen_kit.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "services/ad_controller.h"
#include "services/analytics_manager.h"
#include "services/native_ad_handler.h"

namespace game {
namespace {

namespace log = platform::log;
using platform::SceneObject;

// The view's width also enters the content's pivot in Setup, where half of it marks the middle of
// the view.
constexpr float kTrackWidth = 1000;
constexpr float kTrackHeight = 740;
constexpr glm::vec4 kLineOff{0.86f, 0.8f, 0.86f, 1.0f};
constexpr glm::vec4 kShade{0.16f, 0.09f, 0.18f, 0.5f};

// Looked up afresh at each call and null until both the game manager and its data exist, so
// callers must check it.
const PlayerData* Profile() {
  const DataManager* data = GameManager::ins ? GameManager::ins->data : nullptr;
  return data ? &data->playerData : nullptr;
}

// Without a profile this counts as 0 stars, which leaves each card with a positive requirement
// locked.
int32_t Stars() {
  const PlayerData* profile = Profile();
  return profile ? profile->starEarn : 0;
}

void SetShown(const platform::Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.get()) o->SetActive(shown);
}

// Takes widgets such as buttons and texts and switches the whole object they sit on. A Ref to a
// SceneObject picks the plain overload above instead. Both ignore an empty reference.
template <class W>
void SetShown(const platform::Ref<W>& widget, bool shown) {
  if (W* w = widget.get()) w->gameObject().SetActive(shown);
}

glm::vec4 Html(const char* text) {
  glm::vec4 color(1.0f);
  platform::ParseHtmlColor(text, color);
  return color;
}

// A dimming overlay, the locked look of what it covers.
SceneObject* Shade(SceneObject* parent, const char* name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
                   float corner) {
  SceneObject* o = ui_kit::Box(parent, name, anchor, size, offset);
  auto* image = o->AddComponent<platform::Image>();
  image->color = kShade;
  image->cornerRadius = corner;
  // The shade must not catch the pointer, or it would take input meant for what it covers.
  image->raycastTarget = false;
  return o;
}

// The card's template: what a card of the track is made of, built for each card.
StylishItem* BuildCard(SceneObject* content, size_t index, bool last) {
  // Cards are placed by their centres, half a step in from the content's left edge: card 0 at 122,
  // card 1 at 366, card 2 at 610. The root is exactly one step wide, so neighbours touch without
  // overlapping.
  SceneObject* root = ui_kit::Box(content, "Card" + std::to_string(index), {0.0f, 0.5f},
                                  {CanvasStylish::kCardStep, kTrackHeight},
                                  {CanvasStylish::kCardStep * (static_cast<float>(index) + 0.5f), 0.0f});
  auto* card = root->AddComponent<StylishItem>();
  SceneObject* dark = ui_kit::Panel(root, "BgDark", {0.5f, 0.5f}, {232.0f, 724.0f}, ui_kit::kPlum, 0.07f);
  dark->GetComponent<platform::Image>()->shadow = false;
  dark->GetComponent<platform::Image>()->raycastTarget = false;
  card->bgDark = dark;

  SceneObject* star = ui_kit::Panel(root, "Star", {0.5f, 1.0f}, {204.0f, 84.0f}, ui_kit::kWhite, 1.0f, {0.0f, -60.0f});
  star->GetComponent<platform::Image>()->cornerRadius = 42.0f;
  ui_kit::Icon(star, "StarIcon", "icon:star", {ui_kit::kGold, ui_kit::kWhite}, {0.0f, 0.5f}, {62.0f, 62.0f}, {42.0f, 0.0f});
  card->starTxt = ui_kit::TextAt(star, "Text", "0", 50.0f, ui_kit::kPlum, {0.5f, 0.5f}, {120.0f, 80.0f}, {28.0f, 0.0f});
  // The shades are children of the card's root and not of the panels they cover, so SetupUI can
  // switch the locked look on and off separately from the panels.
  card->starShadow = Shade(root, "StarShadow", {0.5f, 1.0f}, {204.0f, 84.0f}, {0.0f, -60.0f}, 42.0f);

  // The icon panel and the title panel below share one spot and size. A card is built with both,
  // and StylishItem::Setup shows the one that suits its style.
  SceneObject* iconBg = ui_kit::Panel(root, "IconBg", {0.5f, 0.5f}, {212.0f, 212.0f}, ui_kit::kWhite, 1.0f, {0.0f, 128.0f});
  card->bgIcon = iconBg;
  card->icon = ui_kit::Picture(iconBg, "Icon", "", {0.5f, 0.5f}, {196.0f, 196.0f});
  card->iconShadow = Shade(root, "IconShadow", {0.5f, 0.5f}, {212.0f, 212.0f}, {0.0f, 128.0f}, ui_kit::kRound);
  ui_kit::Icon(card->iconShadow.get(), "Lock", "icon:lock", {ui_kit::kWhite, ui_kit::kPlum}, {0.5f, 0.5f},
               {96.0f, 96.0f});

  SceneObject* titBg = ui_kit::Panel(root, "TitleBg", {0.5f, 0.5f}, {212.0f, 212.0f}, ui_kit::kPlum, 1.0f, {0.0f, 128.0f});
  card->titBg = titBg;
  ui_kit::Icon(titBg, "Crown", "icon:sparkle_crown", {ui_kit::kGold, ui_kit::kHotPink}, {0.5f, 1.0f}, {96.0f, 96.0f},
               {0.0f, -56.0f});
  // A margin inside the card: a long title ("AMATEUR") shrinks clear of its edges.
  card->titTxt = ui_kit::TextAt(titBg, "Text", "", 50.0f, ui_kit::kWhite, {0.5f, 0.5f}, {180.0f, 80.0f}, {0.0f, -40.0f});
  card->titShadow = Shade(root, "TitleShadow", {0.5f, 0.5f}, {212.0f, 212.0f}, {0.0f, 128.0f}, ui_kit::kRound);

  card->nameTxt = ui_kit::TextAt(root, "Name", "", 38.0f, ui_kit::kPlum, {0.5f, 0.5f}, {236.0f, 90.0f}, {0.0f, -22.0f});

  // The line runs through every card; each lights its own stretch.
  SceneObject* line = ui_kit::Box(root, "Line", {0.5f, 0.5f}, {CanvasStylish::kCardStep, 26.0f}, {0.0f, -112.0f});
  auto* off = line->AddComponent<platform::Image>();
  off->color = kLineOff;
  off->raycastTarget = false;
  platform::Image* light = ui_kit::Picture(line, "Light", "", {0.5f, 0.5f}, {CanvasStylish::kCardStep, 26.0f}, {},
                                           ui_kit::kHotPink);
  // The fill amount reveals the coloured strip over the pale one beneath. At 0.5 it reaches the
  // star node in the middle of the card, at 1 it meets the next card's stretch.
  light->fillMethod = platform::FillMethod::Horizontal;
  light->SetFillAmount(0.0f);
  card->lineLight = light;
  ui_kit::Icon(line, "Node", "icon:star", {ui_kit::kGold, ui_kit::kWhite}, {0.5f, 0.5f}, {64.0f, 64.0f});
  if (last)
    ui_kit::Icon(line, "Finish", "icon:star_burst", {ui_kit::kGold, ui_kit::kWhite, glm::vec4(0.0f)}, {1.0f, 0.5f},
                 {96.0f, 96.0f}, {-30.0f, 0.0f});

  // The check and the claim button stand in the same place. ShowLineAndCheck hides the button
  // whenever it shows the check, so they don't cover each other.
  card->check = ui_kit::Icon(root, "Check", "icon:check", {ui_kit::kMint, ui_kit::kWhite}, {0.5f, 0.5f}, {116.0f, 116.0f},
                             {0.0f, -236.0f})
                    ->owner();
  // The handler holds a reference that it tests at each press, so a press after the card is gone
  // does nothing.
  platform::Ref<StylishItem> self(card);
  card->claimBtn = ui_kit::Button(root, "BtnClaim", "CLAIM", {0.5f, 0.5f}, {204.0f, 100.0f}, ui_kit::kHotPink, [self] {
    if (StylishItem* item = self.get()) item->OnClickClaim();
  }, {0.0f, -236.0f}, 44.0f);
  return card;
}

}  // namespace

// ---------------------------------------------------------------- a card

std::optional<float> StylishItem::LineFill(int32_t starRequired, int32_t stars) {
  const std::optional<size_t> k = TrackIndex(starRequired);
  if (!k) return std::nullopt;
  const auto s = static_cast<float>(starRequired);
  // The first card has no previous value, so -5 stands in for it: with a first value of 10 the
  // strip starts to fill from ceil(2.5) = 3 stars.
  const float prev = *k > 0 ? static_cast<float>(kStarTrack[*k - 1]) : -5.0f;
  // The last card takes its own value as the next one. That makes high equal to s, so reaching it
  // lights the whole stretch at once and the division by next - s further down is never reached
  // with a zero.
  const float next = *k + 1 < kStarTrack.size() ? static_cast<float>(kStarTrack[*k + 1]) : s;
  const float low = std::ceil((prev + s) / 2.0f);
  const float high = std::ceil((next + s) / 2.0f);
  const auto earned = static_cast<float>(stars);
  if (earned < low) return 0.0f;
  if (earned >= high) return 1.0f;
  if (s < earned) return 0.5f + (earned - s) / (next - s);
  return 0.5f * (earned - low) / (s - low);
}

// Hides the parts that depend on style or progress, giving Setup a blank card. Texts and the
// line's fill are left as they are.
void StylishItem::DisableAll() {
  for (const auto* o : {&bgDark, &titBg, &check, &titShadow, &iconShadow, &starShadow, &bgIcon}) SetShown(*o, false);
  SetShown(claimBtn, false);
}

void StylishItem::Setup(int index, const StyleData& style) {
  // The card keeps its own copy of the style, so later refreshes and claims don't need the list
  // entry.
  thisData = style;
  DisableAll();
  // Every second card, starting with the first, gets the dark background, which makes the row
  // striped.
  SetShown(bgDark, index % 2 == 0);
  if (platform::Text* t = starTxt.get()) t->text = std::to_string(style.starRequired);
  if (style.type == StyleType::Title) {
    SetShown(titBg, true);
    SetShown(bgIcon, false);
    if (platform::Text* t = titTxt.get()) {
      t->text = style.titTxt;
      t->color = Html(TrackTitleColor(style.starRequired));
    }
    if (platform::Text* t = nameTxt.get()) t->text = "NEW TITLE";
  } else {
    SetShown(bgIcon, true);
    style_kit::ShowIcon(icon.get(), style);
    if (platform::Text* t = nameTxt.get()) t->text = style.name;
  }
  SetupUI();
}

// Can be run any number of times, since it sets each state both ways. It leaves alone what Setup
// fixed for good: the stripe, the texts and the choice between icon and title.
void StylishItem::SetupUI() {
  const int32_t stars = Stars();
  SetShown(claimBtn, stars >= thisData.starRequired && thisData.type != StyleType::Title);
  const bool locked = stars < thisData.starRequired;
  SetShown(titShadow, locked && thisData.type == StyleType::Title);
  SetShown(iconShadow, locked && thisData.type != StyleType::Title);
  SetShown(starShadow, locked);
  // Has to come after the claim button is set above, because ownership overrules the star count
  // and hides the button again.
  ShowLineAndCheck();
}

void StylishItem::ShowLineAndCheck() {
  if (const std::optional<float> fill = LineFill(thisData.starRequired, Stars())) {
    if (platform::Image* line = lineLight.get()) line->SetFillAmount(*fill);
  } else {
    // Off the track: no stretch of line to light; the claim still shows as made.
    if (platform::Image* line = lineLight.get()) line->SetFillAmount(0.0f);
  }
  const PlayerData* profile = Profile();
  const bool owned = profile && OwnsStyle(*profile, thisData.styleId);
  if (owned) SetShown(claimBtn, false);
  SetShown(check, owned);
}

void StylishItem::OnClickClaim() {
  PlayClickSound();
  DataManager* data = style_kit::Data("CanvasStylish");
  // An already owned style only refreshes the card, so a repeated press neither applies nor
  // reports the claim twice. The star count is not tested here: SetupUI shows the button only once
  // the stars suffice.
  if (!data || OwnsStyle(data->playerData, thisData.styleId)) {
    SetupUI();
    return;
  }
  // Ownership is recorded before SetupUI and SaveData, so the refreshed card shows its check and
  // the save contains the claim. No stars are deducted here. Only this card is refreshed; the
  // others follow at the next open.
  OwnStyle(data->playerData, thisData.styleId);
  CanvasStylish* screen = UIManager::ins ? UIManager::ins->Screen<CanvasStylish>(CanvasID::CanvasStylish) : nullptr;
  if (thisData.type != StyleType::Title && screen) screen->ShowClaimPopup(thisData);
  style_kit::ApplyStyle(thisData);
  if (UIManager* manager = UIManager::ins.get()) manager->ShowMsg(CanvasStylish::kClaimMessage);
  AnalyticsManager::LogEvent("claim_stylish_pack", {{"star_required", thisData.starRequired}});
  SetupUI();
  data->SaveData();
}

// ---------------------------------------------------------------- the screen

CanvasStylish* CanvasStylish::Build(SceneObject* parent) {
  SceneObject* root = ui_kit::Screen(parent, kPath, kSortOrder);
  auto* screen = root->AddComponent<CanvasStylish>();
  screen->id = CanvasID::CanvasStylish;
  // May still be null at this point; Setup looks it up once more on the first open.
  screen->styleData = CustomStyleManager::ins.get();
  platform::Ref<CanvasStylish> self(screen);
  // Wraps a method as a click handler. The inner lambda copies the reference and the method
  // pointer, so it stays valid after Build returns, and it does nothing once the screen is gone.
  auto on = [self](void (CanvasStylish::*handler)()) {
    return [self, handler] {
      if (CanvasStylish* s = self.get()) (s->*handler)();
    };
  };

  ui_kit::Backdrop(root);
  SceneObject* panel = ui_kit::Panel(root, "Panel", {0.5f, 0.53f}, {1040.0f, 1200.0f}, ui_kit::kCream, 1.0f);
  ui_kit::TextAt(panel, "Title", "STAR TRACK", 84.0f, ui_kit::kHotPink, {0.5f, 1.0f}, {700.0f, 120.0f}, {0.0f, -90.0f});
  SceneObject* stars = ui_kit::Panel(panel, "Stars", {0.5f, 1.0f}, {320.0f, 100.0f}, ui_kit::kPlum, 1.0f, {0.0f, -210.0f});
  stars->GetComponent<platform::Image>()->cornerRadius = 50.0f;
  ui_kit::Icon(stars, "StarIcon", "icon:star", {ui_kit::kGold, ui_kit::kWhite}, {0.0f, 0.5f}, {76.0f, 76.0f}, {56.0f, 0.0f});
  screen->starTxt = ui_kit::TextAt(stars, "Text", "0", 60.0f, ui_kit::kWhite, {0.5f, 0.5f}, {200.0f, 90.0f}, {36.0f, 0.0f});
  platform::Button* close = ui_kit::Button(panel, "BtnClose", "X", {1.0f, 1.0f}, {110.0f, 110.0f}, ui_kit::kPlum,
                                           on(&CanvasStylish::OnClickClose), {-76.0f, -76.0f}, 60.0f);
  close->keyboardRole = platform::KeyboardRole::Back;

  SceneObject* track = ui_kit::Box(panel, "Track", {0.5f, 0.5f}, {kTrackWidth, kTrackHeight}, {0.0f, -118.0f});
  auto* view = track->AddComponent<platform::ScrollView>();
  view->vertical = false;
  // One card wide for now; Setup widens it when the number of cards is known.
  SceneObject* content = ui_kit::Box(track, "Content", {0.0f, 0.5f}, {kCardStep, kTrackHeight});
  view->content = content;
  screen->contentHolder = content;

  // The claim popup over the track.
  SceneObject* popup = ui_kit::Box(root, "Popup", {0.5f, 0.5f}, {1080.0f, 1920.0f});
  popup->GetComponent<platform::RectLayout>()->Stretch();
  ui_kit::Backdrop(popup);
  // The message of the claim shows in the gap between the title and the icon.
  SceneObject* card = ui_kit::Panel(popup, "Panel", {0.5f, 0.526f}, {840.0f, 1000.0f}, ui_kit::kCream, 1.0f);
  ui_kit::TextAt(card, "Title", "NEW STYLE!", 84.0f, ui_kit::kHotPink, {0.5f, 1.0f}, {760.0f, 120.0f}, {0.0f, -92.0f});
  SceneObject* iconBg = ui_kit::Panel(card, "IconBg", {0.5f, 0.5f}, {330.0f, 330.0f}, ui_kit::kWhite, 1.0f, {0.0f, -110.0f});
  iconBg->GetComponent<platform::Image>()->raycastTarget = false;
  screen->iconPoup = ui_kit::Picture(card, "Icon", "", {0.5f, 0.5f}, {310.0f, 310.0f}, {0.0f, -110.0f});
  ui_kit::TextAt(card, "Hint", "Wear it now, or any time later.", 40.0f, ui_kit::kPlum, {0.5f, 0.0f}, {760.0f, 70.0f},
                 {0.0f, 190.0f});
  ui_kit::Button(card, "BtnCustomize", "CUSTOMIZE", {0.5f, 0.0f}, {360.0f, 120.0f}, ui_kit::kHotPink,
                 on(&CanvasStylish::OnClickCustomize), {-195.0f, 85.0f}, 54.0f)
      ->keyboardRole = platform::KeyboardRole::Confirm;
  ui_kit::Button(card, "BtnYes", "OK", {0.5f, 0.0f}, {300.0f, 120.0f}, ui_kit::kSky, on(&CanvasStylish::OnClickYes),
                 {205.0f, 85.0f}, 60.0f)
      ->keyboardRole = platform::KeyboardRole::Back;
  // Hidden until a claim calls ShowClaimPopup; opening the screen doesn't touch it.
  popup->SetActive(false);
  screen->popupRw = popup;

  UIManager::RegisterBuilt(CanvasID::CanvasStylish, screen);
  return screen;
}

void CanvasStylish::OnOpen() {
  UICanvas::OnOpen();
  // Setup appends cards to the content and to listItem, so a second run would double the row. The
  // flag limits it to the first open.
  if (!isInit_) {
    isInit_ = true;
    Setup();
  } else {
    UpdateUI();
  }
  NativeAdHandler::SetPanelShown(false);
}

void CanvasStylish::OnClose() {
  // Read before the base class closes the screen, so that closing a screen that isn't open skips
  // the dot check and doesn't bring the native ad back.
  const bool wasOpen = isOpen();
  UICanvas::OnClose();
  if (!wasOpen) return;
  if (UIManager::ins)
    if (CanvasStart* start = UIManager::ins->Screen<CanvasStart>(CanvasID::CanvasStart)) start->CheckStylishClaim();
  // However the screen closes (the claim popup's answer too), the start screen's native ad
  // comes back.
  NativeAdHandler::ShowPanelIfLoaded();
}

void CanvasStylish::Setup() {
  if (platform::Text* t = starTxt.get()) t->text = std::to_string(Stars());
  if (!styleData) styleData = CustomStyleManager::ins.get();
  if (!styleData) log::Error("CanvasStylish - no style list; the track is empty");
  SceneObject* content = contentHolder.get();
  // These pointers into the style list are used only within this call. The filter keeps the list's
  // order, which becomes the order of the cards.
  std::vector<const StyleData*> track;
  if (styleData)
    for (const StyleData& style : styleData->styleList)
      if (style.currency == Currency::Event) track.push_back(&style);
  if (content) {
    // An empty track counts as one card, which keeps the width above zero for the division below.
    const float width = kCardStep * static_cast<float>(std::max<size_t>(track.size(), 1));
    auto* layout = content->GetComponent<platform::RectLayout>();
    // The pivot is a fraction of this width, so the two are set together. The fourth card's centre
    // lies at 244 x 3.5 = 854, which is 354 beyond half the view; with 10 cards the width is 2440
    // and the pivot about 0.145. At position 0 the content's left edge is then at -354 and that
    // card's centre at 500.
    layout->sizeDelta.x = width;
    // The pivot sits where the content's position puts the card being worked towards in
    // the middle of the view.
    layout->pivot.x = (kCardStep * (kCardsBefore + 0.5f) - kTrackWidth / 2.0f) / width;
  }
  for (size_t i = 0; i < track.size() && content; ++i) {
    StylishItem* card = BuildCard(content, i, i + 1 == track.size());
    listItem.emplace_back(card);
    card->Setup(static_cast<int>(i), *track[i]);
  }
  ScrollStep();
}

void CanvasStylish::UpdateUI() {
  if (platform::Text* t = starTxt.get()) t->text = std::to_string(Stars());
  for (const platform::Ref<StylishItem>& ref : listItem)
    if (StylishItem* card = ref.get()) card->SetupUI();
  // Each reopening moves the row back to the player's progress, wherever it was last scrolled to.
  ScrollStep();
}

// With no value passed the result is 732, with three 0 and with five -488. The comparison is
// strict, so a player who has exactly a card's stars still finds that card in the middle, and it
// moves on with the next star.
float CanvasStylish::ContentPosition(int32_t stars) {
  int passed = 0;
  for (int32_t value : kStarTrack) passed += value < stars;
  return static_cast<float>(passed - kCardsBefore) * -kCardStep;
}

void CanvasStylish::ScrollStep() {
  if (SceneObject* content = contentHolder.get())
    content->GetComponent<platform::RectLayout>()->SetAnchoredPosition({ContentPosition(Stars()), 0.0f});
}

void CanvasStylish::ShowClaimPopup(const StyleData& style) {
  SetShown(popupRw, true);
  style_kit::ShowIcon(iconPoup.get(), style);
}

void CanvasStylish::OnClickCustomize() {
  PlayClickSound();
  // The popup is hidden explicitly because OnClose and OnOpen leave its state alone; otherwise it
  // would still be up at the next visit.
  SetShown(popupRw, false);
  // Closing first lets this screen's closing steps, among them the native ad's return, finish
  // before the customize screen opens.
  OnClose();
  if (UIManager* manager = UIManager::ins.get()) manager->OpenCanvas(CanvasID::CanvasCustomize);
}

void CanvasStylish::OnClickYes() {
  PlayClickSound();
  SetShown(popupRw, false);
  OnClose();
}

void CanvasStylish::OnClickClose() {
  PlayClickSound();
  OnClose();
  // The interstitial is requested after the screen has closed, and only from this button: leaving
  // through the claim popup doesn't ask for one.
  if (AdController* pacing = AdController::ins.get()) pacing->ShowInter(0.1f);
}

}  // namespace game
