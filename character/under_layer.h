#pragma once
// What a body wears of its own where its slots leave it bare: a vest while no shirt or dress
// is worn, shorts while no skirt or dress is (each with its hems), and short hair of its own
// while no hair is (its fringe only while no hat is either, so a cap or a helmet sits over
// it cleanly). Each shows only while its slots are empty, so nothing of it shows through a garment,
// and an undressed figure still looks dressed. The skin a dress uncovers (inside the torso
// and the arms) is drawn only while the torso's outer part is hidden, as nothing sees it
// otherwise. It reads the Character on its own object after each frame's changes (a late
// tick), so it never touches the wearing rules.
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"

namespace game {

class Character;

class UnderLayer : public platform::Cloneable<UnderLayer> {
 public:
  std::vector<platform::Ref<platform::Renderer>> top, bottom, hair, fringe, inner;
  // The torso's shoulders (part of its outer surface): drawn with the torso, except under a
  // rigged shirt (a tee, a coat ...), whose shape is made for the torso and arms alone and
  // which they would poke through in the bare top's colour. A bikini top leaves them be.
  std::vector<platform::Ref<platform::Renderer>> shoulders;

  // Shows each part for the slots of `worn` (none: all shown).
  void ShowFor(const Character* worn);
  void LateUpdate() override;
  void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game
