#pragma once
// A small animation controller: named states (the clips are procedural and live with the
// window build), float parameters with damping, and triggers that move to a state.
//
// Controllers advance in the animation step of the frame (Phase::Animation). Restarting one
// is deactivating and reactivating its object: it goes back to its default state with its
// parameters cleared.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace platform {

class Animator : public Cloneable<Animator> {
 public:
  // The state entered when the controller starts or restarts.
  std::string defaultState = "Idle";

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

  // Jumps to a state and starts it from its beginning.
  void Play(std::string_view state);
  const std::string& currentState() const { return state_; }
  double stateTime() const { return stateTime_; }
  // How many times the controller started from its default state (first start included).
  int restartCount() const { return restarts_; }

  // One animation step; the frame loop calls it.
  void Advance(double deltaTime);

  void OnEnable() override;

 private:
  struct Param {
    float value = 0;
    float velocity = 0;  // of the damping spring
  };
  std::map<std::string, Param, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> triggers_;
  std::map<std::string, std::string, std::less<>> transitions_;
  std::string state_;
  double stateTime_ = 0;
  int restarts_ = 0;
};

}  // namespace platform
