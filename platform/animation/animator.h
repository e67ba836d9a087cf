#pragma once
// A small animation controller: named states, float parameters with damping, and triggers
// that move to a state. A state may show a procedural clip (animation_clip.h): then the
// controller gives a pose of the segmented body every frame, which a BodyRig puts on the
// bones. A state without a clip is a plain name (rigged items and other controllers use
// names only).
//
// A one-shot clip's state goes on to its next state when the clip has run its length; the
// time left over in that frame counts in the next state. Changing state moves the pose
// from what was shown to the new state's over `transitionTime`, so it never snaps.
//
// Controllers advance in the animation step of the frame (Phase::Animation). Restarting one
// is deactivating and reactivating its object: it goes back to its default state with its
// parameters cleared.
#include <map>
#include <string>
#include <string_view>

#include "platform/animation/animation_clip.h"
#include "platform/animation/body_pose.h"
#include "platform/engine/scene.h"

namespace platform {

class Animator : public Cloneable<Animator> {
 public:
  // The state entered when the controller starts or restarts.
  std::string defaultState = "Idle";
  // Seconds the pose takes to move from one state's to the next's.
  float transitionTime = 0.15f;

  // Declares a state shown by `clip` (which must outlive the controller; the clip sets
  // are static). A one-shot's state goes on to `next` when it ends; without a `next` it
  // holds its last pose. Declaring a name again replaces it.
  void AddState(std::string name, const AnimationClip* clip, std::string next = {});
  bool HasState(std::string_view name) const;

  // A set trigger moves the controller to `state` at its next advance and is then cleared.
  void AddTransition(std::string trigger, std::string state);

  void SetFloat(std::string_view name, float value);
  // Moves the parameter towards `value`, reaching it in about `dampTime` seconds (a
  // critically damped spring), one step of `deltaTime` per call.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;  // 0 when never set

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;

  // Jumps to a state and starts it from its beginning. A name that was never declared is
  // still entered, as a plain state (a controller with clips logs it and shows the rest
  // pose there).
  void Play(std::string_view state);
  const std::string& currentState() const { return state_; }
  double stateTime() const { return stateTime_; }
  // The clip of the current state, or none.
  const AnimationClip* currentClip() const { return clip_; }
  // How many times the controller started from its default state (first start included).
  int restartCount() const { return restarts_; }

  // The body pose of the last advance; the rest pose before any, or when no state has a
  // clip.
  const BodyPose& pose() const { return pose_; }
  // Whether any state has a clip (only then is a pose made).
  bool hasClips() const { return clipStates_ > 0; }

  // One animation step; the frame loop calls it.
  // Without `pose`, only the state, its time and the parameters move on.
  void Advance(double deltaTime, bool pose = true);

  void OnEnable() override;

 private:
  struct Param {
    float value = 0;
    float velocity = 0;  // of the damping spring
  };
  struct State {
    const AnimationClip* clip = nullptr;
    std::string next;
  };
  void UpdatePose();

  std::map<std::string, Param, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> triggers_;
  std::map<std::string, std::string, std::less<>> transitions_;
  std::map<std::string, State, std::less<>> states_;
  int clipStates_ = 0;
  std::string state_;
  const AnimationClip* clip_ = nullptr;  // of state_
  std::string next_;                     // of state_
  double stateTime_ = 0;
  double cycle_ = 0;  // step cycles of a stepping clip in this state
  int restarts_ = 0;

  BodyPose pose_;
  BodyPose blendFrom_;      // what was shown when the state last changed
  double blendTime_ = 0;    // seconds since then
  bool blending_ = false;
  bool posed_ = false;      // a pose has been made and shown
};

}  // namespace platform
