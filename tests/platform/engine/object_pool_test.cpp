/*
 * Tests the pool that hands out copies of an original object and takes them back for reuse. Most
 * tests share a fixture with an engine, its pool, a coin original kept outside the engine and a
 * holder for the copies. They follow a copy through Spawn, some frames, Despawn and a second
 * Spawn, and read the idle and in-use counts to see where it is. Others take copies away behind
 * the pool's back, by destruction or a scene change, and check that the counts follow.
 */
#include "platform/engine/object_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "tests/support/log_capture.h"

using platform::Engine;
using platform::ObjectPool;
using platform::SceneObject;

namespace {

constexpr double kFrame = 1.0 / 60;

// Counts its enables and runs a routine and a delayed action while active.
struct Sparkle : platform::Cloneable<Sparkle> {
  int enables = 0;
  int ticks = 0;
  bool delayedRan = false;
  // Runs at each activation, so a copy handed out again gets a new routine and a new delay of 0.5
  // s, which is 30 frames.
  void OnEnable() override {
    ++enables;
    StartRoutine(Twinkle());
    Invoke([this] { delayedRan = true; }, 0.5);
  }
  platform::Routine Twinkle() {
    // Never ends by itself; deactivating the object stops it. The first tick is counted at once,
    // before the first wait.
    for (;;) {
      ++ticks;
      co_await platform::NextFrame();
    }
  }
};

std::unique_ptr<SceneObject> CoinTemplate() {
  auto coin = std::make_unique<SceneObject>("Coin");
  // Differs from the default of 1, so a test can tell a reset to the original's scale from a reset
  // to no scale.
  coin->transform.localScale = glm::vec3(2.0f);
  coin->AddComponent<Sparkle>();
  // Gives the tween test a target below the root, and makes each copy count as two objects in the
  // engine.
  coin->AddChild(std::make_unique<SceneObject>("Shine"));
  return coin;
}

struct Pool : ::testing::Test {
  Engine engine;
  ObjectPool& pool = ObjectPool::Of(engine);
  // The pool tells its copies apart by their original, so the coin has to live as long as a test
  // spawns from it or asks for its counts.
  std::unique_ptr<SceneObject> coin = CoinTemplate();
  SceneObject* holder = engine.CreateObject("Effects");
};

TEST_F(Pool, IsOneServiceOfItsEngine) { EXPECT_EQ(&ObjectPool::Of(engine), &pool); }

TEST_F(Pool, GivesBackTheSameObjectsInsteadOfMakingNewOnes) {
  std::set<SceneObject*> first;
  for (int i = 0; i < 3; ++i) first.insert(pool.Spawn(*coin, holder, {float(i), 0, 0}));
  // Taken once three copies exist, so the second round may not raise it.
  const size_t objects = engine.objectCount();
  for (SceneObject* c : first) pool.Despawn(c);
  EXPECT_EQ(pool.idleCount(*coin), 3u);
  // Returned copies are switched off, not destroyed, so these pointers can still be read.
  for (SceneObject* c : first) EXPECT_FALSE(c->activeSelf());
  std::set<SceneObject*> second;
  for (int i = 0; i < 3; ++i) {
    SceneObject* c = pool.Spawn(*coin, holder, {0, float(i), 0});
    EXPECT_TRUE(c->activeInHierarchy());
    EXPECT_EQ(c->parent(), holder);
    EXPECT_EQ(c->transform.localPosition, glm::vec3(0, float(i), 0));
    second.insert(c);
  }
  // Sets compare without regard to order, so which idle copy comes back first is left open.
  EXPECT_EQ(first, second);
  EXPECT_EQ(engine.objectCount(), objects);
  EXPECT_EQ(pool.inUseCount(*coin), 3u);
  EXPECT_EQ(pool.idleCount(*coin), 0u);
}

TEST_F(Pool, NeverHoldsMoreCopiesThanWereOutAtOnce) {
  // Flights of coins, some overlapping: the pool ends with as many as the busiest moment.
  struct Wave {
    int spawn;
    int returnBefore;  // of those out, how many come back before this wave
  };
  // After each wave 15, 9, 24, 18, 18, 24 and 28 are out. In the last, 3 of 24 come back and 7 go
  // out: 24 - 3 + 7 = 28, the peak. A return count of 100 means all, since the loop stops when
  // none are left.
  const Wave waves[] = {{15, 0}, {9, 15}, {24, 9}, {4, 10}, {18, 100}, {24, 100}, {7, 3}};
  std::vector<SceneObject*> out;
  size_t peak = 0;
  for (const Wave& w : waves) {
    for (int i = 0; i < w.returnBefore && !out.empty(); ++i) {
      pool.Despawn(out.front());
      out.erase(out.begin());
    }
    for (int i = 0; i < w.spawn; ++i) out.push_back(pool.Spawn(*coin, holder, {}));
    peak = std::max(peak, out.size());
    engine.Step(kFrame);
    EXPECT_EQ(pool.inUseCount(*coin), out.size());
    // Holds only if idle copies are used up before a new one is made, and if none are dropped when
    // demand falls.
    EXPECT_EQ(pool.inUseCount(*coin) + pool.idleCount(*coin), peak);
  }
  EXPECT_EQ(peak, 28u);
}

TEST_F(Pool, AReturnedObjectStopsItsTweensRoutinesAndDelayedActions) {
  platform::Tweens& tweens = platform::Tweens::Of(engine);
  SceneObject* c = pool.Spawn(*coin, holder, {});
  auto* sparkle = c->GetComponent<Sparkle>();
  bool arrived = false, faded = false;
  // The three tweens hang on the object, on its child and on a component. Returning the object has
  // to stop all of them, not just those on the root.
  tweens.Move(c, {100, 0, 0}, 1.0).OnComplete([&] { arrived = true; });
  tweens.Scale(c->Find("Shine"), glm::vec3(3.0f), 1.0);
  tweens.Number(sparkle, 1, 0, 1.0, [](float) {}).OnComplete([&] { faded = true; });
  // Ten frames are about 0.17 s, so the tweens of 1 s and the delayed action at 0.5 s are still
  // pending when the copy goes back.
  engine.RunFrames(10);
  const int ticks = sparkle->ticks;
  EXPECT_GT(ticks, 5);
  pool.Despawn(c);
  // No frame has run since Despawn, so the tweens are gone at once and not at the next update.
  EXPECT_EQ(tweens.count(), 0u);
  engine.RunFrames(60);
  EXPECT_FALSE(arrived);
  EXPECT_FALSE(faded);
  EXPECT_FALSE(sparkle->delayedRan);
  EXPECT_EQ(sparkle->ticks, ticks);
  // Back out, it starts afresh: the original's scale, its hooks run again.
  c->transform.localScale = glm::vec3(0.65f);
  SceneObject* again = pool.Spawn(*coin, holder, {5, 5, 0});
  // The checks below read through sparkle, which belongs to c, so they mean something only if the
  // same object came back.
  ASSERT_EQ(again, c);
  EXPECT_EQ(again->transform.localScale, glm::vec3(2.0f));
  EXPECT_EQ(sparkle->enables, 2);
  // Forty frames are about 0.67 s, enough for the new delay of 0.5 s to run out.
  engine.RunFrames(40);
  EXPECT_TRUE(sparkle->delayedRan);
  EXPECT_GT(sparkle->ticks, ticks);
}

TEST_F(Pool, CopiesDestroyedBySomeoneElseAreNeverHandedOut) {
  SceneObject* kept = pool.Spawn(*coin, holder, {});
  SceneObject* idle = pool.Spawn(*coin, holder, {});
  SceneObject* busy = pool.Spawn(*coin, holder, {});
  pool.Despawn(idle);
  pool.Despawn(kept);
  engine.Destroy(idle);  // an idle one
  engine.Destroy(busy);  // one in use
  EXPECT_EQ(pool.idleCount(*coin), 1u) << "marked for destruction already counts as gone";
  // The frame's end carries out both destructions. From here idle and busy are dangling pointers.
  engine.Step(kFrame);
  EXPECT_EQ(pool.inUseCount(*coin), 0u);
  EXPECT_EQ(pool.Spawn(*coin, holder, {}), kept);
  // The one idle copy has just gone out, so this call has to make a new one.
  SceneObject* fresh = pool.Spawn(*coin, holder, {});
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeInHierarchy());
  EXPECT_EQ(pool.inUseCount(*coin), 2u);
  pool.Despawn(fresh);
  EXPECT_EQ(pool.idleCount(*coin), 1u);
}

