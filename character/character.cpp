#include "character/character.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <vector>

#include "catalog/catalog_records.h"
#include "catalog/game_config.h"
#include "catalog/wear_points.h"
#include "character/body_mesh.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"
#include "platform/system/log.h"
#include "profile/game_manager.h"

namespace game {
namespace {

using platform::Ref;
using platform::SceneObject;

const GameConfig* CurrentConfig() {
  const GameConfig* config = GameManager::ins ? GameManager::ins->config : nullptr;
  static bool told = false;
  if (!config && !told) {
    told = true;
    platform::log::Error("Character - no GameManager config to look items up in; nothing can be worn");
  }
  return config;
}

// Everything hanging on the holder is destroyed; it goes at the end of the frame.
void RemoveAll(const Ref<SceneObject>& holder) {
  SceneObject* h = holder.get();
  if (!h || !h->engine()) return;
  for (size_t i = 0; i < h->childCount(); ++i) h->engine()->Destroy(h->GetChild(i));
}

// A controller (or a rigged item with its own) restarts when its object is switched off
// and on again.
void Restart(SceneObject* object) {
  if (!object) return;
  object->SetActive(false);
  object->SetActive(true);
}

void Show(const Ref<BodyMesh>& part, bool shown) {
  if (BodyMesh* p = part.get()) p->SetShown(shown);
}

// A bare material that has not arrived yet leaves the parts as they are.
void Paint(const std::vector<const Ref<BodyMesh>*>& parts, const std::shared_ptr<platform::Material>& material) {
  if (!material) return;
  for (const Ref<BodyMesh>* part : parts)
    if (BodyMesh* p = part->get()) p->SetMaterial(material);
}

void Drop(SceneObject* object) {
  if (platform::Engine* engine = object->engine()) engine->Destroy(object);
}

// At zero local position and identity rotation. Without its attachment point a copy has
// nowhere to go and is destroyed.
bool Hang(SceneObject* copy, const Ref<SceneObject>& holder, std::string_view holderName) {
  if (SceneObject* h = holder.get()) {
    copy->AttachTo(h);
    if (copy->parent() == h) return true;
  }
  platform::log::Error("Character - no " + std::string(holderName) + " to put '" + copy->name + "' on");
  Drop(copy);
  return false;
}

// The first child that is not on its way out.
SceneObject* FirstChild(const SceneObject* object) {
  if (!object) return nullptr;
  for (size_t i = 0; i < object->childCount(); ++i)
    if (!object->GetChild(i)->destroyPending()) return object->GetChild(i);
  return nullptr;
}

template <class T>
SceneObject* MakeCopy(const GameConfig* config, T type) {
  return config ? config->EnumToItem(type) : nullptr;
}

// A kind worn as one model on one holder.
template <class T>
void WearSeparate(Character& c, const GameConfig* config, T type, const Ref<SceneObject>& holder,
                  std::string_view holderName) {
  RemoveAll(holder);
  SceneObject* copy = MakeCopy(config, type);
  if (!copy || !Hang(copy, holder, holderName)) {
    c.SlotOf<T>() = T::None;
    return;
  }
  c.SlotOf<T>() = type;
}

// What the shirt and the skirt share once their slot is cleared: the three ways of wearing.
struct LayerTargets {
  std::vector<const Ref<BodyMesh>*> meshes;  // a material goes on these
  const Ref<SceneObject>& rigged;            // a rigged model hangs here
  std::string_view riggedName;
  Ref<Item>& riggedItem;
  const Ref<SceneObject>& model;  // a separate model hangs here
  std::string_view modelName;
};

template <class T>
void WearLayer(Character& c, const GameConfig* config, T type, const Item* item, const LayerTargets& to) {
  T& slot = c.SlotOf<T>();
  if (!item) {
    slot = T::None;
    return;
  }
  if (item->wearType == WearType::MaterialType) {
    auto material = config ? config->EnumToMaterial(type) : nullptr;
    if (!material) {
      slot = T::None;
      return;
    }
    slot = type;
    Paint(to.meshes, material);
    return;
  }
  SceneObject* copy = MakeCopy(config, type);
  if (item->wearType == WearType::AdvancedType) {
    if (!copy || !Hang(copy, to.rigged, to.riggedName)) {
      slot = T::None;
      to.riggedItem.reset();
      return;
    }
    Item* worn = copy->GetComponent<Item>();
    to.riggedItem = worn;
    slot = type;
    // Body first, then the item, so both start their states together.
    Restart(c.anim ? c.anim->owner() : nullptr);
    Restart(worn && worn->anim ? worn->anim->owner() : copy);
    return;
  }
  if (!copy || !Hang(copy, to.model, to.modelName)) {
    slot = T::None;
    return;
  }
  slot = type;
}

// The crown of the hair worn on `holder`, in the holder's frame (the head items'): the parts
// that cover the top of the head, wide and across its middle; a bun, a tail or a plait on
// their own do not make a hat sit higher. No hair worn: the body's own short hair.
HairDome DomeOf(const Ref<SceneObject>& holder) {
  const SceneObject* h = holder.get();
  SceneObject* hair = FirstChild(h);
  if (!hair) return kModelledHairDome;
  HairDome dome{0.0f, 0.0f};
  const glm::mat4 toHolder = glm::inverse(h->WorldMatrix());
  hair->ForEachInTree([&](SceneObject& part) {
    const auto* r = part.GetComponent<platform::Renderer>();
    if (!r) return;
    const glm::mat4 m = toHolder * part.WorldMatrix();
    const glm::vec3 half = 0.5f * glm::abs(r->size);
    // How far the part reaches along each of the holder's axes: a round part as the
    // ellipsoid it is, the others as their box.
    glm::vec3 reach(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
      float round = 0.0f, box = 0.0f;
      for (int i = 0; i < 3; ++i) {
        const float along = m[i][axis] * half[i];
        round += along * along;
        box += std::abs(along);
      }
      reach[axis] = r->mesh == "sphere" ? std::sqrt(round) : box;
    }
    const glm::vec3 centre(m[3]);
    const bool wide = 2.0f * reach.x >= 0.6f * kModelledHeadWidth && std::abs(centre.x) < reach.x;
    if (!wide || centre.y + reach.y < 0.5f * kModelledHairDome.top) return;
    dome.halfWidth = std::max(dome.halfWidth, std::abs(centre.x) + reach.x);
    dome.top = std::max(dome.top, centre.y + reach.y);
  });
  return dome.halfWidth > 0.0f ? dome : kModelledHairDome;
}

// The hat's attachment point grown and lifted for the hair under it.
void FitHatToHair(const Ref<SceneObject>& hatHolder, const Ref<SceneObject>& hairHolder) {
  SceneObject* hat = hatHolder.get();
  const WearPoint* point = FindWearPoint("HatHolder");
  if (!hat || !point) return;
  const HatFit fit = HatFitOver(DomeOf(hairHolder));
  hat->transform.localScale = glm::vec3(point->scale * fit.scale);
  hat->transform.localPosition = point->position + glm::vec3(0.0f, point->scale * fit.lift, 0.0f);
}

}  // namespace

const GameConfig* Character::Config() const { return CurrentConfig(); }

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
    default:
      platform::log::Warning("Character - '" + (item.owner() ? item.owner()->name : std::string("an item")) +
                             "' is of no item kind");
  }
}

