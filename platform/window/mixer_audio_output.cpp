/*
 * Plays clips through SDL2_mixer. A request that finds its clip already synthesised starts at
 * once; otherwise it goes to the worker thread, which makes the samples and then starts whatever
 * still waits for them. Ready() joins the two sides: the play calls look up or queue through it,
 * and Work() fills the map it searches. One mutex covers the queue, the finished entries, the
 * music state and the mixer while the worker runs, but not the synthesis itself. The worker exists
 * only once a device is open.
 */
#include "platform/window/mixer_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_synth.h"
#include "platform/system/log.h"

namespace platform {
namespace {

constexpr int kMusicChannel = 0;  // reserved: one-shots never take it
constexpr int kOneShotGroup = 1;
constexpr int kChunkFrames = 1024;  // about 23 ms at 44.1 kHz between a request and its sound

// 0.5 gives 64 of the mixer's 128. The clamp matters below zero too, where Mix_Volume would only
// report the volume and leave it unchanged.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Mono samples in -1..1 as the device's interleaved 16-bit frames.
std::vector<short> DeviceSamples(const std::vector<float>& mono, int channels) {
  std::vector<short> out(mono.size() * static_cast<size_t>(channels));
  for (size_t i = 0; i < mono.size(); ++i) {
    // Scaling by 32767, not 32768, keeps +1.0 inside a short; -1.0 becomes -32767.
    const auto s = static_cast<short>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f));
    for (int c = 0; c < channels; ++c) out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = s;
  }
  return out;
}

}  // namespace

MixerAudioOutput::MixerAudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warning(std::string("Audio - no sound driver (") + SDL_GetError() + "); the game plays silently");
    return;
  }
  // Set before the device is tried, so the destructor shuts the subsystem down even when no device
  // opens.
  audioInited_ = true;
  // The format stays 16-bit as asked (the chunks are made in it); rate and channels follow
  // the device.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    log::Warning(std::string("Audio - no sound device (") + Mix_GetError() + "); the game plays silently");
    return;
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1 || rate <= 0) {
    log::Warning("Audio - the sound device took a format the game cannot feed; the game plays silently");
    // Closed here because the destructor closes the mixer only when audible_ is set.
    Mix_CloseAudio();
    return;
  }
  rate_ = rate;
  channels_ = channels;
  Mix_AllocateChannels(1 + kOneShotChannels);
  Mix_ReserveChannels(1);
  Mix_GroupChannels(1, kOneShotChannels, kOneShotGroup);
  audible_ = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  log::Info(std::string("Audio - ") + (driver ? driver : "?") + ", " + std::to_string(rate_) + " Hz, " +
            std::to_string(channels_) + " channel(s)");
  // Started last, once the rate, channels and mixer are settled; the early returns above leave
  // worker_ unjoinable, which the destructor checks.
  worker_ = std::thread([this] { Work(); });
}

MixerAudioOutput::~MixerAudioOutput() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, so the worker cannot test its condition, miss the wake-up and sleep for
    // good.
    stopping_ = true;
  }
  wake_.notify_all();
  // Joined before the teardown below, as the worker calls the mixer too. A clip in the making is
  // finished; queued ones are dropped.
  if (worker_.joinable()) worker_.join();
  if (audible_) {
    Mix_HaltChannel(-1);
    for (auto& [key, entry] : ready_)
      if (entry.chunk) Mix_FreeChunk(entry.chunk);  // its samples are ours and go with the entry
    Mix_CloseAudio();
  }
  if (audioInited_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioOutput::PlayMusic(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!audible_) return;
  // Reset before the null check, so a null clip stops the music, and a tune still being
  // synthesised no longer matches when Work() finishes it.
  music_ = Music{};
  Mix_HaltChannel(kMusicChannel);
  if (!clip) return;
  music_.key = {clip.get(), loop};
  music_.volume = volume;
  music_.loop = loop;
  // When the samples are not ready, music_ keeps the request and Work() starts it.
  if (Entry* entry = Ready(clip, loop); entry && entry->chunk) StartMusic(*entry);
}

void MixerAudioOutput::StopMusic() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!audible_) return;
  music_ = Music{};
  Mix_HaltChannel(kMusicChannel);
}

void MixerAudioOutput::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!audible_ || !clip) return;
  // An entry without a chunk is a clip that gave no playable samples: the request ends here
  // instead of waiting.
  if (Entry* entry = Ready(clip, false)) {
    if (entry->chunk) StartOneShot(*entry, volume);
    return;
  }
  waiting_.push_back({{clip.get(), false}, volume, std::chrono::steady_clock::now()});
}

