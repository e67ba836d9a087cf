#pragma once
// The clips of the segmented body, one object each; body_clips.h names them as states.
#include "platform/animation/animation_clip.h"

namespace platform::clips {

// Standing and going places.
extern const AnimationClip kIdle;
extern const AnimationClip kWalk;
extern const AnimationClip kRun;
extern const AnimationClip kMove;   // idle, walk and run blended by "Speed"
extern const AnimationClip kStrut;  // the catwalk walk, by "Speed"

// Celebrations.
extern const AnimationClip kDance;
extern const AnimationClip kExcited;
extern const AnimationClip kJump;
extern const AnimationClip kCheer;
extern const AnimationClip kCute;

// Poses at the end of the catwalk.
extern const AnimationClip kPose;
extern const AnimationClip kWave;
extern const AnimationClip kSpin;
extern const AnimationClip kBow;

// The salons.
extern const AnimationClip kSit;
extern const AnimationClip kCapsule;

// The calm stance one-shot clips start from and settle back into.
void CalmStance(BodyPose& out);

}  // namespace platform::clips
