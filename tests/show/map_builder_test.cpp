// The map built from the shipped layout: what it makes, how it is wired into the map
// manager and the camera rig, and that the made scene behaves (triggers, rays, the mesh).
#include <set>

#include <gtest/gtest.h>

#include "catalog/content_rules.h"
#include "platform/assets/assets.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/ui/world_ui.h"
#include "show/camera_controller.h"
#include "show/contestants.h"
#include "show/map_builder.h"
#include "show/map_manager.h"
#include "show/shelf.h"
#include "show/wall.h"
#include "tests/show/camera_rig_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/shipped_map.h"

namespace {

using game::MapBuild;
using game::MapLayout;

const MapLayout& Shipped() { return testsupport::ShippedMapLayout(); }

// The map with the real camera rig (its holder, camera and joysticks), a map manager and the
// screens' recording.
class MapBuilderTest : public testsupport::CameraRigFixture {
 protected:
  MapBuilderTest() {
    map = engine.CreateObject("MapManager")->AddComponent<game::MapManager>();
    baked = game::BuildMap(engine, Shipped(), build, {map, rig});
  }

  // The camera at `eye` looking at `target`, its holder left where it is.
  void LookFrom(const glm::vec3& eye, const glm::vec3& target) {
    camera->SetWorldPosition(eye);
    camera->LookAt(target);
  }