void Character::WearClothes(HatType type) {
  WearSeparate(*this, Config(), type, hatHolder, "hatHolder");
  FitHatToHair(hatHolder, hairHolder);
}
void Character::WearClothes(HairType type) {
  WearSeparate(*this, Config(), type, hairHolder, "hairHolder");
  FitHatToHair(hatHolder, hairHolder);
}
void Character::WearClothes(NeckType type) { WearSeparate(*this, Config(), type, neckHolder, "neckHolder"); }
void Character::WearClothes(GlassType type) { WearSeparate(*this, Config(), type, glassHolder, "glassHolder"); }
void Character::WearClothes(WingType type) { WearSeparate(*this, Config(), type, wingHolder, "wingHolder"); }
void Character::WearClothes(BagType type) { WearSeparate(*this, Config(), type, bagHolder, "bagHolder"); }

void Character::WearClothes(ShoeType type) {
  RemoveAll(leftFoot);
  RemoveAll(rightFoot);
  SceneObject* copy = MakeCopy(Config(), type);
  if (!copy) {
    shoeType = ShoeType::None;
    return;
  }
  if (!leftFoot || !rightFoot) {
    platform::log::Error("Character - no leftFoot or rightFoot to put '" + copy->name + "' on");
    Drop(copy);
    shoeType = ShoeType::None;
    return;
  }
  // The template holds one child whose first two children are the left and the right shoe.
  SceneObject* pair = FirstChild(copy);
  SceneObject* left = FirstChild(pair);
  if (!left) {
    platform::log::Warning("Character - the shoes '" + copy->name + "' have no left shoe in their template");
    Drop(copy);
    shoeType = ShoeType::None;
    return;
  }
  shoeType = type;
  left->AttachTo(leftFoot.get());
  // With the left one gone from it, the pair's first child is now the right shoe.
  SceneObject* right = FirstChild(pair);
  if (!right) {
    platform::log::Warning("Character - the shoes '" + copy->name + "' have no right shoe in their template");
    Drop(copy);
    shoeType = ShoeType::None;
    return;
  }
  right->AttachTo(rightFoot.get());
  Drop(copy);
}

