#pragma once
// What the keys and a game pad reach on the screens, so no screen needs a table of keys:
// a button says its role (Button::keyboardRole), a screen whether the back key leaves the
// game from it (Canvas::backQuits), an on-screen stick which pad stick drives it
// (Joystick::padStick).
#include <glm/glm.hpp>

#include "platform/ui/ui.h"

namespace platform {

class Engine;

// The button of `role` a key presses: of the active, interactable ones with that role, the
// top-most (highest canvas sort order, then draw order) that a tap at its centre would
// reach, so not one hidden, clipped away or under another widget. None when there is none.
Button* FindKeyboardButton(Engine& engine, KeyboardRole role);

// Whether the back key with no Back button asks the game to quit: the top screen (the
// canvas of the front-most widget that takes touches) says so.
bool BackKeyQuits(Engine& engine);

// Gives `deflection` (layout axes, x right, y up) to every active on-screen stick that
// `stick` drives.
void DeflectPadSticks(Engine& engine, PadStick stick, const glm::vec2& deflection);

}  // namespace platform
