#pragma once
// The gold-collect count-up a screen runs when it pays gold: the gold is added at once
// (saved, and reported as earned "Coin" from "End_Reward"), then after a second the gold
// text counts from the old balance in fifty steps of 0.01 s of game time, with the gold
// chime on every fifth step, and ends on the true balance. Started on the screen that
// shows `goldTxt`, so it stops with that screen.
#include "platform/engine/routine.h"
#include "platform/ui/ui.h"

namespace game {

inline constexpr double kGoldCountDelay = 1.0;
inline constexpr int kGoldCountSteps = 50;
inline constexpr double kGoldCountStep = 0.01;
inline constexpr int kGoldChimeEvery = 5;

platform::Routine GoldCountUp(platform::Ref<platform::Text> goldTxt, int value);

// The payment itself, without the count: the gold added, saved and reported. Whether it
// could be paid (there is a profile).
bool PayGold(int value);

}  // namespace game
