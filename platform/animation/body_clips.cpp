/*
 * Keeps one fixed table of the body's clips, which serves listing, lookup by name and the set-up
 * of a controller's states.
 */
#include "platform/animation/body_clips.h"

#include <string>

#include "platform/animation/animator.h"
#include "platform/animation/body_clip_set.h"

namespace platform {
namespace {

// The size must match the entries: with too few, the tail would be null pointers, which the loops
// below dereference.
constexpr std::array<const AnimationClip*, 16> kClips = {
    &clips::kIdle,  &clips::kMove,    &clips::kWalk, &clips::kRun,   &clips::kStrut, &clips::kDance,
    &clips::kExcited, &clips::kJump,  &clips::kCheer, &clips::kCute, &clips::kPose,  &clips::kWave,
    &clips::kSpin,  &clips::kBow,     &clips::kSit,  &clips::kCapsule,
};

}  // namespace

std::span<const AnimationClip* const> BodyClips() { return kClips; }

const AnimationClip* FindBodyClip(std::string_view name) {
  for (const AnimationClip* clip : kClips)
    if (clip->name == name) return clip;
  return nullptr;
}

void AddBodyStates(Animator& animator) {
  // A looping clip gets an empty next state, since it has no end to go on from.
  for (const AnimationClip* clip : kClips)
    animator.AddState(std::string(clip->name), clip, clip->loops() ? std::string() : std::string(kBodyMoveState));
  animator.AddTransition(std::string(kStandTrigger), std::string(kBodyMoveState));
  // Takes effect when the controller next starts or restarts; nothing here enters the state.
  animator.defaultState = std::string(kBodyMoveState);
}

}  // namespace platform
