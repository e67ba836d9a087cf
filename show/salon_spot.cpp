/*
 * Counts down a salon's circle while the player stands on it and fires the salon once per visit.
 * Entering refills the arc, each stay step drains it by frame time, and crossing below zero calls
 * the subclass's Fire. The isSit latch then blocks the countdown until OnTriggerExit sees an
 * unseated player leave or PlayerStoodUp finds the player off the ring.
 */
#include "show/salon_spot.h"

#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "show/feeling_manager.h"
#include "show/map_builder.h"
#include "show/player_controller.h"

namespace game {
namespace {

bool IsPlayer(const platform::Collider& other) { return other.gameObject().tag == "Player"; }

void PlaceBase(const platform::Ref<platform::Renderer>& base, float height) {
  if (platform::Renderer* r = base.get()) r->owner()->transform.localPosition = {0.0f, height, 0.0f};
}

}  // namespace

void SalonSpot::TakeOver(const SalonSpotObjects& objects) {
  // A mismatch is only logged; the references below are taken over either way.
  if (objects.spot != owner()) {
    platform::log::Error("SalonSpot - taking over the objects of another spot; the trigger is not on this one");
  }
  steppingStone = objects.steppingStone;
  cubeDeco = objects.cubeDeco;
  radialMat = objects.radialMat;
  backupCircle = objects.backupCircle;
}

void SalonSpot::SetHitByCamera(bool hit) {
  if (platform::Renderer* deco = cubeDeco.get()) deco->SetEnabled(!hit);
}

void SalonSpot::OnTriggerEnter(platform::Collider& other) {
  if (!IsPlayer(other)) return;
  if (platform::SceneObject* stone = steppingStone.get()) stone->SetActive(true);
  PlaceBase(backupCircle, 0.001f);
  curtime = kFullArc;
  if (PlayerController* player = PlayerController::ins()) {
    if (platform::WorldImage* ring = player->mainCircle.get()) platform::ParseHtmlColor(kArrivalColor, ring->color);
  }
}

void SalonSpot::OnTriggerStay(platform::Collider& other) {
  if (!IsPlayer(other) || isSit) return;
  // Scaled by frame time: a 0.02 s step takes 4.8 degrees off the arc, whatever the frame rate.
  curtime -= kArcPerSecond * static_cast<float>(platform::Time().deltaTime);
  if (radialMat) radialMat->SetFloat(kArc, curtime);
  if (curtime >= 0.0f) return;
  curtime = kFired;
  if (radialMat) radialMat->SetFloat(kArc, kFullArc);
  Fire();
  // Set after Fire returns, so the latch holds even if something during that call cleared it.
  isSit = true;
}

void SalonSpot::OnTriggerExit(platform::Collider& other) {
  if (!IsPlayer(other)) return;
  PlaceBase(backupCircle, 0.005f);
  if (platform::Renderer* base = backupCircle.get()) base->SetEnabled(true);
  const PlayerController* player = PlayerController::ins();
  // The latch stays set here, which leaves PlayerStoodUp to release it.
  if (player && player->seated()) return;  // carried to the seat: not a step off
  isSit = false;
}

void SalonSpot::PlayerStoodUp(const PlayerController& player) {
  const platform::Collider* ring = gameObject().GetComponent<platform::Collider>();
  // If either collider is missing, no overlap can be tested and the spot is ready at once.
  const platform::Collider* feet = player.gameObject().GetComponent<platform::Collider>();
  // Standing on the ring again, it waits for a step off; standing beside it, it is ready.
  if (ring && feet && platform::Physics::Overlap(*ring, *feet)) return;
  isSit = false;
}

void SalonSpot::PlaySound(bool fail) {
  if (FeelingManager* feeling = FeelingManager::ins.get())
    feeling->PlaySoundOneShot(fail ? feeling->wearFailSound : feeling->circleSound);
}

}  // namespace game
