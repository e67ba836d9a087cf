#pragma once
// Holds every screen by its CanvasID and opens and closes them; raises the message popup;
// owns the two on-screen joysticks (walking and turning the camera). There is no stack of
// screens and no rule between them: whoever causes a change closes what must go and opens
// what must come.
//
//   UIManager                   the manager
//   Joysticks                   the joysticks' canvas
//   Joysticks/MoveJoystick      walking: the touch area of the lower left of the screen
//   Joysticks/MoveJoystick/Ring its ring, shown while held (Ring/Handle: its handle)
//   Joysticks/RotJoystick       turning the camera: the lower right (with its Ring)
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "platform/ui/ui.h"
#include "screens/message_popup.h"
#include "screens/ui_canvas.h"
#include "show/canvas_id.h"

namespace game {

class UIManager : public SceneSingleton<UIManager> {
 public:
  static constexpr const char* kMoveJoystickPath = "Joysticks/MoveJoystick";
  static constexpr const char* kRotJoystickPath = "Joysticks/RotJoystick";
  static constexpr size_t kScreenCount = static_cast<size_t>(CanvasID::CanvasAppRating) + 1;

  platform::Ref<MessagePopup> msg;
  platform::Ref<platform::SceneObject> moveJoystick, rotJoystick;  // the joysticks' objects
  platform::Ref<platform::Joystick> moveStick, rotStick;           // and their widgets

  // The manager, the message popup and the joysticks, in the current scene; the screens
  // register themselves as they are built.
  static UIManager* Build(platform::SceneObject* parent = nullptr);

  void Register(CanvasID id, UICanvas* screen);
  // A screen as it is built: registered with the scene's manager, or one warning when the
  // scene has none (a screen built on its own still works, it just cannot be opened by id).
  static void RegisterBuilt(CanvasID id, UICanvas* screen);

  // Runs the screen's OnOpen (again, if it is open) / OnClose; None is ignored.
  void OpenCanvas(CanvasID id);
  void CloseCanvas(CanvasID id);
  // The screen of `id`, or none for None, a value outside the enumeration or a screen not
  // built.
  UICanvas* EnumToRef(CanvasID id) const;
  template <class T>
  T* Screen(CanvasID id) const {
    return dynamic_cast<T*>(EnumToRef(id));
  }
  bool IsOpen(CanvasID id) const;
  // The open screen drawn over the others (the highest canvas sort order; of equals, the
  // first by id), or None when none is open.
  CanvasID TopOpen() const;
  // The sort order of the screen's canvas (0 for None or a screen not built).
  int SortOrder(CanvasID id) const;

  void ShowMsg(std::string_view text);
  void SetJoysticksShown(bool shown);

  // Told each time a screen opens (also when it was open already) or closes, however that
  // came about: the front ends take screenshots by it, the tests follow a show with it.
  using ScreenListener = std::function<void(CanvasID id, bool opened)>;
  void AddScreenListener(ScreenListener listener) { listeners_.push_back(std::move(listener)); }
  void ScreenChanged(CanvasID id, bool opened) const;

 private:
  std::array<platform::Ref<UICanvas>, kScreenCount> screens_{};
  std::vector<ScreenListener> listeners_;
};

}  // namespace game
