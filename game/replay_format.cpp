/*
 * Turns a recording into lines of JSON and back, one object to a line: the header, then steps and
 * frame lines, then the end. HeaderLine, StepsLine, FrameLine and EndLine write; ParseRecording
 * splits a text into lines and hands them to a Reader, which fills a Recording and stops at the
 * first line that breaks a rule. The Reader remembers between lines whether the header and the end
 * were seen, and how many frames the steps hold so far. The keys are spelled out on both sides, so
 * a change to one needs the same change in the other.
 */
#include "game/replay_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/system/json_reader.h"

namespace game {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using Kind = platform::InputEvent::Kind;

// Far beyond any real screen or any position on one.
constexpr double kMaxPixels = 1.0e6;
// Screen() applies this limit, but the messages in Header and Frame spell out 16384 themselves and
// have to change with it.
constexpr double kMaxScreen = 16384.0;
// Bounds the path of a press and also the key of a preference.
constexpr size_t kMaxPathBytes = 1024;
constexpr size_t kMaxNameBytes = 128;
constexpr size_t kMaxPreferences = 1024;
constexpr size_t kMaxScreensOpen = 64;
// Every line is a flat object or holds arrays of arrays at most.
constexpr int kLineDepth = 4;
// Millimetres of a world a few hundred metres wide; game time of a day's frames.
constexpr int64_t kMaxMillimetres = 1000LL * 1000 * 1000;
// The leading 1000LL makes the whole product 64-bit; 366 days come to 31,622,400,000 ms, more than
// 32 bits hold.
constexpr int64_t kMaxGameTimeMs = 1000LL * 60 * 60 * 24 * 366;
// The calendar clock within the years 0001 to 9999, either side of 1970.
constexpr int64_t kMaxClockMs = 253402300800000LL;

// The shortest decimal that reads back as the same float, so positions stay short.
double Short(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  // A plain cast of 0.1f would be written as 0.10000000149011612. Going through the text "0.1"
  // gives the double that is written as 0.1. The cast stays as the result should the text not
  // parse.
  double result = static_cast<double>(value);
  std::from_chars(text, written.ptr, result);
  return result;
}

// The one table of event names: EventJson writes from it and KindNamed searches it, so the two
// directions cannot drift apart.
constexpr std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::Down: return "down";
    case Kind::Move: return "move";
    case Kind::Up: return "up";
    case Kind::Press: return "press";
    case Kind::CloseAd: return "close_ad";
    case Kind::Stick: return "stick";
  }
  // Reached only for a value outside the enumeration. KindNamed does not know "?", so such an
  // event would be refused on reading.
  return "?";
}

std::optional<Kind> KindNamed(std::string_view name) {
  // A new kind has to be added to this list as well as to KindName, or it could be written but not
  // read back.
  for (Kind kind : {Kind::Down, Kind::Move, Kind::Up, Kind::Press, Kind::CloseAd, Kind::Stick})
    if (KindName(kind) == name) return kind;
  return std::nullopt;
}

// Capital letters are refused, so a fingerprint has a single spelling and can be compared as text.
bool IsHex16(const std::string& text) {
  return text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// A version as the build writes it: digits, letters, dots, plus and minus signs.
bool IsVersion(const std::string& text) {
  return !text.empty() && text.size() <= 32 && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '+' ||
           c == '-';
  });
}

// A name shown in messages: printable ASCII only, so a hostile file cannot put raw bytes in
// a log line or on the terminal.
bool IsPlainName(const std::string& text, size_t maxBytes) {
  return !text.empty() && text.size() <= maxBytes &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

// Takes whole numbers only: 3.0 is held as a floating-point value and refused, as is a text or a
// boolean. None is returned for a wrong type and for a value out of range alike, so the caller's
// message has to cover both.
std::optional<int64_t> Integer(const Json& value, int64_t min, int64_t max) {
  int64_t n = 0;
  // The JSON library counts an unsigned number as an integer too, so this case has to come first.
  // A value such as 9223372036854775808 is then refused here and does not turn negative in the
  // cast.
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    n = static_cast<int64_t>(u);
  } else if (value.is_number_integer()) {
    n = value.get<int64_t>();
  } else {
    return std::nullopt;
  }
  if (n < min || n > max) return std::nullopt;
  return n;
}

