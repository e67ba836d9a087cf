#include "platform/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <DetourNavMesh.h>
#include <DetourPathCorridor.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/engine.h"
#include "platform/navigation/nav_mesh_detour.h"
#include "platform/system/log.h"

namespace platform {
namespace {

// Corners looked at per tick: enough to brake for the end and to cross a corner mid-step.
constexpr int kWalkCorners = 4;
// Slack on "within stopping distance" for the float sums along the path.
constexpr float kArriveSlack = 1e-3f;

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }
float Flat(const glm::vec3& a, const glm::vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

// The corridor's corners; the library drops an end closer than 1 cm, which would leave the
// agent that short of it, so such an end comes back as the one corner.
int FindCornersNear(dtPathCorridor& corridor, const glm::vec3& end, float* verts, unsigned char* flags,
                    dtPolyRef* refs, int maxCorners, const NavMesh::Detour& d) {
  const int count = corridor.findCorners(verts, flags, refs, maxCorners, d.query.get(), &d.filter);
  if (count > 0 || maxCorners < 1) return count;
  const glm::vec3 at = ToVec(corridor.getPos());
  if (at.x == end.x && at.z == end.z) return 0;
  verts[0] = end.x;
  verts[1] = end.y;
  verts[2] = end.z;
  flags[0] = DT_STRAIGHTPATH_END;
  refs[0] = corridor.getLastPoly();
  return 1;
}

glm::quat WorldRotation(const SceneObject* object) {
  glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
  for (; object; object = object->parent()) q = object->transform.localRotation * q;
  return q;
}

}  // namespace

// The Detour side of an agent: its corridor (the polygons from where it stands to the end
// of its path), where that path ends, and the next corners. The corners stay right while
// the agent walks straight at them, so they are looked up again only when it has passed
// them or its corridor changed.
struct NavMeshAgent::Walker {
  dtPathCorridor corridor;
  glm::vec3 end{0.0f};
  std::vector<dtPolyRef> scratch;
  float corners[kWalkCorners * 3] = {};
  int cornerCount = 0;
  int nextCorner = 0;
  bool endInCorners = false;
  bool cornersKnown = false;

