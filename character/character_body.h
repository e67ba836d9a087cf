#pragma once
// The character prefab the player and the rivals are built from. Under a root (which
// carries the Character-derived component the caller adds) it builds:
//
//   Model              turned to face the walk; the root is not
//     Rig              the Animator with the body's states and the BodyRig. A leaf, so that
//                      restarting the controller (deactivating its object) touches nothing else
//     Hips/Torso/...   the segmented skeleton (platform/animation/body_layout.h); every bone carries its
//                      bare part "<bone>Part" sized from the layout, and the attachment points
//     Parts/<name>     one BodyMesh each: the clothing layer and the skin layer (below)
//
// Two layers. The clothing layer is the outer surface the wearing rules colour and hide: the
// face on the front of the head (headMesh), the torso and its shoulders (bodyTopMesh: a bar
// across its top whose round ends take in the tops of the arms), each arm (upper and lower
// arm) and each leg (upper and lower leg; the left one carries the seat, so trousers painted
// on the legs cover it). The skin layer takes the skin colour: the head itself and its ears,
// the neck, the hands and the bare feet, which clothes never cover, and, a little inside the
// torso and arms, the skin a dress shows when it hides them. The face is a decal: its
// material draws the features over the skin of the head.
//
// Over both, the body's own clothes and hair (under_layer.h: a vest and shorts hemmed in a
// trim colour, and short hair), each shown only while the slots that would cover it are empty.
//
// Attachment points (scene.h axes: the body faces +z, its right is +x), placed where
// catalog/wear_points.h says: the head's three, the torso's five, the right hand's bag, the
// hips' two and the feet's two.
#include <memory>
#include <string_view>

#include "catalog/wear_points.h"
#include "character/body_mesh.h"
#include "platform/animation/animator.h"
#include "platform/animation/body_rig.h"
#include "platform/engine/material.h"
#include "platform/engine/scene.h"

namespace game {

class Character;

namespace character_body {
inline constexpr std::string_view kModel = "Model";
inline constexpr std::string_view kRig = "Rig";
inline constexpr std::string_view kParts = "Parts";
inline constexpr std::string_view kPartSuffix = "Part";
}  // namespace character_body

// What a new body wears before any rule runs; each one left empty gets a material of the
// body's own, so recolouring one body's never changes another's (copies of a template body
// share the template's, as copies share every material).
struct BodyMaterials {
  std::shared_ptr<platform::Material> skin;    // the skin layer
  std::shared_ptr<platform::Material> top;     // bare torso and arms
  std::shared_ptr<platform::Material> bottom;  // bare legs
  std::shared_ptr<platform::Material> face;       // the neutral face
  std::shared_ptr<platform::Material> underwear;  // the body's own top
  std::shared_ptr<platform::Material> shorts;     // and its own shorts
  std::shared_ptr<platform::Material> trim;       // the hems of both
  std::shared_ptr<platform::Material> hair;       // the body's own short hair
};

struct CharacterBody {
  platform::Ref<platform::SceneObject> model;
  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::BodyRig> rig;
  platform::Ref<platform::SceneObject> leftFoot, rightFoot;
  platform::Ref<platform::SceneObject> hatHolder, shirtHolder, skirtHolder, hairHolder, neckHolder, wingHolder,
      glassHolder, bagHolder;
  platform::Ref<platform::SceneObject> advancedShirt, advancedDress, advancedSkirt;
  platform::Ref<BodyMesh> headMesh, bodyTopMesh, rightArmMesh, leftArmMesh, rightLegMesh, leftLegMesh;
  platform::Ref<BodyMesh> skinHeadMesh, skinBodyTopMesh, skinRightArmMesh, skinLeftArmMesh, skinRightLegMesh,
      skinLeftLegMesh;
  // The seat: the hips' own renderer, the last of leftLegMesh's.
  platform::Ref<platform::Renderer> hips;
};

// Builds the body under `root`, a live object (its parts are made through its engine) or a
// template. The controller starts in "Move".
CharacterBody BuildCharacterBody(platform::SceneObject& root, const BodyMaterials& materials = {});

// The parts of a body built under `root`, found by their names (in a copy of a built
// template, say). Returns whether every part was there; one warning names the missing ones.
bool FindCharacterBody(platform::SceneObject& root, CharacterBody& out);

// Points the character's animation controller, attachment points and body parts at the body.
void AssignCharacterBody(Character& character, const CharacterBody& body);

// The top of the head above the feet, standing at rest.
float StandingHeight();

}  // namespace game
