#include "character/character_body.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "catalog/wear_points.h"
#include "character/character.h"
#include "platform/animation/body_layout.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"
#include "tests/support/character_fixture.h"
#include "tests/support/log_capture.h"

using namespace game;
using platform::BodySegment;
using platform::SceneObject;

namespace {

constexpr double kFrame = 1.0 / 60;

// Takes at most one renderer from each object of the tree, in the order the tree is walked.
std::vector<platform::Renderer*> RenderersUnder(SceneObject& object) {
  std::vector<platform::Renderer*> out;
  object.ForEachInTree([&](SceneObject& o) {
    if (auto* r = o.GetComponent<platform::Renderer>()) out.push_back(r);
  });
  return out;
}

// The two ends of a renderer's box along its object's up, in the world.
float Bottom(const platform::Renderer& r) { return r.gameObject().TransformPoint({0, -0.5f * r.size.y, 0}).y; }
// Going through TransformPoint makes the object's position, rotation and scale count. For an
// upright, unscaled part 0.4 high with its centre at y = 1.0, the top is 1.2 and the bottom 0.8.
float Top(const platform::Renderer& r) { return r.gameObject().TransformPoint({0, 0.5f * r.size.y, 0}).y; }

// The first object of that name in the tree under `root`.
const SceneObject* FindByName(const SceneObject& root, std::string_view name) {
  const SceneObject* found = nullptr;
  const_cast<SceneObject&>(root).ForEachInTree([&](SceneObject& o) {
    if (!found && o.name == name) found = &o;
  });
  return found;
}

// c is the fixture's character and body the first entry of its list; the wiring test below checks
// that the two belong together. Both references are bound at construction, before SetUp.
class CharacterBodyTest : public testsupport::CharacterFixture {
 protected:
  Character& c = *character;
  const CharacterBody& body = bodies[0];
};

TEST_F(CharacterBodyTest, TheCharacterIsWiredToItsBody) {
  SceneObject& root = c.gameObject();
  ASSERT_TRUE(body.model);
  EXPECT_EQ(body.model->parent(), &root);
  EXPECT_EQ(body.model->name, "Model");
  // The controller is on a leaf of its own: restarting it switches nothing else off.
  ASSERT_TRUE(c.anim);
  EXPECT_EQ(c.anim.get(), body.anim.get());
  EXPECT_EQ(c.anim->owner()->childCount(), 0u);
  EXPECT_NE(c.anim->owner(), &root);
  EXPECT_EQ(c.anim->currentState(), "Move");
  EXPECT_NE(c.anim->currentClip(), nullptr);
  EXPECT_EQ(c.anim->restartCount(), 1);
  for (size_t i = 0; i < platform::kBodySegmentCount; ++i) EXPECT_TRUE(body.rig->bones[i]) << i;
  EXPECT_EQ(body.rig->animator.get(), c.anim.get());

  struct Spot {
    const platform::Ref<SceneObject>& holder;
    const char* bone;
  };
  const Spot spots[] = {
      {c.hatHolder, "Head"},      {c.hairHolder, "Head"},     {c.glassHolder, "Head"},
      {c.neckHolder, "Torso"},    {c.shirtHolder, "Torso"},   {c.advancedShirt, "Torso"},
      {c.advancedDress, "Torso"}, {c.wingHolder, "Torso"},    {c.bagHolder, "LowerArmR"},
      {c.skirtHolder, "Hips"},    {c.advancedSkirt, "Hips"},  {c.leftFoot, "FootL"},
      {c.rightFoot, "FootR"},
  };
  for (const Spot& spot : spots) {
    ASSERT_TRUE(spot.holder);
    EXPECT_EQ(spot.holder->parent()->name, spot.bone) << spot.holder->name;
    EXPECT_EQ(spot.holder->childCount(), 0u);
  }
  for (const auto* part : {&c.headMesh, &c.bodyTopMesh, &c.rightArmMesh, &c.leftArmMesh, &c.rightLegMesh, &c.leftLegMesh})
    ASSERT_TRUE(*part);
  EXPECT_EQ(c.leftArmMesh->renderers.size(), 2u) << "upper and lower arm";
  EXPECT_EQ(c.rightLegMesh->renderers.size(), 2u) << "upper and lower leg";
}

TEST_F(CharacterBodyTest, EveryBoneCarriesItsBarePartAndTheSidesAreTheScenes) {
  for (size_t i = 0; i < platform::kBodySegmentCount; ++i) {
    // The layout table and the rig's bones share one index, so their orders have to match. The
    // bare part is found by name, the layout name followed by "Part".
    const auto& layout = platform::kBodyLayout[i];
    SceneObject* part = body.rig->bones[i]->Find(std::string(layout.name) + "Part");
    ASSERT_NE(part, nullptr) << layout.name;
    auto* renderer = part->GetComponent<platform::Renderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh, layout.mesh);
    EXPECT_EQ(renderer->size, layout.size);
    EXPECT_EQ(part->transform.localPosition, layout.center);
    EXPECT_NE(renderer->material, nullptr);
  }
  // Rounded all over: no boxes.
  for (platform::Renderer* r : RenderersUnder(*body.model)) EXPECT_NE(r->mesh, "box") << r->owner()->name;
  // Sides are measured along the root's own right, so left parts come out negative. The projection
  // starts from the world origin, so it relies on the character standing there.
  const SceneObject& root = c.gameObject();
  EXPECT_LT(glm::dot(c.leftArmMesh->renderers[0]->owner()->WorldPosition(), root.Right()), -0.1f);
  EXPECT_GT(glm::dot(c.rightLegMesh->renderers[0]->owner()->WorldPosition(), root.Right()), 0.03f);
  EXPECT_LT(glm::dot(c.leftFoot->WorldPosition(), root.Right()), 0.0f);
}

