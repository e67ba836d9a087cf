/*
 * Bakes meshes straight from floor and obstacle boxes and queries them without an engine or an
 * agent. Each test fills a source, bakes it and then asks for nearest points, paths or both; the
 * queries have something to answer from only after a bake that succeeded. Expected places are
 * worked out from the box sizes and the agent's radius, with a tolerance where an edge is only
 * exact to a cell, while points already on a floor have to come back unchanged.
 */
#include "platform/navigation/navigation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "tests/support/log_capture.h"
#include "tests/support/navigation_rooms.h"

namespace {

using platform::NavBox;
using platform::NavMesh;
using platform::NavMeshSource;
using platform::NavPathStatus;
using testsupport::FloorBox;
using testsupport::LogCapture;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One way to spoil a good source, with a piece of the error text that has to name it. Each case
// changes a single thing, so the error can come from nothing else.
struct BadSource {
  const char* what;
  std::function<void(NavMeshSource&)> spoil;
  const char* logged;
};

TEST(NavMeshBake, RefusesBadInputWithOneErrorLineAndNoMesh) {
  const BadSource cases[] = {
      {"no floors", [](NavMeshSource& s) { s.floors.clear(); }, "no floor boxes"},
      {"a floor at NaN", [](NavMeshSource& s) { s.floors[0].center.y = kNaN; }, "floor 0 has a value that is not a finite"},
      {"an obstacle with a negative size", [](NavMeshSource& s) { s.obstacles[0].size.x = -1; },
       "obstacle 0 has a size that is not positive"},
      {"a flat floor of no width", [](NavMeshSource& s) { s.floors[0].size.z = 0; }, "floor 0 has a size"},
      {"no cell size", [](NavMeshSource& s) { s.settings.cellSize = 0; }, "cell size"},
      {"an infinite radius", [](NavMeshSource& s) { s.settings.agentRadius = INFINITY; }, "not a finite number"},
      {"a slope of 90", [](NavMeshSource& s) { s.settings.agentMaxSlope = 90; }, "slope"},
      {"a floor too large for the cells",
       [](NavMeshSource& s) { s.floors[0].size = {5000, 0.1f, 5000}; }, "use a larger cell size"},
      {"a floor covered by an obstacle", [](NavMeshSource& s) { s.obstacles[0].size = {30, 2, 30}; },
       "nothing is walkable"},
      {"a floor narrower than the agent", [](NavMeshSource& s) { s.floors[0].size = {20, 0.1f, 0.5f}; },
       "nothing is walkable"},
  };
  for (const BadSource& c : cases) {
    SCOPED_TRACE(c.what);
    // The log, the source and the mesh are made anew for each case, so the one line counted below
    // belongs to this case.
    LogCapture log;
    NavMeshSource source = testsupport::RoomWithPillar();
    c.spoil(source);
    NavMesh mesh;
    EXPECT_FALSE(mesh.Bake(source));
    EXPECT_FALSE(mesh.isBaked());
    EXPECT_EQ(mesh.polygonCount(), 0);
    // ASSERT, because the checks after it index the first line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, platform::log::Level::Error);
    EXPECT_NE(log.lines()[0].text.find("NavMesh - bake failed: "), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(c.logged), std::string::npos) << log.lines()[0].text;
    // A mesh that failed to bake still answers queries, with nothing found, no path and status
    // None.
    EXPECT_FALSE(mesh.NearestPoint({1, 0, 5}));
    EXPECT_FALSE(mesh.PathExists({-5, 0, 5}, {5, 0, 5}));
    EXPECT_EQ(mesh.FindPath({-5, 0, 5}, {5, 0, 5}).status, NavPathStatus::None);
  }
}

TEST(NavMeshBake, AFailedBakeTakesTheOldMeshAway) {
  LogCapture log;
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(testsupport::RoomWithPillar()));
  EXPECT_GT(mesh.polygonCount(), 0);
  const unsigned baked = mesh.generation();
  // An empty source has no floor and so fails. The mesh baked before is not kept as a fallback.
  EXPECT_FALSE(mesh.Bake(NavMeshSource{}));
  EXPECT_NE(mesh.generation(), baked) << "agents must notice the mesh went";
  EXPECT_FALSE(mesh.NearestPoint({5, 0, 5}));
}

