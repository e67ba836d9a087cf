/*
 * Writes a run to a file line by line: a header with what a replay starts from, then input, frame
 * lengths and state checks, and an end line. After Begin, the Loads handler opens a frame, the
 * delivery observer adds input to it and the Draw handler closes it. The closed frame waits in
 * held_ until the next Loads, so Finish can still put a last check on it.
 */
#include "game/input_recorder.h"

#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "platform/system/prefs.h"
#include "platform/ui/ui.h"

namespace game {
namespace {

std::vector<RecordedPreference> PreferencesOf(const platform::PreferenceStore& store) {
  std::vector<RecordedPreference> prefs;
  for (const std::string& key : store.Keys()) {
    switch (store.KindOf(key)) {
      case platform::PreferenceKind::Int: prefs.push_back({key, store.GetInt(key)}); break;
      case platform::PreferenceKind::String: prefs.push_back({key, store.GetString(key)}); break;
      default:
        // Neither getter reads it, so the game cannot either.
        platform::log::Warning("InputRecorder - a preference that is neither a number nor a text is not recorded");
        break;
    }
  }
  return prefs;
}

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::filesystem::path& file, std::string& error) {
  std::unique_ptr<InputRecorder> recorder(new InputRecorder(file));
  recorder->out_.open(file, std::ios::binary | std::ios::trunc);
  if (!recorder->out_) {
    error = "cannot write the recording " + file.string();
    return nullptr;
  }
  return recorder;
}

InputRecorder::~InputRecorder() { Detach(); }

void InputRecorder::Begin(platform::Engine& engine, const RunIdentity& identity, int64_t clockMs) {
  engine_ = &engine;
  firstFrame_ = engine.time().frameCount;
  ReplayHeader header;
  header.identity = identity;
  header.seed = engine.random().seed();
  header.clockMs = clockMs;
  // screen_ starts out as the header's size, so a frame carries a size only when it differs from
  // the one before.
  header.screen = screen_ = platform::Ui::Of(engine).screenSize();
  if (const platform::PreferenceStore* store = engine.Get<platform::PreferenceStore>())
    header.preferences = PreferencesOf(*store);
  Write(HeaderLine(header));

  handlers_.push_back(engine.AddPhaseHandler(platform::Phase::Loads, [this] { FrameStarts(); }, true));
  handlers_.push_back(engine.AddPhaseHandler(platform::Phase::Draw, [this] { FrameEnds(); }, true));
  platform::UiInput::Of(engine).SetDeliveryObserver([this](const platform::InputEvent& e) { Delivered(e); });
}

void InputRecorder::FrameStarts() {
  WriteHeld();
  // Frames count from Begin: if it ran at engine frame 100, engine frame 160 is recorded as 60.
  frame_ = static_cast<long>(engine_->time().frameCount - firstFrame_);
  current_ = RecordedFrame{};
  current_.frame = frame_;
  const double step = engine_->time().unscaledDeltaTime;
  // Equal steps in a row share one entry: 0.02, 0.02, 0.05 becomes {0.02, 2}, {0.05, 1}. The
  // comparison is exact, so no frame's length is altered by merging.
  if (!steps_.empty() && steps_.back().seconds == step) {
    ++steps_.back().frames;
  } else {
    steps_.push_back({step, 1});
  }
  // The window follows its size between frames; what the frame's input hits depends on it.
  const glm::vec2 screen = platform::Ui::Of(*engine_).screenSize();
  if (screen != screen_) {
    screen_ = screen;
    current_.screen = screen;
  }
}

void InputRecorder::Delivered(const platform::InputEvent& event) {
  platform::InputEvent kept = event;
  // An object pointer means nothing in another run, so the press is kept by its path alone. The
  // path lookup stops after the first mismatch, which is warned of once.
  if (event.byObject) {
    if (!warnedAmbiguous_ && platform::FindObjectByPath(*engine_, event.path) != event.object) {
      warnedAmbiguous_ = true;
      platform::log::Warning("InputRecorder - the press of " + event.path +
                             " names another object by its path; a replay presses that one");
    }
    kept.byObject = false;
    kept.object = nullptr;
  }
  current_.input.push_back(std::move(kept));
}

void InputRecorder::FrameEnds() {
  // The steps go out now but the checked frame only at the next Loads, so its steps precede it in
  // the file; Finish keeps that order.
  if (frame_ > 0 && frame_ % kCheckEvery == 0) {
    current_.check = TakeStateCheck(*engine_);
    Write(StepsLine(steps_));
    steps_.clear();
  }
  held_ = std::move(current_);
  current_ = RecordedFrame{};
}

void InputRecorder::WriteHeld() {
  if (!held_) return;
  if (!held_->empty()) Write(FrameLine(*held_));
  // A line a second reaches the disk, so a run cut short keeps all but its last second.
  if (held_->check) out_.flush();
  held_.reset();
}

void InputRecorder::Write(const std::string& line) { out_ << line << '\n'; }

bool InputRecorder::Finish(std::string& error) {
  if (finished_) return true;
  finished_ = true;
  Detach();
  // A run ending between two regular checks still gets its final state checked.
  if (held_ && !held_->check && engine_) held_->check = TakeStateCheck(*engine_);
  if (!steps_.empty()) Write(StepsLine(steps_));
  steps_.clear();
  WriteHeld();
  Write(EndLine(frame_));
  out_.close();
  // Closing flushes what is buffered, so testing the stream afterwards also catches a failure in
  // the last write.
  if (!out_) {
    error = "the recording " + file_.string() + " could not be written whole";
    return false;
  }
  return true;
}

// The handlers and the observer capture this, so they must go before the recorder does; an empty
// handlers_ makes a second call harmless.
void InputRecorder::Detach() {
  if (!engine_ || handlers_.empty()) return;
  for (int handler : handlers_) engine_->RemovePhaseHandler(handler);
  handlers_.clear();
  if (platform::UiInput* input = engine_->Get<platform::UiInput>()) input->SetDeliveryObserver(nullptr);
}

}  // namespace game
