#include "show/contestants.h"

#include "character/character_body.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "platform/ui/world_ui.h"
#include "show/enemy.h"
#include "show/player_controller.h"
#include "show/shopping_view_fade.h"

namespace game {
namespace {

// `at` is local to the parent, so the offsets below are measured from the root or holder they hang
// on.
platform::SceneObject* Child(platform::Engine& engine, const char* name, platform::SceneObject* parent,
                             glm::vec3 at = glm::vec3(0.0f)) {
  platform::SceneObject* o = engine.CreateObject(name, parent);
  o->transform.localPosition = at;
  return o;
}

platform::WorldText* Text(platform::Engine& engine, const char* name, platform::SceneObject* parent, float size,
                          glm::vec3 at = glm::vec3(0.0f)) {
  auto* t = Child(engine, name, parent, at)->AddComponent<platform::WorldText>();
  t->size = size;
  return t;
}

constexpr float kLabelsAhead = 0.35f;

// A name or a title over a head: never more than a little of the window high, and gone
// before it would pass right in front of the camera.
platform::WorldText* Label(platform::Engine& engine, const char* name, platform::SceneObject* parent, float size,
                           glm::vec3 at = glm::vec3(0.0f)) {
  platform::WorldText* t = Text(engine, name, parent, size, at);
  t->maxScreenHeight = kLabelScreenHeight;
  t->fadeNear = kLabelFade;
  return t;
}

// Player and rivals differ only in top speed; acceleration and turning rate are shared.
platform::NavMeshAgent* Agent(platform::SceneObject& root, float speed) {
  auto* agent = root.AddComponent<platform::NavMeshAgent>();
  agent->speed = speed;
  agent->acceleration = 10.0f;
  agent->angularSpeed = 540.0f;
  return agent;
}

}  // namespace

PlayerController* BuildPlayer(platform::Engine& engine, platform::SceneObject* parent) {
  platform::SceneObject* root = engine.CreateObject("Player", parent);
  root->tag = "Player";
  auto* feet = root->AddComponent<platform::SphereCollider>();
  feet->center = {0.0f, kPlayerRadius, 0.0f};
  feet->radius = kPlayerRadius;
  auto* agent = Agent(*root, kPlayerAgentSpeed);
  // The agent turns the body object when it walks the catwalk; the joystick turns the model.
  agent->updateRotation = false;
  auto* player = root->AddComponent<PlayerController>();
  player->agent = agent;

  const CharacterBody body = BuildCharacterBody(*root);
  AssignCharacterBody(*player, body);
  player->model = body.model;
  player->skinHeadMesh = body.skinHeadMesh;
  player->skinBodyTopMesh = body.skinBodyTopMesh;
  player->skinRightArmMesh = body.skinRightArmMesh;
  player->skinLeftArmMesh = body.skinLeftArmMesh;
  player->skinRightLegMesh = body.skinRightLegMesh;
  player->skinLeftLegMesh = body.skinLeftLegMesh;
  if (BodyMesh* skin = body.skinHeadMesh.get()) player->originSkinMat = skin->material();
  player->skinMaterial = std::make_shared<platform::Material>("PlayerSkin");
  if (player->originSkinMat) *player->skinMaterial = *player->originSkinMat;
  player->skinMaterial->name = "PlayerSkin";
  player->hairMaterial = std::make_shared<platform::Material>("PlayerHair");

  // The ring at the feet: a base and the part that fills.
  platform::SceneObject* circles = Child(engine, "Circles", root, {0.0f, 0.02f, 0.0f});
  auto* back = Child(engine, "Back", circles)->AddComponent<platform::WorldImage>();
  back->size = {1.3f, 1.3f};
  back->round = true;
  back->color = {1.0f, 1.0f, 1.0f, 0.35f};
  auto* main = Child(engine, "Main", circles)->AddComponent<platform::WorldImage>();
  main->size = {1.3f, 1.3f};
  main->round = true;
  main->fillMethod = platform::FillMethod::Radial360;
  main->SetFillAmount(0.0f);
  back->gameObject().SetActive(false);
  main->gameObject().SetActive(false);
  player->backupCircle = back;
  player->mainCircle = main;

  const float head = StandingHeight();
  platform::SceneObject* texts = Child(engine, "TextHolder", root, {0.0f, head + 0.3f, 0.0f});
  player->textHolder = texts;
  player->titTxt = Label(engine, "Title", texts, 0.28f);

  platform::SceneObject* rateRot = Child(engine, "RateRot", root, {0.0f, head, 0.0f});
  player->rateRot = rateRot;
  platform::SceneObject* rate = Child(engine, "Rate", rateRot, {0.0f, 1.0f, 0.0f});
  auto* group = rate->AddComponent<platform::CanvasGroup>();
  group->alpha = 0.0f;  // unseen until the first verdict
  player->rateGroup = group;
  auto* bg = Child(engine, "Bg", rate)->AddComponent<platform::WorldImage>();
  bg->size = {1.6f, 0.55f};
  player->rateBg = bg;
  auto* icon = Child(engine, "Icon", rate, {-0.55f, 0.0f, -0.01f})->AddComponent<platform::WorldImage>();
  icon->size = {0.42f, 0.42f};
  player->rateicon = icon;
  player->rateTxt = Text(engine, "Text", rate, 0.26f, {0.15f, 0.0f, -0.01f});

  // On the body that turns to face the walk, so what hangs behind the back stays there.
  platform::SceneObject* turning = body.model ? body.model.get() : root;
  player->effectTopHold = Child(engine, "EffectTop", turning, {0.0f, head + 0.1f, 0.0f});
  player->effectBackHold = Child(engine, "EffectBack", turning, {0.0f, head * 0.55f, -0.25f});
  return player;
}

Enemy* BuildRival(platform::Engine& engine, int index, platform::SceneObject* parent) {
  platform::SceneObject* root = engine.CreateObject("Rival " + std::to_string(index), parent);
  auto* agent = Agent(*root, kRivalAgentSpeed);
  auto* rival = root->AddComponent<Enemy>();
  rival->agent = agent;
  const CharacterBody body = BuildCharacterBody(*root);
  AssignCharacterBody(*rival, body);
  rival->model = body.model;
  platform::SceneObject* texts = Child(engine, "TextHolder", root, {0.0f, StandingHeight() + 0.25f, 0.0f});
  rival->textHolder = texts;
  // The name under the title, both a little towards the camera (the holder faces away from
  // it), so a tall hat or big hair does not hide the name.
  rival->nameTxt = Label(engine, "Name", texts, 0.26f, {0.0f, 0.14f, -kLabelsAhead});
  rival->titTxt = Label(engine, "Title", texts, 0.22f, {0.0f, 0.36f, -kLabelsAhead});
  root->AddComponent<ShoppingViewFade>()->group = root->AddComponent<platform::CanvasGroup>();
  return rival;
}

}  // namespace game
