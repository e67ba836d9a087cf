/*
 * Builds clips as lists of timed tones, without making any samples. Each generator starts from an
 * empty clip of length 0, appends tones whose times count from the clip's start, and then sets the
 * length. The sound effects do that through Finish, which stretches the clip to its last release,
 * while TuneSound takes the length from its beats so that it loops in time. Nothing here depends
 * on a clock or a random device, so the same parameters give the same clip.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/system/log.h"

namespace platform {
namespace {

Tone MakeTone(double start, double duration, Waveform wave, float frequency, float volume, Envelope envelope) {
  Tone t;
  t.start = start;
  t.duration = duration;
  t.wave = wave;
  t.frequency = frequency;
  t.volume = volume;
  t.envelope = envelope;
  return t;
}

// A fixed scatter for the crowd's timing, so a clip is the same every run.
float Scatter(uint32_t& state) {
  // The multiplication wraps at 32 bits by design. The top 24 bits are used because a float holds
  // them exactly, which keeps the result below 1.
  state = state * 1664525u + 1013904223u;
  return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);  // 0..1
}

// Only ever lengthens a clip, and needs all its tones in place, so it comes last in a generator.
void Finish(AudioClip& clip) { clip.length = std::max(clip.length, clip.EndOfTones()); }

}  // namespace

double AudioClip::EndOfTones() const {
  double end = 0;
  for (const Tone& t : tones) end = std::max(end, t.end());
  return end;
}

bool AudioClip::audible() const {
  return std::any_of(tones.begin(), tones.end(),
                     [](const Tone& t) { return t.volume > 0 && t.duration + t.envelope.release > 0 && t.frequency > 0; });
}

// Counts semitones from A4, each a factor of 2^(1/12). "C#5" gives semitone 1 and octave 5, so 12
// + 1 - 9 = 4 steps up, about 554.4 Hz. `hz` is left alone when the note is refused.
bool NoteFrequency(std::string_view note, float& hz) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2) return false;
  const char letter = note[0];
  if (letter < 'A' || letter > 'G') return false;
  int semitone = kSemitones[letter - 'A'];
  size_t i = 1;
  if (note[i] == '#') {
    ++semitone;
    ++i;
  } else if (note[i] == 'b') {
    // The octave is not adjusted, so "Cb4" has semitone -1 and comes out as the B below C4.
    --semitone;
    ++i;
  }
  int octave = 0;
  const auto [end, error] = std::from_chars(note.data() + i, note.data() + note.size(), octave);
  // The whole rest of the note must be the octave: "A4x" fails on the end pointer, "C#" for having
  // no digits, and "A-1" on the range.
  if (error != std::errc() || end != note.data() + note.size() || i == note.size() || octave < 0 || octave > 9)
    return false;
  const int fromA4 = (octave - 4) * 12 + semitone - 9;
  hz = 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
  return true;
}

AudioClip ClickSound(std::string name, float pitch) {
  AudioClip clip{std::move(name), 0, {}};
  clip.tones.push_back(MakeTone(0, 0.012, Waveform::Square, pitch, 0.5f, {0.001f, 0.008f, 0.0f, 0.01f}));
  // The pitch drops by 40% over the tone, from 1800 to 1080 Hz at the default.
  clip.tones.back().endFrequency = pitch * 0.6f;
  clip.tones.push_back(MakeTone(0, 0.008, Waveform::Noise, 6000, 0.2f, {0.0005f, 0.006f, 0.0f, 0.005f}));
  Finish(clip);
  return clip;
}

AudioClip SparkleSound(std::string name, std::string_view baseNote, int notes) {
  AudioClip clip{std::move(name), 0, {}};
  float base = 0;
  if (!NoteFrequency(baseNote, base)) {
    log::Warning("Audio - '" + clip.name + "': no note '" + std::string(baseNote) + "'; using E6");
    NoteFrequency("E6", base);
  }
  // Up a major arpeggio, each note ringing on under the next, with a shimmer an octave up.
  static constexpr int kSteps[] = {0, 4, 7, 12, 16, 19, 24};
  // The upper bound is the number of entries in kSteps; the two must change together.
  const int count = std::clamp(notes, 1, 7);
  for (int i = 0; i < count; ++i) {
    const float hz = base * std::pow(2.0f, static_cast<float>(kSteps[i]) / 12.0f);
    const double start = 0.045 * i;
    // Notes start 0.045 s apart but last 0.23 s with their release, so several sound at once. Four
    // notes make a clip of 0.135 + 0.23 = 0.365 s.
    clip.tones.push_back(MakeTone(start, 0.05, Waveform::Triangle, hz, 0.45f, {0.002f, 0.04f, 0.35f, 0.18f}));
    clip.tones.push_back(MakeTone(start, 0.03, Waveform::Sine, hz * 2.0f, 0.15f, {0.001f, 0.03f, 0.2f, 0.12f}));
  }
  Finish(clip);
  return clip;
}

AudioClip ClapSound(std::string name, int claps, double interval, int crowd) {
  AudioClip clip{std::move(name), 0, {}};
  uint32_t scatter = 12345;
  const int people = std::clamp(crowd, 1, 40);
  // Zero or fewer claps leave a clip with no tones and length 0.
  for (int c = 0; c < std::max(claps, 0); ++c) {
    for (int p = 0; p < people; ++p) {
      // A clap is a burst of bright noise with a snap of darker noise under it.
      const double start = c * interval + (people > 1 ? 0.06 * Scatter(scatter) : 0.0);
      // Dividing by the square root of the crowd keeps the total loudness roughly level: with 4
      // people each is halved. The draws from `scatter` happen in a fixed order, so adding or
      // moving one changes every later clap.
      const float loud = (people > 1 ? 0.6f + 0.4f * Scatter(scatter) : 1.0f) / std::sqrt(static_cast<float>(people));
      // The duration ends before the decay does, so the release takes over at a level of about
      // 0.73 rather than at the sustain level.
      Tone burst = MakeTone(start, 0.01, Waveform::Noise, 9000.0f + 3000.0f * Scatter(scatter), 0.7f * loud,
                            {0.001f, 0.03f, 0.1f, 0.04f});
      burst.seed = static_cast<uint32_t>(c * 97 + p * 13 + 1);
      Tone body = MakeTone(start, 0.005, Waveform::Noise, 1800.0f, 0.4f * loud, {0.001f, 0.02f, 0.0f, 0.02f});
      body.seed = burst.seed + 7;
      clip.tones.push_back(burst);
      clip.tones.push_back(body);
    }
  }
  Finish(clip);
  return clip;
}

AudioClip DrumRollSound(std::string name, double seconds) {
  AudioClip clip{std::move(name), 0, {}};
  const double rollEnd = std::max(0.2, seconds);
  int i = 0;
  // 22 strokes a second, their loudness factor rising from 0.25 towards 0.85. The roll stops short
  // of rollEnd, where the big hit lands.
  for (double t = 0; t < rollEnd; t += 1.0 / 22, ++i) {
    const float grow = 0.25f + 0.6f * static_cast<float>(t / rollEnd);
    Tone snare = MakeTone(t, 0.01, Waveform::Noise, 5000, 0.5f * grow, {0.001f, 0.03f, 0.0f, 0.03f});
    snare.seed = static_cast<uint32_t>(i + 1);
    clip.tones.push_back(snare);
    clip.tones.push_back(MakeTone(t, 0.01, Waveform::Triangle, 190, 0.3f * grow, {0.001f, 0.03f, 0.0f, 0.02f}));
  }
  // The big hit: a low drum and a crash.
  Tone drum = MakeTone(rollEnd, 0.05, Waveform::Sine, 110, 0.9f, {0.002f, 0.15f, 0.3f, 0.3f});
  drum.endFrequency = 55;
  Tone crash = MakeTone(rollEnd, 0.1, Waveform::Noise, 11000, 0.55f, {0.002f, 0.3f, 0.25f, 0.8f});
  crash.seed = 999;
  clip.tones.push_back(drum);
  clip.tones.push_back(crash);
  // The crash rings for 0.9 s after the roll, so the default 1.5 s roll makes a clip of 2.4 s.
  Finish(clip);
  return clip;
}

AudioClip ShutterSound(std::string name) {
  AudioClip clip{std::move(name), 0, {}};
  Tone open = MakeTone(0, 0.006, Waveform::Noise, 8000, 0.8f, {0.0005f, 0.01f, 0.0f, 0.015f});
  Tone thump = MakeTone(0, 0.01, Waveform::Square, 320, 0.25f, {0.0005f, 0.015f, 0.0f, 0.01f});
  Tone close = MakeTone(0.075, 0.008, Waveform::Noise, 4500, 0.55f, {0.0005f, 0.015f, 0.0f, 0.02f});
  // A seed other than the default 1 that `open` uses, so the second click is not the same noise
  // again.
  close.seed = 2;
  clip.tones = {open, thump, close};
  Finish(clip);
  return clip;
}

AudioClip BuzzSound(std::string name, double seconds) {
  AudioClip clip{std::move(name), 0, {}};
  // The 0.08 s release is taken out of `seconds`, so the clip ends on time: 0.35 holds for 0.27.
  // Below 0.13 s the minimum hold makes the clip longer than asked.
  const double held = std::max(0.05, seconds - 0.08);
  Tone low = MakeTone(0, held, Waveform::Square, 150, 0.45f, {0.005f, 0.05f, 0.8f, 0.08f});
  low.endFrequency = 110;
  Tone rough = MakeTone(0, held, Waveform::Saw, 212, 0.3f, {0.005f, 0.05f, 0.8f, 0.08f});
  rough.endFrequency = 155;
  clip.tones = {low, rough};
  Finish(clip);
  return clip;
}

AudioClip HornSound(std::string name, double seconds) {
  AudioClip clip{std::move(name), 0, {}};
  const double held = std::max(0.1, seconds - 0.25);
  // Root, fifth and octave of F4, a touch flat at the start like a real horn.
  for (float ratio : {1.0f, 1.5f, 2.0f}) {
    Tone t = MakeTone(0, held, Waveform::Saw, 349.2f * ratio * 0.97f, 0.28f, {0.04f, 0.1f, 0.85f, 0.25f});
    // The glide up from 3% flat takes the whole held time, not just the attack.
    t.endFrequency = 349.2f * ratio;
    clip.tones.push_back(t);
  }
  Finish(clip);
  return clip;
}

AudioClip TuneSound(std::string name, std::string_view melody, std::string_view bass, float bpm) {
  AudioClip clip{std::move(name), 0, {}};
  const double beat = 60.0 / std::clamp(bpm, 20.0f, 400.0f);
  std::string bad;
  // Lays one line out from time 0 and returns its length in seconds. Only notes and rests move
  // `at` on, so a refused token takes no time and what follows it comes earlier.
  auto addLine = [&](std::string_view line, Waveform wave, float volume, Envelope envelope) {
    double at = 0;
    size_t pos = 0;
    while (pos < line.size()) {
      while (pos < line.size() && line[pos] == ' ') ++pos;
      size_t endPos = line.find(' ', pos);
      if (endPos == std::string_view::npos) endPos = line.size();
      const std::string_view token = line.substr(pos, endPos - pos);
      pos = endPos;
      // Spaces at the end of the line leave an empty token.
      if (token.empty()) continue;
      const size_t colon = token.find(':');
      const std::string_view note = token.substr(0, colon);
      double beats = 1;
      if (colon != std::string_view::npos) {
        const std::string_view count = token.substr(colon + 1);
        const auto [p, error] = std::from_chars(count.data(), count.data() + count.size(), beats);
        // Written as !(beats > 0) so that a "nan", which from_chars accepts, is refused too.
        if (error != std::errc() || p != count.data() + count.size() || !(beats > 0) || beats > 64) {
          if (!bad.empty()) bad += ' ';
          bad += token;
          continue;
        }
      }
      const double length = beats * beat;
      if (note != "-") {
        float hz = 0;
        if (!NoteFrequency(note, hz)) {
          if (!bad.empty()) bad += ' ';
          bad += token;
          continue;
        }
        // Holding 85% of the length sets repeated notes apart. At 120 bpm a one-beat note is held
        // 0.425 s of its 0.5, and the melody's 0.06 s release fits in the gap.
        clip.tones.push_back(MakeTone(at, std::max(0.02, length * 0.85), wave, hz, volume, envelope));
      }
      at += length;
    }
    return at;
  };
  const double melodyLength = addLine(melody, Waveform::Triangle, 0.35f, {0.01f, 0.08f, 0.6f, 0.06f});
  const double bassLength = addLine(bass, Waveform::Sine, 0.45f, {0.01f, 0.1f, 0.7f, 0.05f});
  if (!bad.empty()) log::Warning("Audio - tune '" + clip.name + "' leaves out what is not a note: " + bad);
  // The loop is the music's own length; the last release rings over into the next turn.
  clip.length = std::max(melodyLength, bassLength);
  return clip;
}

}  // namespace platform