  testsupport::LogCapture log;
  game::MapManager* map = nullptr;
  MapBuild build;
  bool baked = false;
};

TEST_F(MapBuilderTest, MakesEveryShelfOfTheLayoutIntoItsList) {
  ASSERT_TRUE(baked);
  EXPECT_EQ(build.shelfCount(), Shipped().shop.shelves.size());
  EXPECT_EQ(build.shelfCount(), 116u);
  // The map manager's lists in its declaration order, each at least as long as it is filled.
  const std::pair<const char*, const game::MapManager::ShelfList*> lists[] = {
      {"skirtShelfList", &map->skirtShelfList},         {"shoeShelkList", &map->shoeShelkList},
      {"shirtShelfList", &map->shirtShelfList},         {"headphoneShelfList", &map->headphoneShelfList},
      {"muShelfList", &map->muShelfList},               {"noShelfList", &map->noShelfList},
      {"hairShelfList", &map->hairShelfList},           {"emotionShelfList", &map->emotionShelfList},
      {"dressShelfList", &map->dressShelfList},         {"bagShelfList", &map->bagShelfList},
      {"wingShelfList", &map->wingShelfList},           {"necklaceShelfList", &map->necklaceShelfList},
      {"scarfShelfList", &map->scarfShelfList},         {"glassShelfList", &map->glassShelfList}};
  std::set<const game::Shelf*> seen;
  for (const auto& [name, list] : lists) {
    const size_t group = *game::ShelfGroupOf(name);
    SCOPED_TRACE(name);
    ASSERT_EQ(list->size(), build.shelves[group].size());
    EXPECT_GE(list->size(), static_cast<size_t>(game::content::kShelfGroups[group].count));
    for (size_t i = 0; i < list->size(); ++i) {
      EXPECT_EQ((*list)[i].get(), build.shelves[group][i]);
      EXPECT_TRUE(seen.insert((*list)[i].get()).second) << "a shelf in two places";
    }
  }
  EXPECT_EQ(seen.size(), 116u);
}

TEST_F(MapBuilderTest, AShelfCarriesItsAreaCircleAndPriceMarks) {
  std::set<const platform::Material*> rings;
  for (const auto& group : build.shelves) {
    for (game::Shelf* shelf : group) {
      platform::SceneObject& o = shelf->gameObject();
      SCOPED_TRACE(o.name);
      EXPECT_EQ(o.tag, "Shelf");
      EXPECT_EQ(o.layer, game::kWallLayer);
      const auto* area = o.GetComponent<platform::BoxCollider>();
      ASSERT_NE(area, nullptr);
      EXPECT_TRUE(area->isTrigger);
      EXPECT_TRUE(area->isStatic());
      // The area covers the circle the player stands on.
      ASSERT_TRUE(shelf->steppingStone);
      const glm::vec3 stone = shelf->steppingStone->WorldPosition();
      const platform::Bounds b = area->bounds();
      const float r = Shipped().shelf.circle.radius;
      EXPECT_LE(b.min.x, stone.x - r + 0.01f);
      EXPECT_GE(b.max.x, stone.x + r - 0.01f);
      EXPECT_LE(b.min.z, stone.z - r + 0.01f);
      EXPECT_GE(b.max.z, stone.z + r - 0.01f);
      // Nothing on sale yet: the circle waits for the first test of the circles.
      EXPECT_FALSE(shelf->steppingStone->activeSelf());
      ASSERT_TRUE(shelf->radialMat);
      EXPECT_EQ(shelf->radialMat->GetFloat("_Arc2"), 360.0f);
      EXPECT_TRUE(rings.insert(shelf->radialMat.get()).second) << "two shelves share a ring";
      ASSERT_TRUE(shelf->activeCircle);
      EXPECT_EQ(shelf->activeCircle->material, shelf->radialMat);
      EXPECT_EQ(shelf->activeCircle->mesh, "disc");
      ASSERT_TRUE(shelf->backupCircle);
      EXPECT_EQ(shelf->backupCircle->mesh, "disc");
      EXPECT_EQ(shelf->backupCircle->owner()->parent(), shelf->steppingStone.get());
      EXPECT_EQ(shelf->whiteCircle, build.shelves[0][0]->whiteCircle);
      EXPECT_EQ(shelf->pinkCircle, build.shelves[0][0]->pinkCircle);
      EXPECT_NE(shelf->whiteCircle, shelf->pinkCircle);
      ASSERT_TRUE(shelf->adIcon && shelf->goldIcon && shelf->priceTxt);
      EXPECT_FALSE(shelf->adIcon->activeSelf());
      EXPECT_FALSE(shelf->goldIcon->activeSelf());
      EXPECT_TRUE(shelf->priceTxt->text.empty());
      // The price lies flat on the circle, read from the aisle: looking down, its top to the shelf.
      const platform::SceneObject& price = shelf->priceTxt->gameObject();
      EXPECT_NEAR(glm::dot(price.Forward(), glm::vec3(0.0f, -1.0f, 0.0f)), 1.0f, 1e-4f);
      EXPECT_NEAR(glm::dot(price.Up(), -o.Forward()), 1.0f, 1e-4f);
      ASSERT_TRUE(shelf->itemHold);
      EXPECT_EQ(shelf->itemHold->parent(), &o);
      EXPECT_EQ(shelf->itemHold->childCount(), 0u);
      ASSERT_TRUE(shelf->cubeDeco);
      EXPECT_EQ(shelf->cubeDeco->owner()->name, "Body");
      EXPECT_FALSE(shelf->stocked());
    }
  }
}

TEST_F(MapBuilderTest, TheMapManagerGetsTheZonesPlacesAndThemes) {
  ASSERT_TRUE(map->shopZone && map->stageZone && map->ceremonyZone);
  EXPECT_TRUE(map->shopZone->activeSelf());
  EXPECT_FALSE(map->stageZone->activeSelf());
  EXPECT_FALSE(map->ceremonyZone->activeSelf());
  ASSERT_TRUE(map->door);
  EXPECT_EQ(map->door->transform.localPosition, game::MapManager::kDoorClosed);
  ASSERT_TRUE(map->initPos);
  const MapLayout& layout = Shipped();
  EXPECT_EQ(map->initPos->WorldPosition(), layout.shop.position + layout.shop.initPos.position);
  EXPECT_EQ(map->performPos, layout.stage.position + layout.stage.performPos);
  EXPECT_EQ(map->startCatwalkPos, layout.stage.position + layout.stage.startCatwalkPos);
  EXPECT_EQ(map->endCatwalkPos, layout.stage.position + layout.stage.endCatwalkPos);
  ASSERT_EQ(map->podiumPlaces.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(map->podiumPlaces[i]);
    EXPECT_EQ(map->podiumPlaces[i]->WorldPosition(), layout.ceremony.position + layout.ceremony.podium[i].position);
  }
  // The first place stands highest.
  EXPECT_GT(map->podiumPlaces[0]->WorldPosition().y, map->podiumPlaces[1]->WorldPosition().y);
  EXPECT_GT(map->podiumPlaces[1]->WorldPosition().y, map->podiumPlaces[2]->WorldPosition().y);

  ASSERT_EQ(map->listTheme.size(), 8u);
  for (int t = 0; t < game::kThemeCount; ++t) EXPECT_EQ(map->listTheme[static_cast<size_t>(t)].theme, static_cast<game::ThemePool>(t));
  // The pictures load like any asset: a frame later.
  engine.RunFrames(2);
  for (const auto& theme : map->listTheme) {
    ASSERT_TRUE(theme.sprite) << game::EnumName(theme.theme);
    EXPECT_EQ(theme.sprite->name, "Theme_" + std::string(game::EnumName(theme.theme)));
  }
  ASSERT_TRUE(map->randomThemeImg);
  EXPECT_NE(map->randomThemeImg, map->listTheme[0].sprite);
}

TEST_F(MapBuilderTest, TheCameraRigGetsItsSettingsAndItsHolderStart) {
  const game::CameraLayout& c = Shipped().camera;
  EXPECT_EQ(rig->mainCamStat.pos, c.mainCamStat.pos);
  EXPECT_EQ(rig->mainCamCabinStat.rot, c.mainCamCabinStat.rot);
  EXPECT_EQ(rig->stageCamHolderStat.pos, c.stageCamHolderStat.pos);
  EXPECT_EQ(rig->ceremonyMainCamStat.rot, c.ceremonyMainCamStat.rot);
  EXPECT_NEAR(glm::distance(holder->WorldPosition(), c.holderStart.pos), 0.0f, 1e-4f);
  // The shopping view, once on the player at initPos, looks through the door into the shop.
  camera->transform.localPosition = c.mainCamStat.pos;
  camera->SetLocalEulerAngles(c.mainCamStat.rot);
  holder->SetWorldPosition(map->initPos->WorldPosition());
  const glm::vec3 ahead = camera->GetComponent<platform::Camera>()->gameObject().Forward();
  EXPECT_GT(ahead.z, 0.8f);
  EXPECT_LT(ahead.y, -0.3f);
  // The main view sits behind and above the player, looking down.
  EXPECT_LT(c.mainCamStat.pos.z, 0.0f);
  EXPECT_GT(c.mainCamStat.pos.y, 1.5f);
  EXPECT_GT(c.mainCamStat.rot.x, 0.0f);
}

TEST_F(MapBuilderTest, AWallHidesWhileTheCameraHasSwungOutBehindIt) {
  ASSERT_FALSE(build.walls.empty());
  for (platform::SceneObject* wall : build.walls) {
    EXPECT_EQ(wall->layer, game::kWallLayer);
    const auto* hiding = wall->GetComponent<game::Wall>();
    ASSERT_NE(hiding, nullptr);
    EXPECT_EQ(hiding->render.get(), wall->GetComponent<platform::Renderer>());
    const auto* collider = wall->GetComponent<platform::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->isTrigger);
  }
  platform::SceneObject* back = engine.FindObject("Map/Shop/WallBack");
  ASSERT_NE(back, nullptr);
  const auto* render = back->GetComponent<platform::Renderer>();
  // Over the middle of the shop, looking at a player by the dresses: the wall stays.
  LookFrom({0.0f, 3.2f, 25.0f}, {0.0f, 0.9f, 29.0f});
  engine.Step(kFrame);
  EXPECT_TRUE(render->enabled());
  // The camera turned round behind the player, out past the back wall: the wall makes way,
  // though the camera is more than the ray's length from it.
  LookFrom({0.0f, 3.2f, 34.6f}, {0.0f, 0.9f, 30.5f});
  engine.Step(kFrame);
  EXPECT_FALSE(render->enabled());
  EXPECT_TRUE(engine.FindObject("Map/Shop/WallLeft")->GetComponent<platform::Renderer>()->enabled());
  LookFrom({0.0f, 3.2f, 25.0f}, {0.0f, 0.9f, 29.0f});
  engine.Step(kFrame);
  EXPECT_TRUE(render->enabled());
}

