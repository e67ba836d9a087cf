/*
 * Checks the show's feedback (sounds, coin and star flights, bursts of faces) by calling
 * FeelingManager directly and then stepping the engine frame by frame. The fixture registers a
 * silent audio output and a recording ShowUi before it adds the manager, then hands it a holder on
 * a canvas. Tests read the results back from the audio requests, the pool's counts and the
 * holder's children. Where motion is random, a second generator with the same seed predicts it, so
 * the replay must make the same draws in the same order as the manager.
 */
#include "show/feeling_manager.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/engine/object_pool.h"
#include "platform/engine/tween.h"
#include "platform/ui/ui.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/show_fixture.h"
#include "tests/support/ui_builder.h"

namespace {

using game::FeelingManager;
using game::SoundInfor;
using platform::SceneObject;
using platform::SilentAudioOutput;

constexpr double kFrame = 1.0 / 60.0;

class FeelingManagerTest : public testsupport::EngineFixture {
 protected:
  FeelingManagerTest() {
    engine.Provide<platform::AudioOutput>(audio);
    engine.Provide<game::ShowUi>(ui);
    feel = engine.CreateObject("FeelingManager")->AddComponent<FeelingManager>();
    // The effects go under a canvas of the test's own.
    SceneObject* canvas = testsupport::MakeCanvas(engine, "Screens");
    holder = testsupport::MakeStretched(engine, "EfxHolder", canvas);
    feel->efxHolder = holder;
  }