void Character::WearClothes(EmotionType type) {
  const GameConfig* config = Config();
  auto material = config ? config->EnumToMaterial(type) : nullptr;
  if (material) {
    emotionType = type;
    Paint({&headMesh}, FaceInSkin(material));
    return;
  }
  emotionType = EmotionType::None;
  Paint({&headMesh}, FaceInSkin(config ? config->baseHead : nullptr));
}

void Character::WearClothes(ShirtType type, const Item* item) {
  const GameConfig* config = Config();
  RemoveAll(shirtHolder);
  RemoveAll(advancedShirt);
  RemoveAll(advancedDress);
  itemDress.reset();
  itemAdvancedShirt.reset();
  dressType = FullDressType::None;  // a shirt always takes a dress off
  for (const auto* part : {&bodyTopMesh, &rightArmMesh, &leftArmMesh}) Show(*part, true);
  Paint({&bodyTopMesh, &rightArmMesh, &leftArmMesh}, BareTop());
  WearLayer(*this, config, type, item,
            LayerTargets{{&bodyTopMesh, &leftArmMesh, &rightArmMesh}, advancedShirt, "advancedShirt",
                         itemAdvancedShirt, shirtHolder, "shirtHolder"});
}

void Character::WearClothes(SkirtType type, const Item* item) {
  const GameConfig* config = Config();
  RemoveAll(skirtHolder);
  Paint({&leftLegMesh, &rightLegMesh}, BareBottom());
  RemoveAll(advancedSkirt);
  RemoveAll(advancedDress);
  for (const auto* part : {&bodyTopMesh, &rightArmMesh, &leftArmMesh}) Show(*part, true);
  itemAdvancedSkirt.reset();
  itemDress.reset();
  dressType = FullDressType::None;  // a skirt always takes a dress off
  WearLayer(*this, config, type, item,
            LayerTargets{{&leftLegMesh, &rightLegMesh}, advancedSkirt, "advancedSkirt", itemAdvancedSkirt,
                         skirtHolder, "skirtHolder"});
}

