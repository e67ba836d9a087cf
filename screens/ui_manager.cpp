#include "screens/ui_manager.h"

#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "screens/ui_kit.h"

namespace game {
namespace {

// A floating stick: a large invisible touch area over part of the screen, and a ring with
// its handle that shows only while the stick is held, where the finger went down (or, for a
// pad or the keys, at `rest` in the area).
platform::Joystick* MakeJoystick(platform::SceneObject* parent, const char* name, glm::vec2 areaMin,
                                 glm::vec2 areaMax, glm::vec2 rest, platform::PadStick padStick) {
  platform::SceneObject* area = platform::engine().CreateObject(name, parent);
  auto* layout = area->AddComponent<platform::RectLayout>();
  layout->anchorMin = areaMin;
  layout->anchorMax = areaMax;
  layout->SetOffsets(glm::vec2(0.0f), glm::vec2(0.0f));
  auto* stick = area->AddComponent<platform::Joystick>();
  stick->deadZone = 0.08f;
  stick->handleRange = 0.8f;
  stick->padStick = padStick;
  platform::SceneObject* ring = ui_kit::Box(area, "Ring", rest, {420.0f, 420.0f});
  auto* base = ring->AddComponent<platform::Image>();
  base->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.28f);
  base->cornerRadius = 210.0f;
  base->raycastTarget = false;
  platform::SceneObject* handle = ui_kit::Box(ring, "Handle", {0.5f, 0.5f}, {170.0f, 170.0f});
  auto* knob = handle->AddComponent<platform::Image>();
  knob->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.85f);
  knob->cornerRadius = 85.0f;
  knob->shadow = true;
  knob->raycastTarget = false;
  ring->SetActive(false);
  stick->handle = handle;
  stick->ring = ring;
  return stick;
}

}  // namespace

UIManager* UIManager::Build(platform::SceneObject* parent) {
  platform::Engine& engine = platform::engine();
  auto* manager = engine.CreateObject("UIManager", parent)->AddComponent<UIManager>();
  manager->msg = MessagePopup::Build(parent);
  platform::SceneObject* sticks = engine.CreateObject("Joysticks", parent);
  // Under the screens: a screen drawn over the shop hides them, and the shopping screen's
  // own widgets stay above them.
  sticks->AddComponent<platform::Canvas>()->sortOrder = -10;
  sticks->AddComponent<platform::RectLayout>()->Stretch();
  // Each takes the touches of its half of the lower part of the screen; at rest its ring
  // sits near the bottom corner, where a pad or the keys show it.
  platform::Joystick* move =
      MakeJoystick(sticks, "MoveJoystick", {0.0f, 0.0f}, {0.5f, 0.5f}, {0.48f, 0.28f}, platform::PadStick::Left);
  platform::Joystick* rot =
      MakeJoystick(sticks, "RotJoystick", {0.5f, 0.0f}, {1.0f, 0.5f}, {0.52f, 0.28f}, platform::PadStick::Right);
  manager->moveStick = move;
  manager->rotStick = rot;
  manager->moveJoystick = &move->gameObject();
  manager->rotJoystick = &rot->gameObject();
  return manager;
}

void UIManager::RegisterBuilt(CanvasID id, UICanvas* screen) {
  if (UIManager* manager = ins.get())
    manager->Register(id, screen);
  else
    platform::log::Warning(std::string(CanvasName(id)) + " - no screen manager to register with");
}

void UIManager::Register(CanvasID id, UICanvas* screen) {
  const auto i = static_cast<size_t>(id);
  if (id == CanvasID::None || i >= screens_.size() || !screen) {
    platform::log::Error("UIManager - a screen cannot be registered under " + std::to_string(i));
    return;
  }
  screen->id = id;
  screens_[i] = screen;
}

UICanvas* UIManager::EnumToRef(CanvasID id) const {
  const auto i = static_cast<size_t>(id);
  if (id == CanvasID::None || i >= screens_.size()) return nullptr;
  return screens_[i].get();
}

void UIManager::OpenCanvas(CanvasID id) {
  if (UICanvas* screen = EnumToRef(id)) screen->OnOpen();
}

void UIManager::CloseCanvas(CanvasID id) {
  if (UICanvas* screen = EnumToRef(id)) screen->OnClose();
}

bool UIManager::IsOpen(CanvasID id) const {
  const UICanvas* screen = EnumToRef(id);
  return screen && screen->isOpen();
}

int UIManager::SortOrder(CanvasID id) const {
  const UICanvas* screen = EnumToRef(id);
  const platform::Canvas* canvas = screen ? screen->gameObject().GetComponent<platform::Canvas>() : nullptr;
  return canvas ? canvas->sortOrder : 0;
}

CanvasID UIManager::TopOpen() const {
  CanvasID top = CanvasID::None;
  int topOrder = 0;
  for (size_t i = 1; i < kScreenCount; ++i) {
    const auto id = static_cast<CanvasID>(i);
    if (!IsOpen(id)) continue;
    const int order = SortOrder(id);
    if (top == CanvasID::None || order > topOrder) {
      top = id;
      topOrder = order;
    }
  }
  return top;
}

void UIManager::ShowMsg(std::string_view text) {
  if (MessagePopup* popup = msg.get()) popup->ShowText(text);
}

void UIManager::ScreenChanged(CanvasID id, bool opened) const {
  // A listener may open or close screens itself; it reads the list as it was.
  const std::vector<ScreenListener> listeners = listeners_;
  for (const ScreenListener& listener : listeners) listener(id, opened);
}

void UIManager::SetJoysticksShown(bool shown) {
  if (platform::SceneObject* o = moveJoystick.get()) o->SetActive(shown);
  if (platform::SceneObject* o = rotJoystick.get()) o->SetActive(shown);
}

}  // namespace game