TEST_F(CharacterBodyTest, ABigHeadOnASmallBody) {
  const float height = StandingHeight();
  const auto& head = platform::LayoutOf(BodySegment::Head);
  EXPECT_GT(height, 1.6f);
  EXPECT_GT(head.size.y / height, 0.25f) << "the head is over a quarter of the height";
  EXPECT_GT(head.size.x, platform::LayoutOf(BodySegment::Torso).size.x) << "wider than the shoulders' torso";
  // The head is the topmost part, so its upper end must agree with StandingHeight; changing a
  // segment's size without the other would separate them.
  EXPECT_NEAR(Top(*body.skinHeadMesh->renderers[0]), height, 1e-4f);
  // Standing on the ground: the soles of the feet and the shoe holders at y = 0.
  for (const auto* foot : {&body.skinLeftLegMesh, &body.skinRightLegMesh})
    EXPECT_NEAR(Bottom(*(*foot)->renderers[0]), 0.0f, 1e-4f);
  // Shoes attach at ground level, not at the ankle, so a shoe shape has its origin at its sole.
  EXPECT_NEAR(c.leftFoot->WorldPosition().y, 0.0f, 1e-4f);
  EXPECT_NEAR(c.rightFoot->WorldPosition().y, 0.0f, 1e-4f);
}

