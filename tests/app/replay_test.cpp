// The game's own program recording a headless show and playing it back: the same show line
// and the same saved profile; a recording of another game, damaged or tampered with is
// refused or stopped with one clear line and a failing exit code.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game_version.h"
#include "game/replay_format.h"
#include "platform/system/prefs.h"
#include "tests/support/json_lines.h"
#include "tests/support/run_program.h"

namespace {

using testsupport::LinesStartingWith;
using testsupport::ProgramRun;
using testsupport::ScratchFolder;

// Googletest builds a new fixture for each test, so each one has its own scratch folder, and
// recordings, data folders and copied assets made by one test never reach another.
class ReplayProgram : public ::testing::Test {
 protected:
  ProgramRun Game(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
    return testsupport::RunProgram(FS_GAME_PROGRAM, args, folder.path(), env);
  }
  std::string In(const std::string& name) const { return (folder.path() / name).string(); }

  // A recording of the start of a show: the consent panel, the start screen and some
  // walking in the shop. Cut short by --max-frames, the run itself reports the show unfinished.
  game::Recording RecordTheStartOfAShow() {
    // A new player looks at the settings and the gifts before the first show: 40 s reach the shop.
    const ProgramRun run = Game({"--headless", "--seed", "3", "--max-frames", "2400", "--data-dir", In("recorded"),
                                 "--record", In("start.replay")});
    // The exit code is left unchecked because a run cut short reports its show unfinished; this
    // line in the log stands in for it.
    EXPECT_NE(run.err.find("recording: 2400 frames"), std::string::npos) << run.err;
    game::Recording recording;
    std::string error;
    EXPECT_TRUE(game::ReadRecording(folder.path() / "start.replay", recording, error)) << error;
    return recording;
  }

  // Writes a recording back in the file's line order: header, steps, one line per frame, then the
  // end line. The end line's count is taken from the recording itself, so an edited recording is
  // still a complete file and is turned down only for what the test changed.
  void Write(const game::Recording& r, const std::string& name) {
    std::ofstream out(folder.path() / name, std::ios::binary);
    out << game::HeaderLine(r.header) << '\n' << game::StepsLine(r.steps) << '\n';
    for (const game::RecordedFrame& frame : r.frames) out << game::FrameLine(frame) << '\n';
    out << game::EndLine(r.frameCount()) << '\n';
  }

