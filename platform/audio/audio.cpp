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

int CountOf(const std::vector<SilentAudioOutput::Request>& requests, SilentAudioOutput::Kind kind, std::string_view clip) {
  return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const SilentAudioOutput::Request& r) {
    return r.kind == kind && r.clip == clip;
  }));
}

}  // namespace

// ---------------------------------------------------------------- SilentAudioOutput

void SilentAudioOutput::PlayMusic(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  music_ = clip ? clip->name : std::string();
  requests_.push_back({Kind::Music, music_, volume, loop});
}

void SilentAudioOutput::StopMusic() {
  music_.clear();
  requests_.push_back({Kind::StopMusic, {}, 0, false});
}

void SilentAudioOutput::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
  requests_.push_back({Kind::OneShot, clip ? clip->name : std::string(), volume, false});
}

int SilentAudioOutput::oneShots(std::string_view clip) const { return CountOf(requests_, Kind::OneShot, clip); }

int SilentAudioOutput::musicStarts(std::string_view clip) const { return CountOf(requests_, Kind::Music, clip); }

void SilentAudioOutput::Clear() {
  requests_.clear();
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
  return channel.loop || e->time().unscaledTime < startedAt_ + channel.length;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  Engine* e = engine();
  if (!e || !oneShot) return;
  if (!isActiveAndEnabled()) {
    log::Warning("AudioSource - cannot play '" + oneShot->name + "' on the inactive object '" + gameObject().name + "'");
    return;
  }
  if (AudioOutput* output = e->Get<AudioOutput>())
    output->PlayOneShot(std::move(oneShot), std::clamp(volume * volumeScale, 0.0f, 1.0f));
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace platform
