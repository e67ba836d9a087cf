#include "show/enemy.h"

#include <memory>

#include "catalog/game_config.h"
#include "character/title_ladder.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/system/log.h"
#include "show/camera_controller.h"
#include "show/enemy_manager.h"
#include "show/feeling_manager.h"
#include "show/map_manager.h"
#include "show/scoring.h"
#include "show/shelf.h"
#include "show/show_ui.h"

namespace game {
namespace {

namespace log = platform::log;

constexpr float kWanderNear = 0.3f;    // close enough to a wandering target
constexpr float kShelfNear = 0.4f;     // close enough to a shelf's circle to start wearing
constexpr float kCatwalkNear = 0.2f;   // close enough to a catwalk place
constexpr float kCatwalkStep = 0.1f;   // the catwalk routine's beat
constexpr double kVoteOpens = 2.0;     // seconds into a walk the voting panel comes up
constexpr double kVoteCloses = 7.5;    // and goes again
constexpr double kPoseTime = 2.67;     // the celebration at the performing spot
// A bound on redrawing shelf lists; with any shelf stocked, running past it is all but
// impossible (each list is drawn with a chance of at least 1 in 33).
constexpr int kMaxListDraws = 1000;
// glm's constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// The catwalk's phases: on to the performing spot, the pose there, on to the end, and
// waiting while a delayed step runs.
enum CatwalkPhase : int { kToSpot = 0, kPose = 1, kToEnd = 2, kWaiting = 5 };

// On the floor's plane: an agent stands at the mesh's height, which need not be the height
// of the marker it walks to.
float FloorDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Looked up at each use and null when there is no engine, so callers test the result before using
// it.
ShowUi* Ui() { return platform::Engine::HasCurrent() ? ShowUi::Of(platform::engine()) : nullptr; }

// Where a shelf is walked to: its circle, or the shelf itself when it has none.
glm::vec3 CirclePosition(const Shelf& shelf) {
  if (const platform::SceneObject* stone = shelf.steppingStone.get()) return stone->WorldPosition();
  return shelf.gameObject().WorldPosition();
}

// The shelf list `k` names (0 to 10), drawing the hat or neck group where the kind has several.
MapManager::ShelfList& DrawList(MapManager& map, platform::Random& random) {
  // The eleven outcomes are kinds, not lists: skirts come up 1 time in 11, each of the three lists
  // under case 3 1 in 33, and the necklace and scarf lists 1 in 22 each. The list returned may be
  // empty or unstocked.
  switch (random.RangeInclusive(0, 10)) {
    case 0: return map.skirtShelfList;
    case 1: return map.shoeShelkList;
    case 2: return map.shirtShelfList;
    case 3:
      switch (random.RangeInclusive(0, 2)) {
        case 0: return map.headphoneShelfList;
        case 1: return map.muShelfList;
        default: return map.noShelfList;
      }
    case 4: return map.hairShelfList;
    case 5: return map.emotionShelfList;
    case 6: return map.dressShelfList;
    case 7: return map.bagShelfList;
    case 8: return map.wingShelfList;
    case 9: return random.RangeInclusive(0, 1) == 0 ? map.necklaceShelfList : map.scarfShelfList;
    default: return map.glassShelfList;
  }
}

// Must cover the same lists as DrawList. A stocked list named only here would let ChooseShelf use
// up all its draws without finding anything.
bool AnyStocked(MapManager& map) {
  for (const MapManager::ShelfList* list :
       {&map.skirtShelfList, &map.shoeShelkList, &map.shirtShelfList, &map.headphoneShelfList, &map.muShelfList,
        &map.noShelfList, &map.hairShelfList, &map.emotionShelfList, &map.dressShelfList, &map.bagShelfList,
        &map.wingShelfList, &map.necklaceShelfList, &map.scarfShelfList, &map.glassShelfList})
    for (const auto& shelf : *list)
      if (shelf && shelf->stocked()) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- a new show

void Enemy::Setup(const std::string& name) {
  Continue();  // nothing held in one show holds the rival in the next
  curState = EnemyState::Wandering;
  wearingTime_ = 0;  // a wait cut short by the last stage does not carry into this show
  wanderPos_ = WanderPoint(0.0f, 3.0f, -5.0f, 5.0f);
  if (agent) agent->SetDestination(wanderPos_);
  candidateName = name;
  if (platform::WorldText* text = nameTxt.get()) text->text = name;
  SetupIdentity();
}

void Enemy::SetupIdentity() {
  platform::Random& random = engine()->random();
  const TitleRung& title = kTitleLadder[static_cast<size_t>(random.Range(0, static_cast<int>(kTitleLadder.size())))];
  if (platform::WorldText* text = titTxt.get()) {
    text->text = title.text;
    platform::ParseHtmlColor(title.color, text->color);
  }
  EnemyManager* manager = EnemyManager::ins.get();
  if (!manager) {
    log::Warning("Enemy - no rival manager to dress " + candidateName + " from");
    return;
  }
  // The looks load on the manager, so restarting a rival's object (the skip) leaves them be.
  const platform::Ref<Character> self(this);
  auto wear = [&](const auto& pool) {
    if (pool.empty()) return;
    const auto type = pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))];
    manager->StartRoutine(ie_WearPreset(self, type));
  };
  wear(manager->presetEmo);
  wear(manager->presetShirt);
  wear(manager->presetSkirt);
  wear(manager->presetShoe);
  wear(manager->presetHair);
}