TEST_F(MapBuilderTest, AShelfInFrontOfTheCabinViewMakesWay) {
  // A player on a circle facing its shelf, seen from the front as the cabin view does: the
  // camera stands behind the shelf, and the shelf hides its body and its item. (The shirts'
  // sixth shelf has nothing back to back with it; where a gondola's other face stands
  // there, the ray finds that one first.)
  game::Shelf* shelf = build.shelves[*game::ShelfGroupOf("shirtShelfList")][5];
  const platform::SceneObject& o = shelf->gameObject();
  const glm::vec3 stone = shelf->steppingStone->WorldPosition();
  const glm::vec3 face = stone + glm::vec3(0.0f, 0.85f, 0.0f);
  const game::CameraPos& cabin = Shipped().camera.mainCamCabinStat;
  LookFrom(stone + o.Forward() * cabin.pos.z + glm::vec3(0.0f, cabin.pos.y, 0.0f), face);
  engine.Step(kFrame);
  EXPECT_FALSE(shelf->cubeDeco->enabled());
  EXPECT_FALSE(shelf->itemHold->activeSelf());
  // The main view over the shop leaves every shelf in place.
  LookFrom(stone + o.Forward() * 4.4f + glm::vec3(0.0f, 3.2f, 0.0f), face);
  engine.Step(kFrame);
  for (const auto& group : build.shelves)
    for (game::Shelf* each : group) EXPECT_TRUE(each->cubeDeco->enabled()) << each->gameObject().name;
}