// Whole numbers pass as well, so a position may be written 5 or 5.0.
std::optional<double> Number(const Json& value, double min, double max) {
  if (!value.is_number()) return std::nullopt;
  const double d = value.get<double>();
  // Comparisons with a NaN are false, so the range test alone would let one through.
  if (!std::isfinite(d) || d < min || d > max) return std::nullopt;
  return d;
}

// A side of less than 1 pixel is refused, so a screen read from a recording has no zero or
// negative size.
std::optional<glm::vec2> Screen(const Json& value) {
  if (!value.is_array() || value.size() != 2) return std::nullopt;
  const auto w = Number(value[0], 1.0, kMaxScreen);
  const auto h = Number(value[1], 1.0, kMaxScreen);
  if (!w || !h) return std::nullopt;
  return glm::vec2(static_cast<float>(*w), static_cast<float>(*h));
}

// Every key of `object` is one of `known`.
bool OnlyKeys(const Json& object, std::initializer_list<std::string_view> known) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
      return false;
    }
  }
  return true;
}

// Parts the state did not have are left out, not written as null, because Check() refuses a null
// in any of them. The open screens are written even when there are none.
OrderedJson CheckJson(const StateCheck& check) {
  OrderedJson out;
  out["scene"] = check.scene;
  out["time"] = check.gameTimeMs;
  if (check.playerMm) out["player"] = {(*check.playerMm)[0], (*check.playerMm)[1], (*check.playerMm)[2]};
  if (check.gold) out["gold"] = *check.gold;
  out["screens"] = check.screens;
  // IsPlainName refuses an empty text, so an empty theme has to be left out; Check() then leaves
  // the field as it was, empty.
  if (!check.theme.empty()) out["theme"] = check.theme;
  if (check.catwalk) out["catwalk"] = *check.catwalk;
  return out;
}

// The first element names the kind and decides how many follow: three for a pointer or a stick,
// one for a press, none for the close of an ad. Event() insists on exactly these lengths.
OrderedJson EventJson(const platform::InputEvent& event) {
  OrderedJson out = OrderedJson::array({std::string(KindName(event.kind))});
  switch (event.kind) {
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
      out.push_back(event.pointerId);
      out.push_back(Short(event.position.x));
      out.push_back(Short(event.position.y));
      break;
    case Kind::Press: out.push_back(event.path); break;
    case Kind::CloseAd: break;
    case Kind::Stick:
      out.push_back(event.pointerId);
      out.push_back(Short(event.position.x));
      out.push_back(Short(event.position.y));
      break;
  }
  return out;
}

// Reads the lines of one recording, keeping the first fault.
class Reader {
 public:
  // Keeps a view of the name and a reference to the recording, so both must outlive the Reader.
  Reader(std::string_view source, Recording& out) : source_(source), out_(out) {}

  // Sorts a line by state first and by key second: nothing may follow the end, and the first line
  // must be the header. A line with both "steps" and "frame" goes to Steps, which refuses the
  // second key.
  bool Line(std::string_view text, long number) {
    number_ = number;
    Json line;
    std::string error;
    const std::string where = std::string(source_) + " line " + std::to_string(number);
    if (!platform::ReadJson(text, where, line, error, {kMaxReplayBytes, kLineDepth})) {
      error_ = error;
      return false;
    }
    if (!line.is_object()) return Fail("is not a JSON object");
    if (ended_) return Fail("comes after the end line");
    if (!headerRead_) return Header(line);
    if (line.contains("steps")) return Steps(line);
    if (line.contains("frame")) return Frame(line);
    if (line.contains("end")) return End(line);
    return Fail("is neither steps, a frame nor the end");
  }