// No arm hangs from a ball beside the torso: the shoulders lying across its top take in the
// arms' round tops, and they are clothing (a shirt colours them, a dress hides them) with
// skin beneath for a dress to uncover.
TEST_F(CharacterBodyTest, TheArmsGrowOutOfShouldersWithNoKnobAbove) {
  const SceneObject* bar = FindByName(*body.model, "Shoulders");
  ASSERT_NE(bar, nullptr);
  const platform::Renderer& shoulders = *bar->GetComponent<platform::Renderer>();
  const float barTop = std::max(bar->TransformPoint({0.5f * shoulders.size.x, 0, 0}).y,
                                bar->TransformPoint({-0.5f * shoulders.size.x, 0, 0}).y);
  const float reach = std::abs(bar->TransformPoint({0, 0.5f * shoulders.size.y, 0}).x - bar->WorldPosition().x);
  for (const BodyMesh* arm : {c.leftArmMesh.get(), c.rightArmMesh.get()}) {
    const platform::Renderer& upper = *arm->renderers[0];
    EXPECT_LT(Top(upper), barTop + 0.02f) << "the arm's top stands over the shoulder";
    const float armX = std::abs(upper.gameObject().WorldPosition().x - bar->WorldPosition().x);
    EXPECT_GT(reach, armX + 0.5f * upper.size.x * upper.taper - 0.01f) << "the shoulder's end stops short of the arm";
  }
  // A painted shirt colours them with the torso; a bikini top leaves them bare; a rigged
  // shirt's shape, made for the torso and arms alone, goes over them without them.
  const Item& painted = TemplateOf(ShirtType::Shirt2);
  c.WearClothes(ShirtType::Shirt2, &painted);
  engine.Step(kFrame);
  EXPECT_TRUE(shoulders.enabled());
  EXPECT_EQ(shoulders.material, painted.mate);
  const Item& bikini = TemplateOf(ShirtType::Swim1);
  ASSERT_EQ(bikini.wearType, WearType::ModelType);
  c.WearClothes(ShirtType::Swim1, &bikini);
  engine.Step(kFrame);
  EXPECT_TRUE(shoulders.enabled());
  const Item& coat = TemplateOf(ShirtType::Coat1);
  ASSERT_EQ(coat.wearType, WearType::AdvancedType);
  c.WearClothes(ShirtType::Coat1, &coat);
  engine.Step(kFrame);
  EXPECT_FALSE(shoulders.enabled()) << "they would poke through the coat";
  c.WearClothes(ShirtType::None, nullptr);
  engine.Step(kFrame);
  EXPECT_TRUE(shoulders.enabled());
  const SceneObject* skin = FindByName(*body.model, "ShouldersSkin");
  ASSERT_NE(skin, nullptr);
  Loaded(FullDressType::Dress1);
  c.WearClothes(FullDressType::Dress1, nullptr);
  engine.Step(kFrame);
  EXPECT_FALSE(shoulders.enabled());
  EXPECT_TRUE(skin->GetComponent<platform::Renderer>()->enabled()) << "the dress uncovers the skin of the shoulders";
}

// A shirt colours the torso and arms; the skin shows at the face, the neck and the hands,
// and a dress that hides the torso and arms uncovers the skin beneath them.
TEST_F(CharacterBodyTest, ClothesColourTheOuterLayerAndTheSkinShowsWhereClothesNeverGo) {
  const Item& shirt = TemplateOf(ShirtType::Shirt2);  // a painted one
  ASSERT_EQ(shirt.wearType, WearType::MaterialType);
  c.WearClothes(ShirtType::Shirt2, &shirt);
  for (BodyMesh* part : {c.bodyTopMesh.get(), c.leftArmMesh.get(), c.rightArmMesh.get()})
    for (const auto& r : part->renderers) EXPECT_EQ(r->material, shirt.mate);
  const auto skin = body.skinHeadMesh->material();
  ASSERT_NE(skin, nullptr);
  for (const auto* part : {&body.skinHeadMesh, &body.skinBodyTopMesh, &body.skinLeftArmMesh, &body.skinRightArmMesh,
                           &body.skinLeftLegMesh, &body.skinRightLegMesh}) {
    ASSERT_TRUE(*part);
    EXPECT_EQ((*part)->material(), skin);
    EXPECT_TRUE((*part)->shown());
  }
  // The hand sticks out of the sleeve.
  const platform::Renderer& sleeve = *c.leftArmMesh->renderers[1];
  const platform::Renderer& hand = *body.skinLeftArmMesh->renderers.back();
  EXPECT_LT(Bottom(hand), Bottom(sleeve) - 0.05f);
  // The neck shows between the torso and the head.
  const platform::Renderer& torso = *c.bodyTopMesh->renderers[0];
  const platform::Renderer& neck = *body.skinBodyTopMesh->renderers[0];
  const platform::Renderer& head = *body.skinHeadMesh->renderers[0];
  EXPECT_GT(Top(neck), Top(torso));
  EXPECT_GE(Top(neck), Bottom(head));
  // The face stands just in front of the head, and is smaller than it.
  const platform::Renderer& face = *c.headMesh->renderers[0];
  EXPECT_GT(face.owner()->WorldPosition().z + 0.5f * face.size.z, head.owner()->WorldPosition().z + 0.5f * head.size.z);
  EXPECT_LT(face.size.x, head.size.x);
  // The skin a dress uncovers lies inside the torso and the arms.
  const platform::Renderer& innerTorso = *body.skinBodyTopMesh->renderers[1];
  EXPECT_EQ(innerTorso.owner()->WorldPosition(), torso.owner()->WorldPosition());
  for (int axis = 0; axis < 3; ++axis) EXPECT_LT(innerTorso.size[axis], torso.size[axis]);
  for (size_t i = 0; i < 2; ++i) {
    const platform::Renderer& outer = *c.leftArmMesh->renderers[i];
    const platform::Renderer& inner = *body.skinLeftArmMesh->renderers[i];
    EXPECT_EQ(inner.owner()->parent(), outer.owner()->parent());
    for (int axis = 0; axis < 3; ++axis) EXPECT_LT(inner.size[axis], outer.size[axis]);
  }
}