TEST(ObjectPool, ASceneChangeTakesItsCopiesAwayAndThePoolCarriesOn) {
  Engine engine;
  auto coin = CoinTemplate();
  SceneObject* holder = nullptr;
  // Each scene load runs this again and points holder at the new scene's object. The old holder
  // goes with its scene.
  auto build = [&](Engine& e) { holder = e.CreateObject("Effects"); };
  engine.RegisterScene(0, build);
  engine.RegisterScene(1, build);
  engine.LoadScene(0);
  ObjectPool& pool = ObjectPool::Of(engine);
  SceneObject* a = pool.Spawn(*coin, holder, {});
  pool.Spawn(*coin, holder, {});
  pool.Spawn(*coin, nullptr, {});  // a root copy goes too
  pool.Despawn(a);
  engine.LoadScene(1);
  // At the load one copy was idle and two were in use. Outside a frame LoadScene acts at once, so
  // no step is needed before counting.
  EXPECT_EQ(pool.idleCount(*coin), 0u);
  EXPECT_EQ(pool.inUseCount(*coin), 0u);
  SceneObject* next = pool.Spawn(*coin, holder, {});
  EXPECT_EQ(next->parent(), holder);
  EXPECT_EQ(next->sceneIndex(), 1);
  EXPECT_EQ(pool.inUseCount(*coin), 1u);
  EXPECT_EQ(engine.objectCount(), 3u) << "the holder and one coin with its shine";
}

