/*
 * Dresses a character through WearClothes, ChooseClothesType and Undress, then checks the slot
 * fields, the materials on the body meshes and the objects hung on the holders. An item is worn as
 * a material on the body, as a separate model on a holder, or as a rigged model that moves with
 * the body, and a dress shares its place with shirt and skirt. A template must be loaded before
 * its type can be worn. Removed copies are destroyed when the engine steps, so tests that count
 * what is left call Step first.
 */
#include "character/character.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "catalog/game_config.h"
#include "character/body_mesh.h"
#include "platform/engine/engine.h"
#include "tests/support/character_fixture.h"
#include "tests/support/log_capture.h"

using namespace game;
using platform::SceneObject;
using testsupport::LogCapture;

namespace {

constexpr double kFrame = 1.0 / 60;

class WearingRulesTest : public testsupport::CharacterFixture {
 protected:
  Character& c = *character;

  std::shared_ptr<platform::Material> Top() const { return c.bodyTopMesh->material(); }
  // Torso and both arms are checked together, because a top colours and hides the three as one.
  void ExpectTopAndArms(const std::shared_ptr<platform::Material>& material, bool shown) {
    for (BodyMesh* part : {c.bodyTopMesh.get(), c.leftArmMesh.get(), c.rightArmMesh.get()}) {
      EXPECT_EQ(part->material(), material);
      EXPECT_EQ(part->shown(), shown);
    }
  }
  void ExpectLegs(const std::shared_ptr<platform::Material>& material) {
    EXPECT_EQ(c.leftLegMesh->material(), material);
    EXPECT_EQ(c.rightLegMesh->material(), material);
  }
  // How many objects in the scene carry a copy of the item of this kind and type.
  template <class T>
  int CopiesOf(T type) {
    int n = 0;
    for (SceneObject* root : engine.Roots())
      root->ForEachInTree([&](SceneObject& o) {
        for (Item* item : o.GetComponents<Item>())
          if (!o.destroyPending() && item->itemType == KindTraits<T>::kind && item->TypeOf<T>() == type) ++n;
      });
    return n;
  }
};

TEST_F(WearingRulesTest, ADressEmptiesShirtAndSkirtShowsItselfAndHidesTorsoAndArms) {
  const Item& shirt = TemplateOf(ShirtType::Shirt4);      // a painted top
  const Item& trousers = TemplateOf(SkirtType::Trouser2);  // painted legs
  // The dress is worn below with a null item, so its template has to be in the catalog beforehand.
  Loaded(FullDressType::Dress5);
  c.WearClothes(ShirtType::Shirt4, &shirt);
  c.WearClothes(SkirtType::Trouser2, &trousers);
  // Makes sure the painted top is really on, or finding the bare one later would prove nothing.
  ASSERT_EQ(Top(), shirt.mate);

  c.WearClothes(FullDressType::Dress5, nullptr);
  EXPECT_EQ(c.shirtType, ShirtType::None);
  EXPECT_EQ(c.skirtType, SkirtType::None);
  EXPECT_EQ(c.dressType, FullDressType::Dress5);
  // The painted top is replaced by the bare one even though the torso is hidden, so no old colour
  // is left when it is shown again.
  ExpectTopAndArms(config->baseTop, false);
  ExpectLegs(config->baseBot);
  // A dress hides the torso and arms only; the legs stay visible with the bare material.
  EXPECT_TRUE(c.leftLegMesh->shown());
  auto dress = Worn(c.advancedDress);
  ASSERT_EQ(dress.size(), 1u);
  ASSERT_TRUE(c.itemDress);
  // itemDress must point to the copy hanging on the character, not to the shared template.
  EXPECT_EQ(c.itemDress->owner(), dress[0]);
  EXPECT_EQ(dress[0]->transform.localPosition, glm::vec3(0.0f));
  EXPECT_EQ(dress[0]->transform.localScale, glm::vec3(1.0f));
  EXPECT_EQ(c.itemDress->dressType, FullDressType::Dress5);
  // The skin under the hidden torso and arms still shows.
  EXPECT_TRUE(bodies[0].skinBodyTopMesh->shown());
  EXPECT_TRUE(bodies[0].skinLeftArmMesh->shown());

  // Any shirt takes it off again; the skirt slot stays empty.
  c.WearClothes(ShirtType::Shirt4, &shirt);
  EXPECT_EQ(c.dressType, FullDressType::None);
  EXPECT_FALSE(c.itemDress);
  EXPECT_TRUE(Worn(c.advancedDress).empty());
  ExpectTopAndArms(shirt.mate, true);
  EXPECT_EQ(c.skirtType, SkirtType::None);
  ExpectLegs(config->baseBot);
  // Taking the dress off only marks the copy; the step carries out the destruction.
  engine.Step(kFrame);
  EXPECT_EQ(CopiesOf(FullDressType::Dress5), 0) << "the dress is destroyed";
}

TEST_F(WearingRulesTest, ASkirtTakesADressOffTooAndShowsTheTorsoAgain) {
  Loaded(FullDressType::Dress12);
  const Item& skirt = TemplateOf(SkirtType::Skirt4);  // a separate model
  c.WearClothes(FullDressType::Dress12, nullptr);
  c.WearClothes(SkirtType::Skirt4, &skirt);
  EXPECT_EQ(c.dressType, FullDressType::None);
  EXPECT_TRUE(Worn(c.advancedDress).empty());
  // The dress had emptied the shirt slot, so the torso comes back with the bare top.
  ExpectTopAndArms(config->baseTop, true);
  EXPECT_EQ(c.skirtType, SkirtType::Skirt4);
  ASSERT_EQ(Worn(c.skirtHolder).size(), 1u);
  EXPECT_EQ(c.shirtType, ShirtType::None);
}

TEST_F(WearingRulesTest, ADressWithoutACopyStillEmptiesAndHidesButWearsNothing) {
  const Item& shirt = TemplateOf(ShirtType::Coat7);  // rigged
  c.WearClothes(ShirtType::Coat7, &shirt);
  // Shirt and skirt are emptied and the torso hidden whether or not there is a dress to hang.
  c.WearClothes(FullDressType::Dress3, nullptr);  // never loaded
  EXPECT_EQ(c.dressType, FullDressType::None);
  EXPECT_FALSE(c.itemDress);
  EXPECT_EQ(c.shirtType, ShirtType::None);
  EXPECT_FALSE(c.itemAdvancedShirt);
  EXPECT_TRUE(Worn(c.advancedShirt).empty());
  // The torso stays hidden while dressType reads None, so the slot alone does not tell whether the
  // torso is shown.
  ExpectTopAndArms(config->baseTop, false);
}

TEST_F(WearingRulesTest, AMaterialShirtAfterARiggedOneRemovesTheModelAndColoursTorsoAndArms) {
  const Item& rigged = TemplateOf(ShirtType::Coat1);
  const Item& painted = TemplateOf(ShirtType::Shirt2);
  // The test depends on how the catalog says these two are worn, so it stops here if that has
  // changed.
  ASSERT_EQ(rigged.wearType, WearType::AdvancedType);
  ASSERT_EQ(painted.wearType, WearType::MaterialType);

  c.WearClothes(ShirtType::Coat1, &rigged);
  EXPECT_EQ(c.shirtType, ShirtType::Coat1);
  auto coat = Worn(c.advancedShirt);
  ASSERT_EQ(coat.size(), 1u);
  ASSERT_TRUE(c.itemAdvancedShirt);
  EXPECT_EQ(c.itemAdvancedShirt->owner(), coat[0]);
  // A rigged shirt hangs over the body: torso and arms keep the bare material and stay shown.
  ExpectTopAndArms(config->baseTop, true);

  c.WearClothes(ShirtType::Shirt2, &painted);
  EXPECT_EQ(c.shirtType, ShirtType::Shirt2);
  EXPECT_FALSE(c.itemAdvancedShirt);
  // Changing from a rigged to a painted shirt must clear both the hung model and the pointer to
  // its item, or the coat would stay on over the new colour.
  EXPECT_TRUE(Worn(c.advancedShirt).empty());
  ExpectTopAndArms(painted.mate, true);
  EXPECT_TRUE(Worn(c.shirtHolder).empty());
  engine.Step(kFrame);
  EXPECT_EQ(CopiesOf(ShirtType::Coat1), 0);

  // And back: the bare top goes on before the rigged shirt is hung.
  c.WearClothes(ShirtType::Coat1, &rigged);
  ExpectTopAndArms(config->baseTop, true);
  EXPECT_EQ(Worn(c.advancedShirt).size(), 1u);
}

TEST_F(WearingRulesTest, ARiggedShirtRestartsTheBodyThenItsOwnControllerSoTheyStartTogether) {
  const Item& rigged = TemplateOf(ShirtType::Coat8);
  // Putting the body in another state first makes the restart visible, since it has to come back
  // to Move.
  c.anim->Play("Dance");
  const int bodyStarts = c.anim->restartCount();
  c.WearClothes(ShirtType::Coat8, &rigged);
  // One rigged item means exactly one restart of the body; the skirt below adds the second.
  EXPECT_EQ(c.anim->restartCount(), bodyStarts + 1);
  EXPECT_EQ(c.anim->currentState(), "Move");
  ASSERT_TRUE(c.itemAdvancedShirt && c.itemAdvancedShirt->anim);
  EXPECT_EQ(c.itemAdvancedShirt->anim->currentState(), c.anim->currentState());
  // Equal state times keep the clothes in step with the body. If only one of the two had been
  // restarted, the sleeves would lag behind the arms.
  EXPECT_EQ(c.itemAdvancedShirt->anim->stateTime(), c.anim->stateTime());
  // A rigged skirt does the same.
  const Item& longSkirt = TemplateOf(SkirtType::Skirt2);
  ASSERT_EQ(longSkirt.wearType, WearType::AdvancedType);
  c.WearClothes(SkirtType::Skirt2, &longSkirt);
  EXPECT_EQ(c.anim->restartCount(), bodyStarts + 2);
  ASSERT_TRUE(c.itemAdvancedSkirt);
  EXPECT_EQ(Worn(c.advancedSkirt).size(), 1u);
  EXPECT_EQ(c.itemAdvancedSkirt->owner(), Worn(c.advancedSkirt)[0]);
  EXPECT_EQ(c.shirtType, ShirtType::Coat8) << "a skirt leaves the shirt alone";
  EXPECT_TRUE(c.itemAdvancedShirt);
}

TEST_F(WearingRulesTest, EachWayOfWearingGoesToItsPlace) {
  const Item& swimTop = TemplateOf(ShirtType::Swim1);   // a separate model
  const Item& tutu = TemplateOf(SkirtType::Skirt3);     // a separate model
  const Item& tights = TemplateOf(SkirtType::Trouser5);  // a material
  ASSERT_EQ(swimTop.wearType, WearType::ModelType);
  c.WearClothes(ShirtType::Swim1, &swimTop);
  EXPECT_EQ(c.shirtType, ShirtType::Swim1);
  ASSERT_EQ(Worn(c.shirtHolder).size(), 1u);
  // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
  EXPECT_EQ(Worn(c.shirtHolder)[0]->transform.localRotation, glm::quat(1, 0, 0, 0));
  EXPECT_FALSE(c.itemAdvancedShirt);
  ExpectTopAndArms(config->baseTop, true);

  c.WearClothes(SkirtType::Trouser5, &tights);
  EXPECT_EQ(c.skirtType, SkirtType::Trouser5);
  ExpectLegs(tights.mate);
  c.WearClothes(SkirtType::Skirt3, &tutu);
  EXPECT_EQ(c.skirtType, SkirtType::Skirt3);
  // The skirt is a model, so the legs must lose the material of the tights worn before it.
  ExpectLegs(config->baseBot);
  EXPECT_EQ(Worn(c.skirtHolder).size(), 1u);
  EXPECT_EQ(c.shirtType, ShirtType::Swim1) << "a skirt leaves the shirt alone";
  EXPECT_EQ(Worn(c.shirtHolder).size(), 1u);
}

TEST_F(WearingRulesTest, NoneEmptiesTheSlotAndPutsTheBareMaterialsBack) {
  const Item& shirt = TemplateOf(ShirtType::Shirt7);
  const Item& trousers = TemplateOf(SkirtType::Trouser3);
  // Keeps its own handle on the material, to compare with the head mesh later.
  const auto face = TemplateOf(EmotionType::Emotion6).mate;
  c.WearClothes(ShirtType::Shirt7, &shirt);
  c.WearClothes(SkirtType::Trouser3, &trousers);
  c.WearClothes(EmotionType::Emotion6);
  ASSERT_EQ(c.headMesh->material(), face);
  EXPECT_EQ(c.emotionType, EmotionType::Emotion6);

  c.WearClothes(ShirtType::None, nullptr);
  EXPECT_EQ(c.shirtType, ShirtType::None);
  ExpectTopAndArms(config->baseTop, true);
  // Emptying the shirt slot must not touch the trousers.
  EXPECT_EQ(c.skirtType, SkirtType::Trouser3);
  c.WearClothes(SkirtType::None, nullptr);
  EXPECT_EQ(c.skirtType, SkirtType::None);
  ExpectLegs(config->baseBot);
  c.WearClothes(EmotionType::None);
  EXPECT_EQ(c.emotionType, EmotionType::None);
  EXPECT_EQ(c.headMesh->material(), config->baseHead);
  // The item alone decides: a real type with no item empties the slot as well.
  c.WearClothes(ShirtType::Shirt7, nullptr);
  EXPECT_EQ(c.shirtType, ShirtType::None);
  ExpectTopAndArms(config->baseTop, true);
}

TEST_F(WearingRulesTest, AnUnloadedFaceOrTopLeavesTheSlotEmpty) {
  // Faces are given by type alone, so with nothing loaded for Emotion9 there is no material to use
  // and the bare head stays.
  c.WearClothes(EmotionType::Emotion9);
  EXPECT_EQ(c.emotionType, EmotionType::None);
  EXPECT_EQ(c.headMesh->material(), config->baseHead);
  // The template of another painted shirt only lends its wearType; the material is looked
  // up for the type, which was never loaded.
  const Item& painted = TemplateOf(ShirtType::Shirt1);
  c.WearClothes(ShirtType::Shirt9, &painted);
  EXPECT_EQ(c.shirtType, ShirtType::None);
  ExpectTopAndArms(config->baseTop, true);
}

TEST_F(WearingRulesTest, AHatThatWasNeverLoadedRemovesTheOldHatAndLeavesNone) {
  Loaded(HatType::Hat4);
  c.WearClothes(HatType::Hat4);
  EXPECT_EQ(c.hatType, HatType::Hat4);
  ASSERT_EQ(Worn(c.hatHolder).size(), 1u);
  // The old hat comes off even though there is no new one to put on, so a failed change ends with
  // a bare head and not with Hat4.
  c.WearClothes(HatType::Hat9);
  EXPECT_EQ(c.hatType, HatType::None);
  EXPECT_TRUE(Worn(c.hatHolder).empty());
  engine.Step(kFrame);
  // The child count is read only after the step, when the destroyed hat has left the holder.
  EXPECT_EQ(c.hatHolder->childCount(), 0u);
  EXPECT_EQ(CopiesOf(HatType::Hat4), 0);
}

// Every kind worn as one model: on its own holder, at zero position and no turn, replacing
// what was there, and None takes it off.
TEST_F(WearingRulesTest, SeparateModelsHangOnTheirHolderOneAtATime) {
  // The kinds have different enum types, so each one's calls are wrapped in functions without type
  // parameters, and one loop can test them all.
  struct Kind {
    const char* name;
    std::function<void()> loadBoth;
    std::function<void(bool first)> wear;
    std::function<void()> wearNone;
    std::function<bool(bool first)> slotHolds;
    platform::Ref<SceneObject> holder;
  };
  // Builds the row for one kind. T is the enum type of the first value, and it picks the
  // WearClothes overload, the slot and the None to use.
  auto make = [&](auto first, auto second, platform::Ref<SceneObject> holder, const char* name) {
    using T = decltype(first);
    // The functions run after make has returned, so they copy first and second; references to its
    // parameters would dangle.
    return Kind{name,
                [=, this] {
                  Loaded(first);
                  Loaded(second);
                },
                [=, this](bool one) { c.WearClothes(one ? first : second); },
                [this] { c.WearClothes(T::None); },
                [=, this](bool one) { return c.SlotOf<T>() == (one ? first : second); },
                holder};
  };
  const Kind kinds[] = {
      make(HatType::Bow2, HatType::Hat12, c.hatHolder, "hat"),
      make(HairType::Hair5, HairType::Hair17, c.hairHolder, "hair"),
      make(NeckType::Scarf3, NeckType::Necklace7, c.neckHolder, "neck"),
      make(GlassType::Glass2, GlassType::Glass19, c.glassHolder, "glasses"),
      make(WingType::Wing4, WingType::Wing21, c.wingHolder, "wings"),
      make(BagType::Bag1, BagType::Bag14, c.bagHolder, "bag"),
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    kind.loadBoth();
    kind.wear(true);
    EXPECT_TRUE(kind.slotHolds(true));
    auto worn = Worn(kind.holder);
    ASSERT_EQ(worn.size(), 1u);
    EXPECT_EQ(worn[0]->transform.localPosition, glm::vec3(0.0f));
    EXPECT_EQ(worn[0]->transform.localRotation, glm::quat(1, 0, 0, 0));
    // Kept to compare with the next model. It stays valid because no engine step comes before its
    // last use, so the object is marked for destruction but still exists.
    SceneObject* first = worn[0];
    kind.wear(false);
    EXPECT_TRUE(kind.slotHolds(false));
    worn = Worn(kind.holder);
    ASSERT_EQ(worn.size(), 1u);
    // The second model must be a new object, not the first one relabelled.
    EXPECT_NE(worn[0], first);
    EXPECT_TRUE(first->destroyPending());
    kind.wearNone();
    EXPECT_TRUE(Worn(kind.holder).empty());
  }
  EXPECT_EQ(c.hatType, HatType::None);
  EXPECT_EQ(c.bagType, BagType::None);
}

TEST_F(WearingRulesTest, ShoesAreSplitOverTheFeetAndTheCopiedTemplateGoes) {
  Loaded(ShoeType::Shoe6);
  c.WearClothes(ShoeType::Shoe6);
  EXPECT_EQ(c.shoeType, ShoeType::Shoe6);
  // The template holds a pair with one shoe for each foot. The two are moved out of the copy, one
  // to each foot, and the rest of the copy is no longer needed.
  auto left = Worn(c.leftFoot), right = Worn(c.rightFoot);
  ASSERT_EQ(left.size(), 1u);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(left[0]->name, "Left");
  EXPECT_EQ(right[0]->name, "Right");
  EXPECT_EQ(left[0]->transform.localPosition, glm::vec3(0.0f));
  EXPECT_EQ(right[0]->transform.localRotation, glm::quat(1, 0, 0, 0));
  engine.Step(kFrame);
  // The item sits on the copy's root and not on the shoes, so a count of 0 is right although both
  // shoes are still worn.
  EXPECT_EQ(CopiesOf(ShoeType::Shoe6), 0) << "the emptied copy is destroyed";
  EXPECT_EQ(engine.FindObject("Shoe6"), nullptr);
  EXPECT_EQ(c.leftFoot->childCount(), 1u);

  c.WearClothes(ShoeType::None);
  EXPECT_EQ(c.shoeType, ShoeType::None);
  EXPECT_TRUE(Worn(c.leftFoot).empty());
  EXPECT_TRUE(Worn(c.rightFoot).empty());
}

// Shoe templates that lack the pair, or a shoe in it, leave the slot empty (keeping a left
// shoe already hung) instead of crashing, say so once, and leave no copy behind.
TEST_F(WearingRulesTest, MisshapenShoeTemplatesLeaveTheSlotEmpty) {
  struct Case {
    const char* what;
    int shoesInPair;  // -1: no pair at all
    bool leftStays;
    const char* said;
  };
  const Case cases[] = {
      {"no pair", -1, false, "no left shoe"},
      {"an empty pair", 0, false, "no left shoe"},
      {"only a left shoe", 1, true, "no right shoe"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new capture for each case, so the count of 1 below covers this case alone.
    LogCapture log;
    // This template lives on the stack, outside the engine's scene, so a search of the scene can
    // find only copies of it.
    SceneObject shoes("BrokenShoes");
    auto* item = shoes.AddComponent<Item>();
    item->itemType = ItemType::Shoe;
    item->shoeType = ShoeType::Shoe11;
    // With -1 no pair is added, with 0 the pair has no children, and with 1 it holds only a left
    // shoe.
    if (k.shoesInPair >= 0) {
      auto* pair = shoes.AddChild(std::make_unique<SceneObject>("Pair"));
      if (k.shoesInPair >= 1) pair->AddChild(std::make_unique<SceneObject>("Left"));
    }
    ShoeData record;
    record.type = ShoeType::Shoe11;
    // Handing over the template by hand takes the place of a load, since WearClothes is given
    // nothing but the type.
    record.OnLoadShoeItem(&shoes);
    c.WearClothes(ShoeType::Shoe11);
    // Even where the left shoe stays on the foot, the slot reads None, because half a pair does
    // not count as worn.
    EXPECT_EQ(c.shoeType, ShoeType::None);
    EXPECT_TRUE(Worn(c.rightFoot).empty());
    EXPECT_EQ(Worn(c.leftFoot).size(), k.leftStays ? 1u : 0u);
    EXPECT_EQ(log.Count(platform::log::Level::Warning, k.said), 1);
    engine.Step(kFrame);
    EXPECT_EQ(engine.FindObject("BrokenShoes"), nullptr);
    record.OnLoadShoeItem(nullptr);  // the template goes with this scope
    // Takes off a left shoe that stayed, so the next case starts with bare feet.
    c.WearClothes(ShoeType::None);
  }
}

TEST_F(WearingRulesTest, ChooseClothesTypeWearsAnItemOfEveryKindInItsSlot) {
  // One item for each kind except the dress, which would empty the shirt and skirt slots and is
  // tried last.
  const Item* items[] = {
      &TemplateOf(HatType::HeadPhone3), &TemplateOf(SkirtType::Skirt7), &TemplateOf(ShirtType::Coat15),
      &TemplateOf(ShoeType::Shoe2),     &TemplateOf(EmotionType::Emotion12), &TemplateOf(HairType::Hair8),
      &TemplateOf(GlassType::Glass5),   &TemplateOf(BagType::Bag9),       &TemplateOf(WingType::Wing13),
      &TemplateOf(NeckType::Necklace3),
  };
  for (const Item* item : items) c.ChooseClothesType(*item);
  EXPECT_EQ(c.hatType, HatType::HeadPhone3);
  EXPECT_EQ(c.skirtType, SkirtType::Skirt7);
  EXPECT_EQ(c.shirtType, ShirtType::Coat15);
  EXPECT_TRUE(c.itemAdvancedShirt) << "the item's own wearType was used";
  EXPECT_EQ(c.shoeType, ShoeType::Shoe2);
  EXPECT_EQ(c.emotionType, EmotionType::Emotion12);
  EXPECT_EQ(c.hairType, HairType::Hair8);
  EXPECT_EQ(c.glassType, GlassType::Glass5);
  EXPECT_EQ(c.bagType, BagType::Bag9);
  EXPECT_EQ(c.wingType, WingType::Wing13);
  EXPECT_EQ(c.neckType, NeckType::Necklace3);
  // Going through ChooseClothesType, the dress must still clear the shirt and skirt worn by the
  // loop.
  c.ChooseClothesType(TemplateOf(FullDressType::Dress20));
  EXPECT_EQ(c.dressType, FullDressType::Dress20);
  EXPECT_EQ(c.shirtType, ShirtType::None);
  EXPECT_EQ(c.skirtType, SkirtType::None);
}

// The player's override of the hair is what ChooseClothesType and Undress call.
struct HairWatcher : Character {
  // Keeps the types in the order of the calls, so a missing, doubled or swapped call shows.
  std::vector<HairType> seen;
  // Notes the call and passes it on, so the hair is really worn. Declaring this overload hides the
  // other WearClothes overloads of the base, which the using line brings back.
  void WearClothes(HairType type) override {
    seen.push_back(type);
    Character::WearClothes(type);
  }
  using Character::WearClothes;
};

TEST_F(WearingRulesTest, HairGoesThroughTheOverride) {
  SceneObject* root = engine.CreateObject("Player");
  // The fixture's character has no override to watch, so this test builds a player with a body of
  // its own.
  auto* player = root->AddComponent<HairWatcher>();
  AssignCharacterBody(*player, BuildCharacterBody(*root));
  player->ChooseClothesType(TemplateOf(HairType::Hair3));
  player->Undress();
  // Exactly one call from ChooseClothesType and one from Undress, which takes the hair off by
  // wearing None.
  EXPECT_EQ(player->seen, (std::vector<HairType>{HairType::Hair3, HairType::None}));
  EXPECT_TRUE(Worn(player->hairHolder).empty());
}

TEST_F(WearingRulesTest, UndressEmptiesEverySlotAndTakesTheDressOff) {
  // Shirt and skirt are left out because the dress, put on last, would remove them anyway.
  for (const Item* item : {&TemplateOf(HatType::Hat2), &TemplateOf(ShoeType::Shoe9), &TemplateOf(EmotionType::Emotion2),
                           &TemplateOf(HairType::Hair11), &TemplateOf(GlassType::Glass8), &TemplateOf(BagType::Bag3),
                           &TemplateOf(WingType::Wing7), &TemplateOf(NeckType::Scarf1), &TemplateOf(FullDressType::Dress8)})
    c.ChooseClothesType(*item);
  ASSERT_EQ(c.dressType, FullDressType::Dress8);
  c.Undress();
  EXPECT_EQ(c.hatType, HatType::None);
  EXPECT_EQ(c.shoeType, ShoeType::None);
  EXPECT_EQ(c.shirtType, ShirtType::None);
  EXPECT_EQ(c.skirtType, SkirtType::None);
  EXPECT_EQ(c.emotionType, EmotionType::None);
  EXPECT_EQ(c.hairType, HairType::None);
  EXPECT_EQ(c.dressType, FullDressType::None);
  EXPECT_EQ(c.glassType, GlassType::None);
  EXPECT_EQ(c.bagType, BagType::None);
  EXPECT_EQ(c.wingType, WingType::None);
  EXPECT_EQ(c.neckType, NeckType::None);
  EXPECT_FALSE(c.itemDress);
  // Undress must also show the torso and arms that the dress had hidden, not just empty the slots.
  ExpectTopAndArms(config->baseTop, true);
  ExpectLegs(config->baseBot);
  EXPECT_EQ(c.headMesh->material(), config->baseHead);
  engine.Step(kFrame);
  // Counts the real children and not the list from Worn, so an object left behind on a holder is
  // noticed.
  for (const auto* holder : {&c.hatHolder, &c.leftFoot, &c.rightFoot, &c.hairHolder, &c.glassHolder, &c.bagHolder,
                             &c.wingHolder, &c.neckHolder, &c.advancedDress})
    EXPECT_EQ((*holder)->childCount(), 0u);
}

TEST_F(WearingRulesTest, ACopyWithNowhereToHangIsDestroyedAndTheSlotStaysEmpty) {
  LogCapture log;
  // Both templates are loaded, so the missing holder is the only thing that can keep the slots
  // empty.
  Loaded(BagType::Bag2);
  Loaded(ShoeType::Shoe4);
  c.bagHolder.reset();
  // Only one foot is taken away: shoes need both, so the pair is refused although the left foot is
  // still there.
  c.rightFoot.reset();
  c.WearClothes(BagType::Bag2);
  c.WearClothes(ShoeType::Shoe4);
  EXPECT_EQ(c.bagType, BagType::None);
  EXPECT_EQ(c.shoeType, ShoeType::None);
  EXPECT_EQ(log.Count(platform::log::Level::Error, "no bagHolder"), 1);
  EXPECT_EQ(log.Count(platform::log::Level::Error, "no leftFoot or rightFoot"), 1);
  engine.Step(kFrame);
  // A copy that finds no holder must not stay in the scene with nobody to remove it.
  EXPECT_EQ(CopiesOf(BagType::Bag2), 0);
  EXPECT_EQ(CopiesOf(ShoeType::Shoe4), 0);
}

// Uses no fixture, so there is an engine and a body but no game config to look items up in.
TEST(WearingRulesWithoutAGame, NothingIsWornAndOneLineSaysWhy) {
  LogCapture log;
  platform::Engine engine;
  SceneObject* root = engine.CreateObject("Lonely");
  auto* c = root->AddComponent<Character>();
  AssignCharacterBody(*c, BuildCharacterBody(*root));
  c->WearClothes(HatType::Hat1);
  c->WearClothes(ShoeType::Shoe1);
  c->WearClothes(FullDressType::Dress1, nullptr);
  c->Undress();
  EXPECT_EQ(c->hatType, HatType::None);
  EXPECT_EQ(c->dressType, FullDressType::None);
  // Three WearClothes calls and one Undress run without a config, and together they may log this
  // error at most once.
  EXPECT_LE(log.Count(platform::log::Level::Error, "no GameManager config"), 1);
}

}  // namespace
