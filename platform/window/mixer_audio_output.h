#pragma once
// The window build's sound: SDL2_mixer playing the game's clips (audio_clip.h) as samples
// made in memory.
//
// Each clip is synthesised once (audio_synth.h), as a loop when it plays as looping music,
// and kept as a chunk for the rest of the run. Synthesising happens on a worker thread, as
// the game's tune takes about 30 ms (160 ms in a debug build) and a crowd's applause 13 ms:
// done on the first play in the frame loop, that would stall a frame. A sound starts as
// soon as its samples are ready: at once from the second play on; the first play waits
// those few milliseconds, and a one-shot still not ready after kLateLimit is dropped, as
// a cue heard that late would belong to something else.
//
// The music has a channel of its own; one-shots take any free one of the others at their
// own volume, the oldest giving way when all are busy.
//
// Without a sound device (no driver, or none that opens: SDL_AUDIODRIVER=dummy plays
// silently in real time) it logs one line when made and stays silent; nothing fails.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"

struct Mix_Chunk;

namespace platform {

class MixerAudioOutput : public AudioOutput {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kOneShotChannels = 16;
  static constexpr std::chrono::milliseconds kLateLimit{500};

  // Opens the sound device (and SDL's audio); silent when there is none.
  MixerAudioOutput();
  ~MixerAudioOutput() override;
  MixerAudioOutput(const MixerAudioOutput&) = delete;
  MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

  void PlayMusic(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
  void StopMusic() override;
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) override;
  void SetPaused(bool paused) override;

  // A device is open: sounds are heard.
  bool audible() const { return audible_; }
  // Waits (up to `timeout`) until every clip asked for so far is synthesised and whatever
  // waited for it has started; whether it got there.
  bool Flush(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // What it did, for tests and diagnostics.
  size_t chunksMade() const;       // clips turned into samples
  int musicStarts() const;         // times the music channel started a clip
  int oneShotStarts() const;       // one-shots started on a channel
  bool musicPlaying() const;       // the music channel sounds now
  int sampleRate() const { return rate_; }

 private:
  struct Key {
    const AudioClip* clip;
    bool loop;
    auto operator<=>(const Key&) const = default;
  };
  struct Entry {
    std::shared_ptr<const AudioClip> clip;  // held, so no other clip ever takes its address
    std::vector<short> samples;             // interleaved, in the device's format
    Mix_Chunk* chunk = nullptr;
  };
  struct Waiting {
    Key key;
    float volume;
    std::chrono::steady_clock::time_point asked;
  };
  struct Music {
    Key key{nullptr, false};
    float volume = 0;
    bool loop = false;
    bool started = false;
  };

  // Finds or asks for the samples of `clip`: the entry when ready, else null (queued).
  Entry* Ready(const std::shared_ptr<const AudioClip>& clip, bool loop);
  void Work();
  void StartMusic(Entry& entry);
  void StartOneShot(Entry& entry, float volume);

  bool audible_ = false;
  bool audioInited_ = false;
  int rate_ = kSampleRate;
  int channels_ = 2;

  mutable std::mutex mutex_;  // everything below, and every call into the mixer
  std::condition_variable wake_, idle_;
  std::map<Key, Entry> ready_;
  std::deque<std::pair<Key, std::shared_ptr<const AudioClip>>> queue_;
  std::set<Key> queued_;  // asked for and not yet ready
  std::vector<Waiting> waiting_;
  Music music_;
  bool paused_ = false;
  bool stopping_ = false;
  int musicStarts_ = 0;
  int oneShotStarts_ = 0;
  std::thread worker_;
};

}  // namespace platform
