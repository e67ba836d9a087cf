#pragma once
// Sound: one music channel that plays one clip at a time (looping or not), and one effects
// channel on which any number of one-shots play over each other, each at its own volume.
//
// The front end provides the channels as an AudioOutput (engine.Provide<AudioOutput>):
// the window build mixes real sound, headless runs and tests give a SilentAudioOutput,
// which only keeps a short log and counts of what was asked. Game code plays sound through AudioSource
// components; with no output provided they keep their state and make no sound.
//
// Clips are shared, read-only data (audio_clip.h).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/scene.h"

namespace platform {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts `clip` from its beginning on the music channel, replacing what it played.
  virtual void PlayMusic(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
  virtual void StopMusic() = 0;
  // Plays `clip` once on the effects channel, over whatever else is playing.
  virtual void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) = 0;
  // Holds every sound where it is (the app lost focus), or lets it go on.
  virtual void SetPaused(bool /*paused*/) {}
};

// Makes no sound; remembers the latest requests in order and counts every one, so a long
// headless run holds no more than a show's worth however many shows it plays.
class SilentAudioOutput : public AudioOutput {
 public:
  // The log keeps at least this many of the latest requests, at most twice as many.
  static constexpr size_t kKeptRequests = 512;
  enum class Kind { Music, StopMusic, OneShot };
  struct Request {
    Kind kind;
    std::string clip;  // empty for StopMusic
    float volume = 0;
    bool loop = false;
  };

  void PlayMusic(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
  void StopMusic() override;
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) override;
  void SetPaused(bool paused) override { paused_ = paused; }

  // The latest requests, oldest first.
  const std::vector<Request>& requests() const { return requests_; }
  bool paused() const { return paused_; }
  // How many times the clip of that name was played as a one-shot, or started as music,
  // since the start or the last Clear.
  int oneShots(std::string_view clip) const;
  int musicStarts(std::string_view clip) const;
  // The clip last started as music and not stopped since; empty when none.
  const std::string& music() const { return music_; }
  void Clear();

 private:
  void Keep(Request request);

  std::vector<Request> requests_;
  std::map<std::pair<Kind, std::string>, int> counts_;
  std::string music_;
  bool paused_ = false;
};

// A sound player on an object.
//
// Play starts `clip` on the music channel (at `volume`, looping when `loop` is set) and the
// source then plays until Stop, until another source starts music, or until it is
// disabled or destroyed (both stop it). isPlaying follows that: a looping source plays
// until stopped; a one-time one also stops by itself once the clip's length has passed.
// That length counts on real time, as sound does not slow down with the game's time scale.
// So "start the music unless it is playing" keeps a playing tune going.
//
// PlayOneShot plays a clip once on the effects channel at `volume` x `volumeScale`; it does
// not touch the music or isPlaying. `volume` and `loop` are read when playing starts.
class AudioSource : public Cloneable<AudioSource> {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1
  bool loop = false;

  // Starts `clip` from its beginning (again, if it was playing); nothing without a clip, or
  // (with one log line) on an inactive object.
  void Play();
  void Stop();
  bool isPlaying() const;
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);

  void OnDisable() override;

 private:
  double startedAt_ = 0;  // real time
  bool playing_ = false;
};

}  // namespace platform
