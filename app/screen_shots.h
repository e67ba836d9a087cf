#pragma once
// A developer's look at every screen: a PNG of the window once a screen that opened has
// settled (no screen opened or closed for a moment, none drawn over it, no full-screen ad,
// no fade between shows over it),
// named by the order it opened in and the screen ("07-CanvasLeaderBoard.png"). A screen that
// closes before it settles gets no picture. One that stays open gets another picture
// kSecondLookSeconds later (what a screen shows after its entrance: the end screen's
// reward), then every kRepeatSeconds (the catwalk), up to kShotsPerOpening
// ("08-CanvasRatePerformance-2.png"). With each picture it says in the log what a player
// would see wrong in it (a text that does not fit, a button under the banner), one
// warning each, starting with kLayoutPrefix.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "screens/ui_manager.h"

namespace platform {
class Engine;
class Window;
}

namespace game {

class ScreenShots {
 public:
  // Long enough for a screen's opening tween to settle, short enough to catch a brief popup.
  static constexpr double kSettleSeconds = 0.6;
  static constexpr double kSecondLookSeconds = 2.0;
  static constexpr double kRepeatSeconds = 5.0;
  static constexpr int kShotsPerOpening = 4;
  static constexpr const char* kLayoutPrefix = "ScreenShots - layout of ";

  explicit ScreenShots(std::filesystem::path folder);

  // Whether the folder could be made; `error` says why not.
  bool Prepare(std::string& error);
  // Whether a picture may be taken of a frame that ends at `now` (unscaled seconds): the
  // frames before it need not be drawn.
  bool WantsFrame(double now) const;
  // Call each frame after the engine stepped (and drew, when `drawn`), before the frame is
  // shown; pictures are taken of drawn frames only.
  void AfterFrame(platform::Engine& engine, platform::Window& window, bool drawn = true);
  int saved() const { return saved_; }

 private:
  struct Due {
    CanvasID id;
    int order;
    double at;
    int shot = 1;
  };
  void Hook();

  std::filesystem::path folder_;
  platform::Ref<UIManager> hooked_;
  std::vector<Due> due_;
  double now_ = 0;
  double lastChange_ = 0;  // when a screen last opened or closed
  int opened_ = 0;
  int saved_ = 0;
};

}  // namespace game
