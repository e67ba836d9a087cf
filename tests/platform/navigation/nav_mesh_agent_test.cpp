/*
 * Walks agents over small baked rooms, a fixed frame at a time, and checks where they stand, how
 * fast they go and what they report about their path. The fixture bakes a mesh into its engine
 * before a test body starts, so an agent from MakeAgent finds it ready; derived fixtures only pass
 * another room. A test then gives an order, steps the engine and reads the agent back through
 * Where and its getters. Tests that bake late, destroy the engine or run it twice build their own.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "tests/support/log_capture.h"
#include "tests/support/navigation_rooms.h"

namespace {

using platform::NavMesh;
using platform::NavMeshAgent;
using platform::NavPathStatus;
using platform::SceneObject;
using testsupport::InsidePillar;

// Frame counts below convert at 60 to the second, so 120 frames are 2 s.
constexpr double kFrame = 1.0 / 60;

// Moves its object directly each tick, as the player's joystick does (5 units a second).
struct Mover : platform::Component {
  glm::vec3 direction{0.0f};
  void Update() override {
    // One frame moves the object 5 / 60, about 0.083 units, with no regard for the mesh. An agent
    // on the same object has to hold it back.
    gameObject().transform.localPosition += direction * static_cast<float>(platform::Time().deltaTime) * 5.0f;
  }
};

// Heading of the object's +z in radians: 0 along +z, a quarter turn at +x. The result lies in -pi
// to pi, so the difference of two headings has to be wrapped before it is compared.
float Yaw(const SceneObject& object) {
  const glm::vec3 forward = object.transform.localRotation * glm::vec3(0, 0, 1);
  return std::atan2(forward.x, forward.z);
}

class NavMeshAgentTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the engine is there to bake into. ASSERT needs
  // a function returning void and cannot be used in a constructor, hence EXPECT.
  explicit NavMeshAgentTest(platform::NavMeshSource source = testsupport::RoomWithPillar()) {
    EXPECT_TRUE(NavMesh::Of(engine).Bake(source));
  }

  NavMeshAgent* MakeAgent(const glm::vec3& at, const char* name = "Walker") {
    SceneObject* object = engine.CreateObject(name);
    // Set before the component is added, so the agent starts out from here and not from the
    // origin.
    object->transform.localPosition = at;
    return object->AddComponent<NavMeshAgent>();
  }
  static glm::vec3 Where(const NavMeshAgent* agent) { return agent->gameObject().WorldPosition(); }

  // Declared before the engine, so it is there while the engine is built and outlives its
  // teardown.
  testsupport::LogCapture log;
  platform::Engine engine;
};

TEST_F(NavMeshAgentTest, WalksAroundAnObstacleToItsDestinationAndSaysItArrived) {
  NavMeshAgent* agent = MakeAgent({-6, 0, 0.5f});
  const glm::vec3 goal{6, 0, 0.5f};
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
  EXPECT_FALSE(agent->arrived());
  EXPECT_EQ(agent->destination(), goal);
  // The mesh is asked for the same route on its own, so the agent's first remaining distance is
  // checked against the plan before any step is taken.
  const float planned = NavMesh::Of(engine).FindPath({-6, 0, 0.5f}, goal).Length();
  EXPECT_NEAR(agent->remainingDistance(), planned, 1e-3f);

  float remaining = agent->remainingDistance();
  int frames = 0;
  // The cap of 600 frames, 10 s, keeps a stuck agent from hanging the run; the ASSERT after the
  // loop reports it.
  while (!agent->arrived() && frames < 600) {
    engine.Step(kFrame);
    ++frames;
    // The margin of 0.15 is half the 0.3 an agent keeps from the face, which leaves room for mesh
    // edges that are only exact to a cell.
    EXPECT_FALSE(InsidePillar(Where(agent), 0.15f)) << "frame " << frames;
    EXPECT_EQ(Where(agent).y, 0.0f);
    // The distance may never grow on the way; the 1e-4 only absorbs rounding.
    EXPECT_LE(agent->remainingDistance(), remaining + 1e-4f) << "frame " << frames;
    remaining = agent->remainingDistance();
  }
  ASSERT_TRUE(agent->arrived());
  // About 12.8 at 3.5 a second, with a start and a stop: a little over 4 s.
  EXPECT_GT(frames, 200);
  // 12.8 / 3.5 is 3.66 s, about 219 frames at a steady pace. Under 200 the agent would be faster
  // than its speed, and 280 leaves about one second for the start and the stop.
  EXPECT_LT(frames, 280);
  EXPECT_NEAR(glm::distance(Where(agent), goal), 0.0f, 1e-3f);
  EXPECT_LT(agent->remainingDistance(), 1e-3f);
  engine.RunFrames(10);
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(agent->hasPath()) << "the path stays until the next order";
  EXPECT_TRUE(agent->arrived());
}

TEST_F(NavMeshAgentTest, ComesToRestTheStoppingDistanceShortOfTheEnd) {
  NavMeshAgent* agent = MakeAgent({-8, 0, -6});
  agent->stoppingDistance = 1.5f;
  const glm::vec3 goal{8, 0, -6};
  ASSERT_TRUE(agent->SetDestination(goal));
  engine.RunUntil([&] { return agent->arrived(); }, 600);
  ASSERT_TRUE(agent->arrived());
  // Half a second more lets any last movement die out before the resting place is measured.
  engine.RunFrames(30);
  EXPECT_NEAR(glm::distance(Where(agent), goal), 1.5f, 0.01f);
  // The remaining distance is counted to the end of the path and not to the stopping point, so it
  // rests at 1.5 and never gets to 0.
  EXPECT_NEAR(agent->remainingDistance(), 1.5f, 0.01f);
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
}

TEST_F(NavMeshAgentTest, ADestinationInsideAnObstacleBecomesTheNearestPointOutsideIt) {
  NavMeshAgent* agent = MakeAgent({-6, 0, 6});
  const glm::vec3 insidePillar{0.5f, 0, 1.0f};
  ASSERT_TRUE(agent->SetDestination(insidePillar));
  // Complete although the asked point cannot be stood on: the path is judged against the
  // destination after it was moved onto the mesh.
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
  const auto nearest = NavMesh::Of(engine).NearestPoint(insidePillar);
  ASSERT_TRUE(nearest);
  // Exact equality holds because the agent must take the very point the mesh's own query gives.
  EXPECT_EQ(agent->destination(), *nearest);
  ASSERT_TRUE(engine.RunUntil([&] { return agent->arrived(); }, 600));
  EXPECT_LT(glm::distance(Where(agent), *nearest), 1e-3f);
}

class NavMeshAgentOnIslands : public NavMeshAgentTest {
 protected:
  NavMeshAgentOnIslands() : NavMeshAgentTest(testsupport::TwoIslands()) {}
};

TEST_F(NavMeshAgentOnIslands, AnUnreachableDestinationLeadsToTheNearestReachablePointAndNeverArrives) {
  NavMeshAgent* agent = MakeAgent({-7, 0, 2});
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Partial);
  // Some 5.9 units at 3.5 a second take under 2 s, so after 5 s the agent has long come to the end
  // of what it can reach.
  engine.RunFrames(300);
  // The floor ends at x = -1; less the radius of 0.3 and 0.15 for the cells that is -1.45.
  EXPECT_NEAR(Where(agent).x, -1.45f, 0.16f) << "at the edge of its own floor, nearest the goal";
  EXPECT_NEAR(Where(agent).z, 0.0f, 0.01f);
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(agent->hasPath());
  // Standing at the end of a partial path does not count as arriving. Code that waits for
  // arrived() alone would wait on, so it has to look at pathStatus() too.
  EXPECT_FALSE(agent->arrived());
}

TEST_F(NavMeshAgentTest, ADestinationFarFromTheMeshIsRefusedAndTheWalkGoesOn) {
  NavMeshAgent* agent = MakeAgent({-6, 0, 6});
  ASSERT_TRUE(agent->SetDestination({6, 0, 6}));
  engine.RunFrames(30);
  // The room ends at z = 10, so 60 is out of reach of the search. The refusal must leave the
  // earlier path and destination as they were.
  EXPECT_FALSE(agent->SetDestination({0, 0, 60}));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->destination(), glm::vec3(6, 0, 6));
  ASSERT_TRUE(engine.RunUntil([&] { return agent->arrived(); }, 600));
}

TEST_F(NavMeshAgentTest, DisableMoveEnableTeleportsExactly) {
  NavMeshAgent* agent = MakeAgent({-6, 0, 0});
  ASSERT_TRUE(agent->SetDestination({-6, 0, 8}));
  engine.RunFrames(20);
  // Across the pillar: a walk would be stopped by it, a teleport is not.
  const glm::vec3 there{6.25f, 0, 0.125f};
  // The order matters: a position written while the agent is enabled counts as a move and is held
  // by the pillar, while one written between disabling and enabling is taken as the new place.
  agent->SetEnabled(false);
  agent->gameObject().transform.localPosition = there;
  agent->SetEnabled(true);
  // No step has run since, so the placing is done by SetEnabled itself.
  EXPECT_EQ(Where(agent), there) << "placed at once";
  EXPECT_FALSE(agent->hasPath());
  engine.RunFrames(30);
  EXPECT_EQ(Where(agent), there);
  EXPECT_TRUE(agent->SetDestination({6.25f, 0, 6}));

  // Into the pillar: the nearest point of the mesh instead.
  agent->SetEnabled(false);
  agent->gameObject().transform.localPosition = {0.4f, 0, 1.2f};
  agent->SetEnabled(true);
  EXPECT_EQ(Where(agent), *NavMesh::Of(engine).NearestPoint({0.4f, 0, 1.2f}));

  // Deactivating the object and back does the same.
  agent->gameObject().SetActive(false);
  agent->gameObject().transform.localPosition = {-7, 0, -7};
  agent->gameObject().SetActive(true);
  EXPECT_EQ(Where(agent), glm::vec3(-7, 0, -7));
}

// The parameter says whether the mover is added, and so ticks, before the agent. The wall has to
// hold in either order.
class NavMeshAgentDirectMove : public NavMeshAgentTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NavMeshAgentDirectMove, AWallStopsAMoveAndTheMoveSlidesAlongIt) {
  const bool moverFirst = GetParam();
  SceneObject* player = engine.CreateObject("Player");
  player->transform.localPosition = {-6, 0, 0};
  Mover* mover = nullptr;
  NavMeshAgent* agent = nullptr;
  if (moverFirst) mover = player->AddComponent<Mover>();
  agent = player->AddComponent<NavMeshAgent>();
  agent->updateRotation = false;
  if (!moverFirst) mover = player->AddComponent<Mover>();

  // Straight at the pillar's face: held 0.3 off it.
  mover->direction = {1, 0, 0};
  // Two seconds at 5 a second would carry the player from -6 to 4, right through the pillar, if
  // nothing held it.
  for (int i = 0; i < 120; ++i) {
    engine.Step(kFrame);
    EXPECT_FALSE(InsidePillar(Where(agent), 0.15f)) << "frame " << i;
  }
  // The face is at x = -2 and the agent keeps its radius of 0.3 off it; the tolerance covers about
  // one cell.
  EXPECT_NEAR(Where(agent).x, -2.3f, 0.16f);
  EXPECT_NEAR(Where(agent).z, 0.0f, 1e-4f) << "straight on, nothing to slide along";
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f)) << "direct moves are not the agent's own";

  // At a slant: the part along the face goes on.
  mover->direction = glm::normalize(glm::vec3(1, 0, 0.5f));
  // The first step in the new direction is not measured. With the 20 after it the player goes 21 *
  // 0.037, about 0.78 along z, well short of the corner at 2.3, so the face is beside it all the
  // while.
  engine.Step(kFrame);
  for (int i = 0; i < 20; ++i) {
    const glm::vec3 before = Where(agent);
    engine.Step(kFrame);
    const glm::vec3 after = Where(agent);
    EXPECT_NEAR(after.x, -2.3f, 0.16f);
    // The direction's z is 0.447 after normalizing, so each frame should give 5 / 60 * 0.447 =
    // 0.037. Only the part into the wall is lost.
    EXPECT_NEAR(after.z - before.z, 5.0f * kFrame * mover->direction.z, 1e-3) << "slides at the full side speed";
    EXPECT_FALSE(InsidePillar(after, 0.15f));
  }
  // Past the corner it is free again, and at the room's edge it stops.
  mover->direction = {0, 0, 1};
  engine.RunFrames(180);
  // 180 frames would cover 15 units, so the edge is what stops it: 10 less 0.3 for the radius and
  // 0.15 for the cells is 9.55.
  EXPECT_NEAR(Where(agent).z, 9.55f, 0.16f);
  EXPECT_EQ(Where(agent).y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(EitherTickOrder, NavMeshAgentDirectMove, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& order) {
                           // Test name suffixes may hold only letters, digits and underscores and
                           // must differ from each other.
                           return order.param ? "MoverTicksFirst" : "AgentTicksFirst";
                         });

class NavMeshAgentInACorridor : public NavMeshAgentTest {
 protected:
  NavMeshAgentInACorridor() : NavMeshAgentTest(testsupport::Corridor()) {}
};

TEST_F(NavMeshAgentInACorridor, WalksAtItsSpeed) {
  for (const float speed : {1.0f, 3.5f, 6.0f}) {
    SCOPED_TRACE(speed);
    NavMeshAgent* agent = MakeAgent({-28, 0, 0});
    agent->speed = speed;
    // Even 6 a second is reached within 0.006 s, less than one frame, so the distance after 2 s is
    // simply 2 * speed: 2, 7 and 12.
    agent->acceleration = 1000;
    ASSERT_TRUE(agent->SetDestination({28, 0, 0}));
    engine.RunFrames(120);  // 2 s
    EXPECT_NEAR(Where(agent).x + 28, 2 * speed, speed * 0.02f);
    EXPECT_NEAR(glm::length(agent->velocity()), speed, 1e-3f);
    engine.Destroy(&agent->gameObject());
    // Lets the destroyed agent go before the next one is made at the same spot.
    engine.Step(kFrame);
  }
}

TEST_F(NavMeshAgentInACorridor, SpeedsUpAtItsAccelerationAndStandsStillWhenTimeDoes) {
  NavMeshAgent* agent = MakeAgent({-28, 0, 0});
  agent->speed = 4;
  agent->acceleration = 2;
  ASSERT_TRUE(agent->SetDestination({28, 0, 0}));
  engine.RunFrames(60);
  // With 2 a second squared for 1 s that is 1 unit. Summing whole frames with the speed raised
  // first gives 1.017, which the tolerance allows. The speed gets to 2, half its limit of 4, so
  // the limit plays no part.
  EXPECT_NEAR(Where(agent).x + 28, 0.5f * 2 * 1 * 1, 0.03f) << "half a t squared";
  EXPECT_NEAR(glm::length(agent->velocity()), 2.0f, 0.04f);
  const glm::vec3 at = Where(agent);
  // Frames still run at scale 0, but no game time passes, so the position must stay exactly equal.
  engine.SetTimeScale(0);
  engine.RunFrames(30);
  EXPECT_EQ(Where(agent), at);
  engine.SetTimeScale(1);
  engine.RunFrames(1);
  EXPECT_GT(Where(agent).x, at.x);
}

TEST_F(NavMeshAgentInACorridor, StopHaltsAtOnceAndResumeWalksOn) {
  NavMeshAgent* agent = MakeAgent({-28, 0, 0});
  ASSERT_TRUE(agent->SetDestination({-10, 0, 0}));
  engine.RunFrames(60);
  agent->Stop();
  EXPECT_TRUE(agent->isStopped());
  // Read right after Stop with no frame between: any slowing down over later frames would show as
  // a difference.
  const glm::vec3 at = Where(agent);
  engine.RunFrames(60);
  EXPECT_EQ(Where(agent), at);
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FALSE(agent->arrived());
  agent->Resume();
  EXPECT_FALSE(agent->isStopped());
  // The path was kept through the stop, so no new SetDestination is needed.
  ASSERT_TRUE(engine.RunUntil([&] { return agent->arrived(); }, 600));
  EXPECT_LT(glm::distance(Where(agent), glm::vec3(-10, 0, 0)), 1e-3f);

  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->arrived());
  // Without a path the distance reads 0 as well, so 0 alone does not tell that an agent arrived.
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavMeshAgentTest, WarpPutsTheAgentExactlyWhereAskedAndDropsThePath) {
  NavMeshAgent* agent = MakeAgent({-6, 0, 0});
  ASSERT_TRUE(agent->SetDestination({-6, 0, 8}));
  engine.RunFrames(10);
  ASSERT_TRUE(agent->Warp({5.5f, 1.5f, -0.75f}));
  // x and z are kept exactly and only the height is taken from the floor.
  EXPECT_EQ(Where(agent), glm::vec3(5.5f, 0, -0.75f)) << "down onto the floor";
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  EXPECT_FALSE(agent->Warp({40, 0, 40}));
  EXPECT_EQ(Where(agent), glm::vec3(5.5f, 0, -0.75f));
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, TurnsTowardItsMovementNoFasterThanItsAngularSpeed) {
  NavMeshAgent* agent = MakeAgent({6, 0, -6});
  agent->angularSpeed = 180;
  ASSERT_TRUE(agent->SetDestination({-6, 0, -6}));  // toward -x; it faces +z
  float yaw = Yaw(agent->gameObject());
  for (int i = 0; i < 30; ++i) {
    engine.Step(kFrame);
    const float now = Yaw(agent->gameObject());
    // The remainder wraps the difference into -pi to pi, so a step from 179 to -179 degrees counts
    // as 2 and not 358. The limit is 180 / 60 = 3 degrees a frame.
    EXPECT_LE(std::abs(std::remainder(now - yaw, 2 * glm::pi<float>())), glm::radians(180.0f) * kFrame + 1e-4f);
    yaw = now;
  }
  const glm::vec3 facing = agent->gameObject().transform.localRotation * glm::vec3(0, 0, 1);
  EXPECT_NEAR(facing.x, -1.0f, 1e-4f) << "a quarter turn takes half a second";
  EXPECT_NEAR(facing.y, 0.0f, 1e-6f);

  NavMeshAgent* still = MakeAgent({6, 0, 6});
  still->updateRotation = false;
  ASSERT_TRUE(still->SetDestination({-6, 0, 6}));
  engine.RunFrames(30);
  EXPECT_EQ(still->gameObject().transform.localRotation, glm::quat(1, 0, 0, 0));
}

// A little scene of three walkers crossing, a direct mover and a teleport; every position
// of every frame.
std::vector<glm::vec3> RunCrossing() {
  platform::Engine engine;
  NavMesh::Of(engine).Bake(testsupport::RoomWithPillar());
  std::vector<NavMeshAgent*> agents;
  const glm::vec3 starts[] = {{-8, 0, -7.3f}, {7.9f, 0, 1.1f}, {0.3f, 0, 8.7f}};
  const glm::vec3 goals[] = {{8, 0, 6.6f}, {-7.7f, 0, -0.9f}, {0.1f, 0, -8.2f}};
  for (int i = 0; i < 3; ++i) {
    SceneObject* o = engine.CreateObject("Walker");
    o->transform.localPosition = starts[i];
    agents.push_back(o->AddComponent<NavMeshAgent>());
    // The walkers go at 2.5, 3.5 and 4.5.
    agents.back()->speed = 2.5f + static_cast<float>(i);
    agents.back()->SetDestination(goals[i]);
  }
  SceneObject* player = engine.CreateObject("Player");
  player->transform.localPosition = {-5, 0, 3};
  player->AddComponent<Mover>()->direction = glm::normalize(glm::vec3(1, 0, -0.37f));
  player->AddComponent<NavMeshAgent>();
  std::vector<glm::vec3> trace;
  for (int frame = 0; frame < 400; ++frame) {
    // The warp drops the path, so this walker stands for ten frames until its next order.
    if (frame == 150) agents[1]->Warp({-3.3f, 0, 7.1f});
    if (frame == 160) agents[1]->SetDestination({6.6f, 0, -6.6f});
    engine.Step(kFrame);
    for (NavMeshAgent* a : agents) trace.push_back(a->gameObject().WorldPosition());
    trace.push_back(player->WorldPosition());
  }
  return trace;
}

TEST(NavMeshAgentDeterminism, TheSameInputsGiveTheSamePositionsBitForBit) {
  testsupport::LogCapture log;
  const std::vector<glm::vec3> first = RunCrossing();
  const std::vector<glm::vec3> second = RunCrossing();
  ASSERT_EQ(first.size(), second.size());
  // Counted by comparing bytes, which also tells 0 from -0 where == would call them equal.
  size_t differing = 0;
  for (size_t i = 0; i < first.size(); ++i)
    if (std::memcmp(&first[i], &second[i], sizeof(glm::vec3)) != 0) ++differing;
  EXPECT_EQ(differing, 0u);
  // Each frame adds four positions, the player's last, so index 3 and the last index are the
  // player in the first and the final frame.
  EXPECT_NE(first[3], first[first.size() - 1]) << "the scene moves";
}

TEST_F(NavMeshAgentTest, DestroyingAnAgentOrItsObjectMidPathIsSafe) {
  NavMeshAgent* a = MakeAgent({-6, 0, 0}, "A");
  NavMeshAgent* b = MakeAgent({-6, 0, 2}, "B");
  NavMeshAgent* c = MakeAgent({-6, 0, 4}, "C");
  for (NavMeshAgent* agent : {a, b, c}) ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  engine.RunFrames(30);
  // Taken while b still exists, since b must not be used once it is destroyed.
  SceneObject& bObject = b->gameObject();
  engine.Destroy(&a->gameObject());
  engine.Destroy(b);  // the component alone; its object stays
  engine.RunFrames(30);
  const glm::vec3 bAt = bObject.WorldPosition();
  engine.RunFrames(30);
  EXPECT_EQ(bObject.WorldPosition(), bAt);
  EXPECT_TRUE(engine.RunUntil([&] { return c->arrived(); }, 600));
}

TEST(NavMeshAgentTeardown, DestroyingTheEngineMidPathIsSafe) {
  testsupport::LogCapture log;
  auto engine = std::make_unique<platform::Engine>();
  NavMesh::Of(*engine).Bake(testsupport::RoomWithPillar());
  for (int i = 0; i < 3; ++i) {
    SceneObject* o = engine->CreateObject("Walker");
    o->transform.localPosition = {-6, 0, static_cast<float>(i)};
    ASSERT_TRUE(o->AddComponent<NavMeshAgent>()->SetDestination({6, 0, 0}));
  }
  // At 45 frames the agents are 0.75 s into a walk of over 3 s, so each still has a path when the
  // engine goes.
  engine->RunFrames(45);
  engine.reset();
  EXPECT_FALSE(platform::Engine::HasCurrent());
}

TEST_F(NavMeshAgentTest, AgentsMoveOntoANewMeshAndKeepTheirWay) {
  NavMeshAgent* agent = MakeAgent({-8, 0, -6});
  ASSERT_TRUE(agent->SetDestination({8, 0, -6}));
  engine.RunFrames(30);
  // A wall across its way, with a gap near the far side of the room.
  platform::NavMeshSource source = testsupport::RoomWithPillar();
  // The wall covers x from 2.8 to 3.2 and z from -10 to -3. The agent walks along z = -6 and has
  // to go round by z above -3.
  source.obstacles.push_back({{3, 1, -6.5f}, {0.4f, 2, 7}, 0});
  ASSERT_TRUE(NavMesh::Of(engine).Bake(source));
  int frames = 0;
  while (!agent->arrived() && frames < 900) {
    engine.Step(kFrame);
    ++frames;
    const glm::vec3 p = Where(agent);
    // The wall's half thickness of 0.2 plus 0.15 gives 0.35, and its end at -3 plus 0.15 gives
    // -2.85.
    EXPECT_FALSE(std::abs(p.x - 3) < 0.35f && p.z < -2.85f) << p.x << ", " << p.z;
  }
  EXPECT_TRUE(agent->arrived());

  NavMesh::Of(engine).Clear();
  // The agent notices the cleared mesh in its tick, so one step is needed before its state is
  // read.
  engine.Step(kFrame);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->SetDestination({0, 0, 8}));
  EXPECT_EQ(log.Count(platform::log::Level::Warning, "has no walkable mesh"), 1);
}

TEST(NavMeshAgentBeforeTheBake, IsPlacedAtItsFirstTickAfterTheBakeAndWarnsOnceBefore) {
  testsupport::LogCapture log;
  platform::Engine engine;
  SceneObject* o = engine.CreateObject("Early");
  o->transform.localPosition = {3.5f, 0.4f, -7};
  NavMeshAgent* agent = o->AddComponent<NavMeshAgent>();
  EXPECT_EQ(log.lines().size(), 0u) << "the mesh may still come before the first tick";
  engine.RunFrames(10);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
  // Ten ticks and a refused order together leave a single line.
  EXPECT_EQ(log.Count(platform::log::Level::Warning, "NavMeshAgent - Early has no walkable mesh"), 1);
  ASSERT_TRUE(NavMesh::Of(engine).Bake(testsupport::RoomWithPillar()));
  engine.Step(kFrame);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_EQ(o->WorldPosition(), glm::vec3(3.5f, 0, -7));
}

TEST_F(NavMeshAgentTest, AMoveBeforeTheFirstTickPlacesTheAgentRatherThanWalkingIt) {
  NavMeshAgent* agent = MakeAgent({-6, 0, 0});
  agent->gameObject().transform.localPosition = {6, 0, 0};  // scene set-up, across the pillar
  // Until its first tick the agent takes the object's place as given. The same write after that
  // tick would be a move and stop at the pillar.
  engine.Step(kFrame);
  EXPECT_EQ(Where(agent), glm::vec3(6, 0, 0));
}

TEST_F(NavMeshAgentTest, ACopyTakesTheSettingsButNotThePath) {
  NavMeshAgent* agent = MakeAgent({-6, 0, 0});
  agent->speed = 1.25f;
  agent->acceleration = 3;
  agent->angularSpeed = 90;
  agent->stoppingDistance = 0.4f;
  agent->updateRotation = false;
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  // Takes the agent off its starting point, so the copy's place can only come from where the
  // original is now.
  engine.RunFrames(5);
  SceneObject* copy = engine.Instantiate(agent->gameObject());
  auto* copied = copy->GetComponent<NavMeshAgent>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->speed, 1.25f);
  EXPECT_EQ(copied->acceleration, 3.0f);
  EXPECT_EQ(copied->angularSpeed, 90.0f);
  EXPECT_EQ(copied->stoppingDistance, 0.4f);
  EXPECT_FALSE(copied->updateRotation);
  EXPECT_FALSE(copied->hasPath());
  EXPECT_TRUE(copied->isOnNavMesh());
  EXPECT_EQ(copy->WorldPosition(), Where(agent));
}

}  // namespace
