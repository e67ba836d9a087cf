#pragma once
// The fade between two shows: an overlay fades in over 0.5 s, the action runs while the
// screen is covered, and 2 s later it fades out over 0.5 s (3 s in all). A switch asked for
// while one runs is ignored, its action lost.
//   ScreenSwitch   the overlay (its own canvas, above everything)
#include <functional>

#include "core/singleton.h"
#include "platform/ui/ui.h"

namespace game {

class ScreenSwitch : public SceneSingleton<ScreenSwitch> {
 public:
  static constexpr const char* kPath = "ScreenSwitch";
  static constexpr int kSortOrder = 950;

  platform::Ref<platform::CanvasGroup> group;
  bool doBlock = false;

  static ScreenSwitch* Build(platform::SceneObject* parent = nullptr);

  void ShowOn(std::function<void()> c);
};

}  // namespace game
