/*
 * Turns SDL events into one-off actions and into held state that Walk and Look read later. Handle
 * records held scancodes, the right-button drag and the pads that come and go, and passes pad
 * buttons to PadButtons, which remembers a held Back. Stick positions are not stored but asked
 * from SDL at each read. Look spends pending drag, so it is meant to be called once a frame, while
 * Walk changes nothing.
 */
#include "platform/window/keyboard_gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/system/log.h"

namespace platform {
namespace {

// Shorter vectors pass unchanged, so a zero one is not divided.
glm::vec2 ClampLength(glm::vec2 v) {
  const float length = glm::length(v);
  return length > 1.0f ? v / length : v;
}

// The raw range reaches -32768, slightly past -1 after the division, hence the clamp.
float Axis(int raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

glm::vec2 PadStick(SDL_GameController* pad, SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
  return PadStickDeflection(SDL_GameControllerGetAxis(pad, x), SDL_GameControllerGetAxis(pad, y));
}

PadButtons::Button PadButton(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return PadButtons::Button::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButtons::Button::B;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButtons::Button::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButtons::Button::Start;
    default: return PadButtons::Button::Other;
  }
}

}  // namespace

KeyAction PadButtons::Down(int pad, Button button) {
  switch (button) {
    case Button::A:
      if (auto held = backHeld_.find(pad); held != backHeld_.end()) {
        // Marks this Back as used, so that letting it go does not also go back.
        held->second = true;
        return KeyAction::Photo;
      }
      return KeyAction::Confirm;
    case Button::Start: return KeyAction::Confirm;
    case Button::B: return KeyAction::Back;
    case Button::Back:
      backHeld_[pad] = false;
      return KeyAction::None;  // said when let go, unless it was half of Back+A
    default: return KeyAction::None;
  }
}

KeyAction PadButtons::Up(int pad, Button button) {
  if (button != Button::Back) return KeyAction::None;
  const auto held = backHeld_.find(pad);
  // A Back cleared by Release or Forget while it was down says nothing when it comes up.
  if (held == backHeld_.end()) return KeyAction::None;
  const bool photo = held->second;
  backHeld_.erase(held);
  return photo ? KeyAction::None : KeyAction::Back;
}

glm::vec2 KeysDeflection(bool up, bool down, bool left, bool right) {
  const glm::vec2 v(static_cast<float>(right) - static_cast<float>(left), static_cast<float>(up) - static_cast<float>(down));
  // Up and right give (1, 1), scaled to about 0.71 each; a zero vector has no direction to
  // normalize.
  return v == glm::vec2(0.0f) ? v : glm::normalize(v);
}

glm::vec2 PadStickDeflection(int x, int y, float deadZone) {
  const glm::vec2 v(Axis(x), -Axis(y));
  const float length = glm::length(v);
  // Returning here also keeps a dead zone of 1 or more from the division below.
  if (length <= deadZone || deadZone >= 1.0f) return glm::vec2(0.0f);
  // With a dead zone of 0.2 a tilt of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, so there is no jump at
  // the edge.
  const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
  return v / length * scaled;
}

float DragTurn::Spend(double frameSeconds) {
  // The lower bound keeps the divisor above zero for a frame of no length; the upper one limits
  // what a long stall can spend.
  const double seconds = std::clamp(frameSeconds, 1.0 / 240.0, 1.0 / 3.0);
  const float full = kDragUnitsPerSecond * static_cast<float>(seconds);
  // At 60 frames a second a frame takes up to 20 units, so a drag of 50 is spent as 1, 1 and 0.5.
  const float deflection = std::clamp(pendingUnits / full, -1.0f, 1.0f);
  pendingUnits -= deflection * full;
  // Drops a rounding remainder, so that Look sees the drag as finished.
  if (std::abs(pendingUnits) < 1e-3f) pendingUnits = 0;
  return deflection;
}

KeyboardGamepad::~KeyboardGamepad() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

KeyAction KeyboardGamepad::Handle(const SDL_Event& event, float unitsPerPixel) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      // Stored before the repeat check, so a key still down after Release counts as held again at
      // its next repeat.
      keys_.insert(event.key.keysym.scancode);
      if (event.key.repeat) return KeyAction::None;
      const SDL_Keycode key = event.key.keysym.sym;
      const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
      // Must come before the Confirm test, which would otherwise take Alt+Enter.
      if (key == SDLK_F11 || (enter && (event.key.keysym.mod & KMOD_ALT))) return KeyAction::ToggleFullscreen;
      if (key == SDLK_F12) return KeyAction::Photo;
      if (enter || key == SDLK_SPACE) return KeyAction::Confirm;
      if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return KeyAction::Back;
      return KeyAction::None;
    }
    case SDL_KEYUP:
      keys_.erase(event.key.keysym.scancode);
      return KeyAction::None;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events; these must not start a drag.
      if (event.button.button == SDL_BUTTON_RIGHT && event.button.which != SDL_TOUCH_MOUSEID) dragging_ = true;
      return KeyAction::None;
    case SDL_MOUSEBUTTONUP:
      // Units already pending stay and are still turned by later calls of Look.
      if (event.button.button == SDL_BUTTON_RIGHT) dragging_ = false;
      return KeyAction::None;
    case SDL_MOUSEMOTION:
      if (dragging_ && event.motion.which != SDL_TOUCH_MOUSEID)
        drag_.pendingUnits += static_cast<float>(event.motion.xrel) * unitsPerPixel;
      return KeyAction::None;
    case SDL_CONTROLLERDEVICEADDED:
      // SDL gives a device index when a pad is added but an instance id when it is removed, so the
      // two calls take different numbers.
      AddPad(event.cdevice.which);
      return KeyAction::None;
    case SDL_CONTROLLERDEVICEREMOVED:
      RemovePad(event.cdevice.which);
      return KeyAction::None;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (!pads_.count(event.cbutton.which)) return KeyAction::None;
      const PadButtons::Button button = PadButton(event.cbutton.button);
      return event.type == SDL_CONTROLLERBUTTONDOWN ? buttons_.Down(event.cbutton.which, button)
                                                     : buttons_.Up(event.cbutton.which, button);
    }
    default:
      return KeyAction::None;
  }
}