  Walker() { corridor.init(NavMesh::Detour::kMaxPathPolys); }
  glm::vec3 position() const { return ToVec(corridor.getPos()); }
  glm::vec3 corner(int i) const { return ToVec(&corners[i * 3]); }
  void Reset(dtPolyRef ref, const glm::vec3& at) {
    corridor.reset(ref, glm::value_ptr(at));
    cornersKnown = false;
  }
  void FindCorners(const NavMesh::Detour& d) {
    unsigned char flags[kWalkCorners];
    dtPolyRef refs[kWalkCorners];
    cornerCount = FindCornersNear(corridor, end, corners, flags, refs, kWalkCorners, d);
    nextCorner = 0;
    endInCorners = cornerCount == 0 || (flags[cornerCount - 1] & DT_STRAIGHTPATH_END);
    cornersKnown = true;
  }
};

NavMeshAgent::NavMeshAgent() : walker_(std::make_unique<Walker>()) {}

NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Cloneable<NavMeshAgent>(other),
      speed(other.speed),
      acceleration(other.acceleration),
      angularSpeed(other.angularSpeed),
      stoppingDistance(other.stoppingDistance),
      updateRotation(other.updateRotation),
      searchExtent(other.searchExtent),
      walker_(std::make_unique<Walker>()) {}

NavMeshAgent::~NavMeshAgent() = default;

NavMesh* NavMeshAgent::Mesh() const {
  // The mesh is a service of the engine, which outlives every component in it.
  if (!mesh_) {
    if (Engine* e = engine()) mesh_ = &NavMesh::Of(*e);
  }
  return mesh_;
}

// ---------------------------------------------------------------- placing

bool NavMeshAgent::Place(const glm::vec3& around, bool warnIfNot) {
  NavMesh* mesh = Mesh();
  meshGeneration_ = mesh ? mesh->generation() : 0;
  const NavMesh::Detour* d = mesh ? mesh->detour() : nullptr;
  glm::vec3 point;
  const dtPolyRef ref = d ? d->Nearest(around, searchExtent, &point) : 0;
  velocity_ = glm::vec3(0.0f);
  currentSpeed_ = 0;
  if (!ref) {
    placed_ = false;
    hasPath_ = false;
    if (warnIfNot && !warnedOffMesh_) {
      warnedOffMesh_ = true;
      log::Warning("NavMeshAgent - " + gameObject().name +
                   (d ? " is not near the walkable mesh" : " has no walkable mesh") + "; it stays where it is");
    }
    return false;
  }
  walker_->Reset(ref, point);
  placed_ = true;
  warnedOffMesh_ = false;
  WriteObject(point);
  return true;
}

void NavMeshAgent::Unplace() {
  placed_ = false;
  hasPath_ = false;
  status_ = NavPathStatus::None;
  velocity_ = glm::vec3(0.0f);
  currentSpeed_ = 0;
}

void NavMeshAgent::FollowMesh() {
  NavMesh* mesh = Mesh();
  if (placed_ && mesh && meshGeneration_ == mesh->generation()) return;
  // Not placed yet, or the mesh was baked again: the old polygons mean nothing now.
  const bool hadPath = placed_ && hasPath_;
  if (Place(gameObject().WorldPosition(), true) && hadPath && !PlanTo(requested_)) hasPath_ = false;
}

void NavMeshAgent::WriteObject(const glm::vec3& position) {
  gameObject().SetWorldPosition(position);
  written_ = gameObject().WorldPosition();
}

void NavMeshAgent::OnEnable() {
  Unplace();
  warnedOffMesh_ = false;
  // No warning yet: set-up code may bake the mesh before the first tick.
  Place(gameObject().WorldPosition(), false);
}

void NavMeshAgent::OnDisable() { Unplace(); }

void NavMeshAgent::Start() {
  // Set-up code that moved the object after adding the agent meant it to start there.
  if (placed_ && gameObject().WorldPosition() != written_) {
    const bool hadPath = hasPath_;
    if (Place(gameObject().WorldPosition(), true) && hadPath && !PlanTo(requested_)) hasPath_ = false;
  }
}

bool NavMeshAgent::Warp(const glm::vec3& point) {
  if (!isActiveAndEnabled()) {
    log::Warning("NavMeshAgent - Warp on " + gameObject().name + ", whose agent is disabled");
    return false;
  }
  const NavMesh* mesh = Mesh();
  const NavMesh::Detour* d = mesh ? mesh->detour() : nullptr;
  if (!d || !d->Nearest(point, searchExtent, nullptr)) {
    log::Warning("NavMeshAgent - Warp of " + gameObject().name + " to a point away from the walkable mesh");
    return false;
  }
  Unplace();
  return Place(point, true);
}

// ---------------------------------------------------------------- orders

bool NavMeshAgent::PlanTo(const glm::vec3& point) {
  const NavMesh::Detour* d = Mesh()->detour();
  glm::vec3 endPos;
  const dtPolyRef endRef = d ? d->Nearest(point, searchExtent, &endPos) : 0;
  if (!endRef) return false;
  dtPathCorridor& corridor = walker_->corridor;
  glm::vec3 reached;
  const NavPathStatus status =
      d->Plan(corridor.getFirstPoly(), walker_->position(), endRef, endPos, walker_->scratch, reached);
  if (status == NavPathStatus::None) return false;
  corridor.setCorridor(glm::value_ptr(reached), walker_->scratch.data(), static_cast<int>(walker_->scratch.size()));
  walker_->cornersKnown = false;
  walker_->end = reached;
  status_ = status;
  hasPath_ = true;
  requested_ = point;
  return true;
}

bool NavMeshAgent::SetDestination(const glm::vec3& point) {
  if (!isActiveAndEnabled()) {
    log::Warning("NavMeshAgent - SetDestination on " + gameObject().name + ", whose agent is disabled");
    return false;
  }
  if (!IsFinite(point)) {
    log::Warning("NavMeshAgent - SetDestination on " + gameObject().name + " to a point that is not a number");
    return false;
  }
  FollowMesh();
  if (!placed_) return false;
  if (hasPath_ && point == requested_) return true;
  return PlanTo(point);
}

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  status_ = NavPathStatus::None;
  velocity_ = glm::vec3(0.0f);
  currentSpeed_ = 0;
  if (placed_) walker_->Reset(walker_->corridor.getFirstPoly(), walker_->position());
}

