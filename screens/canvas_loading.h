#pragma once
// The game scene's loading screen: it starts the ads, carries the bar on from 0.7 to full
// and hands over to the start screen. On a first launch it also asks for the permission to
// post notifications, opens the tutorial, stamps the first login and saves the profile for
// the first time.
//   CanvasLoading           the screen (above every ordinary screen), looking like the
//                           first scene's (screens/loading_look.h)
//   CanvasLoading/Title     the game's name
//   CanvasLoading/Bar       the bar's frame
//   CanvasLoading/Bar/Fill  the bar (fillImg)
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/ui/ui.h"
#include "screens/ui_canvas.h"

namespace game {

class CanvasLoading : public UICanvas {
 public:
  static constexpr const char* kPath = "CanvasLoading";
  static constexpr const char* kTitlePath = "CanvasLoading/Title";
  static constexpr const char* kBarPath = "CanvasLoading/Bar";
  static constexpr const char* kFillPath = "CanvasLoading/Bar/Fill";
  static constexpr int kSortOrder = 800;

  static constexpr float kStartFill = 0.7f;  // where the first scene's bar stopped
  static constexpr double kWait = 0.1;       // before the bar moves
  static constexpr double kFillTime = 0.5;   // to full, linear
  // The online gift's wait grows by this many seconds per gift already taken.
  static constexpr int kOnlineGiftStepSeconds = 60;

  bool finishLoading = false;  // true once the start screen has taken over
  platform::Ref<platform::Image> fillImg;

  // Builds the screen, hidden, and registers it with the UIManager when there is one.
  static CanvasLoading* Build(platform::SceneObject* parent = nullptr);

  void OnOpen() override;
  void OnClose() override;

 private:
  platform::Routine ie_FakeLoading();
  // The bar is full: over to the start screen.
  void FinishLoading();
};

}  // namespace game