TEST(NavMeshQuery, PointsOnAFloorAreOnTheMeshExactlyAsTheyAre) {
  NavMeshSource source = testsupport::RoomWithPillar();
  source.floors.push_back(FloorBox({0, 8}, {6, 3}, 0.3f));  // a platform one step up
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(source));
  // Points on a floor are compared with ==: they must not be rounded to cells or to the mesh's own
  // corners. The third one lies on the platform, which covers x from -3 to 3 and z from 6.5 to
  // 9.5.
  for (const glm::vec3 p : {glm::vec3(-6.37f, 0, 4.21f), glm::vec3(5, 0, -7.5f), glm::vec3(1.234f, 0.3f, 8.1f)}) {
    const auto nearest = mesh.NearestPoint(p);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(*nearest, p);
  }
  // From above, the point comes down onto the floor under it.
  EXPECT_EQ(mesh.NearestPoint({-6, 1.2f, 4}), glm::vec3(-6, 0, 4));
  // Both the room's floor and the platform lie under this point; the upper one, at 0.3, is the
  // answer.
  EXPECT_EQ(mesh.NearestPoint({1, 1.2f, 8}), glm::vec3(1, 0.3f, 8));
}

TEST(NavMeshQuery, FromInsideAnObstacleTheNearestPointIsJustOutsideIt) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(testsupport::RoomWithPillar()));
  // From here the +z face, radius included, is 2.3 - 1.5 = 0.8 away and the +x one 1.8, so the
  // point leaves along z and its x stays.
  const auto nearest = mesh.NearestPoint({0.5f, 0, 1.5f});
  ASSERT_TRUE(nearest);
  EXPECT_NEAR(nearest->x, 0.5f, 0.01f);
  EXPECT_NEAR(nearest->z, 2.3f, 0.16f) << "the pillar's face plus the agent's radius";
  EXPECT_EQ(nearest->y, 0.0f);
  // Nothing within the search box: nothing found; a larger box finds the room's edge.
  EXPECT_FALSE(mesh.NearestPoint({30, 0, 0}));
  // The second argument is how far to look each way from the point. The walkable edge at 9.55 is
  // 20.45 away, inside 25 but outside the default box.
  const auto far = mesh.NearestPoint({30, 0, 0}, {25, 2, 25});
  ASSERT_TRUE(far);
  EXPECT_NEAR(far->x, 10 - 0.3f - 0.15f, 0.16f) << "an open edge keeps the radius, give or take a cell";
  EXPECT_FALSE(mesh.NearestPoint({kNaN, 0, 0})) << "bad input finds nothing";
}

TEST(NavMeshQuery, APathGoesAroundAnObstacleKeepingTheRadius) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(testsupport::RoomWithPillar()));
  const glm::vec3 from{-6, 0, 0.5f};
  const glm::vec3 to{6, 0, 0.5f};
  // Straight across is 12 units. Round the pillar it is two slants of 4.11 and a side of 4.6,
  // about 12.83, so a length near 12 would mean a path through the pillar.
  const platform::NavPath path = mesh.FindPath(from, to);
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 4u) << "two corners to turn at, around the pillar";
  EXPECT_EQ(path.corners.front(), from);
  EXPECT_EQ(path.corners.back(), to);
  // Around the inflated square through (+-2.3, 2.3): 2 * |(3.7, 1.8)| + 4.6.
  EXPECT_NEAR(path.Length(), 2 * std::hypot(3.7f, 1.8f) + 4.6f, 0.3f);
  // Clear corners are not enough, since the leg between two of them could still cut through. Each
  // leg is therefore sampled at steps of a twentieth.
  for (size_t i = 1; i < path.corners.size(); ++i) {
    for (float t = 0; t <= 1.0f; t += 0.05f) {
      const glm::vec3 p = glm::mix(path.corners[i - 1], path.corners[i], t);
      EXPECT_FALSE(testsupport::InsidePillar(p, 0.15f)) << p.x << ", " << p.z;
      EXPECT_EQ(p.y, 0.0f);
    }
  }
  EXPECT_TRUE(mesh.PathExists(from, to));
}

TEST(NavMeshQuery, BetweenSeparateFloorsThereIsOnlyAPartialPath) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(testsupport::TwoIslands()));
  EXPECT_FALSE(mesh.PathExists({-5, 0, 0}, {5, 0, 0}));
  // Both points are on the left floor, so being apart is what fails the pair above and not the
  // floor itself.
  EXPECT_TRUE(mesh.PathExists({-5, 0, 0}, {-3, 0, 3}));
  const platform::NavPath path = mesh.FindPath({-5, 0, 0}, {5, 0, 0});
  ASSERT_EQ(path.status, NavPathStatus::Partial);
  EXPECT_FALSE(path.complete());
  // The left floor ends at x = -1, and the radius and the cells take 0.3 and 0.15 off it.
  EXPECT_NEAR(path.corners.back().x, -1 - 0.3f - 0.15f, 0.16f) << "the reachable point nearest the end";
  EXPECT_NEAR(path.corners.back().z, 0.0f, 0.01f);
}