// The body's own top, shorts and hair show only while nothing covers them, so no garment has
// them showing through; the skin a dress uncovers is drawn only while a dress is worn.
TEST_F(CharacterBodyTest, TheBodysOwnClothesAndHairShowOnlyWhereNothingIsWorn) {
  auto shown = [&](const char* name) {
    const SceneObject* part = FindByName(*body.model, name);
    EXPECT_NE(part, nullptr) << name;
    return part && part->GetComponent<platform::Renderer>()->enabled();
  };
  auto frame = [&] { engine.Step(kFrame); };
  frame();
  EXPECT_TRUE(shown("UnderTop") && shown("UnderShorts") && shown("BaseHair"));
  EXPECT_TRUE(shown("UnderTopHem") && shown("UnderShortsCuffL"));
  EXPECT_FALSE(shown("TorsoSkin")) << "inside the torso, out of sight";

  const Item& shirt = TemplateOf(ShirtType::Shirt2);
  c.WearClothes(ShirtType::Shirt2, &shirt);
  const Item& trousers = TemplateOf(SkirtType::Trouser1);
  c.WearClothes(SkirtType::Trouser1, &trousers);
  Loaded(HairType::Hair3);
  c.WearClothes(HairType::Hair3);
  frame();
  EXPECT_FALSE(shown("UnderTop"));
  EXPECT_FALSE(shown("UnderTopHem"));
  EXPECT_FALSE(shown("UnderShorts"));
  EXPECT_FALSE(shown("UnderShortsL"));
  EXPECT_FALSE(shown("UnderShortsCuffR"));
  EXPECT_FALSE(shown("BaseHair"));

  Loaded(FullDressType::Dress1);
  c.WearClothes(FullDressType::Dress1, nullptr);
  frame();
  EXPECT_FALSE(shown("UnderTop"));
  EXPECT_FALSE(shown("UnderShorts"));
  EXPECT_TRUE(shown("TorsoSkin")) << "the dress hides the torso's outer part";

  c.Undress();
  frame();
  EXPECT_TRUE(shown("UnderTop") && shown("UnderShorts") && shown("BaseHair"));
  EXPECT_FALSE(shown("TorsoSkin"));
}

