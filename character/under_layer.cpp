#include "character/under_layer.h"

#include "character/body_mesh.h"
#include "character/character.h"

namespace game {
namespace {

void Show(std::vector<platform::Ref<platform::Renderer>>& parts, bool shown) {
  for (auto& part : parts)
    if (platform::Renderer* r = part.get(); r && r->enabled() != shown) r->SetEnabled(shown);
}

}  // namespace

void UnderLayer::ShowFor(const Character* worn) {
  const bool dress = worn && worn->dressType != FullDressType::None;
  Show(top, !worn || (worn->shirtType == ShirtType::None && !dress));
  Show(bottom, !worn || (worn->skirtType == SkirtType::None && !dress));
  Show(hair, !worn || worn->hairType == HairType::None);
  Show(fringe, !worn || (worn->hairType == HairType::None && worn->hatType == HatType::None));
  const BodyMesh* torso = worn ? worn->bodyTopMesh.get() : nullptr;
  Show(inner, !torso || !torso->shown());
}

void UnderLayer::LateUpdate() { ShowFor(gameObject().GetComponent<Character>()); }

void UnderLayer::RemapReferences(const platform::CloneMap& map) {
  for (auto* list : {&top, &bottom, &hair, &fringe, &inner})
    for (auto& part : *list) map.Remap(part);
}

}  // namespace game