  // Rounds to the nearest whole frame; without the added half, a product just under a whole
  // number, such as 17.999 for 0.3 s, would lose a frame in the cast.
  void RunFor(double seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  platform::ObjectPool& pool() { return platform::ObjectPool::Of(engine); }
  size_t InUse(const platform::Ref<SceneObject>& look) { return pool().inUseCount(*look); }
  size_t Idle(const platform::Ref<SceneObject>& look) { return pool().idleCount(*look); }
  // Counts one-shots whatever their clip, where audio->oneShots(name) counts those of a single
  // clip.
  int OneShots() const {
    return static_cast<int>(std::count_if(audio->requests().begin(), audio->requests().end(), [](const auto& r) {
      return r.kind == SilentAudioOutput::Kind::OneShot;
    }));
  }
  // The effect objects under the holder, in the order they were first made.
  std::vector<SceneObject*> Pieces() const {
    // Children stay under the holder after they go back to the pool, so the list includes inactive
    // ones; a test that wants the pieces in flight must filter on activeSelf().
    std::vector<SceneObject*> out;
    for (size_t i = 0; i < holder->childCount(); ++i) out.push_back(holder->GetChild(i));
    return out;
  }

  std::shared_ptr<SilentAudioOutput> audio = std::make_shared<SilentAudioOutput>();
  std::shared_ptr<testsupport::RecordingShowUi> ui = std::make_shared<testsupport::RecordingShowUi>();
  FeelingManager* feel = nullptr;
  SceneObject* holder = nullptr;
  // As a member it exists before the constructor's body creates the manager, so lines logged while
  // the default sounds are made can be checked too.
  testsupport::LogCapture logs;
};

// ---------------------------------------------------------------- the sounds

TEST_F(FeelingManagerTest, MakesBothChannelsOnItsOwnObject) {
  ASSERT_TRUE(feel->BackgroundSound);
  ASSERT_TRUE(feel->SoundOne);
  EXPECT_EQ(feel->BackgroundSound->owner(), &feel->gameObject());
  EXPECT_EQ(feel->SoundOne->owner(), &feel->gameObject());
  // Two separate sources let the music be started and stopped without touching the effects.
  EXPECT_NE(feel->BackgroundSound.get(), feel->SoundOne.get());
}

TEST_F(FeelingManagerTest, TheDefaultSoundsAreTwelveAudibleClipsAndALoopingTune) {
  const SoundInfor* all[] = {&feel->clickSound,   &feel->bgSound,          &feel->circleSound, &feel->timeUpSound,
                             &feel->photoSound,   &feel->audienceSound,    &feel->clapSoundPerform,
                             &feel->voteSound,    &feel->drumSound,        &feel->clapSoundWin,
                             &feel->addGoldSound, &feel->wearFailSound};
  std::set<std::string> names;
  for (const SoundInfor* sound : all) {
    ASSERT_TRUE(sound->clip);
    EXPECT_TRUE(sound->clip->audible()) << sound->clip->name;
    EXPECT_GT(sound->volume, 0.0f) << sound->clip->name;
    EXPECT_LE(sound->volume, 1.0f) << sound->clip->name;
    names.insert(sound->clip->name);
  }
  // The set drops repeats, so twelve names mean that no two of the sounds share a clip name.
  EXPECT_EQ(names.size(), 12u);
  // Eight bars of four beats at 120 a minute, every token a note or a rest.
  EXPECT_NEAR(feel->bgSound.clip->length, 16.0, 1e-9);
  EXPECT_FALSE(logs.Contains("leaves out what is not a note"));
  // Short effects stay short: the count-up plays one every fifth step.
  EXPECT_LT(feel->addGoldSound.clip->length, 0.5);
  EXPECT_LT(feel->clickSound.clip->length, 0.1);
}

TEST_F(FeelingManagerTest, AnEffectPlaysOnceOnTheEffectsChannelAtItsVolume) {
  feel->PlaySoundOneShot(feel->voteSound);
  feel->PlaySoundOneShot(feel->voteSound);
  EXPECT_EQ(audio->oneShots("vote"), 2);
  EXPECT_FLOAT_EQ(audio->requests().back().volume, feel->voteSound.volume);
  EXPECT_EQ(feel->SoundOne->clip, feel->voteSound.clip);
  EXPECT_TRUE(audio->music().empty());  // effects never touch the music
}

TEST_F(FeelingManagerTest, WithSoundOffNoEffectPlaysButMusicStillDoes) {
  // The sound setting gates the one-shots, the stars' chimes included, but not the background
  // music.
  ui->soundOn = false;
  feel->PlaySoundOneShot(feel->clickSound);
  feel->PlaySoundOneShot(feel->addGoldSound);  // a gold count-up's step
  feel->GetStarFx({0, 0, 0}, {200, 400, 0}, 3);
  // Longer than the longest star flight of 0.7 + 1.2 = 1.9 s, so the chimes would have been due by
  // now.
  RunFor(2.5);
  EXPECT_EQ(OneShots(), 0);
  EXPECT_EQ(Idle(feel->star), 3u);  // the stars flew all the same
  feel->PlayBackgroundSound(feel->bgSound, true);
  EXPECT_EQ(audio->music(), "bg_music");
}

TEST_F(FeelingManagerTest, WithoutScreensEffectsPlay) {
  // Replaces the fixture's ShowUi with a null one: with no screens to ask, sound counts as on.
  engine.Provide<game::ShowUi>(std::shared_ptr<game::ShowUi>());
  feel->PlaySoundOneShot(feel->clickSound);
  EXPECT_EQ(audio->oneShots("click"), 1);
}

TEST_F(FeelingManagerTest, AMissingClipIsSkippedSilentlyOnBothChannels) {
  // The volume is audible, so it is the null clip alone that makes both calls do nothing.
  const SoundInfor none{nullptr, 0.7f};
  feel->PlaySoundOneShot(none);
  feel->PlayBackgroundSound(none, true);
  EXPECT_TRUE(audio->requests().empty());
  EXPECT_FALSE(feel->BackgroundSound->isPlaying());
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, ""), 0);
}

