#include "character/character_body.h"

#include <string>
#include <vector>

#include "character/character.h"
#include "platform/animation/body_clips.h"
#include "platform/animation/body_layout.h"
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

SceneObject* AddObject(SceneObject& parent, std::string_view name) {
  if (platform::Engine* engine = parent.engine()) return engine->CreateObject(std::string(name), &parent);
  return parent.AddChild(std::make_unique<SceneObject>(std::string(name)));
}

// Depth first, the first of that name; what is on its way out does not count.
SceneObject* FindNamed(const SceneObject& under, std::string_view name) {
  for (size_t i = 0; i < under.childCount(); ++i) {
    SceneObject* child = under.GetChild(i);
    if (child->destroyPending()) continue;
    if (child->name == name) return child;
    if (SceneObject* found = FindNamed(*child, name)) return found;
  }
  return nullptr;
}

platform::Renderer* AddShape(SceneObject& bone, std::string_view name, std::string_view mesh, const glm::vec3& size,
                             const glm::vec3& center, const std::shared_ptr<platform::Material>& material) {
  SceneObject* shape = AddObject(bone, name);
  shape->transform.localPosition = center;
  auto* renderer = shape->AddComponent<platform::Renderer>();
  renderer->mesh = std::string(mesh);
  renderer->size = size;
  renderer->material = material;
  return renderer;
}

// The bare part the layout gives a bone.
platform::Renderer* AddBarePart(SceneObject& bone, BodySegment segment, const std::shared_ptr<platform::Material>& material) {
  const platform::BodySegmentLayout& layout = LayoutOf(segment);
  return AddShape(bone, std::string(layout.name) + std::string(cb::kPartSuffix), layout.mesh, layout.size, layout.center,
                  material);
}

struct HolderSpot {
  std::string_view name;
  Ref<SceneObject> CharacterBody::*field;
  BodySegment bone;
  glm::vec3 position;
  float yaw;  // degrees about the bone's up
  float scale;
};

const std::vector<HolderSpot>& HolderSpots() {
  static const std::vector<HolderSpot> spots = [] {
    const auto& head = LayoutOf(BodySegment::Head);
    const glm::vec3 headCenter = head.center;
    const auto& torso = LayoutOf(BodySegment::Torso);
    const glm::vec3 torsoMiddle = torso.center;
    const glm::vec3 torsoTop = torso.center + glm::vec3(0.0f, 0.5f * torso.size.y, 0.0f);
    const auto& foot = LayoutOf(BodySegment::FootL);
    const float sole = foot.center.y - 0.5f * foot.size.y;
    const float k = head.size.x / cb::kModelledHeadWidth;
    // The eyes sit a little below the middle of the face, and the lenses (modelled 0.12 in
    // front of the middle) clear it.
    const glm::vec3 eyes = headCenter + glm::vec3(0.0f, -0.06f * head.size.y, 0.5f * head.size.z + 0.03f - 0.12f * k);
    const glm::vec3 waist(0.0f, 0.03f, 0.0f);
    return std::vector<HolderSpot>{
        {"HatHolder", &CharacterBody::hatHolder, BodySegment::Head, headCenter, 0.0f, k},
        {"HairHolder", &CharacterBody::hairHolder, BodySegment::Head, headCenter, 0.0f, k},
        {"GlassHolder", &CharacterBody::glassHolder, BodySegment::Head, eyes, 0.0f, k},
        {"NeckHolder", &CharacterBody::neckHolder, BodySegment::Torso, torsoTop, 0.0f, 1.0f},
        {"ShirtHolder", &CharacterBody::shirtHolder, BodySegment::Torso, torsoMiddle, 0.0f, 1.0f},
        {"AdvancedShirt", &CharacterBody::advancedShirt, BodySegment::Torso, torsoMiddle, 0.0f, 1.0f},
        {"AdvancedDress", &CharacterBody::advancedDress, BodySegment::Torso, {0.0f, 0.1f, 0.0f}, 0.0f, 1.0f},
        {"WingHolder", &CharacterBody::wingHolder, BodySegment::Torso, {0.0f, 0.25f, 0.0f}, 0.0f, 1.0f},
        {"BagHolder", &CharacterBody::bagHolder, BodySegment::Torso, {0.33f, 0.1f, 0.0f}, 90.0f, 1.0f},
        {"SkirtHolder", &CharacterBody::skirtHolder, BodySegment::Hips, waist, 0.0f, 1.0f},
        {"AdvancedSkirt", &CharacterBody::advancedSkirt, BodySegment::Hips, waist, 0.0f, 1.0f},
        {"LeftFoot", &CharacterBody::leftFoot, BodySegment::FootL, {0.0f, sole, 0.0f}, 0.0f, 1.0f},
        {"RightFoot", &CharacterBody::rightFoot, BodySegment::FootR, {0.0f, sole, 0.0f}, 0.0f, 1.0f},
    };
  }();
  return spots;
}

struct PartSpot {
  std::string_view name;
  Ref<BodyMesh> CharacterBody::*field;
};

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

std::shared_ptr<platform::Material> Solid(std::string name, std::string_view color) {
  auto material = std::make_shared<platform::Material>(std::move(name));
  glm::vec4 value(1.0f);
  platform::ParseHtmlColor(color, value);
  material->setColor(value);
  return material;
}

