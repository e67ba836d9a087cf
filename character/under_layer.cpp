/*
 * Shows or hides a body's own parts to suit what its Character wears. The choice is worked out
 * afresh from the slots on each late tick, so no state is kept between frames.
 */
#include "character/under_layer.h"

#include "character/body_mesh.h"
#include "character/character.h"

namespace game {
namespace {

// Skips references that are gone and renderers already in the wanted state.
void Show(std::vector<platform::Ref<platform::Renderer>>& parts, bool shown) {
  for (auto& part : parts)
    if (platform::Renderer* r = part.get(); r && r->enabled() != shown) r->SetEnabled(shown);
}

// Whether something is hung on the holder (and not on its way out).
bool Holds(const platform::Ref<platform::SceneObject>& holder) {
  const platform::SceneObject* h = holder.get();
  if (!h) return false;
  for (size_t i = 0; i < h->childCount(); ++i)
    if (!h->GetChild(i)->destroyPending()) return true;
  return false;
}

}  // namespace

void UnderLayer::ShowFor(const Character* worn) {
  // A full dress fills both the shirt and the skirt slot.
  const bool dress = worn && worn->dressType != FullDressType::None;
  Show(top, !worn || (worn->shirtType == ShirtType::None && !dress));
  Show(bottom, !worn || (worn->skirtType == SkirtType::None && !dress));
  Show(hair, !worn || worn->hairType == HairType::None);
  Show(fringe, !worn || (worn->hairType == HairType::None && worn->hatType == HatType::None));
  const BodyMesh* torso = worn ? worn->bodyTopMesh.get() : nullptr;
  Show(inner, !torso || !torso->shown());
  // A shirt with nothing live on its holder does not count as rigged, so the shoulders stay.
  const bool riggedTop = worn && worn->shirtType != ShirtType::None && Holds(worn->advancedShirt);
  Show(shoulders, (!torso || torso->shown()) && !riggedTop);
}

void UnderLayer::LateUpdate() { ShowFor(gameObject().GetComponent<Character>()); }

void UnderLayer::RemapReferences(const platform::CloneMap& map) {
  // A new part list must be added here too, or a clone's references in it are not remapped.
  for (auto* list : {&top, &bottom, &hair, &fringe, &inner, &shoulders})
    for (auto& part : *list) map.Remap(part);
}

}  // namespace game
