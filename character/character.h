#pragma once
// The base of the player's character and of every rival: the eleven outfit slots, the
// attachment points where worn copies hang, the six body parts whose materials some clothes
// change, and the rules of putting an item on. Every change of an outfit goes through here.
//
// Removing what hangs on a holder destroys its children (they go at the end of the frame).
// A copy is GameConfig::EnumToItem of the type: none for None or for a record whose assets
// are not loaded, which leaves the slot at None.
#include <memory>
#include <string>

#include "catalog/item.h"
#include "catalog/item_types.h"
#include "platform/animation/animator.h"
#include "platform/engine/material.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"

namespace game {

class BodyMesh;
class GameConfig;

class Character : public platform::Component {
 public:
  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::SceneObject> leftFoot, rightFoot;
  platform::Ref<platform::SceneObject> hatHolder, shirtHolder, skirtHolder, hairHolder, neckHolder, wingHolder,
      glassHolder, bagHolder;
  // Rigged shirts, dresses and rigged skirts hang here and animate with the body.
  platform::Ref<platform::SceneObject> advancedShirt, advancedDress, advancedSkirt;
  platform::Ref<BodyMesh> headMesh, bodyTopMesh, rightArmMesh, leftArmMesh, rightLegMesh, leftLegMesh;

  HatType hatType = HatType::None;
  ShoeType shoeType = ShoeType::None;
  ShirtType shirtType = ShirtType::None;
  SkirtType skirtType = SkirtType::None;
  HairType hairType = HairType::None;
  EmotionType emotionType = EmotionType::None;
  FullDressType dressType = FullDressType::None;
  BagType bagType = BagType::None;
  WingType wingType = WingType::None;
  GlassType glassType = GlassType::None;
  NeckType neckType = NeckType::None;

  platform::Ref<Item> itemHair;  // kept as the data has it; nothing reads it
  platform::Ref<Item> itemAdvancedShirt, itemDress, itemAdvancedSkirt;

  // Puts on what `item` describes (a template or a shelf's item), by its kind.
  void ChooseClothesType(const Item& item);

  void WearClothes(HatType type);
  void WearClothes(ShoeType type);
  void WearClothes(EmotionType type);
  virtual void WearClothes(HairType type);
  void WearClothes(NeckType type);
  void WearClothes(GlassType type);
  void WearClothes(WingType type);
  void WearClothes(BagType type);
  // `item` is read only for its wearType; none empties the slot.
  void WearClothes(ShirtType type, const Item* item);
  void WearClothes(SkirtType type, const Item* item);
  // `item` is not used.
  void WearClothes(FullDressType type, const Item* item);

  // Empties every slot (which also takes a dress off), as each show begins.
  void Undress();

  // The skin this character shows wherever it is bare: the bare torso, arms and legs, and
  // round the features of a face drawn on the skin. None: the configuration's shared bare
  // materials. Call again after changing the material's colour, so the face follows it.
  void SetSkinTone(std::shared_ptr<platform::Material> skin);

  // Restarts the body's and the worn rigged items' animation; plays `state` on all of them
  // when it is not empty.
  void RefreshAnim(const std::string& state);
  // One of the five celebrations, at random.
  std::string ChooseFunAnim();

  // Loads the record's assets, waits for them, then wears the item. A routine of whichever
  // component starts it: `wearer` is the character (a gone wearer ends it).
  static platform::Routine ie_WearPreset(platform::Ref<Character> wearer, EmotionType type);
  static platform::Routine ie_WearPreset(platform::Ref<Character> wearer, ShirtType type);
  static platform::Routine ie_WearPreset(platform::Ref<Character> wearer, SkirtType type);
  static platform::Routine ie_WearPreset(platform::Ref<Character> wearer, ShoeType type);
  static platform::Routine ie_WearPreset(platform::Ref<Character> wearer, HairType type);

  // The character's slot of the kind whose type enumeration is T.
  template <class T>
  T& SlotOf();
  template <class T>
  T SlotOf() const {
    return const_cast<Character*>(this)->SlotOf<T>();
  }

 protected:
  // The configuration the rules read (GameManager::ins->config).
  const GameConfig* Config() const;

 private:
  // What the bare torso and arms, the bare legs, and a face show in this character's skin.
  std::shared_ptr<platform::Material> BareTop() const;
  std::shared_ptr<platform::Material> BareBottom() const;
  std::shared_ptr<platform::Material> FaceInSkin(const std::shared_ptr<platform::Material>& face) const;

  std::shared_ptr<platform::Material> skinTone_;
};

template <> inline HatType& Character::SlotOf<HatType>() { return hatType; }
template <> inline SkirtType& Character::SlotOf<SkirtType>() { return skirtType; }
template <> inline ShirtType& Character::SlotOf<ShirtType>() { return shirtType; }
template <> inline ShoeType& Character::SlotOf<ShoeType>() { return shoeType; }
template <> inline EmotionType& Character::SlotOf<EmotionType>() { return emotionType; }
template <> inline HairType& Character::SlotOf<HairType>() { return hairType; }
template <> inline FullDressType& Character::SlotOf<FullDressType>() { return dressType; }
template <> inline GlassType& Character::SlotOf<GlassType>() { return glassType; }
template <> inline BagType& Character::SlotOf<BagType>() { return bagType; }
template <> inline WingType& Character::SlotOf<WingType>() { return wingType; }
template <> inline NeckType& Character::SlotOf<NeckType>() { return neckType; }

}  // namespace game