TEST_F(FeelingManagerTest, MusicAskedForWhilePlayingIsNotRestarted) {
  feel->PlayBackgroundSound(feel->bgSound, true);
  RunFor(1.0);
  feel->PlayBackgroundSound(feel->bgSound, true);
  feel->PlayBackgroundSound(feel->drumSound, false);  // not even another clip
  EXPECT_EQ(audio->musicStarts("bg_music"), 1);
  EXPECT_EQ(audio->musicStarts("drum"), 0);
  ASSERT_FALSE(audio->requests().empty());
  EXPECT_TRUE(audio->requests().front().loop);
  EXPECT_FLOAT_EQ(audio->requests().front().volume, feel->bgSound.volume);

  // Stopping frees the channel, so the next request is a real start and the count goes from 1 to
  // 2.
  feel->StopBgMusic();
  EXPECT_TRUE(audio->music().empty());
  feel->PlayBackgroundSound(feel->bgSound, true);
  EXPECT_EQ(audio->musicStarts("bg_music"), 2);
}

TEST_F(FeelingManagerTest, MusicThatDoesNotLoopCanStartAgainOnceItHasEnded) {
  feel->PlayBackgroundSound(feel->drumSound, false);
  EXPECT_FALSE(audio->requests().back().loop);
  // A tenth of a second past the clip's end, so the channel is no longer playing and does not turn
  // the second request away.
  RunFor(feel->drumSound.clip->length + 0.1);
  feel->PlayBackgroundSound(feel->drumSound, false);
  EXPECT_EQ(audio->musicStarts("drum"), 2);
}

// ---------------------------------------------------------------- gold

TEST_F(FeelingManagerTest, AGoldFlightSendsFifteenToTwentyFourCoinsThatAllComeBack) {
  std::set<size_t> counts;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    engine.random().Seed(seed);
    const size_t idleBefore = Idle(feel->gold);
    feel->GetGoldFx({-300, 500, 0}, {400, 900, 0});
    // The coins are taken from the pool within the call itself, so they can be counted before a
    // frame has run.
    const size_t coins = InUse(feel->gold);
    EXPECT_GE(coins, 15u) << seed;
    EXPECT_LE(coins, 24u) << seed;
    counts.insert(coins);
    RunFor(2.0 + 2 * kFrame);  // the longest flight: 0.8 s out, 1.2 s on
    EXPECT_EQ(InUse(feel->gold), 0u) << seed;
    // A flight takes idle coins first and makes only the shortfall: with 20 idle and 23 wanted, 3
    // are made and 23 lie idle afterwards.
    EXPECT_EQ(Idle(feel->gold), std::max(idleBefore, coins)) << seed;  // reused, never made twice
  }
  // Guards against a fixed count, which would pass the range checks above.
  EXPECT_GT(counts.size(), 3u);
}