BodyMaterials WithDefaults(BodyMaterials m) {
  constexpr std::string_view kPeach = "#F1C8A5";
  if (!m.skin) m.skin = Solid("BodySkin", kPeach);
  if (!m.top) m.top = Solid("BodyTop", kPeach);
  if (!m.bottom) m.bottom = Solid("BodyBottom", kPeach);
  if (!m.hips) m.hips = Solid("BodyHips", "#EFE6F6");
  if (!m.face) {
    m.face = Solid("BodyFace", "#FFFFFF");
    auto features = std::make_shared<platform::Texture>();
    features->name = "BodyFace_Tex";
    features->pattern = "face:neutral";
    for (std::string_view color : {"#2B2B2B", "#C76B6B", "#F1C8A5"}) {
      glm::vec4 value(1.0f);
      platform::ParseHtmlColor(color, value);
      features->colors.push_back(value);
    }
    m.face->setMainTexture(features);
  }
  return m;
}

BodyMesh* AddBodyMesh(SceneObject& parts, std::string_view name, std::initializer_list<platform::Renderer*> renderers) {
  auto* mesh = AddObject(parts, name)->AddComponent<BodyMesh>();
  for (platform::Renderer* renderer : renderers) mesh->renderers.emplace_back(renderer);
  return mesh;
}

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
  arm.upperSkin = AddShape(upperBone, std::string(u.name) + "Skin", u.mesh, u.size * thinner * shorter, u.center, m.skin);
  arm.lowerSkin = AddShape(lowerBone, std::string(l.name) + "Skin", l.mesh, l.size * thinner * shorter, l.center, m.skin);
  // A round mitten of a hand just past the sleeve's end.
  arm.hand = AddShape(lowerBone, std::string("Hand") + std::string(side), "sphere", {0.12f, 0.13f, 0.12f},
                      {0.0f, -platform::kLowerArmLength - 0.01f, 0.0f}, m.skin);
  return arm;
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
  // The face hugs the front of the head, standing just proud of it.
  const auto& headLayout = LayoutOf(BodySegment::Head);
  const glm::vec3 faceSize = headLayout.size * glm::vec3(0.75f, 0.62f, 0.5f);
  const glm::vec3 faceCenter =
      headLayout.center + glm::vec3(0.0f, -0.08f * headLayout.size.y, 0.5f * (headLayout.size.z - faceSize.z) + 0.005f);
  platform::Renderer* face = AddShape(head, "Face", "sphere", faceSize, faceCenter, m.face);
  platform::Renderer* torsoPart = AddBarePart(torso, BodySegment::Torso, m.top);
  const auto& torsoLayout = LayoutOf(BodySegment::Torso);
  platform::Renderer* torsoSkin =
      AddShape(torso, "TorsoSkin", torsoLayout.mesh, torsoLayout.size * kInnerTorso, torsoLayout.center, m.skin);
  platform::Renderer* neck = AddShape(torso, "Neck", "capsule", {0.13f, 0.14f, 0.13f},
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
  body.hips = AddBarePart(bone(BodySegment::Hips), BodySegment::Hips, m.hips);

  // Attachment points.
  for (const HolderSpot& spot : HolderSpots()) {
    SceneObject* holder = AddObject(bone(spot.bone), spot.name);
    holder->transform.localPosition = spot.position;
    holder->transform.localRotation = platform::RotationFromEuler({0.0f, spot.yaw, 0.0f});
    holder->transform.localScale = glm::vec3(spot.scale);
    body.*spot.field = holder;
  }

  // The body parts the rules and the skin colour work on.
  SceneObject* parts = AddObject(*model, cb::kParts);
  body.headMesh = AddBodyMesh(*parts, "HeadMesh", {face});
  body.bodyTopMesh = AddBodyMesh(*parts, "BodyTopMesh", {torsoPart});
  body.rightArmMesh = AddBodyMesh(*parts, "RightArmMesh", {right.upper, right.lower});
  body.leftArmMesh = AddBodyMesh(*parts, "LeftArmMesh", {left.upper, left.lower});
  body.rightLegMesh = AddBodyMesh(*parts, "RightLegMesh", {upperLegR, lowerLegR});
  body.leftLegMesh = AddBodyMesh(*parts, "LeftLegMesh", {upperLegL, lowerLegL});
  body.skinHeadMesh = AddBodyMesh(*parts, "SkinHeadMesh", {skinHead});
  body.skinBodyTopMesh = AddBodyMesh(*parts, "SkinBodyTopMesh", {neck, torsoSkin});
  body.skinRightArmMesh = AddBodyMesh(*parts, "SkinRightArmMesh", {right.upperSkin, right.lowerSkin, right.hand});
  body.skinLeftArmMesh = AddBodyMesh(*parts, "SkinLeftArmMesh", {left.upperSkin, left.lowerSkin, left.hand});
  body.skinRightLegMesh = AddBodyMesh(*parts, "SkinRightLegMesh", {footR});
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
  for (const HolderSpot& spot : HolderSpots()) {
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

float StandingHeight() {
  const auto& head = LayoutOf(BodySegment::Head);
  return platform::RestPositionInBody(BodySegment::Head).y + head.center.y + 0.5f * head.size.y;
}

}  // namespace game