TEST_F(Pool, KeepsTheCopiesOfEachOriginalApart) {
  // Made by the same function as the coin, so only its identity as an original keeps the two sets
  // of copies apart.
  auto star = CoinTemplate();
  star->name = "Star";
  SceneObject* c = pool.Spawn(*coin, holder, {});
  pool.Despawn(c);
  SceneObject* s = pool.Spawn(*star, holder, {});
  EXPECT_NE(s, c);
  EXPECT_EQ(s->name, "Star");
  EXPECT_EQ(pool.idleCount(*coin), 1u);
  EXPECT_EQ(pool.inUseCount(*star), 1u);
}

TEST_F(Pool, ALiveOriginalWorksAndItsIdleCopiesGoWithIt) {
  SceneObject* face = engine.CreateObject("Face", holder);
  face->SetActive(false);  // a hidden object kept in the scene as the original
  SceneObject* copy = pool.Spawn(*face, holder, {});
  // Spawn switches the copy on even though its original is inactive.
  EXPECT_TRUE(copy->activeSelf());
  pool.Despawn(copy);
  engine.Destroy(face);
  engine.Step(kFrame);
  pool.Spawn(*coin, holder, {});  // any later spawn tidies up
  // Destruction waits for the end of a frame, so the tidying done by the spawn shows only after
  // this step.
  engine.Step(kFrame);
  EXPECT_EQ(holder->Find("Face"), nullptr);
}

TEST_F(Pool, MisuseIsRefusedWithOneLine) {
  testsupport::LogCapture log;
  SceneObject* stranger = engine.CreateObject("Stranger");
  pool.Despawn(stranger);
  // The stranger is destroyed instead of being kept as idle, and that happens at the end of the
  // frame.
  engine.Step(kFrame);
  EXPECT_EQ(engine.FindObject("Stranger"), nullptr);
  EXPECT_EQ(log.Count(platform::log::Level::Warning, "'Stranger' was not taken from the pool"), 1);

  SceneObject* c = pool.Spawn(*coin, holder, {});
  pool.Despawn(c);
  pool.Despawn(c);
  // A copy listed twice would later be handed to two callers, so the second return must not count.
  EXPECT_EQ(pool.idleCount(*coin), 1u);

  Engine other;
  SceneObject* elsewhere = other.CreateObject("Elsewhere");
  // A refused Spawn returns null, which a caller has to be ready for.
  EXPECT_EQ(pool.Spawn(*coin, elsewhere, {}), nullptr);
  EXPECT_EQ(log.Count(platform::log::Level::Error, "not in this scene"), 1);
  // This parent belongs to no engine at all, and is refused like one from another engine.
  SceneObject templateParent("Template");
  EXPECT_EQ(pool.Spawn(*coin, &templateParent, {}), nullptr);
  EXPECT_EQ(log.Count(platform::log::Level::Warning, "ObjectPool") + log.Count(platform::log::Level::Error, "ObjectPool"), 3);
}

}  // namespace
