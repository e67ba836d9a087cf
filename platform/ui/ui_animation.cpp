/*
 * Plays keyframed clips on a tree of UI parts by writing interpolated values straight into their
 * transforms. Play finds a clip by name and stores a pointer to it with a clock for its track
 * number. Update advances those clocks, then wraps, finishes or continues each clip. Both go
 * through Sample, which turns a time into one key per part and applies it.
 */
#include "platform/ui/ui_animation.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "platform/ui/ui.h"

namespace platform {
namespace {

// Easing comes from the earlier key. Rotation blends linearly in degrees, not along the shorter
// arc: 350 to 10 runs back through 180.
UiKey Between(const UiKey& a, const UiKey& b, double time) {
  const double span = b.time - a.time;
  const float t = span > 0 ? Evaluate(a.ease, static_cast<float>((time - a.time) / span)) : 1.0f;
  UiKey k;
  k.time = time;
  k.position = glm::mix(a.position, b.position, t);
  k.rotation = a.rotation + (b.rotation - a.rotation) * t;
  k.scale = glm::mix(a.scale, b.scale, t);
  k.alpha = a.alpha + (b.alpha - a.alpha) * t;
  return k;
}

// Times outside the keys hold the first or last one. With keys at 0, 1, 1 and 2, time 1 starts
// from the second of the pair, so a repeated time makes a jump.
UiKey At(const UiTrack& track, double time) {
  if (track.keys.empty()) return {};
  if (time <= track.keys.front().time) return track.keys.front();
  for (size_t i = 1; i < track.keys.size(); ++i)
    if (time < track.keys[i].time) return Between(track.keys[i - 1], track.keys[i], time);
  return track.keys.back();
}

}  // namespace

const UiClip* UiAnimationPlayer::Find(std::string_view name) const {
  for (const UiClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

bool UiAnimationPlayer::Play(int track, std::string_view clip, bool loop) {
  const UiClip* found = Find(clip);
  if (!found) {
    log::Warning("UiAnimationPlayer - no clip named '" + std::string(clip) + "' on '" + name() + "'");
    return false;
  }
  // The state points into clips, so that vector must stay unchanged while a track plays.
  tracks_[track] = State{found, 0.0, loop};
  Sample(*found, 0.0);
  return true;
}

void UiAnimationPlayer::Stop(int track) { tracks_.erase(track); }

std::string UiAnimationPlayer::playing(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() || !it->second.clip ? std::string() : it->second.clip->name;
}

void UiAnimationPlayer::Sample(const UiClip& clip, double time) {
  for (const UiTrack& track : clip.tracks) {
    SceneObject* part = gameObject().Find(track.path);
    if (!part) continue;
    const UiKey k = At(track, time);
    part->transform.localPosition.x = k.position.x;
    part->transform.localPosition.y = k.position.y;
    part->transform.localRotation = glm::angleAxis(glm::radians(k.rotation), glm::vec3(0.0f, 0.0f, 1.0f));
    part->transform.localScale = glm::vec3(k.scale, 1.0f);
    if (auto* group = part->GetComponent<CanvasGroup>()) group->alpha = k.alpha;
  }
}

void UiAnimationPlayer::Update() {
  const double dt = Time().deltaTime;
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    State& s = it->second;
    s.time += dt;
    if (s.time >= s.clip->length) {
      if (s.loop && s.clip->length > 0) {
        // Keeps the overshoot: with length 1.2, time 1.3 continues from 0.1.
        s.time = std::fmod(s.time, s.clip->length);
      } else {
        Sample(*s.clip, s.clip->length);
        it = tracks_.erase(it);
        continue;
      }
    }
    Sample(*s.clip, s.time);
    ++it;
  }
}

}  // namespace platform
