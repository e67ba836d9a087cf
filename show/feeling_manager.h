#pragma once
// The game's feedback: one looping music channel, one channel for short effects, and three
// small screen effects from the object pool: gold coins flying to the gold counter, stars
// flying to a button, and a burst of happy or sad faces after a vote.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/singleton.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"

namespace game {

struct SoundInfor {
  std::shared_ptr<const platform::AudioClip> clip;  // may be empty
  float volume = 1;
};

class FeelingManager : public SceneSingleton<FeelingManager> {
 public:
  SoundInfor clickSound, bgSound, circleSound, timeUpSound, photoSound, audienceSound, clapSoundPerform, voteSound,
      drumSound, clapSoundWin, addGoldSound, wearFailSound;

  // Both made on the manager's own object when it is created.
  platform::Ref<platform::AudioSource> BackgroundSound, SoundOne;

  // Templates of a coin, a star and a face (screen images), spawned from the pool. The
  // manager makes plain ones of its own when it is created; the scene may replace them.
  platform::Ref<platform::SceneObject> gold, star, emo;
  // The screen-space parent the effects are placed under. When the scene gives none, the
  // first effect makes one: a canvas over the whole screen, above the screens.
  platform::Ref<platform::SceneObject> efxHolder;
  // The faces after a vote; the manager describes its own when it is created.
  std::shared_ptr<platform::Sprite> fun1, fun2, fun3, sad1, sad2, sad3;

  static constexpr int kFaceCount = 10;
  static constexpr double kFaceInterval = 0.2;
  static constexpr float kFaceRise = 300;    // the local height the faces rise to
  // The faces rise in a lane at each side of the screen, clear of the contestant in the
  // middle: a face's centre stays this far in from the edge, and the lane is this wide.
  static constexpr float kFaceEdgeMargin = 70;
  static constexpr float kFaceLaneWidth = 90;
  static constexpr float kFxScale = 0.65f;  // coins and stars in flight

  // The game's own sound set (no sound files exist); the manager loads it when it is
  // created.
  void LoadDefaultSounds();

  void PlaySoundOneShot(const SoundInfor& infor);
  void PlayBackgroundSound(const SoundInfor& infor, bool loop);
  void StopBgMusic();

  // Positions are local to the effects holder: layout units from its centre for the default
  // looks, which are anchored there.
  void GetGoldFx(const glm::vec3& start, const glm::vec3& end);
  void GetStarFx(const glm::vec3& start, const glm::vec3& end, int startCount);
  // The faces rise from the height of `start` at both sides of the screen, never over the
  // contestant in the middle.
  void ShowEmotionFx(const glm::vec3& start, bool isFun);

 protected:
  void OnCreated() override;

 private:
  platform::Routine ie_EmotionFx(glm::vec3 start, bool isFun);
  // One coin or star: out to a random point near `start`, then on to `end`, then back to
  // the pool (with the gold chime first when `chime`).
  void Fly(const platform::SceneObject& original, platform::SceneObject& holder, const glm::vec3& start,
           const glm::vec3& end, float firstLegMax, bool chime);
  platform::SceneObject* EffectsHolder();
  void MakeDefaultLooks();

  std::vector<std::unique_ptr<platform::SceneObject>> defaultLooks_;  // templates, outside the scene
};

}  // namespace game
