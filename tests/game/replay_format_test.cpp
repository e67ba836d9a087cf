// The recording's file: what is written reads back exactly, and a damaged or hostile file is
// refused with one line that names the file and the line and quotes nothing of it.
#include "game/replay_format.h"

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/json_lines.h"

namespace {

using game::Recording;
using game::RecordedFrame;
using game::StepRun;
using Kind = platform::InputEvent::Kind;

// Builds the events that carry an id and a position; the path stays empty, and the read-back test
// expects it empty again.
platform::InputEvent Pointer(Kind kind, int id, glm::vec2 at) {
  platform::InputEvent e;
  e.kind = kind;
  e.pointerId = id;
  e.position = at;
  return e;
}

// A press is identified by its path alone, so the id and position keep their defaults and are not
// compared after reading.
platform::InputEvent Press(std::string path) {
  platform::InputEvent e;
  e.kind = Kind::Press;
  e.path = std::move(path);
  return e;
}

// A recording with the awkward values the format has to carry. The runs hold 1 + 118 + 1 + 1 = 121
// frames, and the last recorded frame is 121, so it sits exactly on the end. Frame numbers must
// rise strictly; the parser refuses a repeated or lower one.
Recording Sample() {
  Recording r;
  r.header.identity = {"0.1", "0123456789abcdef", "fedcba9876543210"};
  // This is 2^64 - 1, which neither a signed 64-bit integer nor a double can hold exactly, so the
  // seed has to be read as an unsigned integer.
  r.header.seed = 18446744073709551615ULL;  // the largest seed there is
  r.header.clockMs = 1798075393250;
  r.header.screen = {540, 960};
  // The text holds quotes and a line break. Both must be escaped, or the header would spill onto a
  // second line of a format that is read line by line.
  r.header.preferences = {{"ConsentFlow_ConsentAgree", 1}, {"PLAYER_DATA", std::string("{\"coin\":225}\n\"q\"")}};
  // A window's steps, some equal and some not, and a headless run's.
  r.steps = {{0.016734, 1}, {1.0 / 60.0, 118}, {0.0, 1}, {1.0 / 3.0, 1}};
  RecordedFrame a;
  a.frame = 1;
  a.screen = glm::vec2(1080, 1920);
  RecordedFrame b;
  // One frame carries Down, Move, Up, Press, CloseAd and Stick events. They are compared by index
  // later, so their order must survive as well as their values, among them a negative id, a
  // coordinate small enough to need an exponent and a path with a space.
  b.frame = 42;
  // A joystick's position, not a round number of pixels.
  b.input = {Pointer(Kind::Down, 7, {259.19998f, 1651.2f}), Pointer(Kind::Move, 7, {298.11224f, 1487.7686f}),
             Pointer(Kind::Up, -3, {-1.5f, 1.0e-7f}), Press("CanvasStart/BtnStart"), Press("UI/Screens/CanvasEnd/Btn Ok")};
  platform::InputEvent close;
  close.kind = Kind::CloseAd;
  b.input.push_back(close);
  platform::InputEvent stick;  // a pad's stick: analog, not a round number
  stick.kind = Kind::Stick;
  stick.pointerId = 2;
  stick.position = {0.70710677f, -0.31234567f};
  b.input.push_back(stick);
  RecordedFrame c;
  c.frame = 60;
  // Here the optional fields are set, some to zero, while the check of frame 121 leaves them
  // empty. Comparing both shows that a zero is not read back as absent, nor an absent value as
  // zero.
  c.check = game::StateCheck{1, 3167, std::array<int64_t, 3>{1250, 0, -4300}, 100, {"CanvasStart", "CanvasGameplay"},
                             "Modern", 0};
  RecordedFrame d;
  d.frame = 121;
  d.check = game::StateCheck{0, 2000, std::nullopt, std::nullopt, {}, "", std::nullopt};  // before the game scene
  r.frames = {a, b, c, d};
  return r;
}

// Lays the recording out as a file with its steps in two batches. The first holds 1 + 118 = 119
// frames, then come all the frame lines, then the last two steps. Frame 121 is thus named before
// the steps that reach it, so a reader can compare frame numbers with the step total only once the
// end line is reached. The recording needs at least two runs for the split.
std::string Text(const Recording& r) {
  std::string text = game::HeaderLine(r.header) + "\n";
  text += game::StepsLine({r.steps.begin(), r.steps.begin() + 2}) + "\n";
  for (const RecordedFrame& f : r.frames) text += game::FrameLine(f) + "\n";
  text += game::StepsLine({r.steps.begin() + 2, r.steps.end()}) + "\n";
  return text + game::EndLine(r.frameCount()) + "\n";
}

TEST(ReplayFormat, WhatIsWrittenReadsBackExactly) {
  const Recording sample = Sample();
  Recording read;
  std::string error;
  ASSERT_TRUE(game::ParseRecording(Text(sample), "show.replay", read, error)) << error;

  EXPECT_EQ(read.header.identity.gameVersion, "0.1");
  EXPECT_EQ(read.header.identity.content, sample.header.identity.content);
  EXPECT_EQ(read.header.identity.settings, sample.header.identity.settings);
  EXPECT_EQ(read.header.seed, sample.header.seed);
  EXPECT_EQ(read.header.clockMs, sample.header.clockMs);
  EXPECT_EQ(read.header.screen, sample.header.screen);
  EXPECT_EQ(read.header.preferences, sample.header.preferences);
  // Bit for bit: a step read back a hair off would step another game.
  EXPECT_EQ(read.steps, sample.steps);
  EXPECT_EQ(read.frameCount(), 121);
  // Fatal, because the loop below indexes both lists by the same position; the input sizes are
  // checked the same way.
  ASSERT_EQ(read.frames.size(), sample.frames.size());
  for (size_t i = 0; i < read.frames.size(); ++i) {
    const RecordedFrame& got = read.frames[i];
    const RecordedFrame& want = sample.frames[i];
    EXPECT_EQ(got.frame, want.frame);
    EXPECT_EQ(got.screen, want.screen);
    EXPECT_EQ(got.check, want.check);
    ASSERT_EQ(got.input.size(), want.input.size());
    for (size_t e = 0; e < got.input.size(); ++e) {
      EXPECT_EQ(got.input[e].kind, want.input[e].kind) << "event " << e;
      EXPECT_EQ(got.input[e].path, want.input[e].path) << "event " << e;
      // These two kinds are written without an id or position, so there is nothing read back to
      // compare.
      if (want.input[e].kind == Kind::Press || want.input[e].kind == Kind::CloseAd) continue;
      EXPECT_EQ(got.input[e].pointerId, want.input[e].pointerId) << "event " << e;
      EXPECT_EQ(got.input[e].position, want.input[e].position) << "event " << e;
    }
  }
}

TEST(ReplayFormat, EqualStepsAreOneRunAndPositionsStayShort) {
  Recording r = Sample();
  // A run of several equal steps is written as a pair of step and count, a single step as a bare
  // number. The digits are just enough to read back the same double.
  const std::string steps = game::StepsLine({{1.0 / 60.0, 600}, {0.016734, 1}});
  EXPECT_EQ(steps, R"({"steps":[[0.016666666666666666,600],0.016734]})");
  // This is frame 42. Its coordinates are floats and must be printed with the digits a float
  // needs; widened to double first, 259.19998 would show a longer tail.
  const std::string frame = game::FrameLine(r.frames[1]);
  EXPECT_NE(frame.find("[\"down\",7,259.19998,1651.2]"), std::string::npos) << frame;

  // Runs split over two lines read as one.
  Recording read;
  std::string error;
  // The first line ends with two steps of 0.5 and the next begins with three, so they merge into
  // one run of five; with the single 0.25 that makes the 6 frames the end line states. The text
  // also has a CRLF line end, a blank line and no line break after the end line, all of which must
  // be accepted.
  const std::string text = game::HeaderLine(r.header) + "\n" + game::StepsLine({{0.5, 2}}) + "\n" +
                           game::StepsLine({{0.5, 3}, {0.25, 1}}) + "\r\n\n" + game::EndLine(6);
  ASSERT_TRUE(game::ParseRecording(text, "runs", read, error)) << error;
  EXPECT_EQ(read.steps, (std::vector<StepRun>{{0.5, 5}, {0.25, 1}}));
}

// One refused file. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores. The expected text is matched as a substring, which leaves the
// rest of the message free to change.
struct Damaged {
  const char* name;
  std::string text;  // the lines after a good header; "HEADER" stands for it
  const char* says;  // part of the refusal
};

// Every case holds "SECRET" where a careless error would quote the text.
std::vector<Damaged> DamagedFiles() {
  // A header known to be good, so that the refusal comes from what follows it.
  const std::string header = game::HeaderLine(Sample().header);
  const auto withHeader = [&](const std::string& rest) { return header + "\n" + rest; };
  // Forty nested arrays: valid JSON, so only the depth limit can refuse it.
  std::string deep = std::string(40, '[') + "\"SECRET\"" + std::string(40, ']');
  // Several values would turn into acceptable ones if converted carelessly. A seed of -1 wraps to
  // 2^64 - 1, which the sample uses as a valid seed, and pointer id 4294967296 is 2^32, which
  // becomes 0 when cut to 32 bits. EndlessFrames goes over its limit by a single frame, 5184000 +
  // 1. The NUL byte is appended as a string of length one, since a NUL inside a plain literal
  // would end the text there and lose what follows.
  return {
      {"empty", "", "holds no recording"},
      {"CutOff", withHeader(R"({"steps":[[0.016,60]]})" "\n" R"({"frame":60,"check":{"scene":0,"time":1000}})"),
       "has no end line"},
      {"NotJson", withHeader("{\"steps\":[SECRET]}\n{\"end\":0}"), "line 2 is not valid JSON at byte"},
      {"NoHeader", "{\"steps\":[0.016]}\n{\"end\":1}", "line 1 is not the header"},
      {"NewerFormat", "{\"replay\":2,\"game\":\"SECRET\"}\n{\"end\":0}", "format 2; this game reads format 1"},
      {"HeaderWithControlBytes",
       "{\"replay\":1,\"game\":\"0.1\\u001b[2J\",\"content\":\"0123456789abcdef\",\"settings\":\"0123456789abcdef\","
       "\"seed\":1,\"clock\":0,\"screen\":[540,960]}\n{\"end\":0}",
       "has no game version"},
      {"NegativeSeed",
       "{\"replay\":1,\"game\":\"0.1\",\"content\":\"0123456789abcdef\",\"settings\":\"0123456789abcdef\","
       "\"seed\":-1,\"clock\":0,\"screen\":[540,960]}\n{\"end\":0}",
       "has no seed"},
      {"HugeScreen",
       "{\"replay\":1,\"game\":\"0.1\",\"content\":\"0123456789abcdef\",\"settings\":\"0123456789abcdef\","
       "\"seed\":1,\"clock\":0,\"screen\":[1e300,960]}\n{\"end\":0}",
       "has no screen"},
      {"NegativeStep", withHeader("{\"steps\":[-0.5]}\n{\"end\":1}"), "line 2 has a step that is not"},
      {"StepOfAnHour", withHeader("{\"steps\":[[3600,1]]}\n{\"end\":1}"), "line 2 has a step run that is not"},
      {"EndlessFrames", withHeader("{\"steps\":[[0.016,5184000],[0.017,1]]}\n{\"end\":5184001}"),
       "past 5184000 frames"},
      {"StepsAndEndDisagree", withHeader("{\"steps\":[[0.016,60]]}\n{\"end\":61}"),
       "ends after 61 frames, but the steps hold 60"},
      {"FrameAfterTheEnd", withHeader("{\"steps\":[[0.016,60]]}\n{\"frame\":61,\"input\":[[\"close_ad\"]]}\n{\"end\":60}"),
       "before the recorded frame 61"},
      {"FramesGoBack",
       withHeader("{\"steps\":[[0.016,60]]}\n{\"frame\":9,\"input\":[]}\n{\"frame\":9,\"input\":[]}\n{\"end\":60}"),
       "line 4 names frame 9 after frame 9"},
      {"UnknownEvent", withHeader("{\"steps\":[[0.016,60]]}\n{\"frame\":9,\"input\":[[\"SECRET\",1]]}\n{\"end\":60}"),
       "line 3 has an input event that is not"},
      {"FarPointer",
       withHeader("{\"steps\":[[0.016,60]]}\n{\"frame\":9,\"input\":[[\"down\",1,1e12,5]]}\n{\"end\":60}"),
       "has a pointer event that is not"},
      {"PointerIdPast32Bits",
       withHeader("{\"steps\":[[0.016,60]]}\n{\"frame\":9,\"input\":[[\"move\",4294967296,1,5]]}\n{\"end\":60}"),
       "has a pointer event that is not"},
      {"StickPastFullDeflection",
       withHeader("{\"steps\":[[0.016,60]]}\n{\"frame\":9,\"input\":[[\"stick\",1,1.5,0]]}\n{\"end\":60}"),
       "has a stick event that is not"},
      {"NoSuchStick",
       withHeader("{\"steps\":[[0.016,60]]}\n{\"frame\":9,\"input\":[[\"stick\",0,0,0]]}\n{\"end\":60}"),
       "has a stick event that is not"},
      {"PressWithRawBytes",
       withHeader("{\"steps\":[[0.016,60]]}\n{\"frame\":9,\"input\":[[\"press\",\"SECRET\\u0007\"]]}\n{\"end\":60}"),
       "has a press that is not"},
      {"CheckOfTheWrongKind",
       withHeader("{\"steps\":[[0.016,60]]}\n{\"frame\":60,\"check\":{\"scene\":1,\"time\":1,\"gold\":\"SECRET\"}}\n"
                  "{\"end\":60}"),
       "has gold that is not"},
      {"UnknownKey", withHeader("{\"steps\":[[0.016,60]]}\n{\"frame\":1,\"SECRET\":1}\n{\"end\":60}"),
       "has a frame key this game does not know"},
      {"AfterTheEnd", withHeader("{\"end\":0}\n{\"steps\":[0.016]}"), "line 3 comes after the end line"},
      {"TooDeep", withHeader(deep + "\n{\"end\":0}"), "nests deeper than"},
      {"NulByte", withHeader("{\"steps\":[0.016]}\n{\"end\":1}" + std::string(1, '\0') + "SECRET"), "holds a NUL byte"},
      {"NotAnObject", withHeader("[\"SECRET\"]\n{\"end\":0}"), "line 2 is not a JSON object"},
  };
}

class DamagedRecording : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedRecording, IsRefusedWithOneLineThatQuotesNothing) {
  const Damaged& c = GetParam();
  Recording read;
  // A marker no case contains. Many cases fail only after a valid header has been read, so finding
  // 99 at the end shows that the parser does not fill the caller's recording until the whole file
  // is accepted.
  read.header.seed = 99;
  std::string error;
  EXPECT_FALSE(game::ParseRecording(c.text, "show.replay", read, error));
  EXPECT_NE(error.find(c.says), std::string::npos) << error;
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix.
  EXPECT_EQ(error.rfind("show.replay", 0), 0u) << "names the file first: " << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
  EXPECT_EQ(read.header.seed, 99u) << "what was there is left as it was";
}

