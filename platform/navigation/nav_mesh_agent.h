#pragma once
// A character that walks on the engine's NavMesh (navigation.h).
//
//   auto* agent = rival->AddComponent<platform::NavMeshAgent>();
//   agent->speed = 2.5f;
//   agent->SetDestination(shelfCircle);          // false: no path (off the mesh, no mesh)
//   if (agent->arrived()) { ... }
//
// Placing. Enabling the agent (or its object becoming active) puts it, at once, on the
// point of the mesh nearest its object and moves the object there; so `disable; put the
// object at p; enable` teleports it to p exactly when p is on the mesh. Warp does the same
// without the disable. An agent that finds no mesh within `searchExtent` (or no mesh at all)
// stays where it is and tries again at every tick until it is placed, logging one warning
// at the first tick that fails (so set-up code may bake the mesh after adding agents).
// Moving the object between adding the agent and its first tick (scene set-up) places it
// again at its first tick rather than walking it there.
//
// Held on the mesh. Game code may move the object directly while the agent stays enabled
// (the player's joystick does). The agent's next tick or late tick, whichever comes first,
// walks that move along the mesh from where the agent last stood, as a character controller
// would: walls and obstacles stop it and it slides along them, steps stay within the baked
// climb, and the height follows the floor. So with the mover ticking before the agent (made
// earlier) the object is back on the mesh within the same tick step; with the agent ticking
// first, the object stands off the mesh only until the agent's late tick of that frame
// (components whose late tick comes before it may see the unconstrained position). A
// direct move is a walk, not a teleport: one that passes through more than a few polygons
// stops at the last one it reached. An agent with a path plans it again from where the
// move left it.
//
// Walking. Ticking in the frame's tick step, an agent with a path and not stopped speeds
// up by `acceleration` toward `speed`, follows the path's corners exactly (the direction
// changes at once at a corner; only the speed is eased) and brakes so that it comes to rest
// `stoppingDistance` short of the end. With `updateRotation` the object turns toward its
// movement, about the vertical axis, at up to `angularSpeed` degrees per second; the
// object's forward is its +z axis. Path requests are answered inside SetDestination, so
// there is never a pending one. Agents do not steer around one another. Everything runs
// on the engine's clock and in tick order: the same inputs give the same positions.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/scene.h"
#include "platform/navigation/navigation.h"

namespace platform {

class NavMeshAgent : public Cloneable<NavMeshAgent> {
 public:
  NavMeshAgent();
  // A copy takes the settings, not the position or the path.
  NavMeshAgent(const NavMeshAgent& other);
  ~NavMeshAgent() override;

  // ---- settings
  float speed = 3.5f;             // top speed, units per second; 0 stands still
  float acceleration = 8.0f;      // units per second squared, speeding up and braking; 0 or less: at once
  float angularSpeed = 360.0f;    // degrees per second of turning; 0 or less: at once
  float stoppingDistance = 0.0f;  // how far short of the path's end it stops
  bool updateRotation = true;     // turn the object toward its movement
  glm::vec3 searchExtent = kNavSearchExtent;  // how far placing and destinations look for the mesh

  // ---- orders
  // Plans a path to the point of the mesh nearest `point` and starts walking it. A point
  // that cannot be reached gives a partial path to the reachable point nearest it (still
  // true; see pathStatus). False, with the current path kept, when the agent is disabled
  // or not on the mesh or no mesh lies near `point`. Asking again for the same point
  // keeps the path as it is.
  bool SetDestination(const glm::vec3& point);
  // Forgets the path; the agent halts where it is.
  void ResetPath();
  // Halts at once, keeping the path and taking new orders without moving; Resume walks on
  // from where it stopped.
  void Stop();
  void Resume();
  // Puts the agent, and its object, on the point of the mesh nearest `point`, dropping any
  // path. False (nothing moves) when the agent is disabled or no mesh lies near `point`.
  bool Warp(const glm::vec3& point);

  // ---- state
  bool isStopped() const { return stopped_; }
  bool isOnNavMesh() const { return placed_; }
  // Whether it has a path, complete or partial; kept after arriving until the next order.
  bool hasPath() const { return hasPath_; }
  NavPathStatus pathStatus() const { return hasPath_ ? status_ : NavPathStatus::None; }
  // Where the path ends (the destination on the mesh, or the nearest reachable point);
  // where the object stands when there is no path.
  glm::vec3 destination() const;
  // Along the rest of the path; 0 without a path.
  float remainingDistance() const;
  // The rest of the path from where the agent stands.
  NavPath remainingPath() const;
  // Within `stoppingDistance` of the end of a complete path (a partial path never
  // arrives: its end is not where the agent was sent).
  bool arrived() const;
  // The agent's own movement in its last tick, in world units per second, after the mesh
  // constrained it; direct moves of the object do not count.
  glm::vec3 velocity() const { return velocity_; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  struct Walker;

  NavMesh* Mesh() const;
  bool Place(const glm::vec3& around, bool warnIfNot);
  void Unplace();
  void FollowMesh();
  void ConstrainDirectMove();
  void Walk(float dt);
  void Turn(float dt);
  void WriteObject(const glm::vec3& position);
  bool PlanTo(const glm::vec3& point);

  std::unique_ptr<Walker> walker_;
  mutable NavMesh* mesh_ = nullptr;
  bool placed_ = false;
  bool warnedOffMesh_ = false;
  bool stopped_ = false;
  bool hasPath_ = false;
  NavPathStatus status_ = NavPathStatus::None;
  glm::vec3 requested_{0.0f};  // the point the path was asked for
  glm::vec3 velocity_{0.0f};
  float currentSpeed_ = 0;
  unsigned meshGeneration_ = 0;
  glm::vec3 written_{0.0f};  // the object's world position as the agent last left it
};

}  // namespace platform
