/*
 * Plays clips through audio sources and reads back what reached a silent output, which logs
 * requests and counts starts instead of making sound. One source carries the music and another the
 * one-shots, both on the same object, while the output holds a single current piece of music that
 * a different source can take over. Time moves only when the engine is stepped, so a clip's end is
 * reached by running frames. The last test gives the engine no output at all.
 */
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "tests/support/log_capture.h"

using platform::AudioClip;
using platform::AudioSource;
using platform::SilentAudioOutput;

namespace {

std::shared_ptr<const AudioClip> Clip(std::string name, double length) {
  // The generated click only supplies a valid clip; its length is then overwritten, so a test can
  // choose when playback ends.
  auto clip = std::make_shared<AudioClip>(platform::ClickSound(std::move(name)));
  clip->length = length;
  return clip;
}

struct Audio : ::testing::Test {
  // Runs after the member initialisers below, so both sources already exist when the engine
  // receives its output.
  Audio() { engine.Provide<platform::AudioOutput>(output); }
  platform::Engine engine;
  std::shared_ptr<SilentAudioOutput> output = std::make_shared<SilentAudioOutput>();
  platform::SceneObject* feeling = engine.CreateObject("FeelingManager");
  AudioSource* music = feeling->AddComponent<AudioSource>();
  AudioSource* effects = feeling->AddComponent<AudioSource>();
  std::shared_ptr<const AudioClip> tune = Clip("bgSound", 8.0);

