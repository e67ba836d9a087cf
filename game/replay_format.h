#pragma once
// The file a recorded run is kept in (fashionshow --record FILE, played back with --replay).
//
// JSON lines: one JSON object on each line, read only through platform/system/json_reader.h. The
// first line says what the recording needs to be played back; the others, in any order
// though the game writes them in frame order, say what each frame stepped and received.
// Frames count from 1, the first frame stepped after the recording began.
//
//   {"replay":1,"game":"0.1","content":"9c3e0a7d41b2f508","settings":"1f0a...","seed":7,
//    "clock":1798075393250,"screen":[1080,1920],"prefs":{"ConsentFlow_ConsentAgree":1}}
//   {"steps":[[0.016666666666666666,60]]}
//   {"frame":42,"input":[["down",7,540,1500],["move",7,552.5,1490],["up",7,552.5,1490]]}
//   {"frame":58,"input":[["press","CanvasStart/BtnPlay"],["close_ad"]]}
//   {"frame":59,"input":[["stick",1,0.70710677,-0.70710677]]}
//   {"frame":60,"check":{"scene":1,"time":3167,"player":[1250,0,-4300],"gold":100,
//             "screens":["CanvasStart"],"theme":"Modern","catwalk":0}}
//   {"frame":61,"screen":[540,960]}
//   {"end":13254}
//
// The header: "replay" is the format (1); "game" the game's version; "content" and
// "settings" the fingerprints of the game data and the settings (run_identity.h); "seed" the
// game's random seed; "clock" the calendar clock when the recording began (local
// milliseconds since 1970); "screen" the UI's screen in pixels; "prefs" every key of the
// preference store the run started from, an int or a text (the profile among them).
//
// "steps" lines hold the time step of each frame, in order, continuing from the previous
// steps line: a number is one frame, [seconds, n] is n frames of that step.
//
// A "frame" line holds what frame N had: "input", the events the UI's input queue delivered
// in its input step, in order (pointer down, move and up with the pointer's id and its
// position in screen pixels; a press by the path it was asked by, or for a press of an
// object the path from the scene's root; the close of a full-screen ad; a stick deflected by
// keys or a pad, ["stick", 1 walking or 2 camera, x, y]); "screen", the UI's
// screen when it changed before the frame; "check", the state after the frame
// (state_check.h): "player" in millimetres, "screens" the open screens by name. A key that is
// not there is nothing (a check without "player": no player yet). Frame numbers rise from
// line to line.
//
// "end" closes the file with the number of frames, which the steps must add up to. A file
// without it was cut off and is refused, as is one that is larger than kMaxReplayBytes, is
// not JSON lines, has a key or a value of the wrong kind or out of its range, or holds
// anything after the end. The error names the file and the line, never its text.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "game/run_identity.h"
#include "game/state_check.h"
#include "platform/ui/ui_input.h"

namespace game {

inline constexpr int kReplayFormat = 1;
// A recording of real use holds a few hundred kilobytes an hour headless, a few megabytes in
// the window (whose steps vary).
inline constexpr size_t kMaxReplayBytes = 64 * 1024 * 1024;
// A day of frames at 60 a second.
inline constexpr long kMaxReplayFrames = 60L * 60 * 60 * 24;
// A frame of the window is capped at a third of a second; headless steps 1/60.
inline constexpr double kMaxReplayStep = 1.0;

struct RecordedPreference {
  std::string key;
  std::variant<int, std::string> value;
  bool operator==(const RecordedPreference&) const = default;
};

struct ReplayHeader {
  RunIdentity identity;
  uint64_t seed = 0;
  int64_t clockMs = 0;
  glm::vec2 screen{0.0f};
  std::vector<RecordedPreference> preferences;  // sorted by key
};

// `frames` frames that each step `seconds` of real time.
struct StepRun {
  double seconds = 0;
  long frames = 0;
  bool operator==(const StepRun&) const = default;
};

struct RecordedFrame {
  long frame = 0;
  std::optional<glm::vec2> screen;
  // Presses are by path (byObject false, no object).
  std::vector<platform::InputEvent> input;
  std::optional<StateCheck> check;
  bool empty() const { return !screen && input.empty() && !check; }
};

struct Recording {
  ReplayHeader header;
  std::vector<StepRun> steps;
  std::vector<RecordedFrame> frames;  // rising frame numbers
  long frameCount() const;
};

// The lines, each without its newline.
std::string HeaderLine(const ReplayHeader& header);
std::string StepsLine(const std::vector<StepRun>& steps);
std::string FrameLine(const RecordedFrame& frame);
std::string EndLine(long frames);

// Parses a whole recording; false with `error` (one line naming `source` and the line) when
// the text is damaged or out of bounds, leaving `out` as it was.
bool ParseRecording(std::string_view text, std::string_view source, Recording& out, std::string& error);
// The same for a file, refused unread when it is larger than kMaxReplayBytes.
bool ReadRecording(const std::filesystem::path& file, Recording& out, std::string& error);

}  // namespace game