TEST_F(CharacterBodyTest, AnotherBodyHasSkinOfItsOwnUnlessGivenOne) {
  SceneObject* other = engine.CreateObject("Other");
  // No materials are passed, so this body gets a skin material of its own, and changing one
  // character's skin leaves the other's alone.
  const CharacterBody made = BuildCharacterBody(*other);
  EXPECT_NE(made.skinHeadMesh->material(), body.skinHeadMesh->material());
  BodyMaterials shared;
  shared.skin = std::make_shared<platform::Material>("Skin");
  shared.top = config->baseTop;
  shared.bottom = config->baseBot;
  shared.face = config->baseHead;
  const CharacterBody given = BuildCharacterBody(*engine.CreateObject("Given"), shared);
  EXPECT_EQ(given.skinLeftArmMesh->material(), shared.skin);
  EXPECT_EQ(given.bodyTopMesh->material(), config->baseTop);
  EXPECT_EQ(given.leftLegMesh->material(), config->baseBot);
  EXPECT_EQ(given.headMesh->material(), config->baseHead);
  // The hips are not among the materials handed in by name here, but they must still end up with
  // one.
  EXPECT_NE(given.hips->material, nullptr);
}

TEST_F(CharacterBodyTest, ABodyBuiltAsATemplateComesAliveInEachCopy) {
  // The body is built on an object made outside the engine, as a template. Its references point at
  // the template's own parts, and Instantiate has to lead them to the matching parts of the copy.
  SceneObject templ("Rival");
  const CharacterBody made = BuildCharacterBody(templ);
  EXPECT_TRUE(made.anim && made.rig);
  SceneObject* copy = engine.Instantiate(templ);
  auto* rival = copy->AddComponent<Character>();
  CharacterBody found;
  // The struct returned by the build still refers to the template, so the copy's parts have to be
  // looked up in its own tree before a Character can use them.
  ASSERT_TRUE(FindCharacterBody(*copy, found));
  AssignCharacterBody(*rival, found);
  EXPECT_NE(found.anim.get(), made.anim.get());
  // The controller's object sits directly under Model, which sits directly under the copy.
  EXPECT_EQ(found.anim->owner()->parent()->parent(), copy);
  EXPECT_EQ(found.rig->animator.get(), found.anim.get());
  // The head's bone hangs from the torso and the torso from the hips, so going up two parents must
  // give the copy's own hips.
  EXPECT_EQ(found.rig->bone(BodySegment::Head)->parent()->parent(), found.rig->bone(BodySegment::Hips).get());
  for (const auto& r : found.leftArmMesh->renderers) {
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->owner()->isTemplate()) << "the parts point into the copy";
  }
  EXPECT_EQ(found.anim->currentState(), "Move");
  // And it moves: the rig poses the copy's bones.
  found.anim->SetFloat("Speed", 1.0f);
  engine.RunFrames(20);
  EXPECT_NE(found.rig->bone(BodySegment::UpperLegL)->transform.localRotation, glm::quat(1, 0, 0, 0));
  // It wears like any other.
  rival->ChooseClothesType(TemplateOf(HatType::Hat6));
  EXPECT_EQ(Worn(rival->hatHolder).size(), 1u);
}

TEST_F(CharacterBodyTest, FindingOnATreeThatIsNoBodyNamesWhatIsMissing) {
  testsupport::LogCapture log;
  SceneObject* copy = engine.Instantiate(c.gameObject());
  // These paths are what the finder depends on: holders sit under their bones and the mesh groups
  // under Model/Parts. Renaming an object in the tree makes it count as missing.
  engine.Destroy(copy->Find("Model/Hips/Torso/Head/HatHolder"));
  engine.Destroy(copy->Find("Model/Parts/SkinLeftArmMesh"));
  CharacterBody found;
  // The search does not stop at the first gap: both names appear in one warning, and the parts
  // that do exist are still filled in.
  EXPECT_FALSE(FindCharacterBody(*copy, found));
  EXPECT_FALSE(found.hatHolder);
  EXPECT_FALSE(found.skinLeftArmMesh);
  EXPECT_TRUE(found.hairHolder);
  EXPECT_EQ(log.Count(platform::log::Level::Warning, "HatHolder, SkinLeftArmMesh"), 1);
  SceneObject* empty = engine.CreateObject("Empty");
  // The struct from the previous search is reused on purpose: a failed search has to clear it, or
  // the old model would pass for a part of this tree.
  EXPECT_FALSE(FindCharacterBody(*empty, found));
  EXPECT_FALSE(found.model);
  EXPECT_EQ(log.Count(platform::log::Level::Warning, "no Model under 'Empty'"), 1);
}

