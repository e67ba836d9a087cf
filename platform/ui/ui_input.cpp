/*
 * Queues pointer, press, stick and ad-close events and works through them in the engine's input
 * phase. Step takes the whole queue, holds back what must wait out a pause, shows each remaining
 * event to the observer and passes it to Deliver. A pointer's Down records in captures_ what it
 * landed on, and later Move and Up calls act on that record, so without a Down they do nothing. A
 * requested press runs through the same Down and Up once Tap has checked its target.
 */
#include "platform/ui/ui_input.h"

#include <iterator>

#include "platform/engine/engine.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/system/log.h"
#include "platform/ui/ui_key_targets.h"

namespace platform {
namespace {

// The pointer id of taps made for press requests; real pointers never use it.
constexpr int kTapPointer = -1;

// The widget while it is there and active, else nullptr.
Widget* Live(const Ref<Widget>& ref) {
  Widget* w = ref.get();
  return w && w->isActiveAndEnabled() ? w : nullptr;
}

bool IsWithin(const SceneObject* object, const SceneObject* top) {
  for (; object; object = object->parent())
    if (object == top) return true;
  return false;
}

// The nearest widget at or above `hit` that wants presses (or drags).
Widget* Nearest(Widget* hit, bool drag) {
  // A disabled widget is passed over and the climb goes on, so a hit on a child can be answered by
  // its parent.
  for (SceneObject* o = hit ? hit->owner() : nullptr; o; o = o->parent()) {
    for (Widget* w : o->GetComponents<Widget>()) {
      if (w->isActiveAndEnabled() && (drag ? w->WantsDrag() : w->WantsPress())) return w;
    }
  }
  return nullptr;
}

// Searches depth first. A matching name without the rest below it doesn't end the search: for A/B,
// an A lacking B is passed by and a later A with B is found. An object being destroyed hides its
// whole subtree.
SceneObject* FindIn(SceneObject& node, std::string_view first, std::string_view rest) {
  if (node.destroyPending()) return nullptr;
  if (node.name == first) {
    if (rest.empty()) return &node;
    if (SceneObject* found = node.Find(rest)) return found;
  }
  for (size_t i = 0; i < node.childCount(); ++i)
    if (SceneObject* found = FindIn(*node.GetChild(i), first, rest)) return found;
  return nullptr;
}

InputEvent Pointer(InputEvent::Kind kind, const glm::vec2& position, int pointerId) {
  InputEvent event;
  event.kind = kind;
  event.pointerId = pointerId;
  event.position = position;
  return event;
}

InputEvent Tapping(std::string path, bool byObject) {
  InputEvent event;
  event.kind = InputEvent::Kind::Press;
  event.pointerId = kTapPointer;
  event.path = std::move(path);
  event.byObject = byObject;
  return event;
}

}  // namespace

std::string_view PressOutcomeName(PressOutcome outcome) {
  switch (outcome) {
    case PressOutcome::Pending: return "pending";
    case PressOutcome::Pressed: return "pressed";
    case PressOutcome::NotFound: return "not found";
    case PressOutcome::Inactive: return "inactive";
    case PressOutcome::NotInteractable: return "not interactable";
    case PressOutcome::Covered: return "covered";
  }
  return "unknown";
}

UiInput& UiInput::Of(Engine& engine) {
  return engine.GetOrProvide<UiInput>([&] { return std::make_shared<UiInput>(engine); });
}

UiInput::UiInput(Engine& engine) : engine_(engine) {
  // The handler captures this, so the destructor must remove it, and the engine must outlive this
  // object.
  handler_ = engine.AddPhaseHandler(Phase::Input, [this] { Step(); }, true);
}

UiInput::~UiInput() { engine_.RemovePhaseHandler(handler_); }

void UiInput::PointerDown(const glm::vec2& position, int pointerId) {
  queue_.push_back({Pointer(InputEvent::Kind::Down, position, pointerId), {}, nullptr});
}

void UiInput::PointerMove(const glm::vec2& position, int pointerId) {
  queue_.push_back({Pointer(InputEvent::Kind::Move, position, pointerId), {}, nullptr});
}

void UiInput::PointerUp(const glm::vec2& position, int pointerId) {
  queue_.push_back({Pointer(InputEvent::Kind::Up, position, pointerId), {}, nullptr});
}

PressStatus UiInput::Press(std::string path) {
  auto outcome = std::make_shared<PressOutcome>(PressOutcome::Pending);
  queue_.push_back({Tapping(std::move(path), false), {}, outcome});
  return PressStatus(outcome);
}

PressStatus UiInput::Press(SceneObject* object) {
  auto outcome = std::make_shared<PressOutcome>(PressOutcome::Pending);
  // A null object is still queued; Tap then finds no target and reports NotFound.
  std::string path = object ? ObjectPath(*object) : std::string("(none)");
  queue_.push_back({Tapping(std::move(path), true), Ref<SceneObject>(object), outcome});
  return PressStatus(outcome);
}

void UiInput::DeflectStick(PadStick stick, const glm::vec2& deflection) {
  InputEvent deflect;
  deflect.kind = InputEvent::Kind::Stick;
  deflect.pointerId = static_cast<int>(stick);
  deflect.position = deflection;
  queue_.push_back({deflect, {}, nullptr});
}

void UiInput::CloseAd() {
  InputEvent close;
  close.kind = InputEvent::Kind::CloseAd;
  queue_.push_back({close, {}, nullptr});
}

void UiInput::Step() {
  // Events queued by handlers wait for the next frame.
  std::vector<Event> batch;
  batch.swap(queue_);
  // While the app is paused nothing reaches the game: its events wait, in order, for the
  // resume; only the ad over the game takes its close.
  const bool held = engine_.applicationPaused();
  std::vector<Event> waiting;
  for (Event& event : batch) {
    if (held && event.input.kind != InputEvent::Kind::CloseAd) {
      waiting.push_back(std::move(event));
      continue;
    }
    if (event.input.byObject) {
      // Named as it stands now: a rename or a move since the press was asked for counts.
      event.input.object = event.object.get();
      // If the object has gone, the path taken at the request stays, so the log can still name it.
      if (event.input.object) event.input.path = ObjectPath(*event.input.object);
    }
    if (observer_) observer_(event.input);
    Deliver(event);
  }
  // Held events are older than anything handlers queued meanwhile, so they go in front: waiting A,
  // B and new C become A, B, C.
  queue_.insert(queue_.begin(), std::make_move_iterator(waiting.begin()), std::make_move_iterator(waiting.end()));
}

void UiInput::Deliver(const Event& event) {
  const InputEvent& input = event.input;
  switch (input.kind) {
    case InputEvent::Kind::Down: Down(input.pointerId, input.position); break;
    case InputEvent::Kind::Move: Move(input.pointerId, input.position); break;
    case InputEvent::Kind::Up: Up(input.pointerId, input.position); break;
    case InputEvent::Kind::Stick:
      DeflectPadSticks(engine_, static_cast<PadStick>(input.pointerId), input.position);
      break;
    case InputEvent::Kind::Press: {
      // The shared outcome is written after the tap returns, so a handler that reads the status of
      // its own press still sees Pending.
      const PressOutcome outcome = Tap(event);
      if (outcome != PressOutcome::Pressed)
        log::Warning("UiInput - press of " + input.path + ": " + std::string(PressOutcomeName(outcome)));
      *event.outcome = outcome;
      break;
    }
    case InputEvent::Kind::CloseAd:
      if (AdOverlay* overlay = engine_.Get<AdOverlay>()) overlay->CloseCurrentAd();
      break;
  }
}

void UiInput::Down(int pointerId, const glm::vec2& position) {
  Cancel(pointerId);  // a down without an up before it
  Widget* hit = Ui::Of(engine_).HitTest(position);
  if (!hit) return;
  Capture capture;
  capture.press = Nearest(hit, false);
  capture.drag = Nearest(hit, true);
  capture.pressPosition = capture.last = position;
  captures_[pointerId] = capture;
  if (Widget* press = capture.press.get()) press->OnPointerDown({pointerId, position, glm::vec2(0.0f), position});
}

void UiInput::Move(int pointerId, const glm::vec2& position) {
  auto it = captures_.find(pointerId);
  if (it == captures_.end()) return;
  Capture& c = it->second;
  const PointerEventData event{pointerId, position, position - c.last, c.pressPosition};
  // Updated before the threshold check, so the first OnDrag carries just the latest step, not the
  // whole way since the press.
  c.last = position;
  Widget* drag = Live(c.drag);
  if (!drag) return;
  if (!c.dragging) {
    // A widget that takes both press and drag drags from the first move. Otherwise the touch must
    // travel dragThreshold: with 10, going from (100, 100) to (106, 107) is about 9.2 and stays a
    // press, while (106, 108) is 10 and drags.
    const bool same = c.drag == c.press;
    if (!same && glm::length(position - c.pressPosition) < dragThreshold) return;
    if (!same) {
      // Dragging a scroll view takes the touch from the button it started on.
      if (Widget* press = Live(c.press)) press->OnPointerUp(event);
      // With the press dropped, the later Up can't click the button the drag began on.
      c.press.reset();
    }
    c.dragging = true;
    drag->OnBeginDrag(event);
    // OnBeginDrag may have disabled or destroyed the widget, so it is looked up again.
    drag = Live(c.drag);
    if (!drag) return;
  }
  drag->OnDrag(event);
}

void UiInput::Up(int pointerId, const glm::vec2& position) {
  auto it = captures_.find(pointerId);
  if (it == captures_.end()) return;
  const Capture c = it->second;
  // Erased before the callbacks, so the pointer is already free when handlers run; c is a copy for
  // that reason.
  captures_.erase(it);
  const PointerEventData event{pointerId, position, position - c.last, c.pressPosition};
  if (Widget* drag = c.dragging ? Live(c.drag) : nullptr) drag->OnEndDrag(event);
  Widget* press = Live(c.press);
  if (!press) return;
  // Tested before OnPointerUp, so what that handler moves or hides can't change whether the
  // release was over the widget. A hit on a child of the press widget counts too.
  Widget* hit = Ui::Of(engine_).HitTest(position);
  const bool over = hit && IsWithin(hit->owner(), press->owner());
  press->OnPointerUp(event);
  if (over && Live(c.press)) press->OnClick();
}

// Ends a capture as Up does but without OnClick, and reports the last known position with no
// movement.
void UiInput::Cancel(int pointerId) {
  auto it = captures_.find(pointerId);
  if (it == captures_.end()) return;
  const Capture c = it->second;
  captures_.erase(it);
  const PointerEventData event{pointerId, c.last, glm::vec2(0.0f), c.pressPosition};
  if (Widget* drag = c.dragging ? Live(c.drag) : nullptr) drag->OnEndDrag(event);
  if (Widget* press = Live(c.press)) press->OnPointerUp(event);
}

PressOutcome UiInput::Tap(const Event& event) {
  SceneObject* target = event.input.byObject ? event.object.get() : FindObjectByPath(engine_, event.input.path);
  if (!target || target->destroyPending()) return PressOutcome::NotFound;
  if (!target->activeInHierarchy()) return PressOutcome::Inactive;
  Ui& ui = Ui::Of(engine_);
  const std::optional<UiGeometry> geometry = ui.Layout(*target);
  if (!geometry) return PressOutcome::NotFound;
  const glm::vec2 point = geometry->ToScreen(geometry->box.center());
  Widget* hit = ui.HitTest(point);
  if (!hit || !IsWithin(hit->owner(), target)) return PressOutcome::Covered;
  // Nearest may climb past the target, so pressing a label inside a button can press the button.
  // The outcome is settled before the tap because the handler may destroy the widget. A
  // non-interactable widget still gets its down and up.
  Widget* press = Nearest(hit, false);
  const PressOutcome outcome =
      press && press->IsInteractable() ? PressOutcome::Pressed : PressOutcome::NotInteractable;
  Down(kTapPointer, point);
  Up(kTapPointer, point);
  return outcome;
}

SceneObject* FindObjectByPath(const Engine& engine, std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  // CanvasStart/BtnPlay splits into CanvasStart and BtnPlay. A lone name, or one with a trailing
  // slash, leaves rest empty, and FindIn then returns the first object of that name.
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (SceneObject* root : engine.Roots())
    if (SceneObject* found = FindIn(*root, first, rest)) return found;
  return nullptr;
}

std::string ObjectPath(const SceneObject& object) {
  std::string path = object.name;
  // Same-named siblings give the same path, so FindObjectByPath may lead to another object; a
  // press by object goes by its Ref instead.
  for (const SceneObject* o = object.parent(); o; o = o->parent()) path = o->name + "/" + path;
  return path;
}

}  // namespace platform
