/*
 * Runs the Character::ie_WearPreset routines and checks when a slot changes, who wins when two
 * routines want the same one, and what ends a routine early. The routine gets the wearer as a Ref
 * but lives on whichever component starts it, so wearer and starter can go away separately. Slots
 * change only as the engine is stepped, which is why the tests look at them both before and after
 * running frames.
 */
#include <gtest/gtest.h>

#include "character/character.h"
#include "platform/engine/engine.h"
#include "tests/support/character_fixture.h"

using namespace game;

namespace {

constexpr double kFrame = 1.0 / 60;

// Whoever starts the routines; it need not be the character.
struct Runner : platform::Component {};

class WearPresetTest : public testsupport::CharacterFixture {
 protected:
  Character& c = *character;
  // The Ref handed to the routines. Unlike the reference c, a Ref can be tested after its object
  // is destroyed, as the rival below shows.
  platform::Ref<Character> self{character};
};

TEST_F(WearPresetTest, EachPresetLoadsItsRecordWaitsForItThenWears) {
  // These refer to the catalog records, not to their assets, so the same references show the items
  // as missing now and as loaded further down.
  const ShirtData& coat = *config->GetShirtData(ShirtType::Coat16);
  const SkirtData& trousers = *config->GetSkirtData(SkirtType::Trouser10);
  ASSERT_FALSE(coat.GetItem() || coat.GetDeco()) << "not loaded yet";
  c.StartRoutine(Character::ie_WearPreset(self, EmotionType::Emotion14));
  c.StartRoutine(Character::ie_WearPreset(self, ShirtType::Coat16));
  c.StartRoutine(Character::ie_WearPreset(self, SkirtType::Trouser10));
  c.StartRoutine(Character::ie_WearPreset(self, ShoeType::Shoe17));
  c.StartRoutine(Character::ie_WearPreset(self, HairType::Hair20));
  // Nothing is worn before the assets are there.
  EXPECT_EQ(c.emotionType, EmotionType::None);
  EXPECT_EQ(c.shirtType, ShirtType::None);
  EXPECT_EQ(c.skirtType, SkirtType::None);
  EXPECT_EQ(c.shoeType, ShoeType::None);
  EXPECT_EQ(c.hairType, HairType::None);
  // Waits only for the hair, whose routine was started last. The checks that follow require the
  // other four to have finished by then as well.
  ASSERT_TRUE(engine.RunUntil([&] { return c.hairType != HairType::None; }, 10));
  EXPECT_EQ(c.emotionType, EmotionType::Emotion14);
  EXPECT_EQ(c.shirtType, ShirtType::Coat16);
  EXPECT_EQ(c.skirtType, SkirtType::Trouser10);
  EXPECT_EQ(c.shoeType, ShoeType::Shoe17);
  EXPECT_EQ(c.hairType, HairType::Hair20);
  ASSERT_TRUE(coat.GetItem() && coat.GetDeco());
  // The catalog template's wearType decided how: a rigged coat, painted trousers.
  EXPECT_TRUE(c.itemAdvancedShirt);
  // Painted trousers hang no model; the leg mesh takes the template's material.
  EXPECT_EQ(c.leftLegMesh->material(), trousers.GetItem()->mate);
  EXPECT_EQ(Worn(c.leftFoot).size(), 1u);
  EXPECT_EQ(Worn(c.hairHolder).size(), 1u);
}

TEST_F(WearPresetTest, APresetWaitsAtLeastAFrameEvenWhenTheAssetsAreThere) {
  // With the asset already loaded, the wait that remains is the routine's own.
  Loaded(ShoeType::Shoe13);
  c.StartRoutine(Character::ie_WearPreset(self, ShoeType::Shoe13));
  EXPECT_EQ(c.shoeType, ShoeType::None);
  engine.Step(kFrame);
  EXPECT_EQ(c.shoeType, ShoeType::Shoe13);
}

TEST_F(WearPresetTest, TwoPresetsForOneSlotLeaveItToTheLastToFinish) {
  auto* runner = engine.CreateObject("Runner")->AddComponent<Runner>();
  runner->StartRoutine(Character::ie_WearPreset(self, HairType::Hair12));
  runner->StartRoutine(Character::ie_WearPreset(self, HairType::Hair4));
  ASSERT_TRUE(engine.RunUntil([&] { return c.hairType != HairType::None; }, 10));
  // Two more frames let a routine that is still running finish, so the check sees the final state
  // and not the first change.
  engine.RunFrames(2);
  EXPECT_EQ(c.hairType, HairType::Hair4) << "both were ready together and finished in the order they started";
  EXPECT_EQ(Worn(c.hairHolder).size(), 1u);
  // One that finishes later wins, whenever it was started.
  runner->StartRoutine(Character::ie_WearPreset(self, HairType::Hair12));
  // Hair12 was loaded by the first round, so a few frames are enough.
  engine.RunFrames(3);
  EXPECT_EQ(c.hairType, HairType::Hair12);
  EXPECT_EQ(Worn(c.hairHolder).size(), 1u);
}

TEST_F(WearPresetTest, APresetWhoseWearerIsGoneEndsWithoutWearing) {
  auto* runner = engine.CreateObject("Runner")->AddComponent<Runner>();
  Character* other = NewCharacter("Rival");
  platform::Ref<Character> rival(other);
  // Taken before the start, so that an equal count later means the new routine has ended.
  const size_t running = engine.routines().running();
  runner->StartRoutine(Character::ie_WearPreset(rival, ShirtType::Coat5));
  // The wearer goes while the runner stays alive, so the routine has to notice the empty Ref by
  // itself.
  engine.Destroy(&other->gameObject());
  engine.RunFrames(5);
  EXPECT_FALSE(rival);
  EXPECT_EQ(engine.routines().running(), running) << "it ended";
  // Stopping the owner stops it too.
  runner->StartRoutine(Character::ie_WearPreset(self, EmotionType::Emotion20));
  // Here it is the other way round: the wearer is still there, but the routine belongs to the
  // runner and stops when that object is switched off.
  runner->gameObject().SetActive(false);
  engine.RunFrames(5);
  EXPECT_EQ(c.emotionType, EmotionType::None);
}

}  // namespace
