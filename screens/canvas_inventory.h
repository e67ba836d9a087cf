#pragma once
// The item shop between shows: eleven tabs, one per item kind, each a grid of every catalog
// item of its kind (the None record left out) with its icon and what it costs. COIN items
// are bought with gold, ADS items unlocked by a rewarded ad; FREE and owned items are
// marked as owned; Event items carry a badge (they come from the gifts). What is owned here
// is free on the shelves of the shows.
//
// Icons are not loaded with the catalogs: the hats' icon catalog is fetched at the first
// Init (quietly), every other kind's the first time its tab shows, under the one loading
// indicator, which stays until the last tab that is loading has its cards. A tab's cards
// are built once; an icon the catalog lacks leaves its card's icon blank (one warning).
//
//   CanvasInventory                                   the screen
//   CanvasInventory/Panel/Gold/Text                   the player's gold
//   CanvasInventory/Panel/BtnClose                    close
//   CanvasInventory/Panel/Tabs/Content/Tab<i>         tab i (0 hats ... 10 faces), with RedBg (listRedBg)
//   CanvasInventory/Panel/Group<i>/Content            tab i's cards (listItemGroup[i].contentHolder)
//   .../Content/Item<itemId>                          a card: Icon, Blur, Owned, Event, BtnBuy
//                                                     (BtnBuy/Price), BtnAd
//   CanvasInventory/Panel/Loading                     the loading indicator
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "catalog/item_types.h"
#include "platform/engine/sprite.h"
#include "platform/ui/ui.h"
#include "screens/ui_canvas.h"

namespace game {

// One card of the shop.
class ShopItem : public platform::Component {
 public:
  platform::Ref<platform::Image> icon, blurImg;
  platform::Ref<platform::Text> priceTxt;
  platform::Ref<platform::SceneObject> ownedImg, eventImg;
  platform::Ref<platform::Button> buyBtn, adBtn;
  int32_t price = 0;
  int32_t itemId = 0;

  void Setup(Currency cu, int32_t price, std::shared_ptr<const platform::Sprite> icon, int32_t itemId);
  void SetupUI();
  void DisableAll();
  void OnClickBuy();
  void OnClickAd();

  Currency currency() const { return cur_; }

 private:
  Currency cur_ = Currency::FREE;
};

struct ShopItemGroup {
  platform::Ref<platform::SceneObject> contentHolder;
};

class CanvasInventory : public UICanvas {
 public:
  static constexpr int kTabCount = 11;
  static constexpr const char* kPath = "CanvasInventory";
  static constexpr const char* kGoldTextPath = "CanvasInventory/Panel/Gold/Text";
  static constexpr const char* kClosePath = "CanvasInventory/Panel/BtnClose";
  static constexpr const char* kLoadingPath = "CanvasInventory/Panel/Loading";
  static constexpr int kSortOrder = 30;
  static constexpr int kColumns = 3;
  // The kind of each tab.
  static constexpr std::array<ItemType, kTabCount> kTabKinds = {
      ItemType::Hat,  ItemType::Hair, ItemType::Shirt, ItemType::Skirt, ItemType::FullDress, ItemType::Shoe,
      ItemType::Wing, ItemType::Glass, ItemType::Neck, ItemType::Bag, ItemType::Emotion};

  static std::string TabPath(int tab) { return "CanvasInventory/Panel/Tabs/Content/Tab" + std::to_string(tab); }
  static std::string GroupPath(int tab) { return "CanvasInventory/Panel/Group" + std::to_string(tab); }
  static std::string CardPath(int tab, int32_t itemId) {
    return GroupPath(tab) + "/Content/Item" + std::to_string(itemId);
  }

  std::vector<platform::Ref<platform::SceneObject>> listRedBg;
  std::vector<ShopItemGroup> listItemGroup;
  platform::Ref<platform::SceneObject> loading;
  platform::Ref<platform::Text> goldTxt;

  static CanvasInventory* Build(platform::SceneObject* parent = nullptr);

  void OnOpen() override;
  // Called by the start screen each time it sets up.
  void Init();
  // Every built card again from the profile (a new show may have brought items).
  void ResetupUI();
  void OnClickGroup(int index);
  void OnClickCLose();

  // The tab's cards are built.
  bool TabBuilt(int tab) const;
  const std::vector<platform::Ref<ShopItem>>& allShopItem() const { return allShopItem_; }
  // Shows the gold here and on the start screen.
  void ShowGold(int32_t coin);

 private:
  void LoadIcons(int tab);
  void OnLoadDone(int tab, platform::Object* loaded);
  template <class T>
  void InitTab(int tab, const platform::Object* icons);
  void ShowGroup(int tab);

  bool isInit_ = false;
  std::array<bool, kTabCount> built_{};    // isInitHat ... isInitEmotion
  std::array<bool, kTabCount> loading_{};  // the tab's icon catalog is on its way
  std::array<bool, kTabCount> tabIconShown_{};
  std::vector<platform::Ref<ShopItem>> allShopItem_;
};

}  // namespace game
