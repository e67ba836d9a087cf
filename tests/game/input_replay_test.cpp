// Recording a run's frames and input and playing them back into a run built the same way:
// the same handlers in the same frames at the same game and calendar times; a recording
// that differs from its run is caught at the next check; the data folder's profile is never
// overwritten.
#include "game/input_recorder.h"
#include "game/input_replay.h"
#include "game/state_check.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/time_support.h"
#include "game/frame_wall_clock.h"
#include "platform/system/prefs.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_input.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"
#include "tests/support/ui_builder.h"

namespace {

using platform::Engine;
using platform::SceneObject;
using testsupport::LogCapture;
using testsupport::ScratchFolder;

// The odd 250 ms keeps the calendar time off a whole second, so a replay that dropped the
// milliseconds of its start would show in the click texts.
constexpr int64_t kRecordedAt = 1798011000250;  // 12/23/2026 07:30:00.250 local
const game::RunIdentity kIdentity{"0.1", "0123456789abcdef", "fedcba9876543210"};

// A run of a small game: two screens' worth of buttons, one of them twice by name, each
// click written down with its frame, game time and calendar time.
class SmallRun {
 public:
  // Both stores go into the engine before any scene object is made, and the clock starts at the
  // time given here. A replay passes the recorded start instead of reading the machine's clock.
  explicit SmallRun(int64_t clockMs) : clock(std::make_shared<game::FrameWallClock>(clockMs)) {
    engine.Provide<platform::PreferenceStore>(prefs);
    engine.Provide<platform::WallClock>(clock);
    SceneObject* ui = testsupport::MakeCanvas(engine, "UI");
    SceneObject* start = engine.CreateObject("CanvasStart", ui);
    Watch(testsupport::MakeButton(engine, "BtnPlay", start, {0, -300}), "play");
    SceneObject* shop = engine.CreateObject("CanvasShop", ui);
    // The twins share the path UI/CanvasShop/Twin and differ only in place, so the pointers kept
    // here are what tells them apart.
    twinA = Watch(testsupport::MakeButton(engine, "Twin", shop, {-300, 300}), "twin left")->owner();
    twinB = Watch(testsupport::MakeButton(engine, "Twin", shop, {300, 300}), "twin right")->owner();
    game::FrameWallClock::Follow(engine, clock);
  }

  platform::UiInput& input() { return platform::UiInput::Of(engine); }

  // Declared first and so destroyed last: the other members are gone before the engine is. The
  // listeners made in Watch hold a pointer to this run, so the run must stay at its address while
  // buttons can be clicked.
  Engine engine;
  std::shared_ptr<platform::MemoryPreferenceStore> prefs = std::make_shared<platform::MemoryPreferenceStore>();
  std::shared_ptr<game::FrameWallClock> clock;
  std::vector<std::string> clicks;
  SceneObject* twinA = nullptr;  // the first of two buttons of one name
  SceneObject* twinB = nullptr;

