// Stands in for the wearing rules while character/character.cpp is still being written, so
// the show's tests link; it compiles to nothing once that file exists (a build tree that
// compiled it before then must rebuild this file, or it links both). It keeps only what the
// show's tests look at: each slot holds a type exactly when its record's templates are
// loaded, a shirt or skirt takes a dress off, a dress takes both off, and the preset
// routine waits for the record's templates before it wears.
#if !__has_include("character/character.cpp")

#include <array>
#include <string>

#include "catalog/game_config.h"
#include "character/character.h"
#include "platform/body_clips.h"
#include "platform/engine.h"
#include "profile/game_manager.h"

namespace game {
namespace {

const GameConfig* StandInConfig() { return GameManager::ins ? GameManager::ins->config : nullptr; }

// The type when its record's templates are loaded, None otherwise.
template <class T>
T Wearable(T type) {
  if (type == T::None) return T::None;
  const GameConfig* config = StandInConfig();
  const auto* record = config ? config->GetData(type) : nullptr;
  return record && record->GetItem() ? type : T::None;
}

void Restart(platform::SceneObject& object) {
  object.SetActive(false);
  object.SetActive(true);
}

template <class T>
platform::Routine WearWhenLoaded(platform::Ref<Character> wearer, T type) {
  const GameConfig* config = StandInConfig();
  const auto* record = config ? config->GetData(type) : nullptr;
  if (!record) co_return;
  record->LoadAsset();
  while (!record->GetItem() || !record->GetDeco()) {
    co_await platform::NextFrame();
    if (!wearer) co_return;
  }
  Character* character = wearer.get();
  if (!character) co_return;
  if constexpr (std::is_same_v<T, ShirtType> || std::is_same_v<T, SkirtType>) {
    character->WearClothes(type, record->GetItem());
  } else {
    character->WearClothes(type);
  }
}

}  // namespace

const GameConfig* Character::Config() const { return StandInConfig(); }

void Character::ChooseClothesType(const Item& item) {
  switch (item.itemType) {
    case ItemType::Hat: WearClothes(item.hatType); break;
    case ItemType::Skirt: WearClothes(item.skirtType, &item); break;
    case ItemType::Shirt: WearClothes(item.shirtType, &item); break;
    case ItemType::Shoe: WearClothes(item.shoeType); break;
    case ItemType::Emotion: WearClothes(item.emotionType); break;
    case ItemType::Hair: WearClothes(item.hairType); break;
    case ItemType::FullDress: WearClothes(item.dressType, &item); break;
    case ItemType::Glass: WearClothes(item.glassType); break;
    case ItemType::Bag: WearClothes(item.bagType); break;
    case ItemType::Wing: WearClothes(item.wingType); break;
    case ItemType::Neck: WearClothes(item.neckType); break;
  }
}

void Character::WearClothes(HatType type) { hatType = Wearable(type); }
void Character::WearClothes(ShoeType type) { shoeType = Wearable(type); }
void Character::WearClothes(EmotionType type) { emotionType = Wearable(type); }
void Character::WearClothes(HairType type) { hairType = Wearable(type); }
void Character::WearClothes(NeckType type) { neckType = Wearable(type); }
void Character::WearClothes(GlassType type) { glassType = Wearable(type); }
void Character::WearClothes(WingType type) { wingType = Wearable(type); }
void Character::WearClothes(BagType type) { bagType = Wearable(type); }

void Character::WearClothes(ShirtType type, const Item* item) {
  dressType = FullDressType::None;
  itemDress = nullptr;
  shirtType = item ? Wearable(type) : ShirtType::None;
}

void Character::WearClothes(SkirtType type, const Item* item) {
  dressType = FullDressType::None;
  itemDress = nullptr;
  skirtType = item ? Wearable(type) : SkirtType::None;
}

void Character::WearClothes(FullDressType type, const Item*) {
  WearClothes(ShirtType::None, nullptr);
  WearClothes(SkirtType::None, nullptr);
  dressType = Wearable(type);
}

void Character::Undress() {
  WearClothes(HatType::None);
  WearClothes(ShoeType::None);
  WearClothes(ShirtType::None, nullptr);
  WearClothes(SkirtType::None, nullptr);
  WearClothes(EmotionType::None);
  WearClothes(HairType::None);
  WearClothes(WingType::None);
  WearClothes(GlassType::None);
  WearClothes(NeckType::None);
  WearClothes(BagType::None);
}

void Character::RefreshAnim(const std::string& state) {
  if (platform::Animator* body = anim.get()) Restart(body->gameObject());
  for (Item* item : {itemDress.get(), itemAdvancedShirt.get(), itemAdvancedSkirt.get()})
    if (item) Restart(item->gameObject());
  if (state.empty()) return;
  if (platform::Animator* body = anim.get()) body->Play(state);
}

std::string Character::ChooseFunAnim() {
  const auto& names = platform::kCelebrationStates;
  return std::string(names[static_cast<size_t>(platform::engine().random().Range(0, static_cast<int>(names.size())))]);
}

platform::Routine Character::ie_WearPreset(platform::Ref<Character> wearer, EmotionType type) {
  return WearWhenLoaded(std::move(wearer), type);
}
platform::Routine Character::ie_WearPreset(platform::Ref<Character> wearer, ShirtType type) {
  return WearWhenLoaded(std::move(wearer), type);
}
platform::Routine Character::ie_WearPreset(platform::Ref<Character> wearer, SkirtType type) {
  return WearWhenLoaded(std::move(wearer), type);
}
platform::Routine Character::ie_WearPreset(platform::Ref<Character> wearer, ShoeType type) {
  return WearWhenLoaded(std::move(wearer), type);
}
platform::Routine Character::ie_WearPreset(platform::Ref<Character> wearer, HairType type) {
  return WearWhenLoaded(std::move(wearer), type);
}

}  // namespace game

#endif
