#pragma once
// The game's feedback: one looping music channel, one channel for short effects, and three
// small screen effects from the object pool: gold coins flying to the gold counter, stars
// flying to a button, and a burst of happy or sad faces after a vote.
#include <memory>

#include <glm/glm.hpp>

#include "core/singleton.h"
#include "platform/audio.h"
#include "platform/audio_clip.h"
#include "platform/sprite.h"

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

  // Templates of a coin, a star and a face (screen images), spawned from the pool.
  platform::Ref<platform::SceneObject> gold, star, emo;
  // The screen-space parent the effects are placed under.
  platform::Ref<platform::SceneObject> efxHolder;
  std::shared_ptr<platform::Sprite> fun1, fun2, fun3, sad1, sad2, sad3;

  // The game's own sound set, made at start-up (no sound files exist).
  void LoadDefaultSounds();

  void PlaySoundOneShot(const SoundInfor& infor);
  void PlayBackgroundSound(const SoundInfor& infor, bool loop);
  void StopBgMusic();

  // Positions are in the effects holder's layout units.
  void GetGoldFx(const glm::vec3& start, const glm::vec3& end);
  void GetStarFx(const glm::vec3& start, const glm::vec3& end, int startCount);
  void ShowEmotionFx(const glm::vec3& start, bool isFun);

 protected:
  void OnCreated() override;
};

}  // namespace game
