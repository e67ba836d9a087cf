#pragma once
// A small show for the rivals: the shipped catalogs, a 40 x 40 shop floor with the fourteen
// shelf lists (three shelves each, stocked with loaded catalog items), the start place, the
// catwalk on the same floor, five rivals and the player.
//
// Seen from above (x right, z up): rivals wander around the start place at the origin;
// the shelves stand in three rows at z = 9, 13 and 17 with their circles 1 in front; the
// catwalk runs along x = -15 from z = -15 to z = -3.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/game_config.h"
#include "character/body_mesh.h"
#include "platform/animation/animator.h"
#include "platform/animation/body_clips.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/navigation.h"
#include "platform/ui/world_ui.h"
#include "show/enemy.h"
#include "show/enemy_manager.h"
#include "show/map_manager.h"
#include "show/player_controller.h"
#include "show/shelf.h"
#include "show/show_ui.h"
#include "tests/support/navigation_rooms.h"
#include "tests/support/show_fixture.h"

namespace testsupport {

// The fixture's recording of the screens, with the game time of the calls the rivals'
// tests time and the object whose walk started each run of flashes.
class TimedShowUi : public RecordingShowUi {
 public:
  struct Stamp {
    double time;
    std::string call;
  };

  explicit TimedShowUi(platform::Engine& engine) : engine_(engine) {}

  std::vector<Stamp> stamps;
  std::vector<std::string> flashOwners;

  // The messages shown, in order, without their "msg " prefix.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const std::string& call : calls)
      if (call.rfind("msg ", 0) == 0) out.push_back(call.substr(4));
    return out;
  }
  int FlashesBy(std::string_view owner) const {
    return static_cast<int>(std::count(flashOwners.begin(), flashOwners.end(), owner));
  }
  // When `call` was first made after `from`, or a negative time.
  double FirstAfter(std::string_view call, double from) const {
    for (const Stamp& s : stamps)
      if (s.call == call && s.time > from) return s.time;
    return -1;
  }

  void ShowMsg(std::string_view text) override {
    RecordingShowUi::ShowMsg(text);
    Mark();
  }
  void OpenCanvas(game::CanvasID id) override {
    RecordingShowUi::OpenCanvas(id);
    Mark();
  }
  void StartPhotoFlashes(platform::Component& owner) override {
    RecordingShowUi::StartPhotoFlashes(owner);
    flashOwners.push_back(owner.gameObject().name);
    Mark();
  }
  void StopPhotoFlashes() override {
    RecordingShowUi::StopPhotoFlashes();
    Mark();
  }
  void SetRateTableShown(bool shown) override {
    RecordingShowUi::SetRateTableShown(shown);
    Mark();
  }
  void ResetVoting() override {
    RecordingShowUi::ResetVoting();
    Mark();
  }

 private:
  void Mark() { stamps.push_back({engine_.time().time, calls.back()}); }
  platform::Engine& engine_;
};

class RivalShowFixture : public ShowFixture {
 protected:
  static constexpr int kRivals = 5;
  static constexpr int kShelvesPerList = 3;
  static constexpr double kFrame = 1.0 / 60.0;
  const glm::vec3 kStart{-15.0f, 0.0f, -15.0f}, kPerform{-15.0f, 0.0f, -9.0f}, kEnd{-15.0f, 0.0f, -3.0f};

