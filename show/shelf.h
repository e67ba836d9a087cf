#pragma once
// A shelf of the shop: the item it shows this show, its price, and the buy circle on the
// floor in front of it. Its trigger area is on its own object; the player buys by standing
// on it (PlayerController), rivals take its item without paying (Enemy).
#include <memory>

#include "catalog/item.h"
#include "catalog/item_types.h"
#include "platform/engine/material.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics.h"
#include "platform/ui/world_ui.h"
#include "show/hides_from_camera.h"

namespace game {

class Shelf : public platform::Component, public HidesFromCamera {
 public:
  static constexpr const char* kPink = "#FA38D1";   // a good match for the theme
  static constexpr const char* kGreen = "#4FFF00";  // anything else

  platform::Ref<Item> itemTemplate;                  // the record's item template; none until Setup
  platform::Ref<platform::SceneObject> itemHold;     // the displayed item hangs here
  platform::Ref<platform::SceneObject> steppingStone;  // the buy circle
  platform::Ref<platform::Renderer> cubeDeco;        // may be absent
  std::shared_ptr<platform::Material> radialMat;     // "_Arc2": the arc left, in degrees
  platform::Ref<platform::Renderer> backupCircle;    // the circle's base
  platform::Ref<platform::SceneObject> adIcon, goldIcon;
  platform::Ref<platform::WorldText> priceTxt;
  platform::Ref<platform::Renderer> activeCircle;    // the coloured ring (drawn with radialMat)
  std::shared_ptr<platform::Material> whiteCircle, pinkCircle;
  Currency currency = Currency::FREE;
  int32_t price = 0;

  // Puts a record on the shelf: its item template, a copy of its display object, its
  // currency and price; the circle goes pink for a good match.
  void Setup(Item* item, const platform::SceneObject* deco, Currency currency, int32_t price);
  // The price display of the circle.
  void SetupSteppingStone();
  // The item's theme point (scoring).
  static int32_t GetItemPoint(const Item& item);

  bool isPinkCir() const { return isPinkCir_; }
  // Whether a record was ever put on the shelf (an empty shelf is skipped by its circle and
  // by the rivals).
  bool stocked() const { return static_cast<bool>(itemTemplate); }

  // A shelf in front of the camera hides its body and its item.
  void SetHitByCamera(bool hit) override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  float curtime_ = 0;
  bool isPinkCir_ = false;
};

}  // namespace game