// Worn items sit where they belong, for every item of the catalogs: the item shapes are
// placed relative to their attachment point, and these are the places on this body.
TEST_F(CharacterBodyTest, EveryItemOfTheCatalogsSitsWhereItBelongs) {
  const float headY = platform::RestPositionInBody(BodySegment::Head).y + platform::LayoutOf(BodySegment::Head).center.y;
  const auto& headSize = platform::LayoutOf(BodySegment::Head).size;
  const float neckY = platform::RestPositionInBody(BodySegment::Torso).y + platform::LayoutOf(BodySegment::Torso).size.y;
  const float hipsY = platform::RestPositionInBody(BodySegment::Hips).y;
  const float kneeY = platform::RestPositionInBody(BodySegment::LowerLegL).y;

  struct Box {
    glm::vec3 min, max;
  };
  // Where the centre of every part of an item of each kind must be, in the body's frame.
  auto check = [&](const char* kind, const platform::Ref<SceneObject>& holder, const Box& box,
                   const std::function<void(const std::vector<platform::Renderer*>&)>& more) {
    auto worn = Worn(holder);
    ASSERT_EQ(worn.size(), 1u) << kind;
    const auto parts = RenderersUnder(*worn[0]);
    ASSERT_FALSE(parts.empty()) << kind << " " << worn[0]->name;
    for (platform::Renderer* r : parts) {
      const glm::vec3 p = r->owner()->WorldPosition();
      for (int a = 0; a < 3; ++a) {
        EXPECT_GE(p[a], box.min[a]) << kind << " " << worn[0]->name << "/" << r->owner()->name << " axis " << a;
        EXPECT_LE(p[a], box.max[a]) << kind << " " << worn[0]->name << "/" << r->owner()->name << " axis " << a;
      }
    }
    if (more) more(parts);
  };
  // The highest top of a part (its box, upright; a ring over the head reaches above its centre).
  auto highest = [](const std::vector<platform::Renderer*>& parts) {
    float y = -1e9f;
    for (auto* r : parts) {
      const glm::vec3 half = 0.5f * glm::abs(r->size) * r->owner()->LossyScale();
      y = std::max(y, r->owner()->WorldPosition().y + std::max({half.x, half.y, half.z}));
    }
    return y;
  };

  // Head items grow with the head.
  const float k = headSize.x / kModelledHeadWidth;
  const Box hat{{-0.32f * k, headY - 0.16f * k, -0.32f * k}, {0.32f * k, headY + 0.42f * k, 0.32f * k}};
  const Box hair{{-0.27f * k, headY - 0.4f * k, -0.3f * k}, {0.27f * k, headY + 0.22f * k, 0.14f * k}};
  const Box glasses{{-0.15f * k, headY - 0.12f * k, -0.05f * k}, {0.15f * k, headY + 0.06f * k, headSize.z * 0.5f + 0.1f}};
  const Box neck{{-0.2f, neckY - 0.45f, -0.12f}, {0.2f, neckY + 0.1f, 0.2f}};  // a bandana ties at the nape
  const Box top{{-0.34f, hipsY - 0.3f, -0.2f}, {0.34f, neckY + 0.08f, 0.2f}};
  const Box skirt{{-0.3f, 0.0f, -0.25f}, {0.3f, hipsY + 0.1f, 0.25f}};
  const Box dress{{-0.4f, 0.0f, -0.3f}, {0.4f, neckY + 0.08f, 0.3f}};
  const Box wings{{-0.75f, hipsY - 0.1f, -0.3f}, {0.75f, neckY + 0.45f, -0.1f}};
  // In the right hand, hanging down beside the thigh.
  const Box bag{{0.05f, hipsY - 0.45f, -0.2f}, {0.45f, hipsY + 0.15f, 0.2f}};
  const Box leftShoe{{-0.16f, 0.0f, -0.12f}, {0.0f, 0.46f, 0.25f}};  // a boot reaches the knee
  const Box rightShoe{{0.0f, 0.0f, -0.12f}, {0.16f, 0.46f, 0.25f}};
  (void)kneeY;

  int worn = 0;
  auto each = [&](auto tag, auto wear) {
    using T = typename decltype(tag)::Type;
    for (const auto& record : KindTraits<T>::List(*config->CatalogField<T>())) {
      if (record.type == T::None) continue;
      ASSERT_TRUE(LoadAll({&record})) << EnumName(record.type);
      wear(record);
      ++worn;
    }
  };
  // The body stands at rest while it is dressed: loads run frames, which animate it, so
  // the controller is held still.
  c.anim->gameObject().SetActive(false);
  auto rest = [&] {
    for (auto& bone : body.rig->bones) bone->transform.localRotation = glm::quat(1, 0, 0, 0);
    body.rig->bone(BodySegment::Hips)->transform.localPosition = platform::LayoutOf(BodySegment::Hips).restOffset;
  };
  each(KindTag<HatType>{}, [&](const HatData& r) {
    rest();
    c.WearClothes(r.type);
    check("hat", c.hatHolder, hat, [&](const auto& parts) { EXPECT_GT(highest(parts), headY + 0.04f); });
  });
  each(KindTag<HairType>{}, [&](const HairData& r) {
    rest();
    c.WearClothes(r.type);
    check("hair", c.hairHolder, hair, [&](const auto& parts) { EXPECT_GT(highest(parts), headY); });
  });
  each(KindTag<GlassType>{}, [&](const GlassData& r) {
    rest();
    c.WearClothes(r.type);
    // The lenses are in front of the face: out of the round head where they are.
    check("glasses", c.glassHolder, glasses, [&](const auto& parts) {
      const glm::vec3 half = 0.5f * headSize;
      float front = -1e9f;
      for (auto* p : parts) {
        const glm::vec3 at = p->owner()->WorldPosition() - glm::vec3(0.0f, headY, 0.0f);
        const float inside = 1.0f - at.x * at.x / (half.x * half.x) - at.y * at.y / (half.y * half.y);
        front = std::max(front, at.z - half.z * std::sqrt(std::max(0.0f, inside)));
      }
      EXPECT_GT(front, 0.01f) << r.GetItem()->owner()->name;
    });
  });
  each(KindTag<NeckType>{}, [&](const NeckData& r) {
    rest();
    c.WearClothes(r.type);
    check("neck", c.neckHolder, neck, nullptr);
  });
  each(KindTag<WingType>{}, [&](const WingData& r) {
    rest();
    c.WearClothes(r.type);
    check("wings", c.wingHolder, wings, nullptr);
  });
  each(KindTag<BagType>{}, [&](const BagData& r) {
    rest();
    c.WearClothes(r.type);
    check("bag", c.bagHolder, bag, nullptr);
  });
  each(KindTag<ShoeType>{}, [&](const ShoeData& r) {
    rest();
    c.WearClothes(r.type);
    check("left shoe", c.leftFoot, leftShoe, nullptr);
    check("right shoe", c.rightFoot, rightShoe, nullptr);
  });
  each(KindTag<ShirtType>{}, [&](const ShirtData& r) {
    rest();
    c.WearClothes(r.type, r.GetItem());
    if (r.GetItem()->wearType == WearType::AdvancedType) check("rigged top", c.advancedShirt, top, nullptr);
    if (r.GetItem()->wearType == WearType::ModelType) check("top", c.shirtHolder, top, nullptr);
  });
  each(KindTag<SkirtType>{}, [&](const SkirtData& r) {
    rest();
    c.WearClothes(r.type, r.GetItem());
    if (r.GetItem()->wearType == WearType::AdvancedType) check("rigged skirt", c.advancedSkirt, skirt, nullptr);
    if (r.GetItem()->wearType == WearType::ModelType) check("skirt", c.skirtHolder, skirt, nullptr);
  });
  each(KindTag<FullDressType>{}, [&](const DressData& r) {
    rest();
    c.WearClothes(r.type, r.GetItem());
    check("dress", c.advancedDress, dress, nullptr);
  });
  EXPECT_GT(worn, 300);
  engine.Step(kFrame);
}

}  // namespace