TEST_F(FeelingManagerTest, CoinsDrawTheirCountAndLegsInOrderFromTheGamesGenerator) {
  const glm::vec3 start(-300, 500, 0), end(400, 900, 0);
  engine.random().Seed(77);
  platform::Random replay(77);
  struct Leg {
    float dx, dy, first, second;
  };
  std::vector<Leg> legs;
  for (int i = 0;; ++i) {
    // The limit is drawn anew on each pass, before that coin's four draws, as the manager does it.
    // Passes 0 to 14 go on whatever is drawn, pass 15 stops only on a 15, and pass 24 must stop,
    // hence 15 to 24 coins. Drawing the limit once up front would shift the later values and break
    // the match.
    if (i >= replay.RangeInclusive(15, 24)) break;
    Leg leg{};
    leg.dx = replay.Range(-125.0f, 125.0f);
    leg.dy = replay.Range(-50.0f, 50.0f);
    leg.first = replay.Range(0.3f, 0.8f);
    leg.second = replay.Range(0.8f, 1.2f);
    legs.push_back(leg);
  }

  feel->GetGoldFx(start, end);
  // The pool was empty, so the children are all new and in launch order, and coins[i] belongs to
  // legs[i].
  const std::vector<SceneObject*> coins = Pieces();
  ASSERT_EQ(coins.size(), legs.size());
  for (SceneObject* coin : coins) {
    EXPECT_EQ(coin->transform.localPosition, start);
    EXPECT_EQ(coin->transform.localScale, glm::vec3(FeelingManager::kFxScale));
  }
  RunFor(0.2);  // inside every first leg: eased in on the way to its own scatter point
  for (size_t i = 0; i < coins.size(); ++i) {
    // With a first leg of 0.5 s, 0.2 s is 0.4 of the way and the quadratic ease gives 0.16, so a
    // scatter of 100 has moved the coin by 16.
    const float e = platform::Evaluate(platform::Ease::InQuad, 0.2f / legs[i].first);
    const glm::vec3 expected(start.x + legs[i].dx * e, start.y + legs[i].dy * e, 0.0f);
    EXPECT_NEAR(glm::length(coins[i]->transform.localPosition - expected), 0.0f, 0.01f) << i;
  }
  // Each arrives at the end when its two legs are over, and not before.
  while (engine.time().time < 2.1) {
    engine.Step(kFrame);
    const double now = engine.time().time;
    for (size_t i = 0; i < coins.size(); ++i) {
      // Compared with the engine's absolute time, so the flight has to be launched before any
      // frame is run. A coin with legs of 0.5 s and 1.0 s must be active until 1.475 s and gone
      // after 1.525 s; in between either state is accepted, since arrival falls on a whole frame.
      const double arrival = legs[i].first + legs[i].second;
      if (now < arrival - 1.5 * kFrame) EXPECT_TRUE(coins[i]->activeSelf()) << i << " at " << now;
      if (now > arrival + 1.5 * kFrame) EXPECT_FALSE(coins[i]->activeSelf()) << i << " at " << now;
    }
  }
  // A returned coin keeps its last position, so the arrival point can still be read here.
  for (SceneObject* coin : coins) EXPECT_EQ(coin->transform.localPosition, glm::vec3(end.x, end.y, 0.0f));
}

TEST_F(FeelingManagerTest, TheFirstLegScattersWithinItsBox) {
  const glm::vec3 start(100, -200, 0);
  for (uint64_t seed : {3u, 4u, 5u}) {
    engine.random().Seed(seed);
    feel->GetGoldFx(start, {0, 800, 0});
    for (int frame = 0; frame < 18; ++frame) {  // 0.3 s: no coin has reached its second leg
      engine.Step(kFrame);
      for (SceneObject* coin : Pieces()) {
        // From the second seed on, coins of earlier flights may lie idle at their old end point,
        // outside the box.
        if (!coin->activeSelf()) continue;
        const glm::vec3 p = coin->transform.localPosition;
        EXPECT_LE(std::fabs(p.x - start.x), 125.0f + 1e-3f);
        EXPECT_LE(std::fabs(p.y - start.y), 50.0f + 1e-3f);
        EXPECT_EQ(p.z, 0.0f);
      }
    }
    // With the 0.3 s already run this passes the 2.0 s maximum, so the coins are back before the
    // next seed.
    RunFor(2.0);
  }
}

// ---------------------------------------------------------------- stars

TEST_F(FeelingManagerTest, NoStarsSpawnNothingAndPlayNothing) {
  for (int count : {0, -2}) {
    feel->GetStarFx({0, 0, 0}, {100, 100, 0}, count);
    RunFor(2.0);
    // In use and idle together make zero only if no star was ever made, not merely returned.
    EXPECT_EQ(InUse(feel->star) + Idle(feel->star), 0u) << count;
    EXPECT_EQ(holder->childCount(), 0u) << count;
    EXPECT_TRUE(audio->requests().empty()) << count;
  }
}

