#pragma once
// The keys, the mouse's right button and the game pads as the window reads them: what is
// held (the deflections of the walking and the camera stick) and the one-off actions a key
// or a pad's button asks for.
//
//   W A S D / arrows   walk (the left pad stick): 8 directions at full deflection
//   Q / E              turn the camera (the right pad stick's horizontal axis)
//   right-button drag  turn the camera by as much as the mouse moves
//   Enter / Space      Confirm          Escape (a phone's back key)   Back
//   F11 / Alt+Enter    fullscreen on or off
//   F12                a photo of the frame (Photo)
//   pad                left stick walks, right stick turns the camera, A and Start
//                      Confirm, B Back; Back is Back when let go, unless A was pressed
//                      while it was held: Back+A takes a photo; pads come and go while the
//                      game runs
//
// Movement keys are read by their place on the keyboard (scancodes), so other layouts
// walk with the same four keys.
#include <map>
#include <set>

#include <glm/glm.hpp>

union SDL_Event;
struct _SDL_GameController;

namespace platform {

enum class KeyAction { None, Confirm, Back, ToggleFullscreen, Photo };

// The part of a pad stick's travel that counts as resting: worn sticks rarely centre exactly.
inline constexpr float kPadDeadZone = 0.2f;
// How fast a right-button drag turns at full deflection, in reference units of drag a
// second: a drag across the whole reference screen (1080 units) turns about half round.
inline constexpr float kDragUnitsPerSecond = 1200.0f;

// Walking from the four held directions: full deflection along one of 8 directions (x
// right, y up); none for no key or only opposite ones.
glm::vec2 KeysDeflection(bool up, bool down, bool left, bool right);

// A pad stick's raw axes (-32768..32767, y down, as SDL reports them) as a deflection (y
// up) with a round dead zone: 0 inside it, then rising from 0 at its edge to 1 at full
// tilt; length at most 1.
glm::vec2 PadStickDeflection(int x, int y, float deadZone = kPadDeadZone);

// What a pad's buttons ask for: A and Start confirm, B goes back; Back goes back when it is
// let go, unless A was pressed while it was held: Back+A takes a photo.
class PadButtons {
 public:
  enum class Button { A, B, Back, Start, Other };
  KeyAction Down(int pad, Button button);
  KeyAction Up(int pad, Button button);
  // The pad is gone, or every button was let go unseen (the window lost focus).
  void Forget(int pad) { backHeld_.erase(pad); }
  void Release() { backHeld_.clear(); }

 private:
  std::map<int, bool> backHeld_;  // pads holding Back, and whether A came meanwhile
};

// A right-button drag still to be turned, spent at most at full deflection per frame.
struct DragTurn {
  float pendingUnits = 0;  // reference units of drag not yet turned

  // The deflection that turns this frame's share of the drag (-1..1), taken off what is
  // pending.
  float Spend(double frameSeconds);
};

class KeyboardGamepad {
 public:
  KeyboardGamepad() = default;
  ~KeyboardGamepad();  // closes the pads
  KeyboardGamepad(const KeyboardGamepad&) = delete;
  KeyboardGamepad& operator=(const KeyboardGamepad&) = delete;

  // Takes one event; what it asks for once, if anything. `unitsPerPixel` turns a mouse
  // move (window pixels) into reference units.
  KeyAction Handle(const SDL_Event& event, float unitsPerPixel);
  // Lets go of every key and of the drag (the window lost focus).
  void Release();

  // The walking stick now: the keys and every pad's left stick, length at most 1.
  glm::vec2 Walk() const;
  // The camera stick for a frame of `frameSeconds`: Q/E, every pad's right stick, and this
  // frame's share of the right-button drag; each axis -1..1.
  glm::vec2 Look(double frameSeconds);

  size_t padCount() const { return pads_.size(); }
  bool dragging() const { return dragging_; }

 private:
  bool Held(int scancode) const { return keys_.count(scancode) > 0; }
  void AddPad(int deviceIndex);
  void RemovePad(int instanceId);

  std::set<int> keys_;  // held scancodes
  std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
  PadButtons buttons_;
  bool dragging_ = false;
  DragTurn drag_;
};

}  // namespace platform
