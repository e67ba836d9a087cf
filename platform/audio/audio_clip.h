#pragma once
// Sounds as data. No sound files exist: a clip is a name, a length and a list of tones, each
// a waveform at a pitch (gliding to another if asked) shaped by a volume envelope. The
// window build turns a clip into samples (audio_synth.h) and plays them; headless runs and
// tests keep clips as data.
//
// The generators below build the kinds of sound the game needs; the game picks which one
// (and with what parameters) each of its sounds is.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Waveform {
  Sine,
  Triangle,
  Square,
  Saw,
  Noise,  // white noise, held for 1/frequency seconds at a time: a lower frequency is darker
};

// Seconds, and the level held between decay and release (0..1).
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
};

struct Tone {
  double start = 0;        // seconds from the clip's start
  double duration = 0.1;   // seconds from the start of the attack to the start of the release
  Waveform wave = Waveform::Sine;
  float frequency = 440;   // Hz at the start
  float endFrequency = 0;  // Hz at the end of `duration`, for a glide; 0 holds `frequency`
  float volume = 1;        // 0..1
  Envelope envelope;
  uint32_t seed = 1;       // of a noise tone, so every playing sounds the same

  // When its release has died away.
  double end() const { return start + duration + envelope.release; }
};

struct AudioClip {
  std::string name;
  double length = 0;  // seconds; a looping clip repeats after this long
  std::vector<Tone> tones;

  // When the last tone has died away.
  double EndOfTones() const;
  // Whether it makes any sound at all.
  bool audible() const;
};

// The frequency of a note such as "A4" (440 Hz), "C#5" or "Eb3"; false for anything else.
bool NoteFrequency(std::string_view note, float& hz);

// ---- generators ----

// A short, dry tick for buttons.
AudioClip ClickSound(std::string name, float pitch = 1800.0f);
// A quick rising run of bright notes from `baseNote`, each ringing on: coins, stars.
AudioClip SparkleSound(std::string name, std::string_view baseNote = "E6", int notes = 4);
// Hands clapping, `claps` times `interval` seconds apart; `crowd` people at once (each a
// little off the beat, the same way every time).
AudioClip ClapSound(std::string name, int claps, double interval, int crowd = 1);
// A snare roll growing louder for `seconds`, ending on one big hit.
AudioClip DrumRollSound(std::string name, double seconds = 1.5);
// A camera shutter: a sharp click and the softer click of the mirror coming back.
AudioClip ShutterSound(std::string name);
// A low, falling, buzzing "no".
AudioClip BuzzSound(std::string name, double seconds = 0.35);
// A brassy chord held for `seconds`, as at the end of a game's clock.
AudioClip HornSound(std::string name, double seconds = 0.9);
// A looping tune: a melody line and a bass line in note names with lengths in beats
// ("C5 E5:0.5 G5:0.5 -:2" — "-" is a rest, no length means one beat), at `bpm` beats a
// minute. The loop lasts as long as the longer line. A token that is no note is left out
// (with one log line for the tune).
AudioClip TuneSound(std::string name, std::string_view melody, std::string_view bass, float bpm);

}  // namespace platform