void Enemy::ResetEnemy(const std::string& name) {
  if (catwalkRou_.running()) StopRoutine(catwalkRou_);
  catwalkRou_.reset();
  posing_ = false;
  Undress();
  if (agent) agent->SetEnabled(false);
  gameObject().SetWorldPosition(WanderPoint(0.0f, 3.0f, -5.0f, 5.0f));
  gameObject().transform.localRotation = kIdentity;
  if (platform::SceneObject* body = model.get()) body->transform.localRotation = kIdentity;
  if (agent) agent->SetEnabled(true);
  Setup(name);
  if (anim) {
    anim->Play("Move");
    anim->SetFloat("Speed", 0.0f);
  }
}

// Picks a point in a rectangle aligned with the start place: a = 2 and b = -4 give two units to
// its right and four behind it. Without a start place the rival's own position is returned, so
// callers still get a usable point.
glm::vec3 Enemy::WanderPoint(float aMin, float aMax, float bMin, float bMax) {
  const platform::SceneObject* start = MapManager::ins ? MapManager::ins->initPos.get() : nullptr;
  if (!start) {
    log::Warning("Enemy - the map has no start place; " + candidateName + " stays where it is");
    return gameObject().WorldPosition();
  }
  platform::Random& random = engine()->random();
  const float a = random.Range(aMin, aMax);
  const float b = random.Range(bMin, bMax);
  return start->WorldPosition() + a * start->Right() + b * start->Forward();
}

// ---------------------------------------------------------------- shopping

void Enemy::Continue() {
  if (anim) anim->SetEnabled(true);
  isActive = true;
  if (agent) agent->Resume();
}

void Enemy::Activate() {
  Continue();
  curState = EnemyState::Shopping;
  ChooseShelf();
}

Shelf* Enemy::RandomShelf(const std::vector<platform::Ref<Shelf>>& list) {
  std::vector<Shelf*> stocked;
  for (const auto& ref : list)
    if (Shelf* shelf = ref.get(); shelf && shelf->stocked()) stocked.push_back(shelf);
  if (stocked.empty()) return nullptr;
  // Drawing from the filtered list gives stocked shelves equal chances: with two stocked out of
  // five, each is picked half the time.
  return stocked[static_cast<size_t>(platform::engine().random().Range(0, static_cast<int>(stocked.size())))];
}

// Draws a kind first and a shelf second, so a kind with one stocked shelf is as likely as a kind
// with ten. Nothing is reserved or remembered: two rivals may head for the same shelf, and a rival
// may draw the one it has just left.
void Enemy::ChooseShelf() {
  MapManager* map = MapManager::ins.get();
  Shelf* shelf = nullptr;
  // Checked first so that an empty shop costs one pass over the lists instead of a thousand futile
  // draws.
  if (map && AnyStocked(*map)) {
    platform::Random& random = engine()->random();
    for (int draw = 0; draw < kMaxListDraws && !shelf; ++draw) shelf = RandomShelf(DrawList(*map, random));
  }
  if (!shelf) {
    // Nothing to take: wander near the entrance instead of standing still.
    chosenShelf_ = nullptr;
    // Update never leaves Wandering by itself; shopping resumes with the next Activate.
    curState = EnemyState::Wandering;
    return;
  }
  chosenShelf_ = shelf;
  if (agent) agent->SetDestination(CirclePosition(*shelf));
}