TEST(NavMeshQuery, StepsWithinTheClimbJoinFloors) {
  struct Step {
    float height;
    bool joined;
  };
  for (const Step step : {Step{0.2f, true}, Step{0.3f, true}, Step{0.5f, false}}) {
    SCOPED_TRACE(step.height);
    NavMeshSource source;
    source.floors.push_back(FloorBox({0, 0}, {20, 6}));
    // The centre is at half the height, so the box stands on 0 and its top is at the step's
    // height: for 0.2 the centre is at 0.1. It covers x from 0 to 10, so the paths below have to
    // climb its side.
    source.floors.push_back({{5, step.height * 0.5f, 0}, {10, step.height, 6}, 0});  // standing on the floor
    NavMesh mesh;
    ASSERT_TRUE(mesh.Bake(source));
    EXPECT_EQ(mesh.PathExists({-6, 0, 0}, {6, step.height, 0}), step.joined);
    // The top is walkable in all three cases; at 0.5 only the way up is missing.
    EXPECT_EQ(mesh.NearestPoint({6, step.height, 1}), glm::vec3(6, step.height, 1));
  }
}

TEST(NavMeshBake, AnObstacleBlocksTheFloorItStandsOnOrHangsLowOver) {
  struct Beam {
    float bottom;
    bool blocks;
  };
  // A beam 1 deep and 1 high across a corridor 4 wide; the agent needs 1.8 of head room.
  for (const Beam beam : {Beam{0.0f, true}, Beam{1.0f, true}, Beam{1.75f, true}, Beam{2.0f, false}}) {
    SCOPED_TRACE(beam.bottom);
    NavMeshSource source = testsupport::Corridor();
    // The beam is 1 high, so its centre is half a unit above its bottom. At 1.75 the gap is just
    // under the 1.8 needed and blocks, at 2.0 it is enough. It is 6 wide in a corridor of 4, so
    // there is no way past its ends.
    source.obstacles.push_back({{0, beam.bottom + 0.5f, 0}, {1, 1, 6}, 0});
    NavMesh mesh;
    ASSERT_TRUE(mesh.Bake(source));
    EXPECT_EQ(mesh.PathExists({-5, 0, 0}, {5, 0, 0}), !beam.blocks);
  }
}

TEST(NavMeshBake, TurnedBoxesTurnLikeARotationAboutUp) {
  // A thin wall 8 long, turned 30 degrees; its long axis is where +x goes under that rotation.
  const float yaw = 30;
  const glm::vec3 along = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * glm::vec3(1, 0, 0);
  const glm::vec3 across = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
  NavMeshSource source;
  source.floors.push_back(FloorBox({0, 0}, {20, 20}));
  source.obstacles.push_back({{0, 1, 0}, {8, 2, 0.4f}, yaw});
  // A floor 2 x 10 turned a quarter turn lies along x.
  source.floors.push_back(FloorBox({0, 20}, {2, 10}, 0.0f, 90));
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(source));

  const glm::vec3 onWall = along * 3.0f;
  const auto pushed = mesh.NearestPoint(onWall);
  ASSERT_TRUE(pushed);
  // Half the wall's thickness and the radius make 0.5 to get clear; 0.35 allows for the cells.
  EXPECT_GT(glm::distance(*pushed, onWall), 0.35f) << "on the wall's line, so off the mesh";
  const glm::vec3 beside = across * 3.0f;
  EXPECT_EQ(mesh.NearestPoint(beside), beside) << "off the wall's line, so on the mesh";

  // Turned, the floor covers x from -5 to 5 and z from 19 to 21. Left unturned it would end at x =
  // 1 and this point would miss it.
  EXPECT_EQ(mesh.NearestPoint({4, 0, 20}), glm::vec3(4, 0, 20));
  // This point would be on the unturned floor. The small search box ends at z = 23.5, so it cannot
  // reach the turned one.
  const auto offTurnedFloor = mesh.NearestPoint({0, 0, 24}, {0.5f, 1, 0.5f});
  EXPECT_FALSE(offTurnedFloor) << "the turned floor is 2 deep along z";
}

TEST(NavMeshBake, TheSameSourceBakesTheSameMesh) {
  NavMeshSource source = testsupport::RoomWithPillar();
  source.obstacles.push_back({{5, 1, -4}, {1.2f, 2, 0.5f}, 17});
  source.obstacles.push_back({{-4, 1, 5}, {3, 2, 0.5f}, -40});
  NavMesh first;
  NavMesh second;
  ASSERT_TRUE(first.Bake(source));
  ASSERT_TRUE(second.Bake(source));
  EXPECT_EQ(first.polygonCount(), second.polygonCount());
  const platform::NavPath a = first.FindPath({-8, 0, -8}, {8, 0, 8});
  const platform::NavPath b = second.FindPath({-8, 0, -8}, {8, 0, 8});
  // The sizes have to agree before the loop indexes both paths. The corners are then compared
  // exactly, since equal input must give equal floats.
  ASSERT_EQ(a.corners.size(), b.corners.size());
  for (size_t i = 0; i < a.corners.size(); ++i) EXPECT_EQ(a.corners[i], b.corners[i]) << i;
}

}  // namespace
