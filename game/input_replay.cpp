/*
 * Feeds a parsed recording into a running engine and watches for the first state check that
 * differs. Begin hooks two handlers into the engine's frame: FrameStarts looks up the recorded
 * frame of that number and queues its input, and FrameEnds compares the state through the current_
 * that FrameStarts left. NextStep is called between frames and walks the step runs with counters
 * of its own. Once divergence_ is filled it ends NextStep, skips later checks and becomes the
 * error from Finish.
 */
#include "game/input_replay.h"

#include "platform/engine/engine.h"
#include "platform/system/prefs.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_input.h"

namespace game {
namespace {

// The kind is compared before the value, so a stored text "5" does not pass for a recorded number
// 5.
bool Holds(const platform::PreferenceStore& store, const RecordedPreference& pref) {
  if (const int* n = std::get_if<int>(&pref.value))
    return store.KindOf(pref.key) == platform::PreferenceKind::Int && store.GetInt(pref.key) == *n;
  return store.KindOf(pref.key) == platform::PreferenceKind::String &&
         store.GetString(pref.key) == std::get<std::string>(pref.value);
}

}  // namespace

std::unique_ptr<InputReplay> InputReplay::Open(const std::filesystem::path& file, std::string& error) {
  Recording recording;
  if (!ReadRecording(file, recording, error)) return nullptr;
  return std::make_unique<InputReplay>(std::move(recording));
}

InputReplay::~InputReplay() { Detach(); }

bool InputReplay::Matches(const RunIdentity& here, std::string& error) const {
  // An empty description means no difference, so a match also clears whatever `error` held before.
  error = IdentityMismatch(recording_.header.identity, here);
  return error.empty();
}

bool InputReplay::PrepareStore(platform::PreferenceStore& store, std::string& error) const {
  const std::vector<RecordedPreference>& recorded = recording_.header.preferences;
  const std::vector<std::string> keys = store.Keys();
  if (keys.empty()) {
    for (const RecordedPreference& pref : recorded) {
      if (const int* n = std::get_if<int>(&pref.value)) {
        store.SetInt(pref.key, *n);
      } else {
        store.SetString(pref.key, std::get<std::string>(pref.value));
      }
    }
    // Everything is read back, so a value the store did not keep is reported here and not later as
    // a differing check.
    for (const RecordedPreference& pref : recorded) {
      if (!Holds(store, pref)) {
        error = "the recorded preferences could not be written to the data folder";
        return false;
      }
    }
    return true;
  }
  // The sizes are compared first, which keeps keys[i] in range. The match goes index by index, so
  // it relies on Keys() giving the order ParseRecording sorts the recorded preferences into, by
  // key.
  bool same = keys.size() == recorded.size();
  for (size_t i = 0; same && i < recorded.size(); ++i) same = keys[i] == recorded[i].key && Holds(store, recorded[i]);
  if (!same) {
    error = "the data folder holds a profile other than the one the recording starts from; replay into an empty "
            "data folder (--data-dir)";
    return false;
  }
  return true;
}

void InputReplay::Begin(platform::Engine& engine) {
  engine_ = &engine;
  firstFrame_ = engine.time().frameCount;
  platform::Ui::Of(engine).SetScreenSize(recording_.header.screen);
  platform::UiInput::Of(engine);  // in the input step from the first frame, as when recorded
  handlers_.push_back(engine.AddPhaseHandler(platform::Phase::Loads, [this] { FrameStarts(); }, true));
  handlers_.push_back(engine.AddPhaseHandler(platform::Phase::Draw, [this] { FrameEnds(); }, true));
}

// Hands out one step per call. With runs of 2 frames at 0.016 and 1 at 0.02, the calls give 0.016,
// 0.016, 0.02 and then none.
std::optional<double> InputReplay::NextStep() {
  if (diverged()) return std::nullopt;
  while (stepRun_ < recording_.steps.size() && stepInRun_ >= recording_.steps[stepRun_].frames) {
    ++stepRun_;
    stepInRun_ = 0;
  }
  if (stepRun_ >= recording_.steps.size()) return std::nullopt;
  ++stepInRun_;
  return recording_.steps[stepRun_].seconds;
}

void InputReplay::FrameStarts() {
  frame_ = static_cast<long>(engine_->time().frameCount - firstFrame_);
  const std::vector<RecordedFrame>& frames = recording_.frames;
  while (nextRecorded_ < frames.size() && frames[nextRecorded_].frame < frame_) ++nextRecorded_;
  // Recorded frames rise strictly in number, so the index only moves forward. A null current_
  // marks a frame with nothing recorded, and FrameEnds then skips it.
  current_ = nextRecorded_ < frames.size() && frames[nextRecorded_].frame == frame_ ? &frames[nextRecorded_] : nullptr;
  if (!current_) return;
  // The size changes before the events are queued, so their positions meet the screen of their own
  // frame.
  if (current_->screen) platform::Ui::Of(*engine_).SetScreenSize(*current_->screen);
  platform::UiInput& input = platform::UiInput::Of(*engine_);
  for (const platform::InputEvent& event : current_->input) {
    switch (event.kind) {
      case platform::InputEvent::Kind::Down: input.PointerDown(event.position, event.pointerId); break;
      case platform::InputEvent::Kind::Move: input.PointerMove(event.position, event.pointerId); break;
      case platform::InputEvent::Kind::Up: input.PointerUp(event.position, event.pointerId); break;
      case platform::InputEvent::Kind::Press: input.Press(event.path); break;
      case platform::InputEvent::Kind::CloseAd: input.CloseAd(); break;
      case platform::InputEvent::Kind::Stick:
        // A stick event carries the stick's number in pointerId and its deflection in position.
        input.DeflectStick(static_cast<platform::PadStick>(event.pointerId), event.position);
        break;
    }
  }
}

void InputReplay::FrameEnds() {
  if (!current_ || !current_->check || diverged()) return;
  const std::string differences = DescribeDifferences(*current_->check, TakeStateCheck(*engine_));
  if (differences.empty()) return;
  divergence_ = "frame " + std::to_string(frame_) + ": " + differences;
  engine_->Quit();  // Finish says where, once
}

bool InputReplay::Finish(std::string& error) {
  Detach();
  if (diverged()) {
    error = "the replay differs from the recording at " + divergence_;
    return false;
  }
  if (frame_ < frameCount_) {
    error = "the run stopped at frame " + std::to_string(frame_) + " of the recording's " + std::to_string(frameCount_);
    return false;
  }
  return true;
}

void InputReplay::Detach() {
  // Finish and the destructor both come here; the emptied list makes the second call do nothing.
  // The handlers capture `this`, so they must be gone before the object is.
  if (!engine_ || handlers_.empty()) return;
  for (int handler : handlers_) engine_->RemovePhaseHandler(handler);
  handlers_.clear();
}

}  // namespace game
