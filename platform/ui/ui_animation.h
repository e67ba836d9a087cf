#pragma once
// A small keyframed animation player for a UI tree, for drawn 2D animations such as a stage
// curtain closing and opening: named clips, each moving, turning, scaling and fading named
// parts (objects under the player's object, found by path) through keys, played on numbered
// tracks (one clip per track at a time). It advances in its tick on game time.
//
//   UiClip close{"animation2", 1.2, {{"Left", {{0, {-700, 0}}, {1.2, {-270, 0}}}}}};
//   player->clips.push_back(close);
//   player->Play(0, "animation2", false);
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/scene.h"
#include "platform/engine/tween.h"

namespace platform {

struct UiKey {
  double time = 0;
  glm::vec2 position{0.0f};  // the part's anchored position (its local x, y)
  float rotation = 0;        // degrees about z
  glm::vec2 scale{1.0f};
  float alpha = 1;           // of the part's CanvasGroup, when it has one
  Ease ease = Ease::InOutSine;  // toward the next key
};

struct UiTrack {
  std::string path;  // the part, under the player's object
  std::vector<UiKey> keys;  // in time order
};

struct UiClip {
  std::string name;
  double length = 0;
  std::vector<UiTrack> tracks;
};

class UiAnimationPlayer : public Cloneable<UiAnimationPlayer> {
 public:
  std::vector<UiClip> clips;

  // Starts the clip on a track from its beginning; false (logged) for an unknown name.
  bool Play(int track, std::string_view clip, bool loop);
  void Stop(int track);
  // The clip playing on a track, or empty.
  std::string playing(int track) const;
  // Shows a clip at a time without playing it.
  void Sample(const UiClip& clip, double time);

  void Update() override;

 private:
  struct State {
    const UiClip* clip = nullptr;
    double time = 0;
    bool loop = false;
  };
  const UiClip* Find(std::string_view name) const;
  std::map<int, State> tracks_;
};

}  // namespace platform