  // What the game does to start its music.
  void StartMusicUnlessPlaying() {
    // Without this check a second call would send another start request, which the musicStarts
    // counts would show.
    if (music->isPlaying()) return;
    music->clip = tune;
    music->volume = 0.6f;
    music->loop = true;
    music->Play();
  }
};

TEST_F(Audio, LoopingMusicPlaysUntilStoppedAndIsNotRestartedWhilePlaying) {
  StartMusicUnlessPlaying();
  ASSERT_EQ(output->requests().size(), 1u);
  const auto& start = output->requests()[0];
  EXPECT_EQ(start.kind, SilentAudioOutput::Kind::Music);
  EXPECT_EQ(start.clip, "bgSound");
  EXPECT_FLOAT_EQ(start.volume, 0.6f);
  EXPECT_TRUE(start.loop);
  engine.Step(30.0);  // far past the clip's length
  EXPECT_TRUE(music->isPlaying());
  StartMusicUnlessPlaying();
  EXPECT_EQ(output->musicStarts("bgSound"), 1);
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(output->requests().back().kind, SilentAudioOutput::Kind::StopMusic);
  EXPECT_EQ(output->music(), "");
  StartMusicUnlessPlaying();
  EXPECT_EQ(output->musicStarts("bgSound"), 2);
  EXPECT_EQ(output->music(), "bgSound");
}

TEST_F(Audio, MusicThatDoesNotLoopEndsAfterItsLengthInRealTime) {
  music->clip = Clip("fanfare", 1.0);
  music->Play();
  engine.SetTimeScale(0);  // a frozen game does not stretch the sound
  // With frames of 1/60 s this is 0.9 s, just short of the clip's one second; the seven frames
  // below bring it to about 1.02 s.
  engine.RunFrames(54);
  EXPECT_TRUE(music->isPlaying());
  engine.RunFrames(7);
  EXPECT_FALSE(music->isPlaying());
  music->Stop();
  EXPECT_EQ(output->requests().back().kind, SilentAudioOutput::Kind::StopMusic) << "stopping what ended is harmless";
}

TEST_F(Audio, StartingMusicElsewhereEndsThisSourcesMusicWithoutAStop) {
  AudioSource* other = engine.CreateObject("Radio")->AddComponent<AudioSource>();
  StartMusicUnlessPlaying();
  other->clip = Clip("radio", 5.0);
  other->loop = true;
  other->Play();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(other->isPlaying());
  // The first source no longer owns the music. If its Stop still reached the output, it would
  // silence the radio, so the number of requests must not change.
  const size_t before = output->requests().size();
  music->Stop();
  EXPECT_EQ(output->requests().size(), before) << "the radio plays on";
  EXPECT_TRUE(other->isPlaying());
  EXPECT_EQ(output->music(), "radio");
}

TEST_F(Audio, DeactivatingOrDestroyingTheSourceStopsItsMusic) {
  StartMusicUnlessPlaying();
  feeling->SetActive(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(output->music(), "");
  feeling->SetActive(true);
  StartMusicUnlessPlaying();
  EXPECT_EQ(output->musicStarts("bgSound"), 2);
  engine.Destroy(feeling);
  // The destruction is given a frame to take effect before the output is checked.
  engine.Step(1.0 / 60);
  EXPECT_EQ(output->music(), "");
  EXPECT_EQ(output->requests().back().kind, SilentAudioOutput::Kind::StopMusic);
}

TEST_F(Audio, OneShotsOverlapWithTheirOwnVolumesAndLeaveTheMusicAlone) {
  auto circle = Clip("circleSound", 0.3);
  StartMusicUnlessPlaying();
  effects->volume = 0.5f;
  effects->PlayOneShot(circle, 1.0f);
  effects->PlayOneShot(circle, 0.4f);
  // The source's volume multiplies the shot's: 0.5 × 1.0 = 0.5, 0.5 × 0.4 = 0.2, and 0.5 × 3.0 =
  // 1.5, which is cut to 1. Clamping the shot's 3.0 first would give 0.5 instead.
  effects->PlayOneShot(Clip("voteSound", 0.2), 3.0f);
  EXPECT_EQ(output->oneShots("circleSound"), 2);
  EXPECT_EQ(output->oneShots("voteSound"), 1);
  // Request 0 is the start of the music, so the shots are at 1 to 3.
  const auto& r = output->requests();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_FLOAT_EQ(r[1].volume, 0.5f);
  EXPECT_FLOAT_EQ(r[2].volume, 0.2f);
  EXPECT_FLOAT_EQ(r[3].volume, 1.0f) << "clamped";
  EXPECT_FALSE(effects->isPlaying());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(output->music(), "bgSound");
}

// A headless run plays thousands of shows: the silent output keeps a bounded log and
// exact counts.
TEST_F(Audio, TheSilentOutputKeepsTheLatestRequestsAndCountsThemAll) {
  auto circle = Clip("circleSound", 0.3);
  StartMusicUnlessPlaying();
  constexpr int kShots = 100000;
  // The last shot alone has volume 0.25, which identifies it at the back of the log.
  for (int i = 0; i < kShots; ++i) effects->PlayOneShot(circle, i == kShots - 1 ? 0.25f : 1.0f);
  EXPECT_EQ(output->oneShots("circleSound"), kShots);
  EXPECT_EQ(output->musicStarts("bgSound"), 1);
  // The log may grow to twice the kept number but must not fall below it, so its exact size is not
  // fixed. The counts are separate from it and stay exact.
  EXPECT_LE(output->requests().size(), 2 * SilentAudioOutput::kKeptRequests);
  EXPECT_GE(output->requests().size(), SilentAudioOutput::kKeptRequests);
  EXPECT_FLOAT_EQ(output->requests().back().volume, 0.25f * effects->volume) << "the latest is kept";
  output->Clear();
  EXPECT_EQ(output->oneShots("circleSound"), 0);
  EXPECT_TRUE(output->requests().empty());
}

TEST_F(Audio, AMissingClipIsSkippedSilentlyAndAnInactiveSourceRefusesWithOneLine) {
  testsupport::LogCapture log;
  music->Play();
  effects->PlayOneShot(nullptr);
  EXPECT_TRUE(output->requests().empty());
  EXPECT_TRUE(log.lines().empty());
  // This disables the component, not its object. The refused clip must leave no request and one
  // warning that names it.
  effects->SetEnabled(false);
  effects->PlayOneShot(Clip("clickSound", 0.05));
  EXPECT_TRUE(output->requests().empty());
  EXPECT_EQ(log.Count(platform::log::Level::Warning, "clickSound"), 1);
}

TEST(AudioWithoutOutput, SourcesKeepTheirStateAndMakeNoSound) {
  platform::Engine engine;
  auto* source = engine.CreateObject("Music")->AddComponent<AudioSource>();
  source->clip = Clip("bgSound", 2.0);
  source->Play();
  source->PlayOneShot(Clip("clickSound", 0.05));
  EXPECT_TRUE(source->isPlaying());
  // About 2.02 s at 1/60 s a frame, past the clip's two seconds: the source ends by its own
  // timing, with no output to tell it.
  engine.RunFrames(121);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