TEST_F(MapBuilderTest, ACharacterOnACircleTouchesThatShelfAlone) {
  platform::SceneObject* player = engine.CreateObject("Player");
  player->tag = "Player";
  // The player's own collider (contestants.h): a sphere at the feet.
  auto* body = player->AddComponent<platform::SphereCollider>();
  body->center = {0.0f, game::kPlayerRadius, 0.0f};
  body->radius = game::kPlayerRadius;
  platform::Physics& physics = platform::Physics::Of(engine);
  for (const auto& group : build.shelves) {
    for (game::Shelf* shelf : group) {
      player->SetWorldPosition(shelf->steppingStone->WorldPosition());
      engine.Step(1.0 / 60);
      EXPECT_EQ(physics.contactCount(), 1u) << shelf->gameObject().name;
      EXPECT_TRUE(physics.InContact(*body, *shelf->gameObject().GetComponent<platform::BoxCollider>()));
    }
  }
  // The salon spots likewise.
  for (const game::SalonSpotObjects* spot : {&build.hairSalon, &build.skinSalon}) {
    player->SetWorldPosition(spot->steppingStone->WorldPosition());
    engine.Step(1.0 / 60);
    EXPECT_EQ(physics.contactCount(), 1u) << spot->spot->name;
    EXPECT_TRUE(physics.InContact(*body, *spot->trigger));
  }
}

TEST_F(MapBuilderTest, SalonSpotsHaveTheirOwnRingAndDecoration) {
  for (const game::SalonSpotObjects* spot : {&build.hairSalon, &build.skinSalon}) {
    ASSERT_NE(spot->spot, nullptr);
    SCOPED_TRACE(spot->spot->name);
    EXPECT_EQ(spot->spot->layer, game::kWallLayer);
    ASSERT_NE(spot->trigger, nullptr);
    EXPECT_TRUE(spot->trigger->isTrigger);
    ASSERT_TRUE(spot->radialMat);
    EXPECT_EQ(spot->ring->material, spot->radialMat);
    EXPECT_EQ(spot->radialMat->GetFloat("_Arc2"), 360.0f);
    EXPECT_EQ(spot->steppingStone->parent(), spot->spot);
    ASSERT_NE(spot->cubeDeco, nullptr);
    EXPECT_EQ(spot->cubeDeco->owner()->parent(), spot->spot);
  }
  EXPECT_NE(build.hairSalon.radialMat, build.skinSalon.radialMat);
  for (const auto& group : build.shelves)
    for (game::Shelf* shelf : group) EXPECT_NE(shelf->radialMat, build.hairSalon.radialMat);
}

TEST_F(MapBuilderTest, TheRaisedDoorClearsTheOpeningForEveryone) {
  platform::SceneObject* panel = build.door->Find("Panel");
  ASSERT_NE(panel, nullptr);
  const auto* render = panel->GetComponent<platform::Renderer>();
  ASSERT_NE(render, nullptr);
  const game::LayoutBox& opening = Shipped().shop.door.opening;
  // Closed, the panel fills the opening.
  EXPECT_NEAR(glm::distance(panel->WorldPosition(), Shipped().shop.position + opening.center), 0.0f, 0.03f);
  // The start screen raises the door to local height 4.
  build.door->transform.localPosition.y = 4.0f;
  const float bottom = panel->WorldPosition().y - 0.5f * render->size.y;
  EXPECT_GE(bottom, platform::NavBakeSettings{}.agentHeight);
}

TEST_F(MapBuilderTest, RivalsWalkFromTheForecourtToEveryShelf) {
  ASSERT_TRUE(baked);
  platform::SceneObject* rival = engine.CreateObject("Rival");
  rival->transform.localPosition = map->initPos->WorldPosition();
  auto* agent = rival->AddComponent<platform::NavMeshAgent>();
  // Quicker than a rival, to keep the test short; the paths are the same.
  agent->speed = 15.0f;
  agent->acceleration = 120.0f;
  engine.Step(1.0 / 60);
  // One shelf of each list, in turn: within 0.4 of its circle, as a rival needs.
  for (const auto& group : build.shelves) {
    const glm::vec3 target = group.back()->steppingStone->WorldPosition();
    ASSERT_TRUE(agent->SetDestination(target));
    EXPECT_TRUE(engine.RunUntil([&] { return agent->arrived(); }, 60 * 10)) << group.back()->gameObject().name;
    EXPECT_LT(glm::distance(glm::vec2(rival->WorldPosition().x, rival->WorldPosition().z), glm::vec2(target.x, target.z)),
              0.4f);
  }
}

TEST_F(MapBuilderTest, ALayoutWhoseMeshCannotBakeStillMakesTheSceneAndSaysSo) {
  MapLayout broken = Shipped();
  for (auto* zone : {static_cast<game::LayoutZone*>(&broken.shop), static_cast<game::LayoutZone*>(&broken.stage),
                     static_cast<game::LayoutZone*>(&broken.ceremony)})
    zone->floors.clear();
  platform::Engine other;
  MapBuild again;
  EXPECT_FALSE(game::BuildMap(other, broken, again));
  EXPECT_FALSE(again.navBaked);
  EXPECT_EQ(again.shelfCount(), 116u);
  EXPECT_TRUE(log.Contains("walkable mesh did not bake"));
}

}  // namespace