  ScratchFolder folder;
};

// Counts matches that don't overlap, since the search resumes after the whole match: "aa" occurs
// twice in "aaaa". The part must not be empty, or the search would never move on.
int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

std::map<std::string, std::string> Preferences(const std::filesystem::path& dataFolder) {
  platform::SqlitePreferenceStore store(dataFolder);
  std::map<std::string, std::string> values;
  // Each value carries its kind, so a number 5 ("int 5") and a text 5 ("text 5") compare as
  // different.
  for (const std::string& key : store.Keys())
    values[key] = store.KindOf(key) == platform::PreferenceKind::Int ? "int " + std::to_string(store.GetInt(key))
                                                                     : "text " + store.GetString(key);
  return values;
}

TEST_F(ReplayProgram, ARecordedHeadlessShowReplaysToTheSameShowAndProfile) {
  const ProgramRun recorded =
      Game({"--headless", "--seed", "11", "--shows", "1", "--data-dir", In("recorded"), "--record", In("show.replay")});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  const std::vector<std::string> shows = LinesStartingWith(recorded.out, "{\"show\":");
  ASSERT_EQ(shows.size(), 1u) << recorded.out;

  const ProgramRun replayed = Game({"--headless", "--replay", In("show.replay"), "--data-dir", In("replayed")});
  EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
  EXPECT_EQ(LinesStartingWith(replayed.out, "{\"show\":"), shows);
  EXPECT_EQ(LinesStartingWith(replayed.err, "replay: ").size(), 1u) << replayed.err;
  const auto profile = Preferences(folder.path() / "recorded");
  // Without this, two empty stores would compare equal below and prove nothing.
  ASSERT_TRUE(profile.count("PLAYER_DATA"));
  EXPECT_EQ(Preferences(folder.path() / "replayed"), profile);

  // The recording's own folder now holds the profile the show ended with: a replay there
  // would start from another one, and must not overwrite it.
  const ProgramRun over = Game({"--headless", "--replay", In("show.replay"), "--data-dir", In("recorded")});
  EXPECT_NE(over.exitCode, 0);
  EXPECT_NE(over.err.find("holds a profile other than the one the recording starts from"), std::string::npos)
      << over.err;
  EXPECT_TRUE(LinesStartingWith(over.out, "{\"show\":").empty());
  // The profile was read before the refused run, so anything that run wrote to the folder would
  // show here.
  EXPECT_EQ(Preferences(folder.path() / "recorded"), profile);
}

TEST_F(ReplayProgram, ARecordingOfAnotherGameOrADamagedOneIsRefusedAtOnce) {
  const game::Recording recording = RecordTheStartOfAShow();

  game::Recording older = recording;
  // Only the version in the header changes; the steps and frames stay as recorded.
  older.header.identity.gameVersion = "0.0.9";
  Write(older, "older.replay");
  // The game data with one catalog changed by a byte.
  std::filesystem::copy(FS_SOURCE_ASSETS, folder.path() / "assets", std::filesystem::copy_options::recursive);
  // A trailing space leaves the JSON valid, so the catalog still parses and differs only in its
  // bytes.
  std::ofstream(folder.path() / "assets/catalogs/hat.json", std::ios::app) << " ";
  {
    std::ifstream in(folder.path() / "start.replay", std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    // Cuts at the last end marker, so all the lines before it stay whole and just the ending is
    // gone.
    std::ofstream(folder.path() / "cut.replay", std::ios::binary) << text.substr(0, text.rfind("{\"end\""));
    // The literal is split after \x7f because E is a hex digit and would otherwise be read as part
    // of the escape. The word SECRET is a marker: the error must not quote the file's content.
    std::ofstream(folder.path() / "garbage.replay", std::ios::binary) << "\x7f" "ELF\x01\x02 SECRET not a recording";
  }

  // Must outlive the cases, which keep only a pointer to its characters.
  const std::string anotherVersion =
      "recorded by version 0.0.9 of the game, this is version " + std::string(game::GameVersion());
  struct Case {
    const char* name;
    std::string file;
    std::map<std::string, std::string> env;
    const char* says;
  };
  const Case cases[] = {
      {"another version", "older.replay", {}, anotherVersion.c_str()},
      {"a changed catalog", "start.replay", {{"FS_ASSETS_DIR", In("assets")}}, "recorded with other game data"},
      {"other settings", "start.replay", {{"FASHIONSHOW_ADS_FILL", "never"}}, "recorded with other settings"},
      {"cut off", "cut.replay", {}, "has no end line: the recording was cut off"},
      {"not a recording", "garbage.replay", {}, "garbage.replay line 1 is not valid JSON at byte 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts with no data folder, so the check for prefs.db below speaks for this case
    // alone.
    std::filesystem::remove_all(folder.path() / "replayed");
    const ProgramRun run = Game({"--headless", "--replay", In(c.file), "--data-dir", In("replayed")}, c.env);
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> said = LinesStartingWith(run.err, "fashionshow: ");
    ASSERT_EQ(said.size(), 1u) << run.err;
    EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
    // Searches the whole error output, so a repeat of the message under another prefix would count
    // too.
    EXPECT_EQ(Occurrences(run.err, c.says), 1) << "said once: " << run.err;
    EXPECT_EQ(said[0].find("SECRET"), std::string::npos) << said[0];
    EXPECT_EQ(run.err.find("start-up:"), std::string::npos) << "refused before the game starts";
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "replayed" / "prefs.db"));
  }
}

TEST_F(ReplayProgram, ATamperedEventIsCaughtAtTheFirstCheckAfterIt) {
  game::Recording recording = RecordTheStartOfAShow();
  // The first touch that moves the walking joystick, moved far along the screen.
  game::RecordedFrame* tampered = nullptr;
  for (game::RecordedFrame& frame : recording.frames) {
    for (platform::InputEvent& event : frame.input) {
      if (event.kind != platform::InputEvent::Kind::Move) continue;
      // Screen y runs down, so this moves the touch 300 pixels left and 300 down.
      event.position += glm::vec2(-300.0f, 300.0f);
      // Points into the recording's own frames, so the vector must not grow or shrink while this
      // is in use.
      tampered = &frame;
      break;
    }
    if (tampered) break;
  }
  ASSERT_NE(tampered, nullptr) << "the recording walks the shop";
  // Rounds up to a multiple of 60, the frames at which a difference is expected to be noticed:
  // frame 130 gives 189 / 60 * 60 = 180, while frame 120 stays 120.
  const long expected = (tampered->frame + 59) / 60 * 60;
  Write(recording, "tampered.replay");

  const ProgramRun run = Game({"--headless", "--replay", In("tampered.replay"), "--data-dir", In("replayed")});
  EXPECT_EQ(run.exitCode, 1);
  const std::vector<std::string> said = LinesStartingWith(run.err, "fashionshow: the replay differs");
  ASSERT_EQ(said.size(), 1u) << run.err;
  // The exact frame is required, so a difference reported at a later check fails the test as well.
  EXPECT_NE(said[0].find("at frame " + std::to_string(expected) + ": "), std::string::npos)
      << said[0] << " (the joystick moved at frame " << tampered->frame << ")";
  EXPECT_NE(said[0].find("player at ("), std::string::npos) << said[0];
  EXPECT_EQ(Occurrences(run.err, "at frame " + std::to_string(expected) + ": "), 1) << "said once: " << run.err;
}

}  // namespace
