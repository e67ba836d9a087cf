// The window build's sound on SDL's dummy driver, which takes samples in real time and plays
// them nowhere, and on a driver that does not exist.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/window/mixer_audio_output.h"
#include "tests/support/log_capture.h"
#include "tests/support/scoped_env.h"

using platform::AudioClip;
using platform::MixerAudioOutput;
using testsupport::LogCapture;
using testsupport::ScopedEnv;

namespace {

std::shared_ptr<const AudioClip> Tune(std::string name) {
  return std::make_shared<AudioClip>(platform::TuneSound(std::move(name), "C5 E5 G5 C6", "C3:2 G3:2", 120));
}
std::shared_ptr<const AudioClip> Click(std::string name) {
  return std::make_shared<AudioClip>(platform::ClickSound(std::move(name)));
}

}  // namespace

TEST(MixerAudioOutput, PlaysMusicOnItsChannelAndEffectsOverItMakingEachClipOnce) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  LogCapture log;
  MixerAudioOutput output;
  ASSERT_TRUE(output.audible());
  EXPECT_GT(output.sampleRate(), 0);

  const auto tune = Tune("Music");
  const auto click = Click("Click");
  output.PlayMusic(tune, 0.5f, true);
  for (int i = 0; i < 3; ++i) output.PlayOneShot(click, 0.8f);
  ASSERT_TRUE(output.Flush());
  EXPECT_EQ(output.musicStarts(), 1);
  EXPECT_TRUE(output.musicPlaying());
  EXPECT_EQ(output.oneShotStarts(), 3) << "the ones asked for before the samples were ready play once they are";
  EXPECT_EQ(output.chunksMade(), 2u);

  // From now on straight from the cache.
  output.PlayOneShot(click, 0.3f);
  EXPECT_EQ(output.oneShotStarts(), 4) << "no wait the second time";
  output.PlayMusic(tune, 0.5f, true);
  EXPECT_EQ(output.musicStarts(), 2);
  EXPECT_EQ(output.chunksMade(), 2u) << "no clip is made twice";

  // More effects at once than channels: the oldest gives way, nothing is refused.
  for (int i = 0; i < MixerAudioOutput::kOneShotChannels + 4; ++i) output.PlayOneShot(click, 1.0f);
  EXPECT_EQ(output.oneShotStarts(), 4 + MixerAudioOutput::kOneShotChannels + 4);
  EXPECT_TRUE(output.musicPlaying()) << "effects never take the music's channel";

  EXPECT_EQ(log.Count(platform::log::Level::Warning, "Audio"), 0);
}

TEST(MixerAudioOutput, ChangingStoppingAndPausingTheMusic) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  MixerAudioOutput output;
  ASSERT_TRUE(output.audible());
  const auto first = Tune("First");
  const auto second = Tune("Second");
  output.PlayMusic(first, 1.0f, true);
  output.PlayMusic(second, 1.0f, true);  // asked for before the first was even ready
  ASSERT_TRUE(output.Flush());
  EXPECT_EQ(output.musicStarts(), 1) << "only the tune asked for last starts";
  EXPECT_TRUE(output.musicPlaying());

  output.SetPaused(true);
  EXPECT_FALSE(output.musicPlaying());
  output.SetPaused(false);
  EXPECT_TRUE(output.musicPlaying());

  output.StopMusic();
  EXPECT_FALSE(output.musicPlaying());
  output.PlayMusic(nullptr, 1.0f, true);  // no clip: silence, no failure
  EXPECT_FALSE(output.musicPlaying());
  output.PlayOneShot(nullptr, 1.0f);
  EXPECT_TRUE(output.Flush());

  // Music asked for while paused starts held, and goes on with the rest.
  output.SetPaused(true);
  output.PlayMusic(first, 1.0f, true);
  ASSERT_TRUE(output.Flush());
  EXPECT_EQ(output.musicStarts(), 2);
  EXPECT_FALSE(output.musicPlaying());
  output.SetPaused(false);
  EXPECT_TRUE(output.musicPlaying());
}

TEST(MixerAudioOutput, WithNoSoundDriverItSaysSoOnceAndStaysSilent) {
  for (const char* name : {"no-such-driver", "disk"}) {  // unknown; known but not opening a device for us
    SCOPED_TRACE(name);
    ScopedEnv driver("SDL_AUDIODRIVER", name);
    ScopedEnv diskFile("SDL_DISKAUDIOFILE", "/nonexistent-dir/sound.raw");
    LogCapture log;
    {
      MixerAudioOutput output;
      EXPECT_FALSE(output.audible());
      output.PlayMusic(Tune("Music"), 1.0f, true);
      output.PlayOneShot(Click("Click"), 1.0f);
      output.SetPaused(true);
      output.SetPaused(false);
      output.StopMusic();
      EXPECT_TRUE(output.Flush());
      EXPECT_FALSE(output.musicPlaying());
      EXPECT_EQ(output.chunksMade(), 0u);
      EXPECT_EQ(output.musicStarts(), 0);
      EXPECT_EQ(output.oneShotStarts(), 0);
    }
    EXPECT_EQ(log.Count(platform::log::Level::Warning, "the game plays silently"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
  }
}