void Enemy::Update() {
  // A paused rival stops here entirely, so its wandering and wearing timers stand still and
  // continue where they were.
  if (!isActive) return;
  const float dt = static_cast<float>(platform::Time().deltaTime);
  float s = 0;
  // Speed as a share of the agent's top speed: 1.4 at a top speed of 2.8 gives 0.5. The test for
  // zero avoids a division by zero.
  if (agent && agent->speed != 0) s = glm::length(agent->velocity()) / agent->speed;
  for (Item* item : {itemAdvancedShirt.get(), itemDress.get(), itemAdvancedSkirt.get()})
    if (item) item->speed = s;
  if (anim) anim->SetFloat("Speed", s, motionSmoothTime_, dt);

  const glm::vec3 here = gameObject().WorldPosition();
  switch (curState) {
    case EnemyState::Wandering:
      // The timer limits how long one target is pursued; it is not a rest on arrival. Reaching the
      // target picks a new one at once, and a target out of reach is given up after 3 to 9
      // seconds.
      if (FloorDistance(here, wanderPos_) < kWanderNear || wanderWait_ < 0) {
        wanderPos_ = WanderPoint(-9.0f, 3.0f, -6.0f, 6.0f);
        if (agent) agent->SetDestination(wanderPos_);
        wanderWait_ = engine()->random().Range(3.0f, 9.0f);
      }
      wanderWait_ -= dt;
      break;
    case EnemyState::Shopping: {
      const Shelf* shelf = chosenShelf_.get();
      if (!shelf) {
        ChooseShelf();  // the shelf went away under it
      } else if (FloorDistance(here, CirclePosition(*shelf)) < kShelfNear) {
        // The agent keeps its destination, so it can still walk the last stretch to the circle
        // while the wearing time runs.
        curState = EnemyState::WearingClothes;
      }
      break;
    }
    case EnemyState::WearingClothes:
      wearingTime_ += dt;
      if (wearingTime_ > kWearTime) {
        // The shelf is looked up again because it may have gone during the wait. The visit then
        // ends with nothing put on, and the rival moves on as usual.
        if (const Shelf* shelf = chosenShelf_.get())
          if (const Item* item = shelf->itemTemplate.get()) ChooseClothesType(*item);
        wearingTime_ = 0;
        // Restored before the next shelf is chosen, so that ChooseShelf can still replace it with
        // Wandering.
        curState = EnemyState::Shopping;
        ChooseShelf();
      }
      break;
    // No decisions here: an idle rival waits for its turn, and a performing one is steered by
    // ie_DoCatwalk.
    case EnemyState::Idle:
    case EnemyState::Performance:
      break;
  }
}

void Enemy::LateUpdate() {
  TurnBody(static_cast<float>(platform::Time().deltaTime));
  platform::SceneObject* texts = textHolder.get();
  const platform::Camera* camera = CameraController::ins ? CameraController::ins->cam.get() : nullptr;
  if (!texts || !camera) return;
  texts->LookAt(camera->gameObject().WorldPosition());
  texts->Rotate({0.0f, 180.0f, 0.0f}, platform::Space::Self);
}

void Enemy::TurnBody(float dt) {
  platform::SceneObject* body = model.get();
  if (!body) return;
  const float step = kPoseTurnSpeed * dt;
  const platform::Camera* camera = CameraController::ins ? CameraController::ins->cam.get() : nullptr;
  if (posing_ && camera) {
    glm::vec3 toward = camera->gameObject().WorldPosition() - body->WorldPosition();
    toward.y = 0.0f;
    if (glm::dot(toward, toward) > 1e-6f)
      body->SetWorldRotation(platform::RotateTowards(body->WorldRotation(), platform::LookRotation(toward), step));
  } else if (body->transform.localRotation != kIdentity) {
    body->transform.localRotation = platform::RotateTowards(body->transform.localRotation, kIdentity, step);
  }
}

// ---------------------------------------------------------------- the stage