TEST_F(FeelingManagerTest, EachStarChimesAsItArrivesThenReturns) {
  const glm::vec3 end(250, 700, 0);
  feel->GetStarFx({0, 0, 0}, end, 5);
  EXPECT_EQ(InUse(feel->star), 5u);
  RunFor(1.1 - 2 * kFrame);  // the shortest star: 0.3 s out, 0.8 s on
  EXPECT_EQ(audio->oneShots("add_gold"), 0);
  EXPECT_EQ(InUse(feel->star), 5u);
  // The two runs are 64 and 50 frames, together the 1.9 s of the longest flight.
  RunFor(0.8 + 2 * kFrame);  // the longest: 0.7 s out, 1.2 s on
  EXPECT_EQ(audio->oneShots("add_gold"), 5);
  EXPECT_EQ(InUse(feel->star), 0u);
  EXPECT_EQ(Idle(feel->star), 5u);
  for (SceneObject* piece : Pieces()) EXPECT_EQ(piece->transform.localPosition, end);
}

TEST_F(FeelingManagerTest, AStarsFirstLegLastsAtMostSevenTenths) {
  const glm::vec3 start(0, 0, 0), end(0, 2000, 0);
  engine.random().Seed(11);
  // Unlike gold, the caller sets the number of stars, so the replay starts straight with the first
  // star's four draws.
  platform::Random replay(11);
  feel->GetStarFx(start, end, 12);
  RunFor(0.2);
  const std::vector<SceneObject*> stars = Pieces();
  ASSERT_EQ(stars.size(), 12u);
  for (size_t i = 0; i < stars.size(); ++i) {
    const float dx = replay.Range(-125.0f, 125.0f);
    const float dy = replay.Range(-50.0f, 50.0f);
    const float first = replay.Range(0.3f, 0.7f);
    // The second leg's length is not needed, but its draw must be made or the next star's values
    // would be off by one.
    replay.Range(0.8f, 1.2f);
    const float e = platform::Evaluate(platform::Ease::InQuad, 0.2f / first);
    EXPECT_NEAR(glm::length(stars[i]->transform.localPosition - glm::vec3(dx * e, dy * e, 0.0f)), 0.0f, 0.01f) << i;
    EXPECT_EQ(stars[i]->transform.localScale, glm::vec3(FeelingManager::kFxScale));
  }
}

// ---------------------------------------------------------------- faces

TEST_F(FeelingManagerTest, TenFacesAppearFifthsOfASecondApartAndLiveTwoSecondsEach) {
  feel->ShowEmotionFx({0, -100, 0}, true);
  struct Sample {
    double at;
    size_t shown;
  };
  // The faces come out at 0.2, 0.4 and so on to 2.0 s, and each leaves 2 s later. The samples sit
  // halfway between those moments: at 2.3 s the first has gone (2.2 s) and 9 remain, at 3.9 s only
  // the one from 2.0 s is left.
  double now = 0;
  for (const Sample& s : {Sample{0.1, 0}, Sample{0.3, 1}, Sample{0.5, 2}, Sample{1.9, 9}, Sample{2.1, 10},
                          Sample{2.3, 9}, Sample{3.9, 1}, Sample{4.1, 0}}) {
    RunFor(s.at - now);
    now = s.at;
    EXPECT_EQ(InUse(feel->emo), s.shown) << s.at;
  }
  EXPECT_EQ(Idle(feel->emo), 10u);  // the last came out before the first went back
}

