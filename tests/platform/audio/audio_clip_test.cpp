/*
 * Checks note names, the sound generators and the synthesizer that turns a clip's tones into
 * samples. A clip is only a description, a length and a list of tones; the tests synthesize it at
 * one fixed rate and measure loudness, sign changes and sample counts, which tolerate small
 * changes in the sound better than stored samples would.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_synth.h"
#include "tests/support/log_capture.h"

using platform::AudioClip;

namespace {

constexpr int kRate = 22050;

float Rms(const std::vector<float>& s) {
  double sum = 0;
  // Summed in double, so that many small squares added to a large total do not lose precision.
  for (float v : s) sum += double(v) * v;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

// Sign changes a second: a rough measure of how high a sound is.
float Crossings(const std::vector<float>& s) {
  int n = 0;
  // A pure tone changes sign twice per cycle, so 440 Hz gives about 880 a second. Zero counts as
  // positive, which leaves silence with no crossings.
  for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return s.empty() ? 0.0f : n * float(kRate) / float(s.size());
}

}  // namespace

TEST(AudioClip, NoteNamesGiveTheirPitch) {
  struct Case {
    const char* note;
    float hz;
  };
  // Equal temperament from A4 = 440 Hz: C4 is nine semitones lower, 440 × 2^(-9/12) = 261.63.
  const Case good[] = {{"A4", 440.0f}, {"A5", 880.0f}, {"C4", 261.63f}, {"C#5", 554.37f}, {"Eb3", 155.56f}, {"B0", 30.87f}};
  for (const Case& c : good) {
    float hz = 0;
    EXPECT_TRUE(platform::NoteFrequency(c.note, hz)) << c.note;
    EXPECT_NEAR(hz, c.hz, 0.01f) << c.note;
  }
  for (const char* bad : {"", "A", "H4", "a4", "A#", "C4x", "C-1", "E10", "Db"}) {
    // Starts at 7 to show that a refused name leaves the caller's value untouched.
    float hz = 7;
    EXPECT_FALSE(platform::NoteFrequency(bad, hz)) << bad;
    EXPECT_EQ(hz, 7.0f);
  }
}

TEST(AudioClip, EveryGeneratorMakesARealSoundOfItsKind) {
  struct Case {
    AudioClip clip;
    double minSeconds, maxSeconds;
    float minCrossings, maxCrossings;  // a second
  };
  const Case cases[] = {
      {platform::ClickSound("click"), 0.005, 0.06, 1000, 1e9},
      {platform::SparkleSound("coin"), 0.2, 0.6, 2000, 1e9},
      {platform::ClapSound("clap", 6, 0.25, 12), 1.2, 1.7, 1000, 1e9},
      {platform::DrumRollSound("drum", 1.5), 1.5, 3.0, 300, 1e9},
      {platform::ShutterSound("shutter"), 0.05, 0.2, 1000, 1e9},
      {platform::BuzzSound("fail"), 0.3, 0.5, 100, 700},
      {platform::HornSound("timeUp"), 0.8, 1.1, 400, 2500},
      {platform::TuneSound("bg", "C5 E5 G5 E5 F5:2 D5:2", "C3:4 F3:2 G3:2", 120), 4.0, 4.0, 100, 2500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip.name);
    EXPECT_TRUE(c.clip.audible());
    EXPECT_GE(c.clip.length, c.minSeconds);
    EXPECT_LE(c.clip.length, c.maxSeconds);
    const std::vector<float> samples = platform::Synthesize(c.clip, kRate);
    // Only a lower bound, because a release may ring on after the clip's length.
    EXPECT_GE(samples.size(), static_cast<size_t>(c.minSeconds * kRate));
    EXPECT_GT(Rms(samples), 0.02f) << "loud enough to hear";
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(Crossings(samples), c.minCrossings);
    EXPECT_LT(Crossings(samples), c.maxCrossings);
    EXPECT_EQ(platform::Synthesize(c.clip, kRate), samples) << "the same every time";
  }
}

TEST(AudioClip, ATuneLoopsOverItsOwnLengthAndLeavesOutWhatIsNoNote) {
  testsupport::LogCapture log;
  // The melody puts G5 at 1 + 0.5 + 1 = 2.5 beats, which is 1.25 s at 120 beats a minute. It ends
  // at beat 4.5, so the eight-beat bass sets the length.
  const AudioClip tune = platform::TuneSound("bg", "C5 E5:0.5 - G5:2 X9 A4:zz", "C3:8", 120);
  EXPECT_DOUBLE_EQ(tune.length, 4.0) << "eight beats of bass at two a second";
  EXPECT_EQ(tune.tones.size(), 4u) << "C5, E5, G5 and the bass";
  EXPECT_NEAR(tune.tones[2].start, 1.25, 1e-9) << "after a beat, half a beat and a one-beat rest";
  EXPECT_EQ(log.Count(platform::log::Level::Warning, "X9 A4:zz"), 1);
}

TEST(AudioClip, ALoopCarriesWhatRingsPastItsEndRoundToItsStart) {
  // Seven beats of rest put C5 in the last half second, from 3.5 to 4.0 s, so the start of the
  // loop holds nothing but the carried ring.
  AudioClip clip = platform::TuneSound("bg", "-:7 C5", "", 120);
  clip.tones.back().envelope.release = 0.4f;  // rings 0.4 s past the loop's end
  ASSERT_DOUBLE_EQ(clip.length, 4.0);
  const auto loop = platform::Synthesize(clip, kRate, true);
  const auto once = platform::Synthesize(clip, kRate, false);
  EXPECT_EQ(loop.size(), static_cast<size_t>(4.0 * kRate));
  EXPECT_GT(once.size(), loop.size());
  const std::vector<float> start(loop.begin(), loop.begin() + kRate / 10);
  EXPECT_GT(Rms(start), 0.01f) << "the ring sounds again at the start";
  EXPECT_EQ(Rms(std::vector<float>(once.begin(), once.begin() + kRate / 10)), 0.0f);
}

TEST(AudioClip, EnvelopesShapeEachTone) {
  AudioClip clip{"beep", 0, {}};
  platform::Tone tone;
  tone.start = 0.1;
  tone.duration = 0.2;
  tone.frequency = 1000;
  tone.envelope = {0.01f, 0.05f, 0.5f, 0.1f};
  clip.tones.push_back(tone);
  // Shorter than the tone on purpose: the samples must run to 0.1 + 0.2 + 0.1 = 0.4 s, not stop at
  // 0.2 s.
  clip.length = 0.2;
  const auto s = platform::Synthesize(clip, kRate);
  EXPECT_NEAR(double(s.size()), 0.4 * kRate, 1.0) << "a one-shot runs to the end of its release";
  auto level = [&](double from, double to) {
    return Rms(std::vector<float>(s.begin() + long(from * kRate), s.begin() + long(to * kRate)));
  };
  EXPECT_EQ(level(0.0, 0.09), 0.0f) << "silent before the tone starts";
  EXPECT_GT(level(0.11, 0.13), 1.6f * level(0.2, 0.29)) << "the decay falls to the sustain";
  // A sine's RMS is its peak over the square root of two, so this expects 0.5 × 0.762 / 1.414,
  // about 0.27.
  EXPECT_NEAR(level(0.2, 0.29), 0.5f * std::tanh(1.0f) / std::sqrt(2.0f), 0.08f);
  EXPECT_LT(level(0.38, 0.4), 0.05f) << "released";
}