void Enemy::WearAllClothes() {
  MapManager* map = MapManager::ins.get();
  if (!map) return;
  auto takeFrom = [this](const MapManager::ShelfList& list) {
    if (const Shelf* shelf = RandomShelf(list))
      if (const Item* item = shelf->itemTemplate.get()) ChooseClothesType(*item);
  };
  if (hatType == HatType::None) takeFrom(map->muShelfList);
  if (dressType == FullDressType::None) {
    if (skirtType == SkirtType::None) takeFrom(map->skirtShelfList);
    // The dress is tested again because the item just taken goes through ChooseClothesType and may
    // have changed what is worn.
    if (dressType == FullDressType::None && shirtType == ShirtType::None) takeFrom(map->shirtShelfList);
  }
  if (shoeType == ShoeType::None) takeFrom(map->shoeShelkList);
  if (hairType == HairType::None) takeFrom(map->hairShelfList);
  // One draw chooses a single extra: 0.2 means wings, 0.5 a scarf, 0.9 a bag. If that slot is
  // already filled, no other extra is tried.
  const float u = engine()->random().Value();
  if (u < 0.33f) {
    if (wingType == WingType::None) takeFrom(map->wingShelfList);
  } else if (u < 0.66f) {
    if (neckType == NeckType::None) takeFrom(map->scarfShelfList);
  } else {
    if (bagType == BagType::None) takeFrom(map->bagShelfList);
  }
  if (glassType == GlassType::None) takeFrom(map->glassShelfList);
}

void Enemy::DoCatwalk() {
  // Ends a walk still under way, so two routines never steer the same agent.
  if (catwalkRou_.running()) StopRoutine(catwalkRou_);
  catwalkRou_ = StartRoutine(ie_DoCatwalk());
}

platform::Routine Enemy::ie_DoCatwalk() {
  // Shared with the delayed step that ends the pose; it outlives a stopped walk harmlessly.
  auto phase = std::make_shared<int>(kToSpot);
  Invoke([this] {
    if (ShowUi* ui = Ui()) {
      ui->SetRateTableShown(true);
      ui->ResetVoting();
      ui->StartPhotoFlashes(*this);
    }
  }, kVoteOpens);
  Invoke([] {
    if (ShowUi* ui = Ui()) {
      ui->SetRateTableShown(false);
      ui->StopPhotoFlashes();
    }
  }, kVoteCloses);
  while (true) {
    co_await platform::WaitSeconds(kCatwalkStep);
    const MapManager* map = MapManager::ins.get();
    if (!map) {
      catwalkRou_.reset();
      co_return;
    }
    float s = 0;
    if (agent && agent->speed != 0) s = glm::length(agent->velocity()) / agent->speed;
    if (anim) anim->SetFloat("Speed", s, motionSmoothTime_, kCatwalkStep);
    for (Item* item : {itemAdvancedShirt.get(), itemDress.get(), itemAdvancedSkirt.get()})
      if (item) item->speed = s;
    const glm::vec3 here = gameObject().WorldPosition();
    if (*phase == kToSpot) {
      if (agent) agent->SetDestination(map->performPos);
      if (FloorDistance(here, map->performPos) < kCatwalkNear) *phase = kPose;
    } else if (*phase == kPose) {
      if (FeelingManager::ins) FeelingManager::ins->PlaySoundOneShot(FeelingManager::ins->clapSoundPerform);
      RefreshAnim(ChooseFunAnim());
      posing_ = true;
      Invoke([this, phase] {
        RefreshAnim("Move");
        posing_ = false;
        *phase = kToEnd;
      }, kPoseTime);
      *phase = kWaiting;
    } else if (*phase == kToEnd) {
      if (agent) agent->SetDestination(map->endCatwalkPos);
      if (FloorDistance(here, map->endCatwalkPos) < kCatwalkNear) {
        catwalkRou_.reset();
        if (EnemyManager::ins) EnemyManager::ins->PerformSignal();
        co_return;
      }
    }
  }
}

void Enemy::StopCatwalk() {
  posing_ = false;
  if (!catwalkRou_.running()) return;  // never started, or already at the end
  StopRoutine(catwalkRou_);
  catwalkRou_.reset();
  const MapManager* map = MapManager::ins.get();
  if (!map) return;
  if (agent) {
    agent->SetDestination(map->endCatwalkPos);
    agent->SetEnabled(false);
  }
  gameObject().SetWorldPosition(map->endCatwalkPos);
  if (agent) agent->SetEnabled(true);
}

void Enemy::CalculateScore() {
  const GameConfig* config = Config();
  // Without a map the outfit is judged by the Modern theme; without a config it earns no stars and
  // only the vote counts.
  const ThemePool theme = MapManager::ins ? MapManager::ins->currentTheme.theme : ThemePool::Modern;
  const int32_t stars = config ? BaseStars(OutfitSum(*config, *this, theme)) : 0;
  // Assigned, not added, so calling this twice gives the same total: 3 stars and a vote of 4 make
  // 7 each time.
  totalScore = stars + playerRated;
}

}  // namespace game
