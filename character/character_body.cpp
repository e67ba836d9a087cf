#include "character/character_body.h"

#include <array>
#include <string>
#include <vector>

#include "catalog/wear_points.h"
#include "character/character.h"
#include "character/under_layer.h"
#include "platform/animation/body_clips.h"
#include "platform/animation/body_layout.h"
#include "platform/animation/hanging_grip.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"
#include "platform/system/log.h"

namespace game {
namespace {

using platform::BodySegment;
using platform::LayoutOf;
using platform::Ref;
using platform::SceneObject;
namespace cb = character_body;

// The skin a dress uncovers lies this far inside the torso and the arms, so it never shows
// through their clothes.
constexpr float kInnerTorso = 0.94f;
constexpr float kInnerArm = 0.85f;

// The shoulders: a bar lying across the top of the torso whose round ends take in the tops
// of the arms, so an arm grows out of a shoulder instead of hanging from a ball beside the
// torso's dome. Its ends sit on the shoulder joints, so a raised arm turns inside them.
// Low and no deeper than an arm's top: the torso's dome stays over its middle, so it shows
// only where the dome falls away towards the arms, as the slope of a shoulder, and a shirt
// whose sleeves cover the arm's top covers its ends too.
constexpr glm::vec3 kShoulderSize{0.09f, 0.5f, 0.1f};  // across: height, span, depth
constexpr float kShoulderDrop = 0.03f;                 // its axis under the joints

// A parent with an engine gets its child made by that engine; a parent without one, as in a
// template, takes ownership of a plain object directly. Building goes through here for its
// objects, which lets one code path serve both cases.
SceneObject* AddObject(SceneObject& parent, std::string_view name) {
  if (platform::Engine* engine = parent.engine()) return engine->CreateObject(std::string(name), &parent);
  return parent.AddChild(std::make_unique<SceneObject>(std::string(name)));
}

// Depth first, the first of that name; what is on its way out does not count.
SceneObject* FindNamed(const SceneObject& under, std::string_view name) {
  // The starting object itself is not tested, only what is below it. One child's whole subtree is
  // searched before the next sibling, so a deep match in an early branch wins over a shallow one
  // in a later branch.
  for (size_t i = 0; i < under.childCount(); ++i) {
    SceneObject* child = under.GetChild(i);
    // Skipping before the name test and the recursion leaves out the whole subtree of a child that
    // is being destroyed, not just the child.
    if (child->destroyPending()) continue;
    if (child->name == name) return child;
    if (SceneObject* found = FindNamed(*child, name)) return found;
  }
  return nullptr;
}

platform::Renderer* AddShape(SceneObject& bone, std::string_view name, std::string_view mesh, const glm::vec3& size,
                             const glm::vec3& center, const std::shared_ptr<platform::Material>& material,
                             float taper = 1.0f) {
  SceneObject* shape = AddObject(bone, name);
  shape->transform.localPosition = center;
  auto* renderer = shape->AddComponent<platform::Renderer>();
  renderer->mesh = std::string(mesh);
  renderer->size = size;
  renderer->taper = taper;
  renderer->material = material;
  return renderer;
}

// The bare part the layout gives a bone.
platform::Renderer* AddBarePart(SceneObject& bone, BodySegment segment, const std::shared_ptr<platform::Material>& material) {
  const platform::BodySegmentLayout& layout = LayoutOf(segment);
  return AddShape(bone, std::string(layout.name) + std::string(cb::kPartSuffix), layout.mesh, layout.size, layout.center,
                  material, layout.taper);
}

// Where each attachment point of the body goes (catalog/wear_points.h has the places).
struct HolderSpot {
  std::string_view name;
  Ref<SceneObject> CharacterBody::*field;
};

constexpr HolderSpot kHolderSpots[] = {
    {"HatHolder", &CharacterBody::hatHolder},         {"HairHolder", &CharacterBody::hairHolder},
    {"GlassHolder", &CharacterBody::glassHolder},     {"NeckHolder", &CharacterBody::neckHolder},
    {"ShirtHolder", &CharacterBody::shirtHolder},     {"AdvancedShirt", &CharacterBody::advancedShirt},
    {"AdvancedDress", &CharacterBody::advancedDress}, {"WingHolder", &CharacterBody::wingHolder},
    {"BagHolder", &CharacterBody::bagHolder},         {"SkirtHolder", &CharacterBody::skirtHolder},
    {"AdvancedSkirt", &CharacterBody::advancedSkirt}, {"LeftFoot", &CharacterBody::leftFoot},
    {"RightFoot", &CharacterBody::rightFoot},
};

struct PartSpot {
  std::string_view name;
  Ref<BodyMesh> CharacterBody::*field;
};

// Used only for finding. BuildCharacterBody spells the same names out itself, so a part renamed or
// added in one place must be changed in the other, or the search reports it missing or never looks
// for it.
constexpr PartSpot kPartSpots[] = {
    {"HeadMesh", &CharacterBody::headMesh},
    {"BodyTopMesh", &CharacterBody::bodyTopMesh},
    {"RightArmMesh", &CharacterBody::rightArmMesh},
    {"LeftArmMesh", &CharacterBody::leftArmMesh},
    {"RightLegMesh", &CharacterBody::rightLegMesh},
    {"LeftLegMesh", &CharacterBody::leftLegMesh},
    {"SkinHeadMesh", &CharacterBody::skinHeadMesh},
    {"SkinBodyTopMesh", &CharacterBody::skinBodyTopMesh},
    {"SkinRightArmMesh", &CharacterBody::skinRightArmMesh},
    {"SkinLeftArmMesh", &CharacterBody::skinLeftArmMesh},
    {"SkinRightLegMesh", &CharacterBody::skinRightLegMesh},
    {"SkinLeftLegMesh", &CharacterBody::skinLeftLegMesh},
};

std::shared_ptr<platform::Material> Solid(std::string name, std::string_view color, std::string_view pattern = {},
                                          std::initializer_list<std::string_view> colors = {}) {
  auto material = std::make_shared<platform::Material>(std::move(name));
  glm::vec4 value(1.0f);
  platform::ParseHtmlColor(color, value);
  material->setColor(value);
  if (!pattern.empty()) {
    auto texture = std::make_shared<platform::Texture>();
    texture->name = material->name + "_Tex";
    texture->pattern = std::string(pattern);
    for (std::string_view c : colors) {
      glm::vec4 v(1.0f);
      platform::ParseHtmlColor(c, v);
      texture->colors.push_back(v);
    }
    material->setMainTexture(texture);
  }
  return material;
}

BodyMaterials WithDefaults(BodyMaterials m) {
  constexpr std::string_view kPeach = "#F1C8A5";
  if (!m.skin) m.skin = Solid("BodySkin", kPeach);
  if (!m.top) m.top = Solid("BodyTop", kPeach);
  if (!m.bottom) m.bottom = Solid("BodyBottom", kPeach);
  if (!m.underwear) m.underwear = Solid("BodyUnderwear", "#FFFCF6");
  if (!m.shorts) m.shorts = Solid("BodyShorts", "#F8DCE3");
  if (!m.trim) m.trim = Solid("BodyTrim", "#EE9BB0");
  if (!m.hair) m.hair = Solid("BodyHair", "#4A3024", "strands", {"#4A3024", "#7A5440"});
  if (!m.face) m.face = Solid("BodyFace", "#FFFFFF", "face:neutral", {"#2B2B2B", "#5A7FCF", "#EE9AA2"});
  return m;
}

// The renderers stay on their bones; the new object under Parts only refers to them. That is how
// one BodyMesh can cover shapes on several bones, such as an upper and a lower arm.
BodyMesh* AddBodyMesh(SceneObject& parts, std::string_view name, std::initializer_list<platform::Renderer*> renderers) {
  auto* mesh = AddObject(parts, name)->AddComponent<BodyMesh>();
  for (platform::Renderer* renderer : renderers) mesh->renderers.emplace_back(renderer);
  return mesh;
}

// Plain pointers used only while building, to carry the shapes from AddArm to the BodyMesh groups.
// The first two belong to the clothing layer, the other three to the skin layer.
struct ArmParts {
  platform::Renderer *upper, *lower, *upperSkin, *lowerSkin, *hand;
};

ArmParts AddArm(SceneObject& upperBone, SceneObject& lowerBone, BodySegment upper, BodySegment lower,
                std::string_view side, const BodyMaterials& m) {
  ArmParts arm{};
  arm.upper = AddBarePart(upperBone, upper, m.top);
  arm.lower = AddBarePart(lowerBone, lower, m.top);
  const auto& u = LayoutOf(upper);
  const auto& l = LayoutOf(lower);
  const glm::vec3 thinner(kInnerArm, 1.0f, kInnerArm);
  const glm::vec3 shorter(1.0f, 0.95f, 1.0f);
  arm.upperSkin =
      AddShape(upperBone, std::string(u.name) + "Skin", u.mesh, u.size * thinner * shorter, u.center, m.skin, u.taper);
  arm.lowerSkin =
      AddShape(lowerBone, std::string(l.name) + "Skin", l.mesh, l.size * thinner * shorter, l.center, m.skin, l.taper);
  // A small mitten of a hand just past the sleeve's end, a little flat, the thumb's side
  // forward, longer than it is wide so it reads as a hand and not a ball on the wrist.
  arm.hand = AddShape(lowerBone, std::string("Hand") + std::string(side), "capsule", {0.064f, 0.118f, 0.08f},
                      {0.0f, -platform::kLowerArmLength - 0.012f, 0.005f}, m.skin, 1.12f);
  return arm;
}

// The body's own clothes and hair (under_layer.h): a fitted top from the waist to under the
// arms, shorts that reach a little down the thighs, and short hair that leaves the face and
// the ears free.
void AddUnderLayer(SceneObject& root, SceneObject& torso, SceneObject& hips, SceneObject& thighL, SceneObject& thighR,
                   SceneObject& head, const BodyMaterials& m) {
  auto* layer = root.AddComponent<UnderLayer>();
  const auto& t = LayoutOf(BodySegment::Torso);
  const float waist = t.center.y - 0.5f * t.size.y;
  // From the waist to just under the arms; a tapered capsule like the torso, a little larger.
  const float height = 0.74f * t.size.y;
  const float widen = 1.0f + (t.taper - 1.0f) * 0.26f;
  // Over the shorts' waistband, clear of it, so the two never fight for the same pixels.
  const glm::vec3 topSize(t.size.x * 1.17f, height, t.size.z * 1.24f);
  const float topTaper = t.taper / widen;
  const float topY = waist + 0.5f * height + 0.012f;
  layer->top.emplace_back(AddShape(torso, "UnderTop", "cylinder", topSize, {0.0f, topY, 0.0f}, m.underwear, topTaper));
  // A thin hem of the trim round the top's upper edge, which marks it as underwear and not a
  // tube top or a shirt.
  constexpr float kHem = 0.022f;
  const glm::vec3 topEdge = topSize * glm::vec3(topTaper, 1.0f, topTaper);
  layer->top.emplace_back(AddShape(torso, "UnderTopHem", "cylinder", {topEdge.x * 1.025f, kHem, topEdge.z * 1.035f},
                                   {0.0f, topY + 0.5f * (height - kHem) + 0.002f, 0.0f}, m.trim));
  const auto& h = LayoutOf(BodySegment::Hips);
  layer->bottom.emplace_back(AddShape(hips, "UnderShorts", "cylinder", {h.size.x * 1.14f, 0.14f, h.size.z * 1.27f},
                                      {0.0f, -0.015f, 0.0f}, m.shorts, 0.97f));
  const auto& leg = LayoutOf(BodySegment::UpperLegL);
  const glm::vec3 legSize(leg.size.x * leg.taper * 1.12f, 0.12f, leg.size.z * leg.taper * 1.12f);
  constexpr float kLegTaper = 1.06f;
  constexpr float kLegY = -0.05f;
  for (SceneObject* thigh : {&thighL, &thighR}) {
    const bool left = thigh == &thighL;
    layer->bottom.emplace_back(
        AddShape(*thigh, left ? "UnderShortsL" : "UnderShortsR", "cylinder", legSize, {0.0f, kLegY, 0.0f}, m.shorts, kLegTaper));
    // Its cuff of the trim, as the top's hem.
    layer->bottom.emplace_back(AddShape(*thigh, left ? "UnderShortsCuffL" : "UnderShortsCuffR", "cylinder",
                                        legSize * glm::vec3(1.04f, 0.0f, 1.04f) + glm::vec3(0.0f, kHem, 0.0f),
                                        {0.0f, kLegY - 0.5f * (legSize.y - kHem) - 0.002f, 0.0f}, m.trim));
  }
  // Short hair: a cap over the top and the back of the head, a side-swept fringe.
  const auto& hd = LayoutOf(BodySegment::Head);
  layer->hair.emplace_back(AddShape(head, "BaseHair", "sphere", hd.size * glm::vec3(1.1f, 1.1f, 1.08f),
                                    hd.center + glm::vec3(0.0f, 0.065f, -0.065f), m.hair));
  SceneObject* fringe = AddObject(head, "BaseFringe");
  fringe->transform.localPosition = hd.center + glm::vec3(0.04f, 0.175f, 0.15f);
  fringe->transform.localRotation = platform::RotationFromEuler({-28.0f, 0.0f, 14.0f});
  auto* sweep = fringe->AddComponent<platform::Renderer>();
  sweep->mesh = "sphere";
  sweep->size = {0.44f, 0.14f, 0.22f};
  sweep->material = m.hair;
  layer->fringe.emplace_back(sweep);
}

}  // namespace

CharacterBody BuildCharacterBody(SceneObject& root, const BodyMaterials& materials) {
  const BodyMaterials m = WithDefaults(materials);
  const bool live = root.engine() != nullptr;
  CharacterBody body;
  SceneObject* model = AddObject(root, cb::kModel);
  body.model = model;

  // The controller's object stays off until its states exist, so it starts in its default.
  SceneObject* rigObject = AddObject(*model, cb::kRig);
  if (live) rigObject->SetActive(false);
  platform::BuildBodySkeleton(*model);
  auto* anim = rigObject->AddComponent<platform::Animator>();
  platform::AddBodyStates(*anim);
  auto* rig = rigObject->AddComponent<platform::BodyRig>();
  rig->animator = anim;
  rig->Bind(*model);
  if (live) rigObject->SetActive(true);
  body.anim = anim;
  body.rig = rig;
  auto bone = [&](BodySegment segment) -> SceneObject& { return *rig->bone(segment).get(); };

  // Bare parts and the skin.
  SceneObject& head = bone(BodySegment::Head);
  SceneObject& torso = bone(BodySegment::Torso);
  platform::Renderer* skinHead = AddBarePart(head, BodySegment::Head, m.skin);
  // The face hugs the front of the head, standing just proud of it, round enough to follow
  // the head's curve so both eyes show from the side as well.
  const auto& headLayout = LayoutOf(BodySegment::Head);
  const glm::vec3 faceSize = headLayout.size * glm::vec3(0.9f, 0.78f, 0.8f);
  const glm::vec3 faceCenter =
      headLayout.center + glm::vec3(0.0f, -0.07f * headLayout.size.y, 0.5f * (headLayout.size.z - faceSize.z) + 0.005f);
  platform::Renderer* face = AddShape(head, "Face", "sphere", faceSize, faceCenter, m.face);
  std::array<platform::Renderer*, 2> ears{};
  for (float side : {-1.0f, 1.0f})
    ears[side < 0 ? 0 : 1] = AddShape(head, side < 0 ? "EarL" : "EarR", "sphere", {0.05f, 0.1f, 0.07f},
                                      headLayout.center + glm::vec3(side * 0.485f * headLayout.size.x, -0.04f, -0.01f), m.skin);
  platform::Renderer* torsoPart = AddBarePart(torso, BodySegment::Torso, m.top);
  const auto& torsoLayout = LayoutOf(BodySegment::Torso);
  platform::Renderer* torsoSkin = AddShape(torso, "TorsoSkin", torsoLayout.mesh, torsoLayout.size * kInnerTorso,
                                           torsoLayout.center, m.skin, torsoLayout.taper);
  const glm::vec3 shoulderAt(0.0f, platform::RestPositionInBody(BodySegment::UpperArmR).y -
                                       platform::RestPositionInBody(BodySegment::Torso).y - kShoulderDrop, 0.0f);
  auto addShoulders = [&](std::string_view name, float inner, const std::shared_ptr<platform::Material>& material) {
    platform::Renderer* bar = AddShape(torso, name, "capsule", kShoulderSize * glm::vec3(inner, 1.0f, inner), shoulderAt,
                                       material);
    // Turned so the capsule's length runs across the body.
    bar->gameObject().transform.localRotation = platform::RotationFromEuler({0.0f, 0.0f, 90.0f});
    return bar;
  };
  platform::Renderer* shoulders = addShoulders("Shoulders", 1.0f, m.top);
  platform::Renderer* shouldersSkin = addShoulders("ShouldersSkin", kInnerTorso, m.skin);
  platform::Renderer* neck = AddShape(torso, "Neck", "capsule", {0.1f, 0.16f, 0.1f},
                                      {0.0f, torsoLayout.center.y + 0.5f * torsoLayout.size.y + 0.03f, 0.0f}, m.skin);
  const ArmParts left = AddArm(bone(BodySegment::UpperArmL), bone(BodySegment::LowerArmL), BodySegment::UpperArmL,
                               BodySegment::LowerArmL, "L", m);
  const ArmParts right = AddArm(bone(BodySegment::UpperArmR), bone(BodySegment::LowerArmR), BodySegment::UpperArmR,
                                BodySegment::LowerArmR, "R", m);
  platform::Renderer* upperLegL = AddBarePart(bone(BodySegment::UpperLegL), BodySegment::UpperLegL, m.bottom);
  platform::Renderer* lowerLegL = AddBarePart(bone(BodySegment::LowerLegL), BodySegment::LowerLegL, m.bottom);
  platform::Renderer* upperLegR = AddBarePart(bone(BodySegment::UpperLegR), BodySegment::UpperLegR, m.bottom);
  platform::Renderer* lowerLegR = AddBarePart(bone(BodySegment::LowerLegR), BodySegment::LowerLegR, m.bottom);
  platform::Renderer* footL = AddBarePart(bone(BodySegment::FootL), BodySegment::FootL, m.skin);
  platform::Renderer* footR = AddBarePart(bone(BodySegment::FootR), BodySegment::FootR, m.skin);
  // The seat goes with the legs: trousers painted on them cover it too.
  body.hips = AddBarePart(bone(BodySegment::Hips), BodySegment::Hips, m.bottom);
  AddUnderLayer(root, torso, bone(BodySegment::Hips), bone(BodySegment::UpperLegL), bone(BodySegment::UpperLegR), head, m);

  // Attachment points.
  for (const HolderSpot& spot : kHolderSpots) {
    const WearPoint& point = *FindWearPoint(spot.name);
    SceneObject* holder = AddObject(bone(point.bone), spot.name);
    holder->transform.localPosition = point.position;
    holder->transform.localRotation = platform::RotationFromEuler({0.0f, point.yaw, 0.0f});
    holder->transform.localScale = glm::vec3(point.scale);
    body.*spot.field = holder;
  }
  // A bag hangs from the hand whatever the arm does, so no pose lifts it past the face.
  body.bagHolder->AddComponent<platform::HangingGrip>()->yaw = FindWearPoint("BagHolder")->yaw;

  // The body parts the rules and the skin colour work on.
  SceneObject* parts = AddObject(*model, cb::kParts);
  body.headMesh = AddBodyMesh(*parts, "HeadMesh", {face});
  body.bodyTopMesh = AddBodyMesh(*parts, "BodyTopMesh", {torsoPart, shoulders});
  body.rightArmMesh = AddBodyMesh(*parts, "RightArmMesh", {right.upper, right.lower});
  body.leftArmMesh = AddBodyMesh(*parts, "LeftArmMesh", {left.upper, left.lower});
  body.rightLegMesh = AddBodyMesh(*parts, "RightLegMesh", {upperLegR, lowerLegR});
  body.leftLegMesh = AddBodyMesh(*parts, "LeftLegMesh", {upperLegL, lowerLegL, body.hips.get()});
  body.skinHeadMesh = AddBodyMesh(*parts, "SkinHeadMesh", {skinHead, ears[0], ears[1]});
  body.skinBodyTopMesh = AddBodyMesh(*parts, "SkinBodyTopMesh", {neck, torsoSkin, shouldersSkin});
  body.skinRightArmMesh = AddBodyMesh(*parts, "SkinRightArmMesh", {right.upperSkin, right.lowerSkin, right.hand});
  body.skinLeftArmMesh = AddBodyMesh(*parts, "SkinLeftArmMesh", {left.upperSkin, left.lowerSkin, left.hand});
  body.skinRightLegMesh = AddBodyMesh(*parts, "SkinRightLegMesh", {footR});
  if (auto* layer = root.GetComponent<UnderLayer>())
  {
    for (platform::Renderer* r : {torsoSkin, shouldersSkin, left.upperSkin, left.lowerSkin, right.upperSkin, right.lowerSkin})
      layer->inner.emplace_back(r);
    layer->shoulders.emplace_back(shoulders);
  }
  body.skinLeftLegMesh = AddBodyMesh(*parts, "SkinLeftLegMesh", {footL});
  return body;
}

bool FindCharacterBody(SceneObject& root, CharacterBody& out) {
  CharacterBody body;
  std::string missing;
  auto note = [&](std::string_view what) {
    if (!missing.empty()) missing += ", ";
    missing += what;
  };
  SceneObject* model = FindNamed(root, cb::kModel);
  if (!model) {
    platform::log::Warning("CharacterBody - no " + std::string(cb::kModel) + " under '" + root.name + "'");
    out = body;
    return false;
  }
  body.model = model;
  if (SceneObject* rigObject = FindNamed(*model, cb::kRig)) {
    body.anim = rigObject->GetComponent<platform::Animator>();
    body.rig = rigObject->GetComponent<platform::BodyRig>();
  }
  if (!body.anim) note("the animation controller");
  if (!body.rig) note("the rig");
  for (const HolderSpot& spot : kHolderSpots) {
    body.*spot.field = FindNamed(*model, spot.name);
    if (!(body.*spot.field)) note(spot.name);
  }
  SceneObject* parts = FindNamed(*model, cb::kParts);
  for (const PartSpot& spot : kPartSpots) {
    SceneObject* part = parts ? FindNamed(*parts, spot.name) : nullptr;
    body.*spot.field = part ? part->GetComponent<BodyMesh>() : nullptr;
    if (!(body.*spot.field)) note(spot.name);
  }
  const std::string hipsName = std::string(LayoutOf(BodySegment::Hips).name) + std::string(cb::kPartSuffix);
  if (SceneObject* hips = FindNamed(*model, hipsName)) body.hips = hips->GetComponent<platform::Renderer>();
  if (!body.hips) note(hipsName);
  if (!missing.empty()) platform::log::Warning("CharacterBody - '" + root.name + "' has no " + missing);
  out = body;
  return missing.empty();
}

// Copies every listed reference, empty ones included, so a partly found body overwrites what the
// character had. The model, rig, hips and the six skin meshes are not passed on; a caller that
// needs them must keep the CharacterBody.
void AssignCharacterBody(Character& c, const CharacterBody& body) {
  c.anim = body.anim;
  c.leftFoot = body.leftFoot;
  c.rightFoot = body.rightFoot;
  c.hatHolder = body.hatHolder;
  c.shirtHolder = body.shirtHolder;
  c.skirtHolder = body.skirtHolder;
  c.hairHolder = body.hairHolder;
  c.neckHolder = body.neckHolder;
  c.wingHolder = body.wingHolder;
  c.glassHolder = body.glassHolder;
  c.bagHolder = body.bagHolder;
  c.advancedShirt = body.advancedShirt;
  c.advancedDress = body.advancedDress;
  c.advancedSkirt = body.advancedSkirt;
  c.headMesh = body.headMesh;
  c.bodyTopMesh = body.bodyTopMesh;
  c.rightArmMesh = body.rightArmMesh;
  c.leftArmMesh = body.leftArmMesh;
  c.rightLegMesh = body.rightLegMesh;
  c.leftLegMesh = body.leftLegMesh;
}

// Worked out from the layout alone, so it needs no built body and ignores hats and hair. A head
// bone resting at 1.40 with its center 0.15 up and a height of 0.30 gives 1.40 + 0.15 + 0.15 =
// 1.70.
float StandingHeight() {
  const auto& head = LayoutOf(BodySegment::Head);
  return platform::RestPositionInBody(BodySegment::Head).y + head.center.y + 0.5f * head.size.y;
}

}  // namespace game