TEST_F(FeelingManagerTest, AFaceRisesLinearlyAndFadesWithAQuinticEaseIn) {
  engine.random().Seed(5);
  platform::Random replay(5);
  const glm::vec3 start(40, -100, 0);
  feel->ShowEmotionFx(start, false);
  // Stops on the very frame the first face appears, so `born` is its birth time and it has not yet
  // moved or faded.
  ASSERT_TRUE(engine.RunUntil([&] { return InUse(feel->emo) == 1; }, 30, kFrame));
  const double born = engine.time().time;
  SceneObject* face = Pieces().front();
  auto* image = face->GetComponent<platform::Image>();
  EXPECT_NEAR(face->transform.localPosition.y, start.y, 1e-4f);
  EXPECT_NEAR(image->color.a, 1.0f, 1e-4f);
  // This draw chooses the picture; it is discarded here but comes before the one for the place.
  replay.Value();
  // The draw picks the side and the place in that side's lane; the start's x plays no part.
  const float spread = replay.Range(-300.0f, 300.0f) / 300.0f;
  const float half = 0.5f * platform::Ui::Of(engine).canvasSize().x;
  // The sign picks the side and the size how far in from the edge margin. A draw of 150 gives a
  // spread of 0.5: right side, half a lane width inward. A draw of -300 gives the inner edge of
  // the left lane, and zero counts as right.
  const float x = (spread < 0 ? -1.0f : 1.0f) *
                  (half - FeelingManager::kFaceEdgeMargin - std::abs(spread) * FeelingManager::kFaceLaneWidth);
  EXPECT_NEAR(face->transform.localPosition.x, x, 1e-3f);

  RunFor(0.95);
  const double age = engine.time().time - born;
  // kFaceRise is the height the face ends at, not a distance added to the start; at 0.95 s it has
  // covered 47.5% of the way there.
  EXPECT_NEAR(face->transform.localPosition.y, start.y + (FeelingManager::kFaceRise - start.y) * age / 2.0, 1e-2);
  // The fade takes 1.9 s, a little less than the 2 s rise. At 0.95 s it is half done, but 0.5 to
  // the fifth power is about 0.031, so the face is still some 97% opaque.
  EXPECT_NEAR(image->color.a, 1.0f - platform::Evaluate(platform::Ease::InQuint, static_cast<float>(age / 1.9)),
              1e-3f);
  EXPECT_NEAR(face->transform.localPosition.x, x, 1e-3f);
  RunFor(1.0);  // 1.95 s old: faded out, still rising
  EXPECT_NEAR(image->color.a, 0.0f, 1e-6f);
  EXPECT_TRUE(face->activeSelf());
  // Four frames take the age from 1.95 s to just over 2 s, when the face goes back to the pool.
  RunFor(4 * kFrame);
  EXPECT_FALSE(face->activeSelf());
  EXPECT_NEAR(face->transform.localPosition.y, FeelingManager::kFaceRise, 1e-4f);
}

// The faces keep to the screen's sides, whatever the start: the contestant in the middle
// stays in view.
TEST_F(FeelingManagerTest, EveryFaceRisesInASideLaneClearOfTheMiddle) {
  engine.random().Seed(11);
  feel->ShowEmotionFx({-190, -100, 0}, true);
  // The last face came out at 2.0 s and the first leaves at 2.2 s, so the ten are out together.
  RunFor(2.1);
  ASSERT_EQ(InUse(feel->emo), 10u);
  const float half = 0.5f * platform::Ui::Of(engine).canvasSize().x;
  for (SceneObject* face : Pieces()) {
    if (!face->activeSelf()) continue;
    const float x = std::abs(face->transform.localPosition.x);
    EXPECT_LE(x, half - FeelingManager::kFaceEdgeMargin + 1e-3f);
    EXPECT_GE(x, half - FeelingManager::kFaceEdgeMargin - FeelingManager::kFaceLaneWidth - 1e-3f);
    EXPECT_GT(x, 0.3f * half) << "clear of the middle";
  }
}