void Character::WearClothes(FullDressType type, const Item* /*item*/) {
  RemoveAll(advancedDress);
  WearClothes(ShirtType::None, nullptr);
  WearClothes(SkirtType::None, nullptr);
  for (const auto* part : {&bodyTopMesh, &leftArmMesh, &rightArmMesh}) Show(*part, false);
  SceneObject* copy = MakeCopy(Config(), type);
  if (!copy || !Hang(copy, advancedDress, "advancedDress")) {
    itemDress.reset();
    dressType = FullDressType::None;
    return;
  }
  itemDress = copy->GetComponent<Item>();
  dressType = type;
  copy->transform.localScale = glm::vec3(1.0f);
  RefreshAnim("");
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

void Character::SetSkinTone(std::shared_ptr<platform::Material> skin) {
  skinTone_ = std::move(skin);
  const GameConfig* config = Config();
  // A part is bare unless a shirt or skirt worn as a material covers it.
  const auto repaint = [](const Ref<BodyMesh>& part, const std::shared_ptr<platform::Material>& worn,
                          const std::shared_ptr<platform::Material>& bare) {
    BodyMesh* p = part.get();
    if (!p || !bare || (worn && p->material() == worn)) return;
    p->SetMaterial(bare);
  };
  const auto shirt = config && shirtType != ShirtType::None ? config->EnumToMaterial(shirtType) : nullptr;
  const auto skirt = config && skirtType != SkirtType::None ? config->EnumToMaterial(skirtType) : nullptr;
  for (const Ref<BodyMesh>* part : {&bodyTopMesh, &rightArmMesh, &leftArmMesh}) repaint(*part, shirt, BareTop());
  for (const Ref<BodyMesh>* part : {&leftLegMesh, &rightLegMesh}) repaint(*part, skirt, BareBottom());
  WearClothes(emotionType);
}

std::shared_ptr<platform::Material> Character::BareTop() const {
  if (skinTone_) return skinTone_;
  const GameConfig* config = Config();
  return config ? config->baseTop : nullptr;
}

std::shared_ptr<platform::Material> Character::BareBottom() const {
  if (skinTone_) return skinTone_;
  const GameConfig* config = Config();
  return config ? config->baseBot : nullptr;
}

std::shared_ptr<platform::Material> Character::FaceInSkin(const std::shared_ptr<platform::Material>& face) const {
  // A face drawn on white is drawn on the skin (the renderer puts the skin under the
  // features); a face with a colour of its own keeps it.
  if (!skinTone_ || !face || face->color() != glm::vec4(1.0f)) return face;
  auto inSkin = std::make_shared<platform::Material>(*face);
  inSkin->setColor(skinTone_->color());
  return inSkin;
}

void Character::RefreshAnim(const std::string& state) {
  Restart(anim ? anim->owner() : nullptr);
  const std::array<const Ref<Item>*, 3> worn = {&itemDress, &itemAdvancedShirt, &itemAdvancedSkirt};
  for (const Ref<Item>* item : worn)
    if (Item* i = item->get()) Restart(i->owner());
  if (state.empty()) return;
  if (anim) anim->Play(state);
  for (const Ref<Item>* item : worn)
    if (Item* i = item->get(); i && i->anim) i->anim->Play(state);
}

std::string Character::ChooseFunAnim() {
  static constexpr std::array<std::string_view, 5> kFunAnims = {"Dance", "Excited", "Jump", "Cheer", "Cute"};
  platform::Engine* e = engine();
  const int pick = e ? e->random().RangeInclusive(0, 4) : 0;
  return std::string(kFunAnims[static_cast<size_t>(pick)]);
}

namespace {

// Loads the record's assets, waits for both of them (checking once a frame, as long as it
// takes), then wears the item.
template <class T>
platform::Routine LoadThenWear(Ref<Character> wearer, T type) {
  const GameConfig* config = CurrentConfig();
  if (!wearer || !config) co_return;
  if (type == T::None) {
    // The empty slot has no assets to wait for (its record names none): empty it at once
    // rather than wait for ever.
    if constexpr (std::is_same_v<T, ShirtType> || std::is_same_v<T, SkirtType>) {
      wearer->WearClothes(type, nullptr);
    } else {
      wearer->WearClothes(type);
    }
    co_return;
  }
  const RecordOf<T>* record = config->GetData(type);
  if (!record) co_return;  // said by GetData
  record->LoadAsset();
  platform::WaitUntil loaded([record] { return record->GetItem() && record->GetDeco(); });
  co_await loaded;
  Character* character = wearer.get();
  if (!character) co_return;
  if constexpr (std::is_same_v<T, ShirtType> || std::is_same_v<T, SkirtType>) {
    // The catalog template's wearType decides.
    character->WearClothes(type, record->GetItem());
  } else {
    character->WearClothes(type);
  }
}

}  // namespace

platform::Routine Character::ie_WearPreset(Ref<Character> wearer, EmotionType type) { return LoadThenWear(wearer, type); }
platform::Routine Character::ie_WearPreset(Ref<Character> wearer, ShirtType type) { return LoadThenWear(wearer, type); }
platform::Routine Character::ie_WearPreset(Ref<Character> wearer, SkirtType type) { return LoadThenWear(wearer, type); }
platform::Routine Character::ie_WearPreset(Ref<Character> wearer, ShoeType type) { return LoadThenWear(wearer, type); }
platform::Routine Character::ie_WearPreset(Ref<Character> wearer, HairType type) { return LoadThenWear(wearer, type); }

}  // namespace game
