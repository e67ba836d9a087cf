/*
 * Builds the item shop in code, fills its tabs on demand and carries out the purchases made on its
 * cards. Build lays out the tabs with empty groups; a tab's content then comes through LoadIcons,
 * OnLoadDone and InitTab, which makes one card per catalog record and arranges them in a grid. A
 * card keeps its price, id and currency but no ownership flag: SetupUI reads the profile's owned
 * list, so a change to the profile shows once SetupUI runs again. Button and load callbacks hold a
 * Ref to their card or screen and do nothing when it is gone. The per-tab flags built_ and
 * loading_ keep a tab from being fetched or filled twice.
 */
#include "screens/canvas_inventory.h"

#include <algorithm>

#include "catalog/catalog_assets.h"
#include "catalog/content_rules.h"
#include "catalog/game_config.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/canvas_start.h"
#include "screens/click_sound.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "services/ad_controller.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/attribution_manager.h"
#include "services/internet_connection_check.h"
#include "services/native_ad_handler.h"
#include "services/partner_event.h"

namespace game {
namespace {

namespace log = platform::log;
using platform::SceneObject;

// The pitch exceeds the card by 20 each way, which is the gap between cards. Three columns take 3
// * 320 = 960 of the group's 980 width, so a wider card or pitch needs a wider group too.
constexpr glm::vec2 kCardSize{300.0f, 380.0f};
constexpr glm::vec2 kCardPitch{320.0f, 400.0f};
constexpr glm::vec2 kGroupSize{980.0f, 940.0f};
constexpr float kTopGap = 24;
constexpr glm::vec2 kTabSize{170.0f, 150.0f};
constexpr float kTabPitch = 184;

// Null while there is no game manager or it has no profile, so callers test the result before
// using it.
DataManager* Data() { return GameManager::ins ? GameManager::ins->data : nullptr; }

// A linear search of the profile's owned list. Without a profile nothing counts as owned.
bool Owned(int32_t itemId) {
  const DataManager* data = Data();
  if (!data) return false;
  const auto& owned = data->playerData.listItemOwned;
  return std::find(owned.begin(), owned.end(), itemId) != owned.end();
}

// Keeps the owned list free of duplicates, so granting the same item twice leaves one entry. It
// changes the profile in memory; the caller saves.
void Own(DataManager& data, int32_t itemId) {
  if (!Owned(itemId)) data.playerData.listItemOwned.push_back(itemId);
}

void SetShown(const platform::Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.get()) o->SetActive(shown);
}

// The same for a widget, which is shown or hidden through the scene object that carries it, so its
// children go with it.
template <class W>
void SetShown(const platform::Ref<W>& widget, bool shown) {
  if (W* w = widget.get()) w->gameObject().SetActive(shown);
}

// Takes a pointer to the member rather than the sound itself, so the sound is read only after the
// feeling manager is known to exist.
void Sound(const SoundInfor FeelingManager::*sound) {
  if (FeelingManager* feeling = FeelingManager::ins.get()) feeling->PlaySoundOneShot(feeling->*sound);
}

void Message(std::string_view text) {
  if (UIManager* manager = UIManager::ins.get()) manager->ShowMsg(text);
}

// Looked up through the screen manager because a card holds no link to the screen it belongs to.
// Null without a manager.
CanvasInventory* Screen() {
  return UIManager::ins ? UIManager::ins->Screen<CanvasInventory>(CanvasID::CanvasInventory) : nullptr;
}

// A pill at the foot of a card.
SceneObject* Pill(SceneObject* parent, const char* name, const char* text, glm::vec4 color, const char* pattern,
                  glm::vec4 iconColor) {
  // Same size and offset as the two buttons of a card, so whichever of the four is shown fills the
  // same place.
  SceneObject* pill = ui_kit::Panel(parent, name, {0.5f, 0.0f}, {262.0f, 84.0f}, color, 1.0f, {0.0f, 56.0f});
  pill->GetComponent<platform::Image>()->raycastTarget = false;
  ui_kit::Icon(pill, "Icon", pattern, {iconColor, ui_kit::kWhite}, {0.0f, 0.5f}, {60.0f, 60.0f}, {42.0f, 0.0f});
  ui_kit::TextAt(pill, "Text", text, 38.0f, ui_kit::kWhite, {0.5f, 0.5f}, {190.0f, 80.0f}, {28.0f, 0.0f});
  return pill;
}

// The card's template: what every card of the shop is made of.
ShopItem* BuildCard(SceneObject* holder, int32_t itemId) {
  SceneObject* root = ui_kit::Panel(holder, "Item" + std::to_string(itemId), {0.5f, 1.0f}, kCardSize, ui_kit::kWhite);
  root->GetComponent<platform::Image>()->raycastTarget = false;
  auto* card = root->AddComponent<ShopItem>();
  card->icon = ui_kit::Picture(root, "Icon", "", {0.5f, 1.0f}, {236.0f, 236.0f}, {0.0f, -140.0f});
  // A translucent cream veil the size of the whole card. It is created after the icon and before
  // the pills and buttons, so that it dims the picture and not the controls.
  platform::Image* blur = ui_kit::Picture(root, "Blur", "", {0.5f, 0.5f}, kCardSize, {}, glm::vec4(glm::vec3(ui_kit::kCream), 0.55f));
  blur->cornerRadius = ui_kit::kRound;
  card->blurImg = blur;
  card->ownedImg = Pill(root, "Owned", "OWNED", ui_kit::kMint, "icon:check", ui_kit::kMint);
  card->eventImg = Pill(root, "Event", "GIFT", ui_kit::kSky, "icon:star", ui_kit::kGold);
  // The button callbacks reach the card through this reference instead of a raw pointer, so a
  // click after the card is destroyed does nothing.
  platform::Ref<ShopItem> self(card);
  platform::Button* buy = ui_kit::Button(root, "BtnBuy", "", {0.5f, 0.0f}, {262.0f, 84.0f}, ui_kit::kHotPink, [self] {
    if (ShopItem* item = self.get()) item->OnClickBuy();
  }, {0.0f, 56.0f});
  platform::Image* coin = ui_kit::Picture(&buy->gameObject(), "Coin", "", {0.0f, 0.5f}, {54.0f, 54.0f}, {42.0f, 0.0f},
                                          ui_kit::kGold);
  coin->cornerRadius = 27.0f;
  card->priceTxt = ui_kit::TextAt(&buy->gameObject(), "Price", "0", 44.0f, ui_kit::kWhite, {0.5f, 0.5f},
                                  {190.0f, 80.0f}, {28.0f, 0.0f});
  card->buyBtn = buy;
  platform::Button* ad = ui_kit::Button(root, "BtnAd", "", {0.5f, 0.0f}, {262.0f, 84.0f}, ui_kit::kGold, [self] {
    if (ShopItem* item = self.get()) item->OnClickAd();
  }, {0.0f, 56.0f});
  ui_kit::Icon(&ad->gameObject(), "AdIcon", "icon:ad_play", {ui_kit::kPlum, ui_kit::kGold}, {0.0f, 0.5f},
               {60.0f, 60.0f}, {42.0f, 0.0f});
  ui_kit::TextAt(&ad->gameObject(), "Label", "UNLOCK", 40.0f, ui_kit::kPlum, {0.5f, 0.5f}, {180.0f, 80.0f},
                 {28.0f, 0.0f});
  card->adBtn = ad;
  return card;
}

}  // namespace