TEST_F(FeelingManagerTest, AReusedFaceIsOpaqueAgain) {
  feel->ShowEmotionFx({0, 0, 0}, true);
  RunFor(4.2);
  ASSERT_EQ(InUse(feel->emo), 0u);
  // Idle faces keep the zero alpha their fade ended on, so opacity has to be restored when a face
  // is taken out again.
  for (SceneObject* face : Pieces()) EXPECT_NEAR(face->GetComponent<platform::Image>()->color.a, 0.0f, 1e-4f);
  feel->ShowEmotionFx({0, 0, 0}, true);
  RunFor(0.2 + kFrame);
  ASSERT_EQ(InUse(feel->emo), 1u);
  const size_t made = Pieces().size();
  for (SceneObject* face : Pieces())
    if (face->activeSelf()) EXPECT_GT(face->GetComponent<platform::Image>()->color.a, 0.99f);
  EXPECT_EQ(made, 10u);  // the faces of the first burst, none new
}

TEST_F(FeelingManagerTest, AHappyVoteShowsOnlyFunFacesAndASadOneOnlySadFaces) {
  struct Case {
    bool isFun;
    std::set<std::string> pictures;
  };
  const Case cases[] = {{true, {feel->fun1->name, feel->fun2->name, feel->fun3->name}},
                        {false, {feel->sad1->name, feel->sad2->name, feel->sad3->name}}};
  for (const Case& c : cases) {
    std::set<std::string> seen;
    // Four seeds give forty draws per mood, enough for the three pictures to turn up, and fixed
    // seeds keep the outcome repeatable.
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      engine.random().Seed(seed);
      feel->ShowEmotionFx({0, 0, 0}, c.isFun);
      // Looking every 0.2 s catches each face, since one comes out in each step and lives for 2 s.
      for (int face = 0; face < 10; ++face) {
        RunFor(0.2);
        for (SceneObject* piece : Pieces()) {
          if (!piece->activeSelf()) continue;
          const std::string& sprite = piece->GetComponent<platform::Image>()->sprite;
          EXPECT_EQ(c.pictures.count(sprite), 1u) << sprite;
          seen.insert(sprite);
        }
      }
      // Lets the last face, born at about 2.0 s, finish before the next burst, so that no fun face
      // is still active when the sad ones are checked.
      RunFor(2.1);
    }
    EXPECT_EQ(seen, c.pictures);  // all three turn up
  }
}

TEST_F(FeelingManagerTest, ThePictureFollowsTheDrawInThirds) {
  engine.random().Seed(21);
  platform::Random replay(21);
  feel->ShowEmotionFx({0, 0, 0}, true);
  const std::string fun[] = {feel->fun1->name, feel->fun2->name, feel->fun3->name};
  for (size_t face = 0; face < 10; ++face) {
    const float r = replay.Value();
    // The lane draw is skipped over to stay in step with the manager, which makes two draws per
    // face.
    replay.Range(-300.0f, 300.0f);
    // No face is reused within a first burst, so the child count equals the faces shown so far and
    // the last child is the newest.
    ASSERT_TRUE(engine.RunUntil([&] { return Pieces().size() == face + 1; }, 30, kFrame)) << face;
    // A draw of 0.2 gives the first picture, 0.5 the second and 0.9 the third; exactly 0.33 or
    // 0.66 already belongs to the next one.
    const std::string& expected = fun[r < 0.33f ? 0 : r < 0.66f ? 1 : 2];
    EXPECT_EQ(Pieces().back()->GetComponent<platform::Image>()->sprite, expected) << face << " r=" << r;
  }
}

TEST_F(FeelingManagerTest, DeactivatingTheManagerEndsTheBurstButFlyingFacesFinish) {
  feel->ShowEmotionFx({0, 0, 0}, true);
  RunFor(0.5);
  const size_t out = InUse(feel->emo);
  feel->gameObject().SetActive(false);
  // Longer than a face's 2 s life, and long enough for the rest of the burst to have come out had
  // it gone on.
  RunFor(3.0);
  EXPECT_EQ(Pieces().size(), out);  // no more faces came out
  EXPECT_EQ(InUse(feel->emo), 0u);  // and the ones out finished and went back
}

// ---------------------------------------------------------------- the holder and the looks