void MixerAudioOutput::SetPaused(bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!audible_ || paused == paused_) return;
  paused_ = paused;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

bool MixerAudioOutput::Flush(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Tests queued_, not queue_: a job leaves queue_ when the worker takes it, but leaves queued_
  // only under the lock that also starts its waiting sounds.
  return idle_.wait_for(lock, timeout, [this] { return queued_.empty(); });
}

size_t MixerAudioOutput::chunksMade() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<size_t>(std::count_if(ready_.begin(), ready_.end(), [](const auto& e) { return e.second.chunk; }));
}

int MixerAudioOutput::musicStarts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return musicStarts_;
}

int MixerAudioOutput::oneShotStarts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return oneShotStarts_;
}

bool MixerAudioOutput::musicPlaying() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return audible_ && Mix_Playing(kMusicChannel) != 0 && Mix_Paused(kMusicChannel) == 0;
}

// Call with mutex_ held. The pointer stays good because map nodes do not move and no entry is
// erased while the output lives.
MixerAudioOutput::Entry* MixerAudioOutput::Ready(const std::shared_ptr<const AudioClip>& clip, bool loop) {
  const Key key{clip.get(), loop};
  if (auto it = ready_.find(key); it != ready_.end()) return &it->second;
  // The set lets a clip asked for again while it is pending add no second job.
  if (queued_.insert(key).second) {
    queue_.emplace_back(key, clip);
    wake_.notify_one();
  }
  return nullptr;
}

void MixerAudioOutput::Work() {
  for (;;) {
    std::pair<Key, std::shared_ptr<const AudioClip>> job;
    int rate = 0;
    int channels = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      rate = rate_;
      channels = channels_;
    }
    // Runs without the lock, so the play calls in the frame loop do not wait for it.
    std::vector<short> samples = DeviceSamples(Synthesize(*job.second, rate, job.first.loop), channels);

    std::lock_guard<std::mutex> lock(mutex_);
    Entry& entry = ready_[job.first];
    entry.clip = job.second;
    entry.samples = std::move(samples);
    // The chunk points into entry.samples without copying, so that vector must not change
    // afterwards. An entry without a chunk still stays in ready_, so its clip is not tried again.
    if (!entry.samples.empty()) {
      entry.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry.samples.data()),
                                      static_cast<Uint32>(entry.samples.size() * sizeof(short)));
      if (!entry.chunk) log::Warning("Audio - '" + job.second->name + "' could not be made ready: " + Mix_GetError());
    }
    queued_.erase(job.first);
    if (entry.chunk) {
      // The key differs if other music was asked for, or the music stopped, in the meantime.
      if (music_.key == job.first && !music_.started) StartMusic(entry);
      const auto now = std::chrono::steady_clock::now();
      for (const Waiting& w : waiting_)
        if (w.key == job.first && now - w.asked <= kLateLimit) StartOneShot(entry, w.volume);
    }
    // Drops this clip's requests whether they started, came too late or failed.
    std::erase_if(waiting_, [&](const Waiting& w) { return w.key == job.first; });
    if (queued_.empty()) idle_.notify_all();
  }
}

void MixerAudioOutput::StartMusic(Entry& entry) {
  Mix_Volume(kMusicChannel, MixVolume(music_.volume));
  if (Mix_PlayChannel(kMusicChannel, entry.chunk, music_.loop ? -1 : 0) < 0) {
    log::Warning("Audio - the music '" + entry.clip->name + "' could not start: " + Mix_GetError());
    return;
  }
  music_.started = true;
  ++musicStarts_;
  // A channel starts unpaused, so music begun during a pause is held here until SetPaused(false).
  if (paused_) Mix_Pause(kMusicChannel);
}

void MixerAudioOutput::StartOneShot(Entry& entry, float volume) {
  int channel = Mix_GroupAvailable(kOneShotGroup);
  if (channel < 0) {
    channel = Mix_GroupOldest(kOneShotGroup);  // all busy: the oldest sound gives way
    if (channel < 0) return;
    Mix_HaltChannel(channel);
  }
  // The volume goes on before the sound starts, so not one sample plays at another's.
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, entry.chunk, 0) < 0) return;
  ++oneShotStarts_;
  if (paused_) Mix_Pause(channel);
}

}  // namespace platform