void NavMeshAgent::Stop() {
  stopped_ = true;
  velocity_ = glm::vec3(0.0f);
  currentSpeed_ = 0;
}

void NavMeshAgent::Resume() { stopped_ = false; }

// ---------------------------------------------------------------- state

glm::vec3 NavMeshAgent::destination() const { return hasPath_ ? walker_->end : gameObject().WorldPosition(); }

NavPath NavMeshAgent::remainingPath() const {
  NavPath path;
  const NavMesh* mesh = Mesh();
  const NavMesh::Detour* d = mesh ? mesh->detour() : nullptr;
  if (!hasPath_ || !placed_ || !d || meshGeneration_ != mesh->generation()) return path;
  dtPathCorridor& corridor = walker_->corridor;
  const int maxCorners = corridor.getPathCount() + 2;
  std::vector<float> verts(static_cast<size_t>(maxCorners) * 3);
  std::vector<unsigned char> flags(static_cast<size_t>(maxCorners));
  std::vector<dtPolyRef> refs(static_cast<size_t>(maxCorners));
  const int count = FindCornersNear(corridor, walker_->end, verts.data(), flags.data(), refs.data(), maxCorners, *d);
  path.status = status_;
  path.corners.push_back(d->OnSurface(walker_->position()));
  for (int i = 0; i < count; ++i) path.corners.push_back(d->OnSurface(ToVec(&verts[static_cast<size_t>(i) * 3])));
  if (count > 0 && (flags[static_cast<size_t>(count) - 1] & DT_STRAIGHTPATH_END)) path.corners.back() = walker_->end;
  return path;
}

float NavMeshAgent::remainingDistance() const { return remainingPath().Length(); }

bool NavMeshAgent::arrived() const {
  return hasPath_ && status_ == NavPathStatus::Complete && remainingDistance() <= stoppingDistance + kArriveSlack;
}

// ---------------------------------------------------------------- ticks

void NavMeshAgent::Update() {
  FollowMesh();
  if (!placed_) {
    velocity_ = glm::vec3(0.0f);
    return;
  }
  ConstrainDirectMove();
  const float dt = static_cast<float>(engine()->time().deltaTime);
  Walk(dt);
  if (updateRotation) Turn(dt);
}

void NavMeshAgent::LateUpdate() {
  FollowMesh();
  if (placed_) ConstrainDirectMove();
}

void NavMeshAgent::ConstrainDirectMove() {
  const glm::vec3 wanted = gameObject().WorldPosition();
  if (wanted == written_) return;
  const NavMesh::Detour* d = Mesh()->detour();
  dtPathCorridor& corridor = walker_->corridor;
  if (!IsFinite(wanted)) {
    log::Warning("NavMeshAgent - " + gameObject().name + " was moved to a point that is not a number; put back");
    gameObject().SetWorldPosition(written_);
    return;
  }
  corridor.movePosition(glm::value_ptr(wanted), d->query.get(), &d->filter);
  WriteObject(d->OnSurface(walker_->position()));
  // The old path started where the agent was; plan again from where it is.
  if (hasPath_ && !PlanTo(requested_)) hasPath_ = false;
  if (!hasPath_) walker_->Reset(corridor.getFirstPoly(), walker_->position());
}