// ---------------------------------------------------------------- a card

void ShopItem::Setup(Currency cu, int32_t cost, std::shared_ptr<const platform::Sprite> picture, int32_t id) {
  if (platform::Image* image = icon.get()) {
    image->SetPicture(picture);
    // No icon leaves the place blank.
    image->color = picture ? glm::vec4(1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
  }
  // The three fields have to be in place before SetupUI, which picks the card's look from them.
  price = cost;
  itemId = id;
  cur_ = cu;
  SetupUI();
}

// The state SetupUI starts from: no pill, no button, veil on. A branch there then has to turn on
// just its own part, and the owned one also lifts the veil.
void ShopItem::DisableAll() {
  SetShown(ownedImg, false);
  SetShown(eventImg, false);
  SetShown(buyBtn, false);
  SetShown(adBtn, false);
  SetShown(blurImg, true);
}

// Shows exactly one of the four overlapping parts, or none for a currency the switch does not
// know. Ownership is tested before the currency, so a COIN item found in the owned list shows the
// owned pill and no price. It can be called again at any time, since it starts by clearing the
// previous state.
void ShopItem::SetupUI() {
  DisableAll();
  if (cur_ == Currency::FREE || Owned(itemId)) {
    SetShown(ownedImg, true);
    SetShown(blurImg, false);
    return;
  }
  switch (cur_) {
    case Currency::COIN:
      SetShown(buyBtn, true);
      if (platform::Text* text = priceTxt.get()) text->text = std::to_string(price);
      break;
    case Currency::ADS: SetShown(adBtn, true); break;
    case Currency::Event: SetShown(eventImg, true); break;
    // Not reached, as FREE items returned above; it keeps the switch complete over the currencies.
    case Currency::FREE: break;
  }
}

void ShopItem::OnClickBuy() {
  DataManager* data = Data();
  // The price may use up the gold exactly: 100 coins buy an item of price 100 and leave 0. A
  // missing profile gets the same answer as too little gold.
  if (!data || data->playerData.coin < price) {
    Sound(&FeelingManager::wearFailSound);
    Message("Not enough coin");
  } else {
    PlayClickSound();
    // The gold and the item both change before the one save, so the profile is not written with
    // the payment made and the item absent.
    data->ChangeGold(-price);
    Own(*data, itemId);
    data->SaveData();
    AnalyticsManager::VirtualCurrencySpent("Coin", price, std::to_string(itemId));
    AnalyticsManager::LogEvent("buy_item");
    if (CanvasInventory* screen = Screen()) screen->ShowGold(data->playerData.coin);
  }
  // Run after a refusal as well as a purchase; after a purchase it swaps the buy button for the
  // owned pill, which takes away the means to pay again.
  SetupUI();
}

void ShopItem::OnClickAd() {
  // Tested before the ad is requested, so an offline player gets a message and the item stays
  // locked.
  if (!InternetConnectionCheck::DeviceReachable()) {
    Sound(&FeelingManager::wearFailSound);
    Message("No internet connection");
    return;
  }
  platform::Ref<ShopItem> self(this);
  // The item is granted inside the callback and nowhere else, so asking for the ad changes nothing
  // in the profile. Card and profile are looked up again there because either may be gone by the
  // time it runs.
  AdsManager::ShowRewardedAd([self] {
    ShopItem* item = self.get();
    DataManager* data = Data();
    if (!item || !data) return;
    PlayClickSound();
    Own(*data, item->itemId);
    data->SaveData();
    AnalyticsManager::LogEvent("unlock_item", {{"name", std::to_string(item->itemId)}});
    AttributionManager::SendPartnerEvent(PartnerEvent::rw_completed);
    item->SetupUI();
  });
}

// ---------------------------------------------------------------- the screen

CanvasInventory* CanvasInventory::Build(SceneObject* parent) {
  SceneObject* root = ui_kit::Screen(parent, kPath, kSortOrder);
  auto* screen = root->AddComponent<CanvasInventory>();
  screen->id = CanvasID::CanvasInventory;
  platform::Ref<CanvasInventory> self(screen);

  ui_kit::Backdrop(root);
  SceneObject* panel = ui_kit::Panel(root, "Panel", {0.5f, 0.53f}, {1040.0f, 1320.0f}, ui_kit::kCream, 1.0f);
  ui_kit::TextAt(panel, "Title", "CLOSET", 84.0f, ui_kit::kHotPink, {0.5f, 1.0f}, {460.0f, 120.0f}, {0.0f, -90.0f});
  SceneObject* gold = ui_kit::Panel(panel, "Gold", {0.0f, 1.0f}, {260.0f, 100.0f}, ui_kit::kPlum, 1.0f, {170.0f, -90.0f});
  gold->GetComponent<platform::Image>()->cornerRadius = 50.0f;
  platform::Image* coin = ui_kit::Picture(gold, "Coin", "", {0.0f, 0.5f}, {66.0f, 66.0f}, {50.0f, 0.0f}, ui_kit::kGold);
  coin->cornerRadius = 33.0f;
  screen->goldTxt = ui_kit::TextAt(gold, "Text", "0", 54.0f, ui_kit::kWhite, {0.5f, 0.5f}, {170.0f, 90.0f}, {36.0f, 0.0f});
  ui_kit::Button(panel, "BtnClose", "X", {1.0f, 1.0f}, {110.0f, 110.0f}, ui_kit::kPlum, [self] {
    if (CanvasInventory* s = self.get()) s->OnClickCLose();
  }, {-76.0f, -76.0f}, 60.0f)->keyboardRole = platform::KeyboardRole::Back;

  // The tabs, a strip that scrolls sideways.
  SceneObject* tabs = ui_kit::Box(panel, "Tabs", {0.5f, 1.0f}, {980.0f, 170.0f}, {0.0f, -240.0f});
  auto* strip = tabs->AddComponent<platform::ScrollView>();
  // The strip moves sideways only, while the groups below turn off the horizontal direction
  // instead.
  strip->vertical = false;
  // With 11 tabs the content is 184 * 11 + 10 = 2034 wide. Tab 0 is placed at 184 * 0.5 + 5 = 97
  // and tab 10 at 184 * 10.5 + 5 = 1937, so both ends keep the same margin. The left pivot set
  // next ties the content to the strip's left edge, where tab 0 is.
  SceneObject* tabContent = ui_kit::Box(tabs, "Content", {0.0f, 0.5f}, {kTabPitch * kTabCount + 10.0f, 170.0f});
  tabContent->GetComponent<platform::RectLayout>()->pivot = {0.0f, 0.5f};
  strip->content = tabContent;
  for (int i = 0; i < kTabCount; ++i) {
    platform::Button* tab = ui_kit::Button(tabContent, "Tab" + std::to_string(i), "", {0.0f, 0.5f}, kTabSize,
                                           ui_kit::kBlush, [self, i] {
                                             if (CanvasInventory* s = self.get()) s->OnClickGroup(i);
                                           }, {kTabPitch * (static_cast<float>(i) + 0.5f) + 5.0f, 0.0f});
    SceneObject* red = ui_kit::Panel(&tab->gameObject(), "RedBg", {0.5f, 0.5f}, kTabSize, ui_kit::kHotPink, 1.0f);
    red->GetComponent<platform::Image>()->raycastTarget = false;
    red->SetActive(false);
    // Added in tab order, because the index in listRedBg is taken as the tab number when the
    // highlight moves.
    screen->listRedBg.emplace_back(red);
    ui_kit::Picture(&tab->gameObject(), "Icon", "", {0.5f, 0.5f}, {118.0f, 118.0f});
  }

  for (int i = 0; i < kTabCount; ++i) {
    SceneObject* group = ui_kit::Box(panel, "Group" + std::to_string(i), {0.5f, 0.5f}, kGroupSize, {0.0f, -160.0f});
    group->AddComponent<platform::ScrollView>()->horizontal = false;
    // Starts at the size of the group and without cards; InitTab adds them and then has the grid
    // arranged. The top pivot keeps the first row at the upper edge.
    SceneObject* content = ui_kit::Box(group, "Content", {0.5f, 1.0f}, kGroupSize);
    content->GetComponent<platform::RectLayout>()->pivot = {0.5f, 1.0f};
    group->GetComponent<platform::ScrollView>()->content = content;
    group->SetActive(i == 0);
    // The content is stored, not the group around it. ShowGroup goes to its parent to switch a
    // tab, so the content has to stay a direct child of the group.
    screen->listItemGroup.push_back({content});
  }

  SceneObject* wait = ui_kit::Panel(panel, "Loading", {0.5f, 0.5f}, {520.0f, 200.0f}, ui_kit::kPlum, 0.92f, {0.0f, -170.0f});
  ui_kit::Label(wait, "Label", "LOADING...", 60.0f, ui_kit::kWhite);
  wait->SetActive(false);
  screen->loading = wait;

  // Registered last, when the texts, lists and groups the screen's methods use are in place.
  UIManager::RegisterBuilt(CanvasID::CanvasInventory, screen);
  return screen;
}

// Each opening goes back to tab 0, whichever tab was left showing, and takes the gold anew from
// the profile. The native ad panel is hidden here and offered again in OnClickCLose.
void CanvasInventory::OnOpen() {
  UICanvas::OnOpen();
  // Opened before the start screen ever set it up: set up now.
  if (!isInit_) Init();
  for (int i = 0; i < kTabCount; ++i) SetShown(listRedBg[static_cast<size_t>(i)], i == 0);
  ShowGroup(0);
  NativeAdHandler::SetPanelShown(false);
  if (const DataManager* data = Data())
    if (platform::Text* text = goldTxt.get()) text->text = std::to_string(data->playerData.coin);
  // The kinds' icons on the tabs, as they arrive.
  for (int i = 0; i < kTabCount; ++i) {
    // The flag is set when the picture is requested, not when it arrives, so a second opening in
    // between does not ask for it again.
    if (tabIconShown_[static_cast<size_t>(i)]) continue;
    tabIconShown_[static_cast<size_t>(i)] = true;
    const std::string address(content::kKindIconAddresses[static_cast<size_t>(kTabKinds[static_cast<size_t>(i)])]);
    platform::Ref<CanvasInventory> self(this);
    // The callback ignores the pointer it gets and takes the sprite from the catalog assets by
    // address, as a shared pointer the image can hold. The icon object is found by its path, so
    // renaming the tabs or their icon in Build has to be matched in TabPath or here.
    CatalogAssets().Load(address, [self, i, address](platform::Object*) {
      CanvasInventory* screen = self.get();
      if (!screen) return;
      SceneObject* tab = screen->engine()->FindObject(TabPath(i) + "/Icon");
      auto* image = tab ? tab->GetComponent<platform::Image>() : nullptr;
      if (image) image->SetPicture(CatalogAssets().LoadedShared<platform::Sprite>(address));
    });
  }
}

// The first call starts the load of tab 0; later calls only bring the first group back to the
// front and leave the built cards alone.
void CanvasInventory::Init() {
  if (!isInit_) {
    isInit_ = true;
    allShopItem_.clear();
    LoadIcons(0);  // quietly: the hats are usually in before the screen is first opened
  }
  ShowGroup(0);
}

// Activates the one group whose index matches and hides the rest; an index outside the list hides
// them all.
void CanvasInventory::ShowGroup(int tab) {
  for (size_t i = 0; i < listItemGroup.size(); ++i)
    if (SceneObject* content = listItemGroup[i].contentHolder.get())
      if (SceneObject* group = content->parent()) group->SetActive(static_cast<int>(i) == tab);
}

// The range is tested first, so a bad tab number gives false rather than an access outside the
// array.
bool CanvasInventory::TabBuilt(int tab) const {
  return tab >= 0 && tab < kTabCount && built_[static_cast<size_t>(tab)];
}

void CanvasInventory::OnClickGroup(int index) {
  PlayClickSound();
  for (size_t i = 0; i < listRedBg.size(); ++i) SetShown(listRedBg[i], static_cast<int>(i) == index);
  ShowGroup(index);
  if (index < 0 || index >= kTabCount) return;
  const auto tab = static_cast<size_t>(index);
  // A tab already built or on its way is not fetched (or built) again.
  if (built_[tab] || loading_[tab]) return;
  // Raised before the load starts, because OnLoadDone is what takes it down: if the load finished
  // within the call, the other order would leave the indicator up. Init calls LoadIcons directly,
  // which is why its load stays quiet.
  SetShown(loading, true);
  LoadIcons(index);
}

void CanvasInventory::LoadIcons(int tab) {
  const auto i = static_cast<size_t>(tab);
  if (built_[i] || loading_[i]) return;
  // Set before the request for the same reason, since OnLoadDone clears it.
  loading_[i] = true;
  std::string address;
  // VisitKind turns the tab's run-time kind into a type tag, from which KindTraits gives that
  // kind's icon address at compile time.
  VisitKind(kTabKinds[i], [&](auto kind) { address = std::string(KindTraits<typename decltype(kind)::Type>::iconAddress); });
  platform::Ref<CanvasInventory> self(this);
  CatalogAssets().Load(address, [self, tab](platform::Object* loaded) {
    if (CanvasInventory* screen = self.get()) screen->OnLoadDone(tab, loaded);
  });
}

// Cleared first, so that this tab no longer counts in the check below. With tabs 2 and 3 both
// loading, the end of tab 2 leaves the indicator up and the end of tab 3 hides it. A load that
// brought nothing comes through here too, and InitTab deals with it.
void CanvasInventory::OnLoadDone(int tab, platform::Object* loaded) {
  const auto i = static_cast<size_t>(tab);
  loading_[i] = false;
  if (!built_[i]) {
    built_[i] = true;
    VisitKind(kTabKinds[i], [&](auto kind) { InitTab<typename decltype(kind)::Type>(tab, loaded); });
  }
  // The indicator is shared: it goes with the last tab still loading.
  if (std::none_of(loading_.begin(), loading_.end(), [](bool l) { return l; })) SetShown(loading, false);
}

// Fills one tab with cards. The two inputs differ in weight: without the icon catalog the cards
// are still made, only without pictures, but without the item catalog or the holder there is
// nothing to build and the tab stays empty. built_ is already set by now, so the tab keeps the
// result of this call.
template <class T>
void CanvasInventory::InitTab(int tab, const platform::Object* loaded) {
  // A null pointer and an object of another type both give null here, so one test covers both.
  const auto* icons = dynamic_cast<const typename KindTraits<T>::IconCatalog*>(loaded);
  if (!icons)
    log::Warning("CanvasInventory - the icons of the " + std::string(EnumName(KindTraits<T>::kind)) +
                 " tab did not load; its cards show none");
  const GameConfig* config = GameManager::ins ? GameManager::ins->config : nullptr;
  const CatalogOf<T>* catalog = config ? config->CatalogField<T>() : nullptr;
  SceneObject* holder = listItemGroup[static_cast<size_t>(tab)].contentHolder.get();
  if (!catalog || !holder) {
    log::Error("CanvasInventory - no " + std::string(EnumName(KindTraits<T>::kind)) + " catalog; the tab stays empty");
    return;
  }
  const auto& records = KindTraits<T>::List(*catalog);
  // Starts at 1 to pass over the None record: 12 records make 11 cards, and a list with one record
  // or none makes no card.
  for (size_t r = 1; r < records.size(); ++r) {
    const auto& record = records[r];
    std::shared_ptr<const platform::Sprite> picture;
    if (icons)
      for (const auto& entry : KindTraits<T>::Icons(*icons))
        if (entry.type == record.type) {
          picture = entry.icon;
          break;
        }
    // Warns per item only when the catalog is there; its absence was already reported once above.
    if (icons && !picture)
      log::Warning("CanvasInventory - no icon for " + std::string(EnumName(record.type)) + "; its card shows none");
    ShopItem* card = BuildCard(holder, record.itemId);
    card->Setup(record.currency, record.price, std::move(picture), record.itemId);
    allShopItem_.emplace_back(card);
  }
  // Done once, after the loop, when the holder has all its cards.
  ui_kit::ArrangeGrid(*holder, kColumns, kCardPitch, kTopGap, kGroupSize.y);
}

// Covers the tabs built so far. A tab built later needs no refresh, as its cards read the profile
// when they are set up.
void CanvasInventory::ResetupUI() {
  for (const platform::Ref<ShopItem>& ref : allShopItem_)
    if (ShopItem* card = ref.get()) card->SetupUI();
}

// Changes texts only; the caller has already changed the profile. The start screen has its own
// gold text, which would otherwise keep the old amount.
void CanvasInventory::ShowGold(int32_t coin) {
  if (platform::Text* text = goldTxt.get()) text->text = std::to_string(coin);
  if (CanvasStart* start = UIManager::ins ? UIManager::ins->Screen<CanvasStart>(CanvasID::CanvasStart) : nullptr)
    if (platform::Text* text = start->goldTxt.get()) text->text = std::to_string(coin);
}

// The screen is closed before the interstitial is asked for, and without an ad controller closing
// is all that happens.
void CanvasInventory::OnClickCLose() {
  PlayClickSound();
  NativeAdHandler::ShowPanelIfLoaded();
  OnClose();
  if (AdController* pacing = AdController::ins.get()) pacing->ShowInter(0.1f);
}

}  // namespace game
