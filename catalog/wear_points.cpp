/*
 * Builds the table of attachment points from the body layout and answers questions about it.
 * WearPointOf turns an item kind into a point name and finds it through FindWearPoint, which scans
 * the table. HatFitOver and AtRestInBone are pure calculations, the first on hair measurements,
 * the second on a point and the body's rest positions.
 */
#include "catalog/wear_points.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

namespace game {

using platform::BodySegment;
using platform::LayoutOf;

const std::vector<WearPoint>& WearPoints() {
  // Built on the first call and constant afterwards, so the pointers and references the lookups
  // return stay valid.
  static const std::vector<WearPoint> points = [] {
    const auto& head = LayoutOf(BodySegment::Head);
    const glm::vec3 headCenter = head.center;
    const auto& torso = LayoutOf(BodySegment::Torso);
    const glm::vec3 torsoMiddle = torso.center;
    const glm::vec3 torsoTop = torso.center + glm::vec3(0.0f, 0.5f * torso.size.y, 0.0f);
    const auto& foot = LayoutOf(BodySegment::FootL);
    const float sole = foot.center.y - 0.5f * foot.size.y;
    // Ratio of this head to the modelled one: a head 0.39 wide gives 0.39 / 0.26 = 1.5.
    const float k = head.size.x / kModelledHeadWidth;
    // The eyes sit a little below the middle of the face, and the lenses (modelled 0.12 in
    // front of the middle) clear it.
    const glm::vec3 eyes = headCenter + glm::vec3(0.0f, -0.06f * head.size.y, 0.5f * head.size.z + 0.03f - 0.12f * k);
    const glm::vec3 waist(0.0f, 0.03f, 0.0f);
    return std::vector<WearPoint>{
        {"HatHolder", BodySegment::Head, headCenter, 0.0f, k},
        {"HairHolder", BodySegment::Head, headCenter, 0.0f, k},
        {"GlassHolder", BodySegment::Head, eyes, 0.0f, k},
        {"NeckHolder", BodySegment::Torso, torsoTop, 0.0f, 1.0f},
        {"ShirtHolder", BodySegment::Torso, torsoMiddle, 0.0f, 1.0f},
        {"AdvancedShirt", BodySegment::Torso, torsoMiddle, 0.0f, 1.0f},
        {"AdvancedDress", BodySegment::Torso, {0.0f, 0.1f, 0.0f}, 0.0f, 1.0f},
        {"WingHolder", BodySegment::Torso, {0.0f, 0.25f, 0.0f}, 0.0f, 1.0f},
        {"BagHolder", BodySegment::LowerArmR, {0.0f, -platform::kLowerArmLength, 0.0f}, 40.0f, 1.0f},
        {"SkirtHolder", BodySegment::Hips, waist, 0.0f, 1.0f},
        {"AdvancedSkirt", BodySegment::Hips, waist, 0.0f, 1.0f},
        {"LeftFoot", BodySegment::FootL, {0.0f, sole, 0.0f}, 0.0f, 1.0f},
        {"RightFoot", BodySegment::FootR, {0.0f, sole, 0.0f}, 0.0f, 1.0f},
    };
  }();
  return points;
}

const WearPoint* FindWearPoint(std::string_view name) {
  for (const WearPoint& p : WearPoints())
    if (p.name == name) return &p;
  return nullptr;
}

const WearPoint& WearPointOf(ItemType kind, WearType wear) {
  // Matters only for shirts and skirts; the other kinds have one point however they are worn.
  const bool rigged = wear == WearType::AdvancedType;
  std::string_view name = "HatHolder";
  switch (kind) {
    case ItemType::Hat: name = "HatHolder"; break;
    case ItemType::Hair: name = "HairHolder"; break;
    case ItemType::Glass: name = "GlassHolder"; break;
    case ItemType::Neck: name = "NeckHolder"; break;
    case ItemType::Shirt: name = rigged ? "AdvancedShirt" : "ShirtHolder"; break;
    case ItemType::Skirt: name = rigged ? "AdvancedSkirt" : "SkirtHolder"; break;
    case ItemType::FullDress: name = "AdvancedDress"; break;
    case ItemType::Wing: name = "WingHolder"; break;
    case ItemType::Bag: name = "BagHolder"; break;
    case ItemType::Shoe: name = "LeftFoot"; break;
    case ItemType::Emotion: name = "HatHolder"; break;  // worn as a material; modelled on the head
  }
  // Dereferenced without a test, so every name in the switch must match a table entry exactly.
  return *FindWearPoint(name);
}

HatFit HatFitOver(const HairDome& hair) {
  HatFit fit;
  // The lower bound keeps narrow hair from shrinking the hat. A half width of 0.174 gives 1.2;
  // 0.203 would give 1.4 and is held at 1.3.
  fit.scale = std::clamp(hair.halfWidth / kModelledHairDome.halfWidth, 1.0f, kMaxHatGrowth);
  // Growing already raises the crown, so only the remainder is lifted: at scale 1.2 the crown
  // reaches 0.2064, so hair 0.25 high needs 0.0436 and hair 0.2 high needs none.
  fit.lift = std::max(0.0f, hair.top - fit.scale * kModelledHairDome.top);
  return fit;
}

glm::vec3 AtRestInBone(const WearPoint& point, const glm::vec3& inItem, BodySegment segment) {
  const glm::quat turn = glm::angleAxis(glm::radians(point.yaw), glm::vec3(0.0f, 1.0f, 0.0f));
  // Scale and turn come before the offsets, so they act about the attachment point and not the
  // body's origin. When segment is the point's own bone, the two rest positions cancel.
  const glm::vec3 inBody = platform::RestPositionInBody(point.bone) + point.position + turn * (point.scale * inItem);
  return inBody - platform::RestPositionInBody(segment);
}

}  // namespace game
