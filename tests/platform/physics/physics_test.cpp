/*
 * Steps an engine and checks which contact hooks fire, on which side and in which order; overlap
 * tests and the search for pairs get checks of their own. Each object from the fixture has a
 * recorder that writes its hooks into one shared journal, and Take empties it, so an expectation
 * covers just the steps since the last call. Line order is part of what is checked and follows the
 * order the colliders were made in, so reordering the set-up of a test changes its expected
 * journal. The last test compares the engine's contacts with a plain test of each pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "tests/support/log_capture.h"

using platform::BoxCollider;
using platform::Collider;
using platform::Engine;
using platform::Physics;
using platform::RotationFromEuler;
using platform::SceneObject;
using platform::SphereCollider;

namespace {

using Journal = std::vector<std::string>;

// Writes every contact hook its object gets into a journal: "Player enter Shelf".
struct Recorder : platform::Cloneable<Recorder> {
  // Not owned and not checked for null by the hooks, so it has to be set before a step can deliver
  // one. A copy of the component writes into the same journal.
  Journal* journal = nullptr;
  std::vector<double>* stayTimes = nullptr;
  std::function<void(Collider&)> onEnter;
  void OnTriggerEnter(Collider& other) override {
    journal->push_back(name() + " enter " + other.name());
    // Runs after the line is written, so anything the callback sets off shows up later in the
    // journal than the enter itself.
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override {
    journal->push_back(name() + " stay " + other.name());
    if (stayTimes) stayTimes->push_back(platform::Time().deltaTime);
  }
  void OnTriggerExit(Collider& other) override { journal->push_back(name() + " exit " + other.name()); }
};

// Runs an action in its tick, inside a frame.
struct Doer : platform::Component {
  std::function<void()> action;
  void Update() override {
    // The action is taken out before it is called, so it runs in one tick and not again in the
    // next.
    if (action) std::exchange(action, nullptr)();
  }
};

constexpr double kFrame = 1.0 / 60;

class Contacts : public ::testing::Test {
 protected:
  SceneObject* Box(const std::string& name, const glm::vec3& at, const glm::vec3& size, bool trigger,
                   bool isStatic = false) {
    SceneObject* o = engine.CreateObject(name);
    o->transform.localPosition = at;
    auto* box = o->AddComponent<BoxCollider>();
    // The full size and not half of it: a size of 2 reaches 1 to each side of the centre.
    box->size = size;
    box->isTrigger = trigger;
    box->SetStatic(isStatic);
    o->AddComponent<Recorder>()->journal = &journal;
    return o;
  }
  // Balls are left non-static, so they are looked at each step and may be moved by writing their
  // position.
  SceneObject* Ball(const std::string& name, const glm::vec3& at, float radius, bool trigger = false) {
    SceneObject* o = engine.CreateObject(name);
    o->transform.localPosition = at;
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->radius = radius;
    sphere->isTrigger = trigger;
    o->AddComponent<Recorder>()->journal = &journal;
    return o;
  }
  // The journal since the last call.
  Journal Take() { return std::exchange(journal, {}); }

  Journal journal;  // outlives the engine, whose teardown may still write to it
  Engine engine;
};

}  // namespace

TEST_F(Contacts, BeginStayAndEndReachBothObjects) {
  Box("Shelf", {0, 0, 0}, {2, 1, 2}, true, true);
  // The shelf reaches 1 along x and the ball 0.5, so they meet once the ball's centre is within
  // 1.5.
  SceneObject* player = Ball("Player", {5, 0, 0}, 0.5f);
  engine.Step(kFrame);
  EXPECT_TRUE(Take().empty());

  player->transform.localPosition = {1.4f, 0, 0};  // touching 1.5 would count too
  engine.Step(kFrame);
  // The shelf was made first, so its side hears first. The step that begins a contact delivers no
  // stay.
  EXPECT_EQ(Take(), (Journal{"Shelf enter Player", "Player enter Shelf"}));
  engine.Step(kFrame);
  engine.Step(kFrame);
  // Two steps give two rounds of stays, a line for each side in each round.
  EXPECT_EQ(Take(), (Journal{"Shelf stay Player", "Player stay Shelf", "Shelf stay Player", "Player stay Shelf"}));

  player->transform.localPosition = {1.6f, 0, 0};
  engine.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"Shelf exit Player", "Player exit Shelf"}));
  engine.Step(kFrame);
  EXPECT_TRUE(Take().empty());
}

TEST_F(Contacts, NeedAtLeastOneTrigger) {
  Box("Wall", {0, 0, 0}, {1, 1, 1}, false, true);
  SceneObject* player = Ball("Player", {0, 0, 0}, 0.5f);
  engine.Step(kFrame);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Physics::Of(engine).contactCount(), 0u);
  // A flag changed on a living collider counts from the next step without any further call. One
  // trigger is enough for both sides to hear, so the wall is told as well.
  player->GetComponent<SphereCollider>()->isTrigger = true;
  engine.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"Wall enter Player", "Player enter Wall"}));
}

TEST_F(Contacts, StaticCollidersNeverMeetEachOther) {
  Box("A", {0, 0, 0}, {1, 1, 1}, true, true);
  Box("B", {0.5f, 0, 0}, {1, 1, 1}, true, true);
  // The two boxes overlap by half and both are triggers; being static is the one thing that keeps
  // them silent.
  engine.RunFrames(3);
  EXPECT_TRUE(Take().empty());
}

TEST_F(Contacts, StandStillWhileTheTimeScaleIsZeroAndStepOnGameTime) {
  Box("Shelf", {0, 0, 0}, {2, 1, 2}, true, true);
  SceneObject* player = Ball("Player", {5, 0, 0}, 0.5f);
  std::vector<double> stays;
  player->GetComponent<Recorder>()->stayTimes = &stays;
  engine.Step(kFrame);
  engine.SetTimeScale(0);
  // The ball is put onto the shelf while no game time passes, so the contact waits until time
  // moves again.
  player->transform.localPosition = {0, 0, 0};
  engine.RunFrames(5);
  EXPECT_TRUE(Take().empty());

  engine.SetTimeScale(0.5);
  engine.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"Shelf enter Player", "Player enter Shelf"}));
  engine.RunFrames(3);
  ASSERT_EQ(stays.size(), 3u);
  // Hooks see the scaled time: at half speed a frame of 1/60 gives 1/120.
  for (double dt : stays) EXPECT_DOUBLE_EQ(dt, kFrame * 0.5);
}

TEST_F(Contacts, ComeInPairOrderOfCreationWithEndsBeforeBeginnings) {
  Box("B", {0, 0, 0}, {1, 1, 1}, true, true);    // made first
  Box("A", {10, 0, 0}, {1, 1, 1}, true, true);
  SceneObject* player = Ball("Player", {0, 0, 0}, 0.4f);
  // The rival is a trigger so that it can also meet the player, which is not one. Their centres
  // are 0.5 apart, within the two radii of 0.4.
  SceneObject* rival = Ball("Rival", {0, 0, 0.5f}, 0.4f, true);
  engine.Step(kFrame);
  // Pairs sort by the collider made earlier and then by the later one. With B, A, Player and Rival
  // as 1 to 4 this step begins 1-3, 1-4 and 3-4.
  EXPECT_EQ(Take(), (Journal{"B enter Player", "Player enter B", "B enter Rival", "Rival enter B", "Player enter Rival",
                             "Rival enter Player"}));

  // Both step from B into A in one frame: every end comes before any beginning, though A
  // sorts after B.
  rival->transform.localPosition = {10, 0, 0.5f};
  player->transform.localPosition = {10, 0, 0};
  // The ends 1-3 and 1-4 are delivered first; then beginnings and stays go together in pair order,
  // 2-3, 2-4 and 3-4.
  engine.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"B exit Player", "Player exit B", "B exit Rival", "Rival exit B", "A enter Player",
                             "Player enter A", "A enter Rival", "Rival enter A", "Player stay Rival",
                             "Rival stay Player"}));
}

TEST_F(Contacts, AContactGoesOnWhileAnEarlierPairBegins) {
  Box("A", {0, 0, 0}, {2, 1, 2}, true, true);
  Box("B", {2, 0, 0}, {2, 1, 2}, true, true);
  SceneObject* player = Ball("Player", {2.5f, 0, 0}, 0.4f);
  // The ball reaches down to x = 2.1 and A ends at 1, so only B is touched.
  engine.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"B enter Player", "Player enter B"}));
  player->transform.localPosition = {1, 0, 0};  // now on both
  engine.Step(kFrame);
  // The new pair with A sorts ahead of the lasting one with B. That shift must not make the old
  // contact end and begin again; it goes on as a stay.
  EXPECT_EQ(Take(), (Journal{"A enter Player", "Player enter A", "B stay Player", "Player stay B"}));
  EXPECT_EQ(Physics::Of(engine).contactCount(), 2u);
}

TEST_F(Contacts, SwitchedOffEndOnceForBothSidesAndBeginAgainWhenSwitchedOn) {
  Box("Shelf", {0, 0, 0}, {2, 1, 2}, true, true);
  SceneObject* player = Ball("Player", {0, 0, 0}, 0.5f);
  engine.Step(kFrame);
  Take();

  player->SetActive(false);
  engine.Step(kFrame);
  // The player hears its exit although it is switched off by then: an inactive object still gets
  // the end of a contact it had.
  EXPECT_EQ(Take(), (Journal{"Shelf exit Player", "Player exit Shelf"}));
  engine.RunFrames(3);
  EXPECT_TRUE(Take().empty());
  player->SetActive(true);
  engine.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"Shelf enter Player", "Player enter Shelf"}));

  // A disabled collider the same way; a disabled component hears nothing.
  auto* shelfCollider = engine.FindObject("Shelf")->GetComponent<BoxCollider>();
  shelfCollider->SetEnabled(false);
  engine.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"Shelf exit Player", "Player exit Shelf"}));
  player->GetComponent<Recorder>()->SetEnabled(false);
  shelfCollider->SetEnabled(true);
  engine.Step(kFrame);
  // The contact begins even though the player's recorder is disabled; only the delivery to that
  // component is left out.
  EXPECT_EQ(Take(), (Journal{"Shelf enter Player"}));
}

TEST_F(Contacts, OffAndOnBetweenTwoStepsKeepTheContact) {
  Box("Shelf", {0, 0, 0}, {2, 1, 2}, true, true);
  SceneObject* player = Ball("Player", {0, 0, 0}, 0.5f);
  engine.Step(kFrame);
  Take();
  // Restarting an animation is switching its object off and on again.
  player->SetActive(false);
  // Contacts are judged at the step and not at the switch, so a collider that is back on by then
  // has never left.
  player->SetActive(true);
  engine.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"Shelf stay Player", "Player stay Shelf"}));
}

TEST_F(Contacts, ADestroyedSideGetsNothingAndTheOtherItsExitOnce) {
  SceneObject* shelf = Box("Shelf", {0, 0, 0}, {2, 1, 2}, true, true);
  SceneObject* player = Ball("Player", {0, 0, 0}, 0.5f);
  std::string otherSeen;
  struct Reader : platform::Component {
    std::string* seen;
    explicit Reader(std::string* s) : seen(s) {}
    // Reads the other object's name and tag during the exit, which works only if a destroyed
    // object stays whole until its contacts have ended.
    void OnTriggerExit(Collider& other) override { *seen = other.gameObject().name + "/" + other.gameObject().tag; }
  };
  player->AddComponent<Reader>(&otherSeen);
  shelf->tag = "Shelf";
  engine.Step(kFrame);
  Take();

  // Destroyed in a tick: gone at the end of that frame, which ends the contact there.
  player->AddComponent<Doer>()->action = [&] { engine.Destroy(shelf); };
  engine.Step(kFrame);
  // The shelf still takes part in the frame that destroys it, so both sides hear a stay first. The
  // exit then goes to the player alone.
  EXPECT_EQ(Take(), (Journal{"Shelf stay Player", "Player stay Shelf", "Player exit Shelf"}));
  EXPECT_EQ(otherSeen, "Shelf/Shelf");  // the collider was still there to read
  engine.RunFrames(3);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Physics::Of(engine).contactCount(), 0u);
}

TEST_F(Contacts, DestroyedOutsideAFrameEndAtTheNextStep) {
  SceneObject* shelf = Box("Shelf", {0, 0, 0}, {2, 1, 2}, true, true);
  Ball("Player", {0, 0, 0}, 0.5f);
  Ball("Rival", {0, 0, 0}, 0.5f, true);
  engine.Step(kFrame);
  Take();
  // With no frame running, the end has to wait for the next step and is delivered there.
  engine.Destroy(engine.FindObject("Rival"));
  engine.Step(kFrame);
  // The rival is as good as gone at the step: nothing reaches it, the others hear it leave.
  EXPECT_EQ(Take(), (Journal{"Shelf exit Rival", "Player exit Rival", "Shelf stay Player", "Player stay Shelf"}));
  // A collider destroyed alone: its object stays and hears the end too.
  engine.Destroy(shelf->GetComponent<BoxCollider>());
  engine.Step(kFrame);
  // Here both recorders live on, as only the collider went, so both sides hear the exit.
  EXPECT_EQ(Take(), (Journal{"Shelf exit Player", "Player exit Shelf"}));
}

TEST_F(Contacts, HooksThatDestroyOrDeactivateDeliverNothingToTheDead) {
  SceneObject* player = Ball("Player", {20, 0, 0}, 0.5f);  // made first: its side hears first
  SceneObject* a = Box("A", {0, 0, 0}, {2, 1, 2}, true, true);
  SceneObject* b = Box("B", {0, 0, 0.5f}, {2, 1, 2}, true, true);
  player->GetComponent<Recorder>()->onEnter = [&](Collider& other) {
    // The callback also runs for B in a later step, when a is gone; a is only compared by address
    // here and never read through.
    if (&other.gameObject() != a) return;
    engine.Destroy(a);
    b->SetActive(false);
  };
  player->transform.localPosition = {0, 0, 0};
  // The player's side hears A first, and its callback destroys A and hides B. A's own enter and
  // both lines of the pair with B are then dropped.
  engine.Step(kFrame);
  // The player was told of the beginning with A, so it is owed the end as well, while A gets
  // neither.
  EXPECT_EQ(Take(), (Journal{"Player enter A", "Player exit A"}));  // the exit as A goes, at the frame's end
  engine.RunFrames(2);
  EXPECT_TRUE(Take().empty());  // the player never began with B, so never ends with it
  b->SetActive(true);
  engine.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"Player enter B", "B enter Player"}));
}

TEST_F(Contacts, ShapesFollowTheObjectsRotationAndScale) {
  // A long thin trigger turned a quarter about y lies along z.
  SceneObject* beam = Box("Beam", {0, 0, 0}, {10, 1, 0.2f}, true, true);
  // Turned, the beam covers z from -5 to 5 but only 0.1 to each side along x, so the ball at z = 4
  // meets it and the one at x = 4 does not.
  beam->transform.localRotation = RotationFromEuler({0, 90, 0});
  SceneObject* player = Ball("Player", {0, 0, 4}, 0.2f);
  engine.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"Beam enter Player", "Player enter Beam"}));
  player->transform.localPosition = {4, 0, 0};
  engine.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"Beam exit Player", "Player exit Beam"}));
  // The sphere grows with its largest world axis.
  player->transform.localScale = {1, 1, 20};
  // Only z is scaled, yet the radius grows in all directions: 0.2 * 20 = 4, which reaches from x =
  // 4 back to the beam.
  engine.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"Beam enter Player", "Player enter Beam"}));
}

TEST_F(Contacts, StaticCollidersTakeANewPlaceWhenToldOrWhenShownAgain) {
  SceneObject* map = engine.CreateObject("Map");
  SceneObject* shelf = Box("Shelf", {0, 0, 0}, {1, 1, 1}, true, true);
  shelf->SetParent(map);
  shelf->transform.localPosition = {-5, 0, 0};  // placed in the frame it is made: no need to tell
  SceneObject* player = Ball("Player", {-5, 0, 0}, 0.4f);
  engine.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"Shelf enter Player", "Player enter Shelf"}));
  shelf->transform.localPosition = {0, 0, 0};
  // A static collider's place is kept from step to step and not read again, so a move has to be
  // announced.
  shelf->GetComponent<Collider>()->MarkMoved();
  player->transform.localPosition = {5, 0, 0};
  engine.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"Shelf exit Player", "Player exit Shelf"}));

  {
    testsupport::LogCapture logs;
    map->transform.localPosition = {5, 0, 0};  // moved by code, not told
    engine.Step(kFrame);
    // The shelf is now at x = 5, on the player, but it is still tested at 0 where it was last
    // announced.
    EXPECT_TRUE(Take().empty());
#ifndef NDEBUG
    EXPECT_EQ(logs.Count(platform::log::Level::Error, "'Shelf' moved without MarkMoved"), 1);
#endif
  }
  // Told on the parent, this also covers the colliders of the objects below it.
  Physics::MarkMoved(*map);
  engine.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"Shelf enter Player", "Player enter Shelf"}));

  // Hidden, moved away, shown: it is tested where it is now.
  shelf->SetActive(false);
  map->transform.localPosition = {0, 0, 0};
  engine.Step(kFrame);
  // The exit comes from the hiding. The map's move in the same frame was not announced and need
  // not be, because the place is read anew when the shelf is shown.
  EXPECT_EQ(Take(), (Journal{"Shelf exit Player", "Player exit Shelf"}));
  shelf->SetActive(true);
  engine.Step(kFrame);
  // Shown at 0 with the player at 5, they are apart. A place remembered from before the hiding
  // would give an enter here.
  EXPECT_TRUE(Take().empty());
  map->transform.localPosition = {5, 0, 0};
  // From here on a change of place needs no MarkMoved, so the map's move just above is found by
  // the step itself.
  shelf->GetComponent<Collider>()->SetStatic(false);  // now it is looked at every step
  engine.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"Shelf enter Player", "Player enter Shelf"}));
}

TEST_F(Contacts, CopiesOfATemplateCarryTheirColliders) {
  // Built on its own and not through the engine, so it takes no part in contacts; the journal
  // below holds just the copy's pair.
  SceneObject shelfTemplate("ShelfTemplate");
  auto* box = shelfTemplate.AddComponent<BoxCollider>();
  box->size = {3, 1, 3};
  // With a depth of 3 the box covers z from -0.5 to 2.5, which takes in the ball at 2.3. If the
  // centre were not copied it would end at 1.5 and miss.
  box->center = {0, 0, 1};
  box->isTrigger = true;
  box->SetStatic(true);
  shelfTemplate.AddComponent<Recorder>()->journal = &journal;
  Ball("Player", {0, 0, 2.3f}, 0.1f);
  SceneObject* copy = engine.Instantiate(shelfTemplate);
  auto* copied = copy->GetComponent<BoxCollider>();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->isTrigger);
  EXPECT_TRUE(copied->isStatic());
  // The copy counts as made when it was instantiated, after the player, and so the player's line
  // comes first below.
  EXPECT_GT(copied->creationIndex(), box->creationIndex());
  engine.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"Player enter ShelfTemplate", "ShelfTemplate enter Player"}));
}

TEST_F(Contacts, AColliderSentToInfinityMeetsNothingAndSaysSoOnce) {
  testsupport::LogCapture logs;
  Box("Shelf", {0, 0, 0}, {2, 1, 2}, true, true);
  Box("Lost", {std::numeric_limits<float>::infinity(), 0, 0}, {1, 1, 1}, true, true);
  SceneObject* player = Ball("Player", {0, 0, 0}, 0.5f);
  SceneObject* rival = Ball("Rival", {0, 0, 0}, 0.5f, true);
  // One collider is at infinity and static, the other at NaN and moving, so both ways of reading a
  // place are tried.
  rival->transform.localPosition.x = std::nanf("");
  engine.RunFrames(3);
  EXPECT_EQ(Take(), (Journal{"Shelf enter Player", "Player enter Shelf", "Shelf stay Player", "Player stay Shelf",
                             "Shelf stay Player", "Player stay Shelf"}));
  // Three steps ran, but each lost collider is reported once.
  EXPECT_EQ(logs.Count(platform::log::Level::Error, "'Lost' is not at a finite place"), 1);
  EXPECT_EQ(logs.Count(platform::log::Level::Error, "'Rival' is not at a finite place"), 1);
  // The shelf's near face is at z = -1 and the ball's surface at -0.5, so the ray meets the shelf
  // first.
  EXPECT_EQ(Physics::Of(engine).Raycast({0, 0, -5}, {0, 0, 1})->object.get(), engine.FindObject("Shelf"));
  EXPECT_EQ(Physics::Of(engine).RaycastAll({-5, 0, 0}, {1, 0, 0}).size(), 2u);  // the shelf and the player
  player->transform.localPosition = {0, 0, 0};
}

TEST(Overlap, ShapesTouchingOrApart) {
  Engine engine;
  // Overlap is called directly, with no step between. The objects pile up in the engine, but just
  // the two passed in are compared, so earlier ones do not disturb a case.
  auto box = [&](const glm::vec3& at, const glm::vec3& euler, const glm::vec3& size, SceneObject* parent = nullptr) {
    SceneObject* o = engine.CreateObject("Box", parent);
    o->transform.localPosition = at;
    o->transform.localRotation = RotationFromEuler(euler);
    auto* c = o->AddComponent<BoxCollider>();
    c->size = size;
    return c;
  };
  auto ball = [&](const glm::vec3& at, float radius) {
    SceneObject* o = engine.CreateObject("Ball");
    o->transform.localPosition = at;
    auto* c = o->AddComponent<SphereCollider>();
    c->radius = radius;
    return c;
  };
  const glm::vec3 unit(2.0f);  // half extent 1
  // Faces touching count; a hair apart does not.
  EXPECT_TRUE(Physics::Overlap(*box({0, 0, 0}, {}, unit), *box({2, 0, 0}, {}, unit)));
  EXPECT_FALSE(Physics::Overlap(*box({0, 0, 0}, {}, unit), *box({2.01f, 0, 0}, {}, unit)));
  // Two diamonds side by side: their bounding boxes overlap, their faces do not.
  EXPECT_FALSE(Physics::Overlap(*box({0, 0, 0}, {0, 45, 0}, unit), *box({1.5f, 0, 1.5f}, {0, 45, 0}, unit)));
  // Turned by 45 degrees, the boxes face each other along the diagonal and meet when their centres
  // are 2 apart. An offset of 1.4 on both axes is 1.98 and touches, while 1.5 is 2.12 and does
  // not.
  EXPECT_TRUE(Physics::Overlap(*box({0, 0, 0}, {0, 45, 0}, unit), *box({1.4f, 0, 1.4f}, {0, 45, 0}, unit)));
  // Two ridges crossing, tipped as a whole so that only their edges' cross axis parts them.
  SceneObject* tipped = engine.CreateObject("Tipped");
  tipped->transform.localRotation = RotationFromEuler({30, 40, 50});
  BoxCollider* lower = box({0, 0, 0}, {0, 0, 45}, unit, tipped);
  // Each cube stands on an edge and reaches 1.414 along the tipped up axis, so the crossed ridges
  // meet at a distance of 2.83: 2.9 is apart and 2.75 overlaps.
  EXPECT_FALSE(Physics::Overlap(*lower, *box({0, 2.9f, 0}, {45, 0, 0}, unit, tipped)));
  EXPECT_TRUE(Physics::Overlap(*lower, *box({0, 2.75f, 0}, {45, 0, 0}, unit, tipped)));
  // A sphere by a box's edge: the corner region is round.
  EXPECT_FALSE(Physics::Overlap(*box({0, 0, 0}, {}, unit), *ball({1.5f, 1.5f, 0}, 0.70f)));
  // The box's edge is at (1, 1), which is 0.707 from the ball's centre, so a radius of 0.70 misses
  // and 0.71 touches. Growing the box by the radius on each axis would wrongly accept both.
  EXPECT_TRUE(Physics::Overlap(*box({0, 0, 0}, {}, unit), *ball({1.5f, 1.5f, 0}, 0.71f)));
  EXPECT_TRUE(Physics::Overlap(*ball({0, 0, 0}, 1), *ball({0, 1.99f, 0}, 1)));
  EXPECT_FALSE(Physics::Overlap(*ball({0, 0, 0}, 1), *ball({0, 2.01f, 0}, 1)));
  // A box's center is in its own frame: turned with the object.
  BoxCollider* offset = box({0, 0, 0}, {0, 90, 0}, {1, 1, 1});
  offset->center = {0, 0, 3};  // lies along world +x
  EXPECT_TRUE(Physics::Overlap(*offset, *ball({3, 0, 0}, 0.1f)));
  EXPECT_FALSE(Physics::Overlap(*offset, *ball({0, 0, 3}, 0.1f)));
  // Scaled by a parent.
  SceneObject* big = engine.CreateObject("Big");
  big->transform.localScale = glm::vec3(4);
  // The parent's scale makes the half extent 2, and the ball reaches in to 2.5 - 0.6 = 1.9.
  // Unscaled, the box would end at 0.5.
  EXPECT_TRUE(Physics::Overlap(*box({0, 0, 0}, {}, {1, 1, 1}, big), *ball({2.5f, 0, 0}, 0.6f)));
}

// Counts a contact that ends and begins again in one step, which a lasting overlap never does.
struct Churn : platform::Component {
  // Holds the ends of one step only; the test empties it before each step. Ends are delivered
  // before beginnings, so an enter finds the exit of the same step already listed.
  std::vector<const Collider*> endedThisStep;
  int restarts = 0;
  void OnTriggerExit(Collider& other) override { endedThisStep.push_back(&other); }
  void OnTriggerEnter(Collider& other) override {
    if (std::find(endedThisStep.begin(), endedThisStep.end(), &other) != endedThisStep.end()) ++restarts;
  }
};

TEST(PhysicsBroadPhase, FindsTheSameContactsAsTestingEveryPair) {
  Engine engine;
  // The fixed seed repeats the same walk from run to run, so a failure named by its step can be
  // reached again.
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<float> place(-25.0f, 25.0f);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<Collider*> all;
  auto make = [&](bool isStatic, SceneObject* parent) {
    SceneObject* o = engine.CreateObject("C", parent);
    o->transform.localPosition = {place(rng), unit(rng) * 2.0f, place(rng)};
    o->transform.localRotation = RotationFromEuler({unit(rng) * 30.0f, unit(rng) * 360.0f, 0});
    o->transform.localScale = glm::vec3(0.5f + unit(rng) * 1.5f);
    Collider* c = nullptr;
    if (unit(rng) < 0.6f) {
      auto* box = o->AddComponent<BoxCollider>();
      // About one box in ten may be as deep as 30.5 on a field 50 wide. Such a box spans far more
      // of the field than the rest, which tries a search built around small shapes.
      box->size = {0.5f + unit(rng) * 3.0f, 1.0f, 0.5f + unit(rng) * (unit(rng) < 0.1f ? 30.0f : 3.0f)};
      c = box;
    } else {
      auto* sphere = o->AddComponent<SphereCollider>();
      sphere->radius = 0.3f + unit(rng) * 1.5f;
      c = sphere;
    }
    c->isTrigger = unit(rng) < 0.7f;
    c->SetStatic(isStatic);
    // The order counts: the 130 static colliders fill the first places and the movers come after
    // them. The indices taken modulo 130 further down rely on it.
    all.push_back(c);
    return c;
  };
  SceneObject* group = engine.CreateObject("Group");
  group->transform.localRotation = RotationFromEuler({0, 20, 0});
  // Every third static one, 44 in all, hangs under the turned group, so world places differ from
  // local ones and moving the group shifts them together.
  for (int i = 0; i < 130; ++i) make(true, i % 3 == 0 ? group : nullptr);
  std::vector<Collider*> movers;
  for (int i = 0; i < 6; ++i) movers.push_back(make(false, nullptr));
  std::vector<Churn*> churns;
  for (Collider* m : movers) churns.push_back(m->gameObject().AddComponent<Churn>());
  Physics& physics = Physics::Of(engine);

  int contactsSeen = 0;
  for (int step = 0; step < 400; ++step) {
    for (Collider* m : movers) {
      glm::vec3& p = m->gameObject().transform.localPosition;
      // At most 1 unit along each axis per step, so contacts come and go gradually. The rare jump
      // below also tries a mover that leaves its neighbourhood at once.
      p += glm::vec3(unit(rng) - 0.5f, 0, unit(rng) - 0.5f) * 2.0f;
      if (unit(rng) < 0.02f) p = {place(rng), 1.0f, place(rng)};
    }
    if (step % 25 == 0) {  // show, hide and move some statics
      Collider* s = all[static_cast<size_t>(step) % 130];
      s->gameObject().SetActive(!s->gameObject().activeSelf());
      // Step 25 switches all[25] and moves all[178 % 130], which is all[48]. Both indices stay
      // below 130, so a mover is never switched off.
      Collider* t = all[static_cast<size_t>(step * 7 + 3) % 130];
      t->gameObject().transform.localPosition = movers[0]->gameObject().transform.localPosition;
      t->MarkMoved();
    }
    if (step == 200) {
      group->transform.localPosition = {3, 0, -2};
      Physics::MarkMoved(*group);
    }
    for (Churn* c : churns) c->endedThisStep.clear();
    engine.Step(kFrame);
    for (Churn* c : churns) ASSERT_EQ(c->restarts, 0) << "step " << step;
    // Every pair with a moving collider in it (two static ones never meet).
    size_t expectedNow = 0;
    for (size_t m = 0; m < movers.size(); ++m) {
      for (Collider* other : all) {
        Collider* mover = movers[m];
        // A pair of two movers turns up once from each side and is taken only from the one made
        // first. A pair with a static collider turns up once anyway.
        if (other == mover || (!other->isStatic() && other->creationIndex() < mover->creationIndex())) continue;
        // Only the other side's state is asked, because the movers stay active throughout.
        const bool candidate = (mover->isTrigger || other->isTrigger) && other->isActiveAndEnabled();
        const bool expected = candidate && Physics::Overlap(*mover, *other);
        ASSERT_EQ(physics.InContact(*mover, *other), expected) << "step " << step << ", mover " << m;
        if (expected) ++expectedNow;
      }
    }
    // InContact could be right for each pair above while a contact is stored twice or a stale one
    // lingers; the total catches both.
    ASSERT_EQ(physics.contactCount(), expectedNow) << "step " << step;  // each contact once
    contactsSeen += static_cast<int>(expectedNow);
  }
  // Guards against a walk that meets nothing, in which all the comparisons above would hold
  // without showing anything.
  EXPECT_GT(contactsSeen, 200);  // the walk really runs into things
}
