#pragma once
// The clip set of the segmented body, by state name, and the controller set-up that makes
// each clip a state of a character's controller.
//
//   "Idle"      standing, breathing, looking about (loops)
//   "Move"      idle at "Speed" 0, walking at 0.5, running at 1 (loops)
//   "Walk", "Run"  the two gaits on their own (loop)
//   "Strut"     the catwalk walk by "Speed"; a model's stance at 0 (loops)
//   "Dance", "Excited", "Jump", "Cheer", "Cute"   the celebrations (one-shots)
//   "Pose", "Wave", "Spin", "Bow"                 poses at the end of the catwalk (one-shots)
//   "Sit"       sitting in the hair-salon chair (loops)
//   "Capsule"   standing in the skin-salon capsule (loops)
// Every one-shot is at most kLongestOneShot long.
#include <array>
#include <span>
#include <string_view>

#include "platform/animation/animation_clip.h"

namespace platform {

class Animator;

inline constexpr std::array<std::string_view, 5> kCelebrationStates = {"Dance", "Excited", "Jump", "Cheer", "Cute"};
inline constexpr std::array<std::string_view, 4> kCatwalkPoseStates = {"Pose", "Wave", "Spin", "Bow"};
// Where a one-shot goes when it ends, and where "StandTrigger" goes.
inline constexpr std::string_view kBodyMoveState = "Move";
inline constexpr std::string_view kStandTrigger = "StandTrigger";
inline constexpr double kLongestOneShot = 2.67;

// Every clip of the body, in the order listed above.
std::span<const AnimationClip* const> BodyClips();
// The clip of that name, or none.
const AnimationClip* FindBodyClip(std::string_view name);

// Makes every clip a state of the same name on `animator`, one-shots going on to "Move",
// "StandTrigger" moving to "Move", and "Move" the default state.
void AddBodyStates(Animator& animator);

}  // namespace platform