// The cases are built before any test runs, so HeaderLine is already called at that point and must
// not depend on anything a test sets up.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedRecording, ::testing::ValuesIn(DamagedFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayFormat, AFileTooLargeIsRefusedUnreadAndAMissingOneSaysSo) {
  testsupport::ScratchFolder folder;
  const auto big = folder.path() / "big.replay";
  {
    // Seeking to the limit and writing one byte gives a file of kMaxReplayBytes + 1, the smallest
    // size that is too large, without writing the bytes before it. The block closes the stream, so
    // the full size is on disk before the file is read.
    std::ofstream out(big, std::ios::binary);
    out.seekp(static_cast<std::streamoff>(game::kMaxReplayBytes));
    out.put('x');
  }
  Recording read;
  std::string error;
  EXPECT_FALSE(game::ReadRecording(big, read, error));
  EXPECT_NE(error.find("big.replay is larger than"), std::string::npos) << error;
  EXPECT_FALSE(game::ReadRecording(folder.path() / "none.replay", read, error));
  EXPECT_NE(error.find("none.replay does not exist"), std::string::npos) << error;
  // The path exists, so the check for a missing file does not cover it; only the refusal is
  // tested, not its wording.
  EXPECT_FALSE(game::ReadRecording(folder.path(), read, error)) << "a folder is no recording";
}

}  // namespace
