/*
 * Moves a floor arrow towards its parent object and sends it back on arrival, in an endless loop.
 * Each Update turns and steps the arrow, wraps it if it is close enough, then decides from its
 * final position whether the picture shows. MakeTemplate builds the object that carries this
 * component and its picture.
 */
#include "screens/tutorial_arrow.h"

#include "platform/engine/engine.h"
#include "platform/ui/world_ui.h"
#include "screens/ui_kit.h"
#include "show/player_controller.h"

namespace game {

void Arrow::Update() {
  const platform::SceneObject* point = gameObject().parent();
  if (!point) return;
  const glm::vec3 target = point->WorldPosition();
  glm::vec3 here = gameObject().WorldPosition();
  glm::vec3 toward = target - here;
  // Height is dropped so the arrow turns and travels level, even if the point is above the floor.
  toward.y = 0.0f;
  // Directly above or below the point there is no direction to normalize or face, so the arrow
  // stays put.
  if (glm::length(toward) > 1e-5f) {
    gameObject().SetWorldRotation(platform::LookRotation(toward));
    here += glm::normalize(toward) * kSpeed * static_cast<float>(platform::Time().deltaTime);
    gameObject().SetWorldPosition(here);
  }
  // This distance includes height, unlike the movement, so a point a unit or more above the
  // arrow's level would never count as reached.
  float a = glm::distance(gameObject().WorldPosition(), target);
  if (a < kArrive) {
    transform().localPosition = {0.0f, 0.0f, 1.0f};
    // Measured again after the jump, otherwise the picture would be judged by the place it just
    // left.
    a = glm::distance(gameObject().WorldPosition(), target);
  }
  const PlayerController* player = PlayerController::ins();
  // With the player 3 units from the point, an arrow at 2.5 shows and one at 4 is hidden. Without
  // a player the reach is 0, which hides any arrow not exactly on the point.
  const float reach = player ? glm::distance(player->gameObject().WorldPosition(), target) : 0.0f;
  if (platform::SceneObject* picture = spr.get()) picture->SetActive(a <= reach);
}

std::unique_ptr<platform::SceneObject> Arrow::MakeTemplate(float scale) {
  auto arrow = std::make_unique<platform::SceneObject>("Arrow");
  arrow->transform.localScale = glm::vec3(scale);
  auto picture = std::make_unique<platform::SceneObject>("Spr");
  // Facing down, so it lies on the floor and reads from above; its up is the arrow's forward.
  picture->transform.localPosition = {0.0f, 0.04f, 0.0f};
  picture->transform.localRotation = platform::RotationFromEuler({90.0f, 0.0f, 0.0f});
  auto* image = picture->AddComponent<platform::WorldImage>();
  // Gold reads on the pink carpet and the pale floor alike.
  image->sprite = ui_kit::DescribedSprite("TutorialArrow", "icon:arrow", {ui_kit::kGold, ui_kit::kWhite});
  image->size = {0.55f, 0.55f};
  platform::SceneObject* spr = arrow->AddChild(std::move(picture));
  auto* component = arrow->AddComponent<Arrow>();
  // Each clone needs RemapReferences to turn this into its own picture; otherwise it would switch
  // the template's.
  component->spr = spr;
  return arrow;
}

}  // namespace game