 private:
  platform::Button* Watch(platform::Button* button, std::string name) {
    // Each click becomes one line of text, so comparing two runs' lists checks order, button,
    // frame, game time to six decimals and calendar time to the millisecond all at once.
    button->onClick.AddListener([this, name] {
      clicks.push_back(name + " at frame " + std::to_string(engine.time().frameCount) + ", " +
                       std::to_string(engine.time().time) + " s, " + game::TimeSupport::CurrentDateTimeText() + "." +
                       std::to_string(game::TimeSupport::CurrentMillisecond()));
    });
    return button;
  }
};

// The centre of the reference screen is (540, 960).
glm::vec2 Screen(glm::vec2 fromCentre) { return {540 + fromCentre.x, 960 - fromCentre.y}; }

// What a recorded run came to.
struct Recorded {
  std::string text;
  std::vector<std::string> clicks;
  double gameTime = 0;
};

// What a player does: a window's uneven frames, taps by path and by object, a touch held
// over frames, and the window changing its size. Only one engine lives at a time, so the
// run is over when this returns.
Recorded RecordAPlayer(const std::filesystem::path& file, long frames = 150,
                       const std::function<void(SmallRun&, long)>& extra = nullptr) {
  SmallRun run(kRecordedAt);
  std::string error;
  auto recorder = game::InputRecorder::Open(file, error);
  EXPECT_TRUE(recorder) << error;
  // Set before Begin so that it belongs to the profile the recording starts from. The replay test
  // expects to find it in a store that was empty.
  run.prefs->SetString("PLAYER_DATA", "{\"coin\":5}");
  recorder->Begin(run.engine, kIdentity, run.clock->startMilliseconds());
  // Frames count from 1 and input is given before the Step that handles it, so input given at
  // frame 5 belongs to the fifth step.
  for (long frame = 1; frame <= frames; ++frame) {
    if (frame == 5) run.input().Press("CanvasStart/BtnPlay");
    // Screen({0, -300}) is (540, 1260), the centre of BtnPlay. The touch is held until frame 26
    // and moves only to (550.25, 1250.5), still on the button, so it counts as one click. The
    // fractions show whether positions survive being written down.
    if (frame == 20) run.input().PointerDown(Screen({0, -300}), 2);
    if (frame == 23) run.input().PointerMove(Screen({10.25f, -290.5f}), 2);
    if (frame == 26) run.input().PointerUp(Screen({10.25f, -290.5f}), 2);
    if (frame == 70) run.input().Press(run.twinA);  // by object
    if (frame == 90) platform::Ui::Of(run.engine).SetScreenSize({540, 960});
    if (frame == 95) run.input().Press("CanvasStart/BtnPlay");  // now at half the pixels
    if (frame == 130) run.input().CloseAd();
    // Runs before the Step as well, so input a test adds here lands in the same frame as the input
    // above.
    if (extra) extra(run, frame);
    // Two step lengths are mixed so that a replay at one fixed rate could not reproduce the run's
    // game time.
    run.engine.Step(frame % 7 == 0 ? 0.021337 : 1.0 / 60.0);
  }
  // The recording is finished before the file is read back, so the text below is the complete one.
  EXPECT_TRUE(recorder->Finish(error)) << error;
  EXPECT_EQ(recorder->frames(), frames);
  std::ifstream in(file, std::ios::binary);
  return {std::string(std::istreambuf_iterator<char>(in), {}), run.clicks, run.engine.time().time};
}

std::unique_ptr<game::InputReplay> Load(const std::string& text) {
  game::Recording recording;
  std::string error;
  // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
  // that returns one.
  EXPECT_TRUE(game::ParseRecording(text, "test.replay", recording, error)) << error;
  return std::make_unique<game::InputReplay>(std::move(recording));
}

// Plays `replay` into `run` the way the game's loop does; the steps it took.
std::vector<double> Play(game::InputReplay& replay, SmallRun& run) {
  std::string error;
  // The store is filled before Begin, so the run starts from the recorded profile.
  EXPECT_TRUE(replay.PrepareStore(*run.prefs, error)) << error;
  replay.Begin(run.engine);
  std::vector<double> steps;
  // There are two ways out: a check that fails asks the engine to quit, and NextStep returns
  // nothing once the recording is used up. The caller tells them apart with diverged() and Finish.
  while (!run.engine.quitRequested()) {
    const std::optional<double> step = replay.NextStep();
    if (!step) break;
    steps.push_back(*step);
    run.engine.Step(*step);
  }
  return steps;
}

TEST(InputReplay, PlaysTheSameHandlersInTheSameFramesAtTheSameTimes) {
  LogCapture log;
  ScratchFolder folder;
  const Recorded recorded = RecordAPlayer(folder.path() / "run.replay");
  // Two presses by path, one held touch and one press by object make four. Without this check, two
  // runs with no clicks at all would compare as equal.
  ASSERT_EQ(recorded.clicks.size(), 4u);

  auto replay = Load(recorded.text);
  EXPECT_EQ(replay->frameCount(), 150);
  EXPECT_EQ(replay->header().clockMs, kRecordedAt);
  SmallRun replayed(replay->header().clockMs);
  const std::vector<double> steps = Play(*replay, replayed);
  std::string error;
  EXPECT_TRUE(replay->Finish(error)) << error;
  EXPECT_FALSE(replay->diverged());

  ASSERT_EQ(steps.size(), 150u);
  // Index i holds frame i + 1, so i = 6 is frame 7 and has the longer step. The comparison is
  // exact: a step must come back from the text as the very same double.
  for (size_t i = 0; i < steps.size(); ++i)
    EXPECT_EQ(steps[i], (i + 1) % 7 == 0 ? 0.021337 : 1.0 / 60.0) << "frame " << i + 1;
  EXPECT_EQ(replayed.clicks, recorded.clicks);
  // Exact equality holds because the same steps are added in the same order.
  EXPECT_EQ(replayed.engine.time().time, recorded.gameTime);
  EXPECT_EQ(platform::Ui::Of(replayed.engine).screenSize(), glm::vec2(540, 960));
  EXPECT_EQ(replayed.prefs->GetString("PLAYER_DATA"), "{\"coin\":5}") << "the profile the recording started from";
  // The press by object at frame 70 was on the first twin, the one its path leads to, so there is
  // nothing to warn about.
  EXPECT_EQ(log.Count(platform::log::Level::Warning, "names another object"), 0);
}

TEST(InputReplay, APressOfAnObjectWhosePathLeadsElsewhereIsToldOnce) {
  LogCapture log;
  ScratchFolder folder;
  const Recorded recorded = RecordAPlayer(folder.path() / "run.replay", 30, [](SmallRun& run, long frame) {
    if (frame == 3 || frame == 8) run.input().Press(run.twinB);  // its path names the first twin
  });
  // Both presses must reach the right-hand twin while recording, although the warning for them
  // comes only once.
  EXPECT_EQ(std::count_if(recorded.clicks.begin(), recorded.clicks.end(),
                          [](const std::string& c) { return c.rfind("twin right", 0) == 0; }),
            2);
  EXPECT_EQ(log.Count(platform::log::Level::Warning, "the press of UI/CanvasShop/Twin names another object"), 1);
}

TEST(InputReplay, ARecordingThatDiffersFromItsRunStopsAtTheNextCheck) {
  LogCapture log;
  ScratchFolder folder;
  game::Recording recording;
  std::string error;
  ASSERT_TRUE(game::ParseRecording(RecordAPlayer(folder.path() / "run.replay").text, "test.replay", recording, error));
  // One frame of the second second steps longer than it was recorded.
  game::Recording tampered = recording;
  tampered.steps.clear();
  // The steps are rebuilt with one entry for each frame. Frame 75 is not a multiple of 7, so it
  // was recorded at 1/60 s; at 0.5 s the game time runs about 0.48 s ahead from there on.
  for (long frame = 1; frame <= recording.frameCount(); ++frame)
    tampered.steps.push_back({frame == 75 ? 0.5 : frame % 7 == 0 ? 0.021337 : 1.0 / 60.0, 1});
  game::InputReplay replay(tampered);
  SmallRun replayed(kRecordedAt);
  Play(replay, replayed);

  EXPECT_TRUE(replay.diverged());
  // The quit request is what ended the loop in Play, 30 frames before the recording's end.
  EXPECT_TRUE(replayed.engine.quitRequested());
  EXPECT_EQ(replay.framesPlayed(), 120) << "stopped at the first check after the change";
  EXPECT_FALSE(replay.Finish(error));
  EXPECT_NE(error.find("at frame 120: game time "), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(InputReplay, ARunThatStopsBeforeTheRecordingEndsDoesNotPass) {
  LogCapture log;
  ScratchFolder folder;
  auto replay = Load(RecordAPlayer(folder.path() / "run.replay", 30).text);
  SmallRun replayed(kRecordedAt);
  std::string error;
  ASSERT_TRUE(replay->PrepareStore(*replayed.prefs, error)) << error;
  replay->Begin(replayed.engine);
  // Only 12 of 30 frames are taken, so NextStep has a value each time. The steps are the recorded
  // ones, which leaves the early stop as the reason Finish fails.
  for (int i = 0; i < 12; ++i) replayed.engine.Step(*replay->NextStep());
  EXPECT_FALSE(replay->Finish(error));
  EXPECT_NE(error.find("stopped at frame 12 of the recording's 30"), std::string::npos) << error;
}

TEST(InputReplay, TheDataFoldersProfileIsFilledOnlyWhenEmptyOrAlreadyTheRecordedOne) {
  game::Recording recording;
  // One number and one text: a preference is compared by kind as well as by value, which the case
  // "a number as text" below depends on.
  recording.header.preferences = {{"ConsentFlow_ConsentAgree", 1}, {"PLAYER_DATA", std::string("{\"coin\":5}")}};
  const game::InputReplay replay(recording);
  std::string error;

  platform::MemoryPreferenceStore empty;
  EXPECT_TRUE(replay.PrepareStore(empty, error)) << error;
  EXPECT_EQ(empty.GetInt("ConsentFlow_ConsentAgree"), 1);
  EXPECT_EQ(empty.GetString("PLAYER_DATA"), "{\"coin\":5}");
  // The store is now filled by the first call, so this one takes the path where the profile is
  // already there and matches.
  EXPECT_TRUE(replay.PrepareStore(empty, error)) << "the same profile again: " << error;

  struct Case {
    const char* name;
    std::function<void(platform::PreferenceStore&)> change;
  };
  const Case others[] = {
      {"more gold", [](auto& s) { s.SetString("PLAYER_DATA", "{\"coin\":6}"); }},
      {"a key more", [](auto& s) { s.SetInt("TUTORIAL", 1); }},
      {"a key less", [](auto& s) { s.DeleteKey("ConsentFlow_ConsentAgree"); }},
      {"a number as text", [](auto& s) { s.SetString("ConsentFlow_ConsentAgree", "1"); }},
  };
  for (const Case& c : others) {
    // A new store for each case, filled with the recorded profile first, so that the one change
    // made to it is the only difference.
    platform::MemoryPreferenceStore store;
    replay.PrepareStore(store, error);
    c.change(store);
    // Taken after the change and before the refused call, to show that a refusal writes nothing.
    const std::vector<std::string> keys = store.Keys();
    const std::string profile = store.GetString("PLAYER_DATA");
    EXPECT_FALSE(replay.PrepareStore(store, error)) << c.name;
    EXPECT_NE(error.find("replay into an empty data folder"), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(store.Keys(), keys) << c.name << ": left alone";
    EXPECT_EQ(store.GetString("PLAYER_DATA"), profile) << c.name << ": left alone";
  }
}

TEST(InputReplay, TheCalendarClockFollowsTheFramesFromTheRecordedStart) {
  Engine engine;
  auto clock = std::make_shared<game::FrameWallClock>(-1500);  // before 1970 keeps its milliseconds whole
  // -1500 ms is -2 s plus 500 ms: seconds round down, not towards zero, so the millisecond part
  // stays positive.
  EXPECT_EQ(clock->Now().secondsSince1970Local, -2);
  EXPECT_EQ(clock->Now().millisecond, 500);
  game::FrameWallClock::Follow(engine, clock);
  // A third of a second a frame for three frames: rounding never adds up.
  for (int i = 0; i < 3; ++i) engine.Step(1.0 / 3.0);
  // Three thirds add 1000 ms, giving -500 ms, which is -1 s plus 500 ms. Cutting each frame to 333
  // ms would add 999 and show 499 here.
  EXPECT_EQ(clock->Now().secondsSince1970Local, -1);
  EXPECT_EQ(clock->Now().millisecond, 500);
  engine.SetTimeScale(0);  // a paused game: the calendar goes on
  engine.Step(2.0);
  // The 2 s step counts in full at time scale 0: -500 + 2000 = 1500 ms, which is second 1.
  EXPECT_EQ(clock->Now().secondsSince1970Local, 1);
}

}  // namespace

TEST(StateCheck, EveryPartOfTheCheckAloneTellsARunFromItsRecording) {
  game::StateCheck recorded;
  recorded.scene = 1;
  recorded.gameTimeMs = 61000;
  recorded.playerMm = std::array<int64_t, 3>{1000, 0, -2500};
  recorded.gold = 150;
  recorded.screens = {"CanvasGameplay"};
  recorded.theme = "Beach";
  recorded.catwalk = 0;
  // Equal checks must give an empty text first; otherwise the cases below could not put a
  // difference down to their own change.
  ASSERT_EQ(game::DescribeDifferences(recorded, recorded), "");
  struct Case {
    const char* says;
    std::function<void(game::StateCheck&)> change;
  };
  // Each case changes one field and gives the whole expected text, so a field left out, or another
  // one named with it, fails. Positions are kept in millimetres and told in metres: 1001 reads as
  // 1.001.
  const Case cases[] = {
      {"scene 0 (recorded 1)", [](game::StateCheck& c) { c.scene = 0; }},
      {"game time 61017 ms (recorded 61000 ms)", [](game::StateCheck& c) { c.gameTimeMs = 61017; }},
      {"player at (1.001, 0.000, -2.500) m (recorded (1.000, 0.000, -2.500) m)",
       [](game::StateCheck& c) { (*c.playerMm)[0] = 1001; }},
      {"gold 130 (recorded 150)", [](game::StateCheck& c) { c.gold = 130; }},
      {"gold none (recorded 150)", [](game::StateCheck& c) { c.gold.reset(); }},
      {"screens CanvasGameplay CanvasCabin (recorded CanvasGameplay)",
       [](game::StateCheck& c) { c.screens.push_back("CanvasCabin"); }},
      {"theme Sport (recorded Beach)", [](game::StateCheck& c) { c.theme = "Sport"; }},
      {"rivals on the catwalk 1 (recorded 0)", [](game::StateCheck& c) { c.catwalk = 1; }},
  };
  for (const Case& c : cases) {
    game::StateCheck now = recorded;
    c.change(now);
    // The recorded check is the first argument and the run's own the second, while the text puts
    // the run's value first and the recorded one in brackets.
    EXPECT_EQ(game::DescribeDifferences(recorded, now), c.says);
  }
}