namespace {

class HatOverHairTest : public testsupport::CharacterFixture {
 protected:
  Character& c = *character;
  const CharacterBody& body = bodies[0];

  // The highest point of the worn item's parts, in the head items' frame (the hair's holder).
  float TopOf(const platform::Ref<SceneObject>& holder, bool wideOnly) const {
    float top = -1e9f;
    const glm::mat4 toHead = glm::inverse(body.hairHolder->WorldMatrix());
    for (SceneObject* worn : Worn(holder))
      for (platform::Renderer* r : RenderersUnder(*worn)) {
        const glm::mat4 m = toHead * r->owner()->WorldMatrix();
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (int corner = 0; corner < 8; ++corner) {
          const glm::vec3 local(0.5f * r->size.x * (corner & 1 ? 1 : -1), 0.5f * r->size.y * (corner & 2 ? 1 : -1),
                                0.5f * r->size.z * (corner & 4 ? 1 : -1));
          const glm::vec3 p(m * glm::vec4(local, 1.0f));
          lo = glm::min(lo, p);
          hi = glm::max(hi, p);
        }
        // A bun, a tail or a plait may come out under or through a hat; the crown may not.
        if (wideOnly && (hi.x - lo.x < 0.6f * kModelledHeadWidth || lo.x > 0.0f || hi.x < 0.0f)) continue;
        // A round part reaches as high as its ellipsoid does, the others as their box.
        float up = 0.0f;
        for (int i = 0; i < 3; ++i) up += std::pow(0.5f * r->size[i] * m[i][1], 2.0f);
        top = std::max(top, r->mesh == "sphere" ? m[3].y + std::sqrt(up) : hi.y);
      }
    return top;
  }
};

// A hat sits on the hair under it, for every hair style: grown to go round big hair and
// lifted so its crown clears the hair's, never sunk into it; over short hair, or none, it
// sits as it is modelled.
TEST_F(HatOverHairTest, AHatSitsOnTheHairUnderItForEveryStyle) {
  c.anim->gameObject().SetActive(false);  // the body stands at rest
  const WearPoint& point = *FindWearPoint("HatHolder");
  Loaded(HatType::Hat1);  // a cap: its crown goes round the hair
  c.WearClothes(HatType::Hat1);
  EXPECT_EQ(body.hatHolder->transform.localScale, glm::vec3(point.scale)) << "over the body's own hair";
  float afroScale = 0.0f;
  for (HairType hair : {HairType::Hair1, HairType::Hair2, HairType::Hair3, HairType::Hair4, HairType::Hair5,
                        HairType::Hair6, HairType::Hair7, HairType::Hair8, HairType::Hair9}) {
    Loaded(hair);
    c.WearClothes(hair);
    engine.Step(kFrame);  // the old hair goes
    const float hatTop = TopOf(c.hatHolder, false);
    EXPECT_GE(hatTop + 0.01f, TopOf(c.hairHolder, true)) << EnumName(hair) << ": the cap sinks into the hair";
    EXPECT_GE(body.hatHolder->transform.localScale.x, point.scale) << EnumName(hair);
    if (hair == HairType::Hair7) afroScale = body.hatHolder->transform.localScale.x / point.scale;
  }
  EXPECT_GT(afroScale, 1.2f) << "the cap goes round the afro";
  // A hat put on after the hair fits it too, and with the hair off it sits as modelled again.
  c.WearClothes(HatType::Hat3);
  EXPECT_GT(body.hatHolder->transform.localPosition.y, point.position.y);
  c.WearClothes(HairType::None);
  engine.Step(kFrame);
  EXPECT_EQ(body.hatHolder->transform.localScale, glm::vec3(point.scale));
  EXPECT_EQ(body.hatHolder->transform.localPosition, point.position);
}

}  // namespace
