#pragma once
// A gift as the gift screens picture it: a tile per item (the icon of the item's kind) and a
// tile with the gold, in a row centred on its place. The icons are filled in each time the
// row is shown, so icons that arrive after the screens were built still show.
#include <vector>

#include <glm/glm.hpp>

#include "catalog/content_rules.h"
#include "platform/engine/scene.h"
#include "platform/ui/ui.h"

namespace game {

class GiftRow : public platform::Component {
 public:
  static GiftRow* Build(platform::SceneObject* parent, std::string name, const content::Gift& gift, glm::vec2 anchor,
                        glm::vec2 offset, float tile);

  void OnEnable() override;

 private:
  const content::Gift* gift_ = nullptr;
  std::vector<platform::Ref<platform::Image>> icons_;  // one per item, in order
};

}  // namespace game