TEST_F(FeelingManagerTest, WithoutAHolderTheEffectsGetACanvasOfTheirOwn) {
  feel->efxHolder = nullptr;
  feel->GetGoldFx({0, 0, 0}, {0, 500, 0});
  // The manager makes the canvas on first need and keeps it in efxHolder; the stars below reuse
  // it, which is why the notice is logged once for two effects.
  ASSERT_TRUE(feel->efxHolder);
  SceneObject* coin = feel->efxHolder->GetChild(0);
  EXPECT_TRUE(platform::Ui::Of(engine).Layout(*coin).has_value());
  const auto elements = platform::Ui::Of(engine).Collect();
  ASSERT_FALSE(elements.empty());
  EXPECT_EQ(elements.back().geometry.sortOrder, 100);  // above the screens
  feel->GetStarFx({0, 0, 0}, {0, 500, 0}, 1);
  EXPECT_EQ(platform::ObjectPool::Of(engine).inUseCount(*feel->star), 1u);
  EXPECT_EQ(logs.Count(platform::log::Level::Info, "no effects holder"), 1);
}

TEST_F(FeelingManagerTest, TheDefaultLooksAreScreenImagesThatTakeNoTouches) {
  for (const platform::Ref<SceneObject>* look : {&feel->gold, &feel->star, &feel->emo}) {
    ASSERT_TRUE(*look);
    EXPECT_TRUE((*look)->isTemplate());
    auto* image = (*look)->GetComponent<platform::Image>();
    ASSERT_NE(image, nullptr);
    // The pieces fly over the screens, and as touch targets they would take presses meant for the
    // buttons beneath.
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_NE((*look)->GetComponent<platform::RectLayout>(), nullptr);
  }
  for (const auto* picture : {&feel->fun1, &feel->fun2, &feel->fun3, &feel->sad1, &feel->sad2, &feel->sad3}) {
    ASSERT_TRUE(*picture);
    ASSERT_TRUE((*picture)->texture);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ((*picture)->texture->pattern.rfind("mood:", 0), 0u) << "a picture in its own colours";
    EXPECT_EQ((*picture)->tint, glm::vec4(1.0f)) << "nothing dims its colours";
  }
}

TEST_F(FeelingManagerTest, AMissingTemplateLeavesItsEffectOutWithOneLine) {
  feel->gold = nullptr;
  feel->star = nullptr;
  feel->emo = nullptr;
  feel->GetGoldFx({0, 0, 0}, {1, 1, 0});
  feel->GetStarFx({0, 0, 0}, {1, 1, 0}, 2);
  feel->ShowEmotionFx({0, 0, 0}, true);
  // Outlasts a whole burst, so a warning given per face would have been counted ten times rather
  // than once.
  RunFor(2.5);
  EXPECT_EQ(holder->childCount(), 0u);
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, "no coin template"), 1);
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, "no star template"), 1);
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, "no face template"), 1);
}

TEST_F(FeelingManagerTest, EffectsUnderAHolderThatGoesAwayAreDroppedFromThePool) {
  feel->GetGoldFx({0, 0, 0}, {0, 500, 0});
  // Destroyed with coins in flight; from here until it is set again, `holder` must not be used,
  // nor Pieces(), which reads it.
  engine.Destroy(holder);
  RunFor(2.5);
  // The coins went with their parent, so the pool must forget them rather than count them as idle
  // and hand them out later.
  EXPECT_EQ(InUse(feel->gold) + Idle(feel->gold), 0u);
  // A new holder takes the next flight.
  SceneObject* canvas = testsupport::MakeCanvas(engine, "Again");
  holder = testsupport::MakeStretched(engine, "EfxHolder", canvas);
  feel->efxHolder = holder;
  feel->GetStarFx({0, 0, 0}, {0, 500, 0}, 2);
  EXPECT_EQ(holder->childCount(), 2u);
}

}  // namespace