  // Catches what no single line can show: a text with nothing but blank lines, or one that stops
  // before its end line.
  bool Finish() {
    if (!headerRead_) return FailWhole("holds no recording (no header line)");
    if (!ended_) return FailWhole("has no end line: the recording was cut off");
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  // The line being read `what`.
  bool Fail(const std::string& what) {
    error_ = std::string(source_) + " line " + std::to_string(number_) + " " + what;
    return false;
  }
  // The file as a whole `what`.
  bool FailWhole(const std::string& what) {
    error_ = std::string(source_) + " " + what;
    return false;
  }

  bool Header(const Json& line) {
    // Indexing a const JSON object with a key it lacks is undefined in this library, so each
    // lookup in the Reader is preceded by contains() or by a caller that has made that test.
    const auto format = line.contains("replay") ? Integer(line["replay"], 0, std::numeric_limits<int>::max())
                                                : std::nullopt;
    if (!format) return Fail("is not the header of a recording");
    // The format is compared before the keys are checked, so a recording in another format is
    // reported as that and not as having an unknown key.
    if (*format != kReplayFormat)
      return Fail("is in recording format " + std::to_string(*format) + "; this game reads format " +
                  std::to_string(kReplayFormat));
    if (!OnlyKeys(line, {"replay", "game", "content", "settings", "seed", "clock", "screen", "prefs"}))
      return Fail("has a header key this game does not know");
    ReplayHeader& h = out_.header;
    // Copies the text under `key`, or returns false when it is absent or not a text. The form of
    // the value is left to the check beside each call.
    const auto text = [&](const char* key, std::string& into) {
      if (!line.contains(key) || !line[key].is_string()) return false;
      into = line[key].get<std::string>();
      return true;
    };
    if (!text("game", h.identity.gameVersion) || !IsVersion(h.identity.gameVersion))
      return Fail("has no game version");
    if (!text("content", h.identity.content) || !IsHex16(h.identity.content))
      return Fail("has no content fingerprint (16 hex digits)");
    if (!text("settings", h.identity.settings) || !IsHex16(h.identity.settings))
      return Fail("has no settings fingerprint (16 hex digits)");
    // The seed may use all 64 unsigned bits. Integer() stops at the signed maximum and would
    // refuse the upper half, so the type is tested directly; a negative number is not unsigned and
    // fails.
    if (!line.contains("seed") || !line["seed"].is_number_unsigned()) return Fail("has no seed (a whole number from 0)");
    h.seed = line["seed"].get<uint64_t>();
    const auto clock = line.contains("clock") ? Integer(line["clock"], -kMaxClockMs, kMaxClockMs) : std::nullopt;
    if (!clock) return Fail("has no clock (milliseconds since 1970)");
    h.clockMs = *clock;
    const auto screen = line.contains("screen") ? Screen(line["screen"]) : std::nullopt;
    if (!screen) return Fail("has no screen ([width, height] from 1 to 16384 pixels)");
    h.screen = *screen;
    // A header without preferences is accepted and leaves the list empty.
    if (line.contains("prefs")) {
      const Json& prefs = line["prefs"];
      if (!prefs.is_object() || prefs.size() > kMaxPreferences)
        return Fail("has preferences that are not an object of at most " + std::to_string(kMaxPreferences) + " keys");
      for (auto it = prefs.begin(); it != prefs.end(); ++it) {
        if (it.key().empty() || it.key().size() > kMaxPathBytes) return Fail("has a preference key that is empty or too long");
        // The 0 only fills the place until the value's type is known.
        RecordedPreference pref{it.key(), 0};
        // A number that is fractional or beyond 32 bits yields none here, is not a text either,
        // and so ends in the refusal below.
        if (const auto n = Integer(it.value(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) {
          pref.value = static_cast<int>(*n);
        } else if (it.value().is_string()) {
          pref.value = it.value().get<std::string>();
        } else {
          return Fail("has a preference that is neither a 32-bit whole number nor a text");
        }
        h.preferences.push_back(std::move(pref));
      }
    }
    // Set last, once every field has passed, since it opens the way for the other kinds of line.
    headerRead_ = true;
    return true;
  }

  // Reads a list whose entries are either a bare number of seconds, meaning one frame, or a pair
  // of seconds and frame count. Steps may be spread over many lines; frames_ adds them all up.
  bool Steps(const Json& line) {
    if (!OnlyKeys(line, {"steps"})) return Fail("has a key beside its steps");
    const Json& steps = line["steps"];
    if (!steps.is_array()) return Fail("has steps that are not a list");
    for (const Json& entry : steps) {
      StepRun run;
      if (entry.is_array()) {
        const auto seconds = entry.size() == 2 ? Number(entry[0], 0.0, kMaxReplayStep) : std::nullopt;
        const auto frames = entry.size() == 2 ? Integer(entry[1], 1, kMaxReplayFrames) : std::nullopt;
        if (!seconds || !frames) return Fail("has a step run that is not [seconds from 0 to 1, frames from 1]");
        run = {*seconds, static_cast<long>(*frames)};
      } else {
        const auto seconds = Number(entry, 0.0, kMaxReplayStep);
        if (!seconds) return Fail("has a step that is not a number of seconds from 0 to 1");
        run = {*seconds, 1};
      }
      frames_ += run.frames;
      // Tested after each entry, so a long list is refused as soon as it passes the limit.
      if (frames_ > kMaxReplayFrames)
        return Fail("takes the recording past " + std::to_string(kMaxReplayFrames) + " frames");
      // Equal neighbours are joined, also across lines: 59 frames of 0.016 followed by a single
      // 0.016 become one run of 60. The comparison is exact, so the time steps played back do not
      // change.
      if (!out_.steps.empty() && out_.steps.back().seconds == run.seconds) {
        out_.steps.back().frames += run.frames;
      } else {
        out_.steps.push_back(run);
      }
    }
    return true;
  }

  bool Frame(const Json& line) {
    if (!OnlyKeys(line, {"frame", "input", "screen", "check"})) return Fail("has a frame key this game does not know");
    const auto frame = Integer(line["frame"], 1, kMaxReplayFrames);
    if (!frame) return Fail("names no frame (a whole number from 1)");
    // With no frame yet this is 0, which the first frame always exceeds. Numbers must rise
    // strictly, so a repeated frame is refused too; InputReplay::FrameStarts relies on that order
    // to search forward only.
    const long previous = out_.frames.empty() ? 0 : out_.frames.back().frame;
    if (*frame <= previous)
      return Fail("names frame " + std::to_string(*frame) + " after frame " + std::to_string(previous));
    RecordedFrame recorded;
    recorded.frame = static_cast<long>(*frame);
    if (line.contains("screen")) {
      // Screen() gives none for a bad value, which would look like a frame without a change of
      // screen, so it is refused on the next line.
      recorded.screen = Screen(line["screen"]);
      if (!recorded.screen) return Fail("has a screen that is not [width, height] from 1 to 16384 pixels");
    }
    if (line.contains("input")) {
      const Json& input = line["input"];
      if (!input.is_array()) return Fail("has input that is not a list");
      for (const Json& entry : input) {
        platform::InputEvent event;
        if (!Event(entry, event)) return false;
        recorded.input.push_back(std::move(event));
      }
    }
    if (line.contains("check")) {
      StateCheck check;
      if (!Check(line["check"], check)) return false;
      recorded.check = std::move(check);
    }
    // Added only once all its parts have been read, so a refused line leaves no half-filled frame
    // behind.
    out_.frames.push_back(std::move(recorded));
    return true;
  }

  bool Event(const Json& entry, platform::InputEvent& event) {
    const std::optional<Kind> kind =
        entry.is_array() && !entry.empty() && entry[0].is_string() ? KindNamed(entry[0].get<std::string>()) : std::nullopt;
    if (!kind)
      return Fail("has an input event that is not [\"down\" | \"move\" | \"up\" | \"press\" | \"close_ad\" | \"stick\", ...]");
    event.kind = *kind;
    switch (*kind) {
      case Kind::Down:
      case Kind::Move:
      case Kind::Up: {
        // The length is tested before each index, because reading past the end of a const JSON
        // array is undefined.
        const auto id = entry.size() == 4 ? Integer(entry[1], std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max())
                                          : std::nullopt;
        // Positions may be negative or beyond the screen, as the bounds are the same on either
        // side of zero.
        const auto x = entry.size() == 4 ? Number(entry[2], -kMaxPixels, kMaxPixels) : std::nullopt;
        const auto y = entry.size() == 4 ? Number(entry[3], -kMaxPixels, kMaxPixels) : std::nullopt;
        if (!id || !x || !y) return Fail("has a pointer event that is not [kind, pointer id, x, y]");
        event.pointerId = static_cast<int>(*id);
        event.position = {static_cast<float>(*x), static_cast<float>(*y)};
        return true;
      }
      case Kind::Press:
        // The path is limited to printable ASCII like the names, since it can be shown in messages
        // too.
        if (entry.size() != 2 || !entry[1].is_string() || !IsPlainName(entry[1].get<std::string>(), kMaxPathBytes))
          return Fail("has a press that is not [\"press\", a path of printable characters]");
        event.path = entry[1].get<std::string>();
        return true;
      case Kind::CloseAd:
        if (entry.size() != 1) return Fail("has a close of an ad with something beside it");
        return true;
      case Kind::Stick: {
        // A deflection is at most 1 along each axis; the stick is one of the pad's two.
        const auto stick = entry.size() == 4 ? Integer(entry[1], 1, 2) : std::nullopt;
        const auto x = entry.size() == 4 ? Number(entry[2], -1.0, 1.0) : std::nullopt;
        const auto y = entry.size() == 4 ? Number(entry[3], -1.0, 1.0) : std::nullopt;
        if (!stick || !x || !y) return Fail("has a stick event that is not [\"stick\", 1 or 2, x, y] within -1 to 1");
        event.pointerId = static_cast<int>(*stick);
        event.position = {static_cast<float>(*x), static_cast<float>(*y)};
        return true;
      }
    }
    // Every kind listed above returns from its own case, so this only closes the function for a
    // value outside the enumeration.
    return Fail("has an input event of no kind");
  }

  // Only the scene and the game time are required. What else is absent stays unset, while a part
  // that is present but malformed refuses the line.
  bool Check(const Json& value, StateCheck& check) {
    if (!value.is_object()) return Fail("has a check that is not an object");
    if (!OnlyKeys(value, {"scene", "time", "player", "gold", "screens", "theme", "catwalk"}))
      return Fail("has a check key this game does not know");
    const auto scene = value.contains("scene") ? Integer(value["scene"], 0, 1000) : std::nullopt;
    const auto time = value.contains("time") ? Integer(value["time"], 0, kMaxGameTimeMs) : std::nullopt;
    if (!scene || !time) return Fail("has a check without its scene and game time");
    check.scene = static_cast<int>(*scene);
    check.gameTimeMs = *time;
    if (value.contains("player")) {
      const Json& p = value["player"];
      std::array<int64_t, 3> mm{};
      for (size_t i = 0; i < 3; ++i) {
        // The shape is tested again for each axis, so a list of two or four numbers is refused at
        // the first one, before p[i] is read.
        const auto axis = p.is_array() && p.size() == 3 ? Integer(p[i], -kMaxMillimetres, kMaxMillimetres) : std::nullopt;
        if (!axis) return Fail("has a player position that is not [x, y, z] in whole millimetres");
        mm[i] = *axis;
      }
      check.playerMm = mm;
    }
    if (value.contains("gold")) {
      const auto gold = Integer(value["gold"], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
      if (!gold) return Fail("has gold that is not a 32-bit whole number");
      check.gold = static_cast<int>(*gold);
    }
    if (value.contains("screens")) {
      const Json& screens = value["screens"];
      if (!screens.is_array() || screens.size() > kMaxScreensOpen) return Fail("has open screens that are not a short list");
      for (const Json& name : screens) {
        if (!name.is_string() || !IsPlainName(name.get<std::string>(), kMaxNameBytes))
          return Fail("has an open screen that is not a name");
        check.screens.push_back(name.get<std::string>());
      }
    }
    if (value.contains("theme")) {
      if (!value["theme"].is_string() || !IsPlainName(value["theme"].get<std::string>(), kMaxNameBytes))
        return Fail("has a theme that is not a name");
      check.theme = value["theme"].get<std::string>();
    }
    if (value.contains("catwalk")) {
      const auto catwalk = Integer(value["catwalk"], 0, 1000);
      if (!catwalk) return Fail("has a catwalk count that is not a whole number from 0");
      check.catwalk = static_cast<int>(*catwalk);
    }
    return true;
  }

  // Compares the stated length with what was read. If the steps hold 120 frames, the line must say
  // 120, and a recorded frame 120 is allowed but a frame 121 is not, as no step would reach it.
  bool End(const Json& line) {
    if (!OnlyKeys(line, {"end"})) return Fail("has a key beside the end");
    const auto end = Integer(line["end"], 0, kMaxReplayFrames);
    if (!end) return Fail("ends with no number of frames");
    if (*end != frames_)
      return Fail("ends after " + std::to_string(*end) + " frames, but the steps hold " + std::to_string(frames_));
    if (!out_.frames.empty() && out_.frames.back().frame > *end)
      return Fail("ends after " + std::to_string(*end) + " frames, before the recorded frame " +
                  std::to_string(out_.frames.back().frame));
    ended_ = true;
    return true;
  }

  std::string_view source_;
  Recording& out_;
  long number_ = 0;
  long frames_ = 0;
  bool headerRead_ = false;
  bool ended_ = false;
  std::string error_;
};

}  // namespace

// Gives the same total the Reader compared with the end line, since joining runs keeps their sum.
long Recording::frameCount() const {
  long total = 0;
  for (const StepRun& run : steps) total += run.frames;
  return total;
}

// dump() without an indent puts the object on one line and escapes line breaks inside texts, which
// ParseRecording needs because it splits at each line feed.
std::string HeaderLine(const ReplayHeader& header) {
  OrderedJson line;
  line["replay"] = kReplayFormat;
  line["game"] = header.identity.gameVersion;
  line["content"] = header.identity.content;
  line["settings"] = header.identity.settings;
  line["seed"] = header.seed;
  line["clock"] = header.clockMs;
  line["screen"] = {Short(header.screen.x), Short(header.screen.y)};
  // Made an object from the start, so that no preferences are written as {} and not as null, which
  // Header refuses.
  OrderedJson prefs = OrderedJson::object();
  for (const RecordedPreference& pref : header.preferences) {
    if (const int* n = std::get_if<int>(&pref.value)) {
      prefs[pref.key] = *n;
    } else {
      prefs[pref.key] = std::get<std::string>(pref.value);
    }
  }
  line["prefs"] = prefs;
  return line.dump();
}

// Runs of 3 frames at 0.016 and 1 at 0.02 are written as {"steps":[[0.016,3],0.02]}. The list is
// made an array at once, so an empty one is [] and not null.
std::string StepsLine(const std::vector<StepRun>& steps) {
  OrderedJson list = OrderedJson::array();
  for (const StepRun& run : steps) {
    if (run.frames == 1) {
      list.push_back(run.seconds);
    } else {
      list.push_back({run.seconds, run.frames});
    }
  }
  OrderedJson line;
  line["steps"] = list;
  return line.dump();
}

// Input, screen and check are written only when the frame has them, and the Reader takes a missing
// key as nothing recorded.
std::string FrameLine(const RecordedFrame& frame) {
  OrderedJson line;
  line["frame"] = frame.frame;
  if (!frame.input.empty()) {
    OrderedJson input = OrderedJson::array();
    for (const platform::InputEvent& event : frame.input) input.push_back(EventJson(event));
    line["input"] = input;
  }
  if (frame.screen) line["screen"] = {Short(frame.screen->x), Short(frame.screen->y)};
  if (frame.check) line["check"] = CheckJson(*frame.check);
  return line.dump();
}

// `frames` must be the sum of all the step runs written before it, or End refuses the recording.
std::string EndLine(long frames) {
  OrderedJson line;
  line["end"] = frames;
  return line.dump();
}

bool ParseRecording(std::string_view text, std::string_view source, Recording& out, std::string& error) {
  // ReadRecording already limits the file, but this function can be called with a text from
  // elsewhere.
  if (text.size() > kMaxReplayBytes) {
    error = std::string(source) + " is larger than the " + std::to_string(kMaxReplayBytes / (1024 * 1024)) +
            " MiB a recording may hold";
    return false;
  }
  // Built in a local, so `out` is untouched unless the whole text is accepted.
  Recording recording;
  Reader reader(source, recording);
  long number = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Steps over the line feed. For a last line without one, this is one past the size and ends
    // the loop.
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines are skipped after being counted, so the numbers in messages match those of the
    // file.
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    if (!reader.Line(line, number)) {
      error = reader.error();
      return false;
    }
  }
  if (!reader.Finish()) {
    error = reader.error();
    return false;
  }
  // InputReplay::PrepareStore compares this list with the store's keys index by index and depends
  // on the order.
  std::sort(recording.header.preferences.begin(), recording.header.preferences.end(),
            [](const RecordedPreference& a, const RecordedPreference& b) { return a.key < b.key; });
  out = std::move(recording);
  return true;
}

bool ReadRecording(const std::filesystem::path& file, Recording& out, std::string& error) {
  std::string text;
  // A missing file gets its message here; for a refused one, the error is the one ReadTextFile was
  // given to fill.
  switch (platform::ReadTextFile(file, text, error, kMaxReplayBytes)) {
    case platform::JsonFileRead::Read: break;
    case platform::JsonFileRead::Missing: error = file.string() + " does not exist"; return false;
    case platform::JsonFileRead::Refused: return false;
  }
  // The temporary name lives until this call returns, which is as long as the Reader inside needs
  // its view of it.
  return ParseRecording(text, file.string(), out, error);
}

}  // namespace game