void NavMeshAgent::Walk(float dt) {
  if (!hasPath_ || stopped_ || dt <= 0 || !(speed > 0)) {
    velocity_ = glm::vec3(0.0f);
    if (!hasPath_ || stopped_ || !(speed > 0)) currentSpeed_ = 0;
    return;
  }
  const NavMesh::Detour& d = *Mesh()->detour();
  Walker& w = *walker_;
  if (!w.cornersKnown) w.FindCorners(d);
  const glm::vec3 start = w.position();

  // How far the end is, when it is among the corners known.
  constexpr float kFar = std::numeric_limits<float>::infinity();
  float toEnd = kFar;
  if (w.endInCorners) {
    toEnd = 0;
    glm::vec3 from = start;
    for (int i = w.nextCorner; i < w.cornerCount; ++i) {
      toEnd += Flat(from, w.corner(i));
      from = w.corner(i);
    }
  }
  const float room = toEnd - stoppingDistance;

  // Ease the speed toward the top speed, or toward the braking curve that stops at `room`.
  float wanted = speed;
  if (toEnd < kFar) {
    if (room <= 0)
      wanted = 0;
    else if (acceleration > 0)
      wanted = std::min(speed, std::sqrt(2.0f * acceleration * room));
  }
  if (acceleration > 0) {
    const float change = acceleration * dt;
    currentSpeed_ = currentSpeed_ < wanted ? std::min(wanted, currentSpeed_ + change)
                                           : std::max(wanted, currentSpeed_ - change);
  } else {
    currentSpeed_ = wanted;
  }
  float left = currentSpeed_ * dt;
  if (toEnd < kFar && left >= room) {
    left = std::max(0.0f, room);
    currentSpeed_ = 0;
  }

  // Walk the step along the corners, one leg at a time so no corner is cut.
  glm::vec3 at = start;
  while (left > 0) {
    if (w.nextCorner == w.cornerCount) {
      if (w.endInCorners) break;
      w.FindCorners(d);  // the corners known are passed: look further along
      if (w.cornerCount == 0) break;
    }
    const glm::vec3 corner = w.corner(w.nextCorner);
    const float leg = Flat(at, corner);
    glm::vec3 next = corner;
    if (leg > left) {
      const float t = left / leg;
      next = glm::vec3(at.x + (corner.x - at.x) * t, at.y, at.z + (corner.z - at.z) * t);
      left = 0;
    } else {
      left -= leg;
      ++w.nextCorner;
    }
    w.corridor.movePosition(glm::value_ptr(next), d.query.get(), &d.filter);
    at = w.position();
    // Held short of where it aimed (an edge in the way): find the corners from here.
    if (Flat(at, next) > 1e-3f) {
      w.cornersKnown = false;
      break;
    }
  }
  const glm::vec3 before = d.OnSurface(start);
  const glm::vec3 after = d.OnSurface(at);
  velocity_ = (after - before) / dt;
  if (after != before) WriteObject(after);
}

void NavMeshAgent::Turn(float dt) {
  if (velocity_.x * velocity_.x + velocity_.z * velocity_.z < 1e-8f) return;
  SceneObject& object = gameObject();
  const glm::quat world = WorldRotation(&object);
  const glm::vec3 forward = world * glm::vec3(0.0f, 0.0f, 1.0f);
  const float current = std::atan2(forward.x, forward.z);
  const float target = std::atan2(velocity_.x, velocity_.z);
  float turn = std::remainder(target - current, 2.0f * glm::pi<float>());
  if (angularSpeed > 0) {
    const float most = glm::radians(angularSpeed) * dt;
    turn = std::clamp(turn, -most, most);
  }
  const glm::quat yaw = glm::angleAxis(current + turn, glm::vec3(0.0f, 1.0f, 0.0f));
  const SceneObject* parent = object.parent();
  object.transform.localRotation = parent ? glm::inverse(WorldRotation(parent)) * yaw : yaw;
}

}  // namespace platform
