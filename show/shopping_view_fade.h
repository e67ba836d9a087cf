#pragma once
// A rival that steps out of the shopping view: while shopping, a rival nearer the shopping
// camera than the player (between the two, or filling a bottom corner of the screen right
// before the lens) fades its name and title and then leaves the picture, and comes back
// once it is level with the player or beyond. Only its look: the rival walks and shops on.
// The fade is the alpha of a CanvasGroup on the rival's object (at 0 nothing below is drawn).
#include "platform/engine/scene.h"
#include "platform/ui/ui.h"

namespace game {

class ShoppingViewFade : public platform::Cloneable<ShoppingViewFade> {
 public:
  platform::Ref<platform::CanvasGroup> group;

  // How much nearer the camera than the player (along its view) a rival starts to fade,
  // and by how much it is gone: the ray to the player's head passes over a rival beside her.
  static constexpr float kFadeFrom = 0.25f;
  static constexpr float kGoneAt = 0.6f;
  // Right on the line of sight to the player, any step nearer the camera hides her head:
  // within this much of that line (sideways) a rival is gone at once.
  static constexpr float kSightHalfWidth = 0.7f;
  static constexpr float kSightNearer = 0.05f;

  // How much of a rival shows, from how much nearer the camera than the player it stands
  // and how far to the side of the line from the camera to her.
  static float AlphaFor(float nearerThanPlayer, float offSightLine);

  void LateUpdate() override;
  void RemapReferences(const platform::CloneMap& map) override { map.Remap(group); }
};

}  // namespace game
