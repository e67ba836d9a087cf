/*
 * Checks how a character's animation restarts and stays in step with the rigged clothes it wears,
 * how the celebration is drawn, and that held bags keep clear of the face. The tests dress the
 * fixture's character, then drive its animator directly or through RefreshAnim, and read back
 * state names, state times and restart counts. Restart counts are compared with a baseline taken
 * after dressing, because putting on a dress restarts the body too. The bag test instead samples
 * poses over time and compares projected boxes with a disc on the face.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "character/character.h"
#include "platform/animation/body_clips.h"
#include "platform/animation/body_layout.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"
#include "tests/support/character_fixture.h"

using namespace game;

namespace {

constexpr double kFrame = 1.0 / 60;

class CharacterAnimationTest : public testsupport::CharacterFixture {
 protected:
  // Bound while the test object is constructed, so the base fixture must create the character in
  // its constructor; SetUp() would run too late.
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
  // The skirt was never told to cheer, yet it has to come out at time zero like the other two, so
  // that all three move together.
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
  // Exact equality is intended: both animators start in the same call and advance by the same
  // frames, so a start even one frame apart would show.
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
  // A frame passes first, so the call below meets a controller destroyed in an earlier frame.
  engine.Step(kFrame);
  c.RefreshAnim("Dance");
  EXPECT_FALSE(c.anim);
}

TEST_F(CharacterAnimationTest, TheCelebrationIsOneOfFiveAndEachComesUp) {
  std::map<std::string, int> seen;
  // With equal chances each name is expected 100 times in 500 draws, with a standard deviation of
  // about 9, so the limit of 50 below is hardly ever missed by chance.
  for (int i = 0; i < 500; ++i) ++seen[c.ChooseFunAnim()];
  const std::set<std::string> five = {"Dance", "Excited", "Jump", "Cheer", "Cute"};
  std::set<std::string> names;
  for (const auto& [name, count] : seen) {
    names.insert(name);
    EXPECT_GT(count, 50) << name << " comes up about one time in five";
    EXPECT_NE(platform::FindBodyClip(name), nullptr) << name << " is a state of the body";
  }
  // A name that is never drawn has no entry in the map, so the loop above can't notice it;
  // comparing the sets catches both missing and extra names.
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
  // Seeding again makes the next number the one behind first[0]. This holds only while
  // ChooseFunAnim takes its choice from the first number it draws from the engine's generator.
  engine.random().Seed(7);
  EXPECT_EQ(first[0], std::vector<std::string>({"Dance", "Excited", "Jump", "Cheer", "Cute"})
                          [static_cast<size_t>(engine.random().RangeInclusive(0, 4))])
      << "0 to 4 map to the five in that order";
}

}  // namespace

// A held bag never passes in front of the face, in any clip, seen from in front of the
// face or a little to a side, level or from above (the catwalk's camera). Each of the
// bag shapes is held through every clip; the face is the front of the head, below the hair.
TEST_F(CharacterAnimationTest, AHeldBagNeverPassesInFrontOfTheFace) {
  using platform::BodySegment;
  const auto& head = platform::LayoutOf(BodySegment::Head);
  const platform::SceneObject& headBone = *bodies[0].rig->bone(BodySegment::Head);
  for (BagType bag : {BagType::Bag1, BagType::Bag2, BagType::Bag3, BagType::Bag4, BagType::Bag5, BagType::Bag6,
                      BagType::Bag7, BagType::Bag8}) {
    Loaded(bag);
    c.WearClothes(bag);
    // Lets the bag of the previous round leave the holder, so that exactly one is counted below.
    engine.RunFrames(1);
    auto worn = Worn(c.bagHolder);
    ASSERT_EQ(worn.size(), 1u);
    std::vector<platform::Renderer*> parts;
    worn[0]->ForEachInTree([&](platform::SceneObject& o) {
      if (auto* r = o.GetComponent<platform::Renderer>()) parts.push_back(r);
    });
    ASSERT_FALSE(parts.empty());
    for (const platform::AnimationClip* clip : platform::BodyClips()) {
      c.anim->Play(clip->name);
      // A looping clip has no end to wait for, so two seconds of it are sampled; others are
      // followed for their whole length.
      const double length = clip->loops() ? 2.0 : clip->length;
      // One sample every three frames, or 0.05 s: about 40 poses for a looping clip.
      for (double t = 0; t < length; t += 3 * kFrame) {
        engine.RunFrames(3);
        // A point on the front surface of the head, slightly below its centre, recomputed for each
        // sample because the head moves with the clip.
        const glm::vec3 face = headBone.TransformPoint(head.center + glm::vec3(0.0f, -0.05f * head.size.y, 0.5f * head.size.z));
        const float faceRadius = 0.3f * head.size.x;
        const glm::vec3 faces = headBone.WorldRotation() * glm::vec3(0, 0, 1);
        for (float yaw : {-25.0f, 0.0f, 25.0f}) {
          for (float pitch : {0.0f, 20.0f}) {
            // The viewer's right, up and the way towards the viewer, in the body's frame.
            const glm::quat view = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                                   glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0));
            // At yaw 0 and pitch 20, toward is about (0, 0.34, 0.94): the viewer stands in front
            // and above, which is why the pitch is negated.
            const glm::vec3 right = view * glm::vec3(1, 0, 0), up = view * glm::vec3(0, 1, 0),
                            toward = view * glm::vec3(0, 0, 1);
            // Both vectors have unit length, so 0.5 means the face is turned 60 degrees from the
            // viewer.
            if (glm::dot(faces, toward) < 0.5f) continue;  // the face is turned away (a spin)
            const glm::vec2 f(glm::dot(face, right), glm::dot(face, up));
            for (platform::Renderer* r : parts) {
              glm::vec2 lo(1e9f), hi(-1e9f);
              float nearest = -1e9f;
              for (int corner = 0; corner < 8; ++corner) {
                // The three bits of corner pick the signs: 5 is binary 101, giving +x, -y, +z.
                const glm::vec3 local(0.5f * r->size.x * (corner & 1 ? 1 : -1), 0.5f * r->size.y * (corner & 2 ? 1 : -1),
                                      0.5f * r->size.z * (corner & 4 ? 1 : -1));
                const glm::vec3 p = r->owner()->TransformPoint(local);
                const glm::vec2 q(glm::dot(p, right), glm::dot(p, up));
                lo = glm::min(lo, q);
                hi = glm::max(hi, q);
                // Depth is measured from the face point, positive towards the viewer, and the
                // corner closest to the viewer counts.
                nearest = std::max(nearest, glm::dot(p - face, toward));
              }
              // The point of the part's screen rectangle closest to the face centre; when the
              // centre lies inside, it is the centre itself and the distance is 0. The rectangle
              // encloses the part's projected box, so the test errs on the strict side.
              const glm::vec2 closest = glm::clamp(f, lo, hi);
              const bool overFace = glm::length(closest - f) < faceRadius;
              EXPECT_FALSE(overFace && nearest > -0.05f)
                  << EnumName(bag) << "/" << r->owner()->name << " before the face in " << clip->name << " at "
                  << c.anim->stateTime() << " s, seen from " << yaw << " deg, " << pitch << " deg above";
              // EXPECT_FALSE doesn't stop the test, so this return ends it, skipping the remaining
              // clips and bags too.
              if (overFace && nearest > -0.05f) return;  // one is enough to tell
            }
          }
        }
      }
    }
  }
}
