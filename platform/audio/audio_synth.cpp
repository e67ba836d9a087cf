/*
 * Renders each tone of a clip into one shared buffer by adding its samples to what is there, then
 * squeezes the sum into range. The buffer is sized first, because AddTone uses its size to decide
 * where a one-shot is cut off or a loop wraps round. Pitch, envelope and noise are worked out
 * sample by sample from the tone alone, so the order of the tones hardly matters.
 */
#include "platform/audio/audio_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// The attack, decay and sustain part at `t` seconds.
float Held(const Envelope& e, double t) {
  // With a zero attack or decay its test cannot pass, so neither division is by zero.
  if (t < e.attack) return static_cast<float>(t / e.attack);
  if (t < e.attack + e.decay) return 1.0f - (1.0f - e.sustain) * static_cast<float>((t - e.attack) / e.decay);
  return e.sustain;
}

float EnvelopeAt(const Envelope& e, double t, double duration) {
  if (t < 0) return 0.0f;
  if (t < duration) return Held(e, t);
  // The release starts from wherever the envelope had got to.
  if (e.release <= 0 || t >= duration + e.release) return 0.0f;
  return Held(e, duration) * (1.0f - static_cast<float>((t - duration) / e.release));
}

void AddTone(const Tone& tone, int sampleRate, bool loop, std::vector<float>& out) {
  const auto total = static_cast<long>(out.size());
  const long first = std::lround(tone.start * sampleRate);
  const long count = std::lround((tone.duration + tone.envelope.release) * sampleRate);
  // An empty buffer must stop here, before the modulo by `total` below.
  if (count <= 0 || total == 0) return;
  const float endHz = tone.endFrequency > 0 ? tone.endFrequency : tone.frequency;
  double phase = 0;  // cycles
  uint32_t noise = tone.seed * 2654435761u + 1u;
  float held = 0, next = 0;
  auto draw = [&noise] {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return static_cast<float>(noise) / 2147483648.0f - 1.0f;
  };
  held = draw();
  next = draw();
  for (long i = 0; i < count; ++i) {
    long at = first + i;
    if (at >= total) {
      if (!loop) break;
      at %= total;
    }
    const double t = static_cast<double>(i) / sampleRate;
    // After `duration` the glide stays at 1, so the release keeps the end pitch.
    const float glide = tone.duration > 0 ? static_cast<float>(std::min(1.0, t / tone.duration)) : 1.0f;
    const float hz = tone.frequency + (endHz - tone.frequency) * glide;
    const double before = phase;
    // Adding up the phase, rather than multiplying the current pitch by the time, keeps the wave
    // unbroken while the pitch glides.
    phase += hz / sampleRate;
    const float p = static_cast<float>(phase - std::floor(phase));
    float v = 0;
    switch (tone.wave) {
      case Waveform::Sine: v = std::sin(2.0f * std::numbers::pi_v<float> * p); break;
      case Waveform::Triangle: v = 1.0f - 4.0f * std::abs(p - 0.5f); break;
      case Waveform::Square: v = p < 0.5f ? 1.0f : -1.0f; break;
      case Waveform::Saw: v = 2.0f * p - 1.0f; break;
      case Waveform::Noise:
        // One new random value per cycle, with a straight line between values: 6000 Hz at 48000
        // samples a second draws every 8 samples.
        if (std::floor(phase) != std::floor(before)) {
          held = next;
          next = draw();
        }
        v = held + (next - held) * p;
        break;
    }
    out[static_cast<size_t>(at)] += v * tone.volume * EnvelopeAt(tone.envelope, t, tone.duration);
  }
}

}  // namespace

std::vector<float> Synthesize(const AudioClip& clip, int sampleRate, bool loop) {
  if (sampleRate <= 0) return {};
  // A loop ignores tones ringing past its length, as AddTone wraps them to the start.
  const double seconds = loop ? clip.length : std::max(clip.length, clip.EndOfTones());
  std::vector<float> out(static_cast<size_t>(std::max(0.0, std::ceil(seconds * sampleRate))), 0.0f);
  for (const Tone& tone : clip.tones) AddTone(tone, sampleRate, loop, out);
  // Tones add up; a soft limit keeps a loud chord from clipping harshly.
  for (float& s : out) s = std::tanh(s);
  return out;
}

}  // namespace platform
