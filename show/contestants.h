#pragma once
// The player and the rivals as the game scene has them: the character prefab with a
// navigation agent, the texts over the head, and for the player the ring under its feet,
// the verdict popup, the effect holders and the salons' materials.
//
//   Player                  tagged "Player"; the PlayerController, its agent and its collider
//     Model/...             the body (character/character_body.h)
//     Circles/Back, Main    the ring that fills while the player stands on a shelf's circle
//     TextHolder/Title      the star title
//     RateRot/Rate/{Bg,Icon,Text}   the GOOD/PERFECT verdict
//     EffectTop, EffectBack where a worn effect hangs
//   Rival <n>               the Enemy and its agent; the fade out of the shopping view
//     Model/...             the body
//     TextHolder/{Name,Title}
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"

namespace game {

class Enemy;
class PlayerController;

// The agents' settings: a stroll that reaches the catwalk places in good time.
inline constexpr float kPlayerAgentSpeed = 3.0f;
inline constexpr float kRivalAgentSpeed = 2.8f;
inline constexpr float kPlayerRadius = 0.3f;
// The names and titles over heads: at most 2.5% of the window high, fading out from 3.6
// units before the camera (nearer than the stage's camera to the contestant) to nothing at 2.2.
inline constexpr float kLabelScreenHeight = 0.025f;
inline constexpr glm::vec2 kLabelFade{2.2f, 3.6f};

PlayerController* BuildPlayer(platform::Engine& engine, platform::SceneObject* parent = nullptr);
Enemy* BuildRival(platform::Engine& engine, int index, platform::SceneObject* parent = nullptr);

}  // namespace game
