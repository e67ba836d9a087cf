/*
 * Stocks a shelf with an item, shows its price and runs the ring of its buy circle. Setup stores
 * the item and its terms, then derives the price display and the circle's colours from them. The
 * trigger callbacks drive only the visuals: entering refills the arc, staying drains it and
 * finally redraws the price, leaving restores the base. All three ignore a shelf without an item.
 */
#include "show/shelf.h"

#include <algorithm>
#include <string>

#include "catalog/game_config.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "show/map_manager.h"
#include "show/player_controller.h"
#include "show/scoring.h"

namespace game {
namespace {

constexpr std::string_view kArc = "_Arc2";
constexpr float kArcPerSecond = 240.0f;  // the full ring empties in 1.5 s
constexpr float kArcDone = 9999.0f;

glm::vec4 Color(const char* html) {
  glm::vec4 c(1.0f);
  platform::ParseHtmlColor(html, c);
  return c;
}

bool Owned(const Item& item) {
  // Without a game manager or its data nothing counts as owned, so the price stays on show.
  if (!GameManager::ins || !GameManager::ins->data) return false;
  const auto& owned = GameManager::ins->data->playerData.listItemOwned;
  return std::find(owned.begin(), owned.end(), item.itemId) != owned.end();
}

bool IsPlayer(const platform::Collider& other) { return other.gameObject().tag == "Player"; }

}  // namespace

int32_t Shelf::GetItemPoint(const Item& item) {
  if (!GameManager::ins || !GameManager::ins->config || !MapManager::ins) {
    platform::log::Error("Shelf - no configuration or map to score an item against");
    // Zero is below the pink threshold, so an item that can't be scored gets the white base and
    // green ring.
    return 0;
  }
  return ItemPoint(*GameManager::ins->config, item, MapManager::ins->currentTheme.theme);
}

void Shelf::Setup(Item* item, const platform::SceneObject* deco, Currency itemCurrency, int32_t itemPrice) {
  itemTemplate = item;
  if (platform::SceneObject* hold = itemHold.get()) {
    for (size_t i = 0; i < hold->childCount(); ++i) platform::Destroy(hold->GetChild(i));
    if (deco) {
      platform::SceneObject* copy = engine()->Instantiate(*deco, hold);
      // Resets the copy's own offset and turn, so that it sits exactly at the holder whatever pose
      // the template had.
      copy->transform.localPosition = glm::vec3(0.0f);
      copy->transform.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
  }
  currency = itemCurrency;
  price = itemPrice;
  // Must follow the assignments of item, currency and price, since it reads all three.
  SetupSteppingStone();
  // Pink needs a point of 3 or more. A full dress scoring 8 has point 8 - 5 = 3 and turns pink;
  // one scoring 7 has 2 and doesn't. A null item is never pink.
  isPinkCir_ = item && GetItemPoint(*item) > 2;
  if (platform::Renderer* base = backupCircle.get()) base->material = isPinkCir_ ? pinkCircle : whiteCircle;
  if (radialMat) radialMat->setColor(Color(isPinkCir_ ? kPink : kGreen));
}

void Shelf::SetupSteppingStone() {
  // Everything is cleared first, so restocking leaves no icon or price from the previous item.
  if (platform::SceneObject* ad = adIcon.get()) ad->SetActive(false);
  if (platform::SceneObject* coin = goldIcon.get()) coin->SetActive(false);
  if (platform::WorldText* text = priceTxt.get()) text->text.clear();
  const Item* item = itemTemplate.get();
  // Ownership wins over currency: an owned item shows neither coin nor ad.
  if (currency == Currency::FREE || (item && Owned(*item))) return;
  if (currency == Currency::ADS) {
    if (platform::SceneObject* ad = adIcon.get()) ad->SetActive(true);
  }
  if (currency == Currency::COIN) {
    if (platform::SceneObject* coin = goldIcon.get()) coin->SetActive(true);
    if (platform::WorldText* text = priceTxt.get()) text->text = std::to_string(price);
  }
}

void Shelf::SetHitByCamera(bool hit) {
  if (platform::Renderer* deco = cubeDeco.get()) deco->SetEnabled(!hit);
  if (platform::SceneObject* hold = itemHold.get()) hold->SetActive(!hit);
}

void Shelf::OnTriggerEnter(platform::Collider& other) {
  if (!IsPlayer(other) || !stocked()) return;
  if (platform::SceneObject* stone = steppingStone.get()) stone->SetActive(true);
  if (platform::Renderer* base = backupCircle.get()) base->owner()->transform.localPosition = {0.0f, 0.001f, 0.0f};
  if (PlayerController* player = PlayerController::ins())
    if (platform::WorldImage* ring = player->mainCircle.get()) ring->color = Color(isPinkCir_ ? kPink : kGreen);
  curtime_ = 360.0f;
}

void Shelf::OnTriggerStay(platform::Collider& other) {
  if (!IsPlayer(other) || !stocked()) return;
  curtime_ -= kArcPerSecond * static_cast<float>(platform::Time().deltaTime);
  if (radialMat) radialMat->SetFloat(kArc, curtime_);
  if (curtime_ < 0.0f) {
    // Parked far above zero so the next steps don't repeat this branch; at 240 a second it takes
    // over 41 s of standing here to run out again.
    curtime_ = kArcDone;
    if (radialMat) radialMat->SetFloat(kArc, 360.0f);
    // Ownership is checked again: the player's kBuyTime of 1.4 s is shorter than the ring's 1.5 s,
    // so an item bought meanwhile loses its price.
    SetupSteppingStone();
  }
}

void Shelf::OnTriggerExit(platform::Collider& other) {
  if (!IsPlayer(other) || !stocked()) return;
  if (platform::Renderer* base = backupCircle.get()) {
    base->owner()->transform.localPosition = {0.0f, 0.005f, 0.0f};
    base->SetEnabled(true);
  }
}

}  // namespace game
