#pragma once
// Where on the body items are worn: the attachment points the character prefab builds, each
// on a bone of the segmented body (platform/animation/body_layout.h), and the frame every
// item look is modelled in, so a look can say where its parts are at rest and which bone a
// part goes with (a sleeve with the arm).
//
//   head    HatHolder, HairHolder, GlassHolder    scaled up from kModelledHeadWidth, the head
//                                                 the head items are modelled on, to this one
//   torso   NeckHolder (its top), ShirtHolder and AdvancedShirt (its middle), AdvancedDress
//           (the waist line of a dress), WingHolder (between the shoulders, items reach back)
//   hand    BagHolder (in the right hand, turned out 40 degrees so a bag's front shows from ahead
//           and from the side; it hangs upright from the hand whatever the arm does:
//           platform/animation/hanging_grip.h)
//   hips    SkirtHolder, AdvancedSkirt (the waist)
//   feet    LeftFoot, RightFoot (the sole, under the ankle)
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "catalog/item_types.h"
#include "platform/animation/body_layout.h"

namespace game {

// The width of the head hats, hair and glasses are modelled on (around its middle).
inline constexpr float kModelledHeadWidth = 0.26f;

// The top of a head of hair, in the head items' frame: how far its crown reaches to each
// side of the middle and how high it reaches.
struct HairDome {
  float halfWidth = 0.0f;
  float top = 0.0f;
};
// The short hair hats are modelled to sit over (a cap's crown just goes round it).
inline constexpr HairDome kModelledHairDome{0.145f, 0.172f};
// A hat is grown at most this much to go round big hair; beyond it the hair shows below.
inline constexpr float kMaxHatGrowth = 1.3f;
// How a hat sits over hair: grown by `scale` about the head's middle, then lifted by `lift`
// (in the head items' frame), so it goes round the hair and its crown clears the top rather
// than sinking into it.
struct HatFit {
  float scale = 1.0f;
  float lift = 0.0f;
};
HatFit HatFitOver(const HairDome& hair);

struct WearPoint {
  std::string_view name;
  platform::BodySegment bone;
  glm::vec3 position;  // in the bone's frame
  float yaw;           // degrees about the bone's up
  float scale;
};

// The thirteen, in the order above.
const std::vector<WearPoint>& WearPoints();
// The point of that name, or none.
const WearPoint* FindWearPoint(std::string_view name);
// Where a wearable of `kind` worn as `wear` hangs (shoes: the left foot).
const WearPoint& WearPointOf(ItemType kind, WearType wear);
// A point of an item's frame, hung at `point`, in the frame of the bone `segment`, with the
// body standing at rest.
glm::vec3 AtRestInBone(const WearPoint& point, const glm::vec3& inItem, platform::BodySegment segment);

}  // namespace game
