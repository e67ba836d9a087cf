#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "character/character.h"
#include "platform/animation/body_clips.h"
#include "platform/engine/engine.h"
#include "tests/support/character_fixture.h"

using namespace game;

namespace {

constexpr double kFrame = 1.0 / 60;

class CharacterAnimationTest : public testsupport::CharacterFixture {
 protected:
  Character& c = *character;
};

TEST_F(CharacterAnimationTest, RefreshWithoutAStateRestartsTheBodyAndTheRiggedItemsInTheirDefault) {
  c.ChooseClothesType(TemplateOf(ShirtType::Coat3));
  c.ChooseClothesType(TemplateOf(SkirtType::Skirt8));
  ASSERT_TRUE(c.itemAdvancedShirt && c.itemAdvancedSkirt);
  c.anim->Play("Cheer");
  c.itemAdvancedShirt->anim->Play("Cheer");
  engine.RunFrames(10);
  const int body = c.anim->restartCount();
  const int shirt = c.itemAdvancedShirt->anim->restartCount();
  const int skirt = c.itemAdvancedSkirt->anim->restartCount();

  c.RefreshAnim("");
  EXPECT_EQ(c.anim->restartCount(), body + 1);
  EXPECT_EQ(c.itemAdvancedShirt->anim->restartCount(), shirt + 1);
  EXPECT_EQ(c.itemAdvancedSkirt->anim->restartCount(), skirt + 1);
  for (platform::Animator* a : {c.anim.get(), c.itemAdvancedShirt->anim.get(), c.itemAdvancedSkirt->anim.get()}) {
    EXPECT_EQ(a->currentState(), "Move") << "no state is played";
    EXPECT_EQ(a->stateTime(), 0.0);
  }
  // The worn items are where they were, shown.
  EXPECT_TRUE(c.itemAdvancedShirt->gameObject().activeInHierarchy());
  EXPECT_EQ(c.itemAdvancedShirt->owner()->parent(), c.advancedShirt.get());
}

TEST_F(CharacterAnimationTest, RefreshWithAStatePlaysItOnTheBodyAndTheWornDress) {
  c.ChooseClothesType(TemplateOf(FullDressType::Dress14));
  ASSERT_TRUE(c.itemDress && c.itemDress->anim);
  const int dressStarts = c.itemDress->anim->restartCount();
  c.RefreshAnim("Jump");
  EXPECT_EQ(c.anim->currentState(), "Jump");
  EXPECT_EQ(c.itemDress->anim->currentState(), "Jump");
  EXPECT_EQ(c.itemDress->anim->restartCount(), dressStarts + 1);
  EXPECT_NE(c.anim->currentClip(), nullptr) << "the body shows the clip";
  engine.RunFrames(30);
  EXPECT_EQ(c.anim->currentState(), "Jump");
  EXPECT_EQ(c.itemDress->anim->stateTime(), c.anim->stateTime()) << "in step";
}

TEST_F(CharacterAnimationTest, WearingADressRestartsTheBodyWithIt) {
  c.anim->Play("Dance");
  const int starts = c.anim->restartCount();
  c.ChooseClothesType(TemplateOf(FullDressType::Dress2));
  EXPECT_EQ(c.anim->restartCount(), starts + 1);
  EXPECT_EQ(c.anim->currentState(), "Move");
  EXPECT_EQ(c.itemDress->anim->currentState(), "Move");
}

TEST_F(CharacterAnimationTest, RefreshOfABareCharacterOnlyRestartsTheBody) {
  const int starts = c.anim->restartCount();
  c.RefreshAnim("Cute");
  EXPECT_EQ(c.anim->restartCount(), starts + 1);
  EXPECT_EQ(c.anim->currentState(), "Cute");
  // A character whose controller has gone is left alone.
  engine.Destroy(c.anim.get());
  engine.Step(kFrame);
  c.RefreshAnim("Dance");
  EXPECT_FALSE(c.anim);
}

TEST_F(CharacterAnimationTest, TheCelebrationIsOneOfFiveAndEachComesUp) {
  std::map<std::string, int> seen;
  for (int i = 0; i < 500; ++i) ++seen[c.ChooseFunAnim()];
  const std::set<std::string> five = {"Dance", "Excited", "Jump", "Cheer", "Cute"};
  std::set<std::string> names;
  for (const auto& [name, count] : seen) {
    names.insert(name);
    EXPECT_GT(count, 50) << name << " comes up about one time in five";
    EXPECT_NE(platform::FindBodyClip(name), nullptr) << name << " is a state of the body";
  }
  EXPECT_EQ(names, five);
}

TEST_F(CharacterAnimationTest, TheCelebrationFollowsTheGamesSeed) {
  auto draw = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < 20; ++i) out.push_back(c.ChooseFunAnim());
    return out;
  };
  engine.random().Seed(7);
  const auto first = draw();
  engine.random().Seed(7);
  EXPECT_EQ(draw(), first);
  engine.random().Seed(7);
  EXPECT_EQ(first[0], std::vector<std::string>({"Dance", "Excited", "Jump", "Cheer", "Cute"})
                          [static_cast<size_t>(engine.random().RangeInclusive(0, 4))])
      << "0 to 4 map to the five in that order";
}

}  // namespace
