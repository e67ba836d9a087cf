#pragma once
// Input for the widgets, delivered in the input step of a frame (Phase::Input).
//
// Everything that drives the UI goes through one queue: the window's pointer events, the
// autopilot's and the tests' presses. Nothing reaches a widget when it is queued; the
// queue is worked through, in order, in the next frame's input step, so a button handler
// always runs there and never inside the call that asked for it.
//
//   platform::UiInput& input = platform::UiInput::Of(engine);    // made on first use
//   platform::PressStatus press = input.Press("CanvasStart/BtnPlay");
//   engine.Step(1.0 / 60);  // the handler runs here
//   EXPECT_EQ(press.outcome(), platform::PressOutcome::Pressed);
//
// While the app is paused (engine.h) the queue holds every event but the ad's close until
// the game goes on, so nothing a player or the autopilot does reaches the still game.
//
// A press by path is a player's tap at the centre of the named widget: down and up at that
// point, through the same hit test and the same rules (an inactive, covered, clipped or
// off-screen widget is not reached; a non-interactable button does not fire). The tap is
// only made when it would land on the named object or something below it.
//
// Keys for the window build join the queue as another kind of event (a new InputEvent::Kind
// and its branch in Deliver); nothing else needs to change.
//
// An observer set with SetDeliveryObserver sees every event as it is delivered, in order,
// just before it takes effect: enough to record a run and queue the same events again.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/ui.h"

namespace platform {

class Engine;

enum class PressOutcome {
  Pending,          // not yet worked through
  Pressed,          // tapped; the handler ran
  NotFound,         // no such object, or it is not on a canvas
  Inactive,         // the object is not active in the scene
  NotInteractable,  // tapped, but what it landed on takes no press or is not interactable
  Covered,          // its centre is off the screen, clipped away or under another widget
};
std::string_view PressOutcomeName(PressOutcome outcome);

// One event of the queue as it is delivered.
struct InputEvent {
  enum class Kind { Down, Move, Up, Press, CloseAd, Stick } kind = Kind::Down;
  int pointerId = 0;           // Down, Move, Up; a press taps with a pointer of its own; Stick: the PadStick
  glm::vec2 position{0.0f};    // Down, Move, Up: screen pixels; Stick: the deflection
  // Press: the path asked for, or for a press of an object the names from the scene's root
  // down to it (ObjectPath).
  std::string path;
  bool byObject = false;
  const SceneObject* object = nullptr;  // a press by object: the object, while it is there
};

// What became of one press request.
class PressStatus {
 public:
  PressStatus() = default;
  explicit PressStatus(std::shared_ptr<PressOutcome> outcome) : outcome_(std::move(outcome)) {}
  PressOutcome outcome() const { return outcome_ ? *outcome_ : PressOutcome::NotFound; }
  bool done() const { return outcome() != PressOutcome::Pending; }

 private:
  std::shared_ptr<PressOutcome> outcome_;
};

class UiInput {
 public:
  // The input of `engine`, made (and hooked into the frame) on first use.
  static UiInput& Of(Engine& engine);

  explicit UiInput(Engine& engine);
  ~UiInput();
  UiInput(const UiInput&) = delete;
  UiInput& operator=(const UiInput&) = delete;

  // Pointer events in screen pixels (ui.h); each pointer (finger) has its own id.
  void PointerDown(const glm::vec2& position, int pointerId = 0);
  void PointerMove(const glm::vec2& position, int pointerId = 0);
  void PointerUp(const glm::vec2& position, int pointerId = 0);

  // A tap on the object at a name path (see FindObjectByPath), or on this object.
  PressStatus Press(std::string path);
  PressStatus Press(SceneObject* object);
  // A pad's stick (or the keys standing in for it) deflected; zero lets go (ui_key_targets.h).
  void DeflectStick(PadStick stick, const glm::vec2& deflection);

  // The close button of the full-screen ad (AdOverlay) that shows over the game.
  void CloseAd();

  // Told of every event just before it is delivered; an empty function stops it.
  void SetDeliveryObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }

  // How far (pixels) a touch moves before a press turns into a drag of a scroll view.
  float dragThreshold = 10.0f;
  size_t queued() const { return queue_.size(); }

  // The input step; the frame loop calls it.
  void Step();

 private:
  struct Event {
    InputEvent input;
    Ref<SceneObject> object;
    std::shared_ptr<PressOutcome> outcome;
  };
  // What one pointer went down on.
  struct Capture {
    Ref<Widget> press;
    Ref<Widget> drag;
    bool dragging = false;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 last{0.0f};
  };

  void Deliver(const Event& event);
  void Down(int pointerId, const glm::vec2& position);
  void Move(int pointerId, const glm::vec2& position);
  void Up(int pointerId, const glm::vec2& position);
  void Cancel(int pointerId);
  PressOutcome Tap(const Event& event);

  Engine& engine_;
  int handler_ = 0;
  std::vector<Event> queue_;
  std::map<int, Capture> captures_;
  std::function<void(const InputEvent&)> observer_;
};

// An object anywhere in the scene by a '/'-separated path of names: the first object, in
// tree order, named as the path's first name from which the rest of the path leads down
// ("CanvasStart/BtnPlay" finds BtnPlay under CanvasStart wherever CanvasStart sits).
// Inactive objects are found too; objects being destroyed are not.
SceneObject* FindObjectByPath(const Engine& engine, std::string_view path);

template <class T>
T* FindWidget(const Engine& engine, std::string_view path) {
  SceneObject* object = FindObjectByPath(engine, path);
  return object ? object->GetComponent<T>() : nullptr;
}

// The names from the scene root down to `object`, joined by '/'.
std::string ObjectPath(const SceneObject& object);

}  // namespace platform