  static float FloorDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
  }
  // Whether the character wears the item's type in that item's slot.
  static bool Wears(const game::Character& character, const game::Item& item) {
    bool same = false;
    game::VisitKind(item.itemType, [&](auto tag) {
      using T = typename decltype(tag)::Type;
      same = character.SlotOf<T>() == item.TypeOf<T>();
    });
    return same;
  }

  RivalShowFixture() {
    engine.Provide<game::ShowUi>(screens);
    Theme(game::ThemePool::Modern);
    map->initPos = engine.CreateObject("InitPos");
    map->startCatwalkPos = kStart;
    map->performPos = kPerform;
    map->endCatwalkPos = kEnd;
    rivals = engine.CreateObject("EnemyManager")->AddComponent<game::EnemyManager>();

    source.floors.push_back(FloorBox({0, 0}, {40, 40}));
    BuildShelves();
    for (int i = 0; i < kRivals; ++i) rivals->enemyList.emplace_back(MakeRival(i));
    player = MakePlayer();
    EXPECT_TRUE(platform::NavMesh::Of(engine).Bake(source));
    engine.Step(kFrame);  // the agents find the mesh
  }

  // The player and the map let go of the event bus as they go; they go first, while the
  // bus is still there (one asked for at the engine's end would be made in the dying engine
  // and leave the next test's engine without one).
  ~RivalShowFixture() override {
    if (player) engine.Destroy(&player->gameObject());
    if (map) engine.Destroy(&map->gameObject());
    engine.FlushDestroyed();
  }

  // Every list, in the map's declaration order.
  std::vector<game::MapManager::ShelfList*> AllLists() {
    return {&map->skirtShelfList,  &map->shoeShelkList,  &map->shirtShelfList,    &map->headphoneShelfList,
            &map->muShelfList,     &map->noShelfList,    &map->hairShelfList,     &map->emotionShelfList,
            &map->dressShelfList,  &map->bagShelfList,   &map->wingShelfList,     &map->necklaceShelfList,
            &map->scarfShelfList,  &map->glassShelfList};
  }
  void Unstock(game::MapManager::ShelfList& list) {
    for (auto& shelf : list) shelf->itemTemplate = nullptr;
  }
  void UnstockAll() {
    for (auto* list : AllLists()) Unstock(*list);
  }
  game::Enemy& rival(int i) { return *rivals->enemyList[static_cast<size_t>(i)]; }
  glm::vec3 CircleOf(const game::Shelf& shelf) const { return shelf.steppingStone->WorldPosition(); }

  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
    return engine.RunUntil(done, static_cast<int>(maxSeconds / kFrame), kFrame);
  }

  // The rivals and the player at the stage, as the stage transition leaves them.
  void GoToStage() {
    player->MoveToStage();
    rivals->WearAllClothes();
    rivals->MoveEnemyToStage();
  }

  // Provided in place of the fixture's plain recording.
  std::shared_ptr<TimedShowUi> screens = std::make_shared<TimedShowUi>(engine);
  game::EnemyManager* rivals = nullptr;
  game::PlayerController* player = nullptr;
  platform::NavMeshSource source;

 private:
  // The records of kind T (from catalog index 1, of one shelf group when it is not 0)
  // that stock `list`, loaded.
  template <class T>
  void Stock(game::MapManager::ShelfList& list, int typeGroup) {
    const auto* catalog = config->CatalogField<T>();
    ASSERT_NE(catalog, nullptr);
    const auto& records = game::KindTraits<T>::List(*catalog);
    std::vector<const game::RecordOf<T>*> chosen;
    for (size_t i = 1; i < records.size() && chosen.size() < list.size(); ++i)
      if (typeGroup == 0 || records[i].typeGroupValue() == typeGroup) chosen.push_back(&records[i]);
    ASSERT_EQ(chosen.size(), list.size()) << "too few records of " << game::EnumName(T::None);
    for (const auto* record : chosen) record->LoadAsset();
    ASSERT_TRUE(engine.RunUntil(
        [&] {
          for (const auto* record : chosen)
            if (!record->GetItem() || !record->GetDeco()) return false;
          return true;
        },
        30));
    for (size_t i = 0; i < list.size(); ++i) list[i]->itemTemplate = chosen[i]->GetItem();
  }

  void BuildShelves() {
    const auto lists = AllLists();
    for (size_t column = 0; column < lists.size(); ++column) {
      for (int row = 0; row < kShelvesPerList; ++row) {
        const glm::vec3 at(-17.0f + 2.6f * static_cast<float>(column), 0.0f, 9.0f + 4.0f * static_cast<float>(row));
        platform::SceneObject* object =
            engine.CreateObject("Shelf " + std::to_string(column) + "." + std::to_string(row));
        object->transform.localPosition = at;
        auto* shelf = object->AddComponent<game::Shelf>();
        shelf->steppingStone = engine.CreateObject("Circle", object);
        shelf->steppingStone->transform.localPosition = {0.0f, 0.0f, -1.0f};
        lists[column]->emplace_back(shelf);
        source.obstacles.push_back({at + glm::vec3(0.0f, 0.75f, 0.0f), {1.2f, 1.5f, 0.4f}, 0});
      }
    }
    Stock<game::SkirtType>(map->skirtShelfList, 0);
    Stock<game::ShoeType>(map->shoeShelkList, 0);
    Stock<game::ShirtType>(map->shirtShelfList, 0);
    Stock<game::HatType>(map->headphoneShelfList, 1);
    Stock<game::HatType>(map->muShelfList, 2);
    Stock<game::HatType>(map->noShelfList, 3);
    Stock<game::HairType>(map->hairShelfList, 0);
    Stock<game::EmotionType>(map->emotionShelfList, 0);
    Stock<game::FullDressType>(map->dressShelfList, 0);
    Stock<game::BagType>(map->bagShelfList, 0);
    Stock<game::WingType>(map->wingShelfList, 0);
    Stock<game::NeckType>(map->necklaceShelfList, 1);
    Stock<game::NeckType>(map->scarfShelfList, 2);
    Stock<game::GlassType>(map->glassShelfList, 0);
  }

  // The holders and body parts the wearing rules hang things on, under the model (the
  // animation controller is on the model too: restarting it must not restart the rival).
  static void Rig(game::Character& c, platform::Engine& engine, platform::SceneObject* model) {
    auto holder = [&](const char* name) {
      return platform::Ref<platform::SceneObject>(engine.CreateObject(name, model));
    };
    c.hatHolder = holder("Hat");
    c.shirtHolder = holder("Shirt");
    c.skirtHolder = holder("Skirt");
    c.hairHolder = holder("Hair");
    c.neckHolder = holder("Neck");
    c.wingHolder = holder("Wing");
    c.glassHolder = holder("Glass");
    c.bagHolder = holder("Bag");
    c.leftFoot = holder("LeftFoot");
    c.rightFoot = holder("RightFoot");
    c.advancedShirt = holder("AdvancedShirt");
    c.advancedDress = holder("AdvancedDress");
    c.advancedSkirt = holder("AdvancedSkirt");
    auto part = [&](const char* name) {
      return platform::Ref<game::BodyMesh>(engine.CreateObject(name, model)->AddComponent<game::BodyMesh>());
    };
    c.headMesh = part("Head");
    c.bodyTopMesh = part("BodyTop");
    c.rightArmMesh = part("RightArm");
    c.leftArmMesh = part("LeftArm");
    c.rightLegMesh = part("RightLeg");
    c.leftLegMesh = part("LeftLeg");
    auto* animator = model->AddComponent<platform::Animator>();
    platform::AddBodyStates(*animator);
    c.anim = animator;
  }

  game::Enemy* MakeRival(int i) {
    platform::SceneObject* object = engine.CreateObject("Rival " + std::to_string(i));
    object->transform.localPosition = {2.0f * static_cast<float>(i) - 4.0f, 0.0f, -2.0f};
    auto* agent = object->AddComponent<platform::NavMeshAgent>();
    auto* enemy = object->AddComponent<game::Enemy>();
    enemy->agent = agent;
    platform::SceneObject* model = engine.CreateObject("Model", object);
    enemy->model = model;
    Rig(*enemy, engine, model);
    platform::SceneObject* texts = engine.CreateObject("TextHolder", object);
    texts->transform.localPosition = {0.0f, 2.2f, 0.0f};
    enemy->textHolder = texts;
    enemy->nameTxt = engine.CreateObject("Name", texts)->AddComponent<platform::WorldText>();
    enemy->titTxt = engine.CreateObject("Title", texts)->AddComponent<platform::WorldText>();
    return enemy;
  }

  game::PlayerController* MakePlayer() {
    platform::SceneObject* object = engine.CreateObject("Player");
    object->tag = "Player";
    auto* agent = object->AddComponent<platform::NavMeshAgent>();
    auto* controller = object->AddComponent<game::PlayerController>();
    controller->agent = agent;
    platform::SceneObject* model = engine.CreateObject("Model", object);
    controller->model = model;
    Rig(*controller, engine, model);
    return controller;
  }
};

}  // namespace testsupport
