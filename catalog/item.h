#pragma once
// The part carried by the root of every wearable item template and so by every worn copy.
// Everything but `speed` comes from the template's data.
#include <cstdint>
#include <memory>

#include "catalog/item_types.h"
#include "platform/animation/animator.h"
#include "platform/engine/material.h"
#include "platform/engine/scene.h"

namespace game {

class Item : public platform::Cloneable<Item> {
 public:
  ItemType itemType = ItemType::Hat;  // decides which type field below counts
  WearType wearType = WearType::ModelType;
  int32_t itemId = 0;  // the catalog record's item number
  HatType hatType = HatType::None;
  SkirtType skirtType = SkirtType::None;
  ShirtType shirtType = ShirtType::None;
  ShoeType shoeType = ShoeType::None;
  EmotionType emotionType = EmotionType::None;
  HairType hairType = HairType::None;
  FullDressType dressType = FullDressType::None;
  GlassType glassType = GlassType::None;
  NeckType neckType = NeckType::None;
  BagType bagType = BagType::None;
  WingType wingType = WingType::None;
  platform::Ref<platform::Animator> anim;     // rigged items' own controller
  std::shared_ptr<platform::Material> mate;   // shared: what a material item puts on the body
  std::shared_ptr<platform::Texture> hairTex; // hair's base texture, for the hair salon
  int32_t typeGroup = 0;
  float speed = 0;  // movement fraction, written each frame by the wearer

  // The type field of the kind whose type enumeration is T.
  template <class T>
  T& TypeOf();
  template <class T>
  T TypeOf() const {
    return const_cast<Item*>(this)->TypeOf<T>();
  }

  // Rigged items pass the wearer's speed to their own animation, damped over 0.1 s.
  void Update() override;
  void RemapReferences(const platform::CloneMap& map) override;
};

template <> inline HatType& Item::TypeOf<HatType>() { return hatType; }
template <> inline SkirtType& Item::TypeOf<SkirtType>() { return skirtType; }
template <> inline ShirtType& Item::TypeOf<ShirtType>() { return shirtType; }
template <> inline ShoeType& Item::TypeOf<ShoeType>() { return shoeType; }
template <> inline EmotionType& Item::TypeOf<EmotionType>() { return emotionType; }
template <> inline HairType& Item::TypeOf<HairType>() { return hairType; }
template <> inline FullDressType& Item::TypeOf<FullDressType>() { return dressType; }
template <> inline GlassType& Item::TypeOf<GlassType>() { return glassType; }
template <> inline NeckType& Item::TypeOf<NeckType>() { return neckType; }
template <> inline BagType& Item::TypeOf<BagType>() { return bagType; }
template <> inline WingType& Item::TypeOf<WingType>() { return wingType; }

}  // namespace game
