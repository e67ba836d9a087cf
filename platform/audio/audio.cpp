/*
 * Passes what an AudioSource is asked to play to the engine's AudioOutput, if there is one, and
 * keeps one MusicChannel per engine that records which source the music belongs to. A source
 * counts as playing only while its own flag is set and it still owns that channel, so a source
 * whose music was replaced needs no notice. SilentAudioOutput takes the same requests and only
 * logs and counts them.
 */
#include "platform/audio/audio.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/system/log.h"

namespace platform {
namespace {

// Which source the music channel of an engine plays for.
struct MusicChannel {
  Ref<AudioSource> owner;
  bool loop = false;
  double length = 0;
};

MusicChannel& ChannelOf(Engine& engine) {
  return engine.GetOrProvide<MusicChannel>([] { return std::make_shared<MusicChannel>(); });
}

}  // namespace

// ---------------------------------------------------------------- SilentAudioOutput

void SilentAudioOutput::Keep(Request request) {
  if (request.kind != Kind::StopMusic) ++counts_[{request.kind, request.clip}];
  // The older half goes at once, so keeping costs the same however long the run.
  if (requests_.size() >= 2 * kKeptRequests)
    requests_.erase(requests_.begin(), requests_.begin() + static_cast<std::ptrdiff_t>(kKeptRequests));
  // With kKeptRequests at 512, the request that finds 1024 entries waiting drops the oldest 512
  // and becomes entry 513.
  requests_.push_back(std::move(request));
}

void SilentAudioOutput::PlayMusic(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  // A null clip is still logged and counted, under the empty name.
  music_ = clip ? clip->name : std::string();
  Keep({Kind::Music, music_, volume, loop});
}

void SilentAudioOutput::StopMusic() {
  music_.clear();
  Keep({Kind::StopMusic, {}, 0, false});
}

void SilentAudioOutput::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
  Keep({Kind::OneShot, clip ? clip->name : std::string(), volume, false});
}

int SilentAudioOutput::oneShots(std::string_view clip) const {
  auto it = counts_.find(std::pair{Kind::OneShot, std::string(clip)});
  return it == counts_.end() ? 0 : it->second;
}

int SilentAudioOutput::musicStarts(std::string_view clip) const {
  auto it = counts_.find(std::pair{Kind::Music, std::string(clip)});
  return it == counts_.end() ? 0 : it->second;
}

void SilentAudioOutput::Clear() {
  requests_.clear();
  counts_.clear();
  music_.clear();
}

// ---------------------------------------------------------------- AudioSource

void AudioSource::Play() {
  Engine* e = engine();
  if (!e || !clip) return;
  if (!isActiveAndEnabled()) {
    log::Warning("AudioSource - cannot play '" + clip->name + "' on the inactive object '" + gameObject().name + "'");
    return;
  }
  // Channel and flag are set whether or not an output exists, so isPlaying answers the same with
  // and without sound.
  MusicChannel& channel = ChannelOf(*e);
  channel.owner = Ref<AudioSource>(this);
  channel.loop = loop;
  channel.length = clip->length;
  startedAt_ = e->time().unscaledTime;
  playing_ = true;
  if (AudioOutput* output = e->Get<AudioOutput>()) output->PlayMusic(clip, std::clamp(volume, 0.0f, 1.0f), loop);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  Engine* e = engine();
  if (!e) return;
  MusicChannel& channel = ChannelOf(*e);
  // Music another source has started since is not ours to stop.
  if (!(channel.owner == this)) return;
  channel.owner.reset();
  if (AudioOutput* output = e->Get<AudioOutput>()) output->StopMusic();
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  Engine* e = engine();
  if (!e) return false;
  const MusicChannel& channel = ChannelOf(*e);
  if (!(channel.owner == this)) return false;
  // A one-time clip of 3 seconds started at 10 reads as playing until 13. Nothing clears playing_
  // at that moment; the clock decides on each call. The channel's loop is the copy Play took, so
  // changing `loop` later has no effect here.
  return channel.loop || e->time().unscaledTime < startedAt_ + channel.length;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  Engine* e = engine();
  if (!e || !oneShot) return;
  if (!isActiveAndEnabled()) {
    log::Warning("AudioSource - cannot play '" + oneShot->name + "' on the inactive object '" + gameObject().name + "'");
    return;
  }
  // The product is clamped, not each factor: 0.8 x 1.5 is sent as 1.
  if (AudioOutput* output = e->Get<AudioOutput>())
    output->PlayOneShot(std::move(oneShot), std::clamp(volume * volumeScale, 0.0f, 1.0f));
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace platform
