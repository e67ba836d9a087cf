#include "screens/gift_row.h"

#include <string>

#include "catalog/game_config.h"
#include "platform/engine/engine.h"
#include "profile/game_manager.h"
#include "screens/ui_kit.h"

namespace game {
namespace {

namespace kit = ui_kit;

constexpr float kGapShare = 0.18f;  // of a tile, between tiles

}  // namespace

GiftRow* GiftRow::Build(platform::SceneObject* parent, std::string name, const content::Gift& gift, glm::vec2 anchor,
                        glm::vec2 offset, float tile) {
  const size_t tiles = gift.items.size() + 1;
  const float step = tile * (1.0f + kGapShare);
  // The last tile has no gap after it. Three items with a tile of 100 make 4 tiles, a step of 118
  // and a width of 454; the centres run from -177 to 177.
  const float width = step * static_cast<float>(tiles) - tile * kGapShare;
  platform::SceneObject* row = kit::Box(parent, std::move(name), anchor, {width, tile * 1.25f}, offset);
  auto* component = row->AddComponent<GiftRow>();
  // The address is kept, not a copy, so the gift has to outlive the row; don't pass a temporary.
  component->gift_ = &gift;
  float x = -width / 2 + tile / 2;
  for (size_t i = 0; i < gift.items.size(); ++i, x += step) {
    platform::SceneObject* back =
        kit::Panel(row, "Item" + std::to_string(i), {0.5f, 0.5f}, {tile, tile}, kit::kBlush, 1.0f, {x, 0.0f});
    back->GetComponent<platform::Image>()->raycastTarget = false;
    platform::Image* icon = kit::Picture(back, "Icon", "", {0.5f, 0.5f}, glm::vec2(tile * 0.82f), {0.0f, 0.0f},
                                         kit::kPink);
    icon->cornerRadius = tile * 0.2f;
    component->icons_.emplace_back(icon);
  }
  // The loop has left x one step past the last item, which is the gold's place; a gift without
  // items has its gold in the centre.
  platform::SceneObject* gold =
      kit::Panel(row, "Gold", {0.5f, 0.5f}, {tile, tile}, kit::kCream, 1.0f, {x, 0.0f});
  gold->GetComponent<platform::Image>()->raycastTarget = false;
  platform::Image* coin = kit::Picture(gold, "Coin", "", {0.5f, 0.62f}, glm::vec2(tile * 0.46f), {0.0f, 0.0f}, kit::kGold);
  coin->cornerRadius = tile * 0.23f;
  kit::TextAt(gold, "Amount", std::to_string(gift.gold), tile * 0.3f, kit::kPlum, {0.5f, 0.2f}, {tile, tile * 0.36f});
  return component;
}

// An item whose kind or icon isn't known yet keeps its present look and is tried again at the next
// enable.
void GiftRow::OnEnable() {
  const GameConfig* config = GameManager::ins ? GameManager::ins->config : nullptr;
  if (!gift_ || !config) return;
  for (size_t i = 0; i < icons_.size() && i < gift_->items.size(); ++i) {
    platform::Image* icon = icons_[i].get();
    if (!icon) continue;
    const std::optional<ItemType> kind = config->KindOfItem(gift_->items[i]);
    std::shared_ptr<platform::Sprite> picture = kind ? config->KindIcon(*kind) : nullptr;
    if (!picture) continue;
    icon->SetPicture(picture);
    // Replaces the pink of the empty tile, which would otherwise tint the icon.
    icon->color = kit::kWhite;
  }
}

}  // namespace game
