#pragma once
// Turns a clip's tones into samples, for a front end that plays sound.
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

// Mono samples in -1..1 at `sampleRate` a second. A one-shot runs until its last tone has
// died away; a loop is exactly its length, with tones ringing past the end carried round
// to its start, so it repeats without a click.
std::vector<float> Synthesize(const AudioClip& clip, int sampleRate, bool loop = false);

}  // namespace platform