// The pads stay open, so their sticks still count in Walk and Look.
void KeyboardGamepad::Release() {
  keys_.clear();
  buttons_.Release();
  dragging_ = false;
  drag_.pendingUnits = 0;
}

glm::vec2 KeyboardGamepad::Walk() const {
  glm::vec2 v = KeysDeflection(Held(SDL_SCANCODE_W) || Held(SDL_SCANCODE_UP), Held(SDL_SCANCODE_S) || Held(SDL_SCANCODE_DOWN),
                               Held(SDL_SCANCODE_A) || Held(SDL_SCANCODE_LEFT), Held(SDL_SCANCODE_D) || Held(SDL_SCANCODE_RIGHT));
  for (const auto& [id, pad] : pads_) v += PadStick(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
  // Keys and sticks add up, so two sources pushing the same way are cut back to length 1.
  return ClampLength(v);
}

glm::vec2 KeyboardGamepad::Look(double frameSeconds) {
  glm::vec2 v(static_cast<float>(Held(SDL_SCANCODE_E)) - static_cast<float>(Held(SDL_SCANCODE_Q)), 0.0f);
  for (const auto& [id, pad] : pads_) v += PadStick(pad, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
  if (drag_.pendingUnits != 0) v.x += drag_.Spend(frameSeconds);
  // Each axis is limited by itself, so unlike in Walk a diagonal may be longer than 1.
  return glm::clamp(v, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void KeyboardGamepad::AddPad(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    log::Warning(std::string("Window - a game pad could not be opened: ") + SDL_GetError());
    return;
  }
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);  // told twice: opening again only counted it once more
    return;
  }
  pads_[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  log::Info(std::string("Window - game pad connected: ") + (name ? name : "unnamed"));
}

void KeyboardGamepad::RemovePad(int instanceId) {
  auto it = pads_.find(instanceId);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
  // Otherwise a Back held as the pad went would stay recorded under its id.
  buttons_.Forget(instanceId);
  log::Info("Window - game pad disconnected");
}

}  // namespace platform
