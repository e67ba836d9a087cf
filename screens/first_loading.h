#pragma once
// The first scene's loading bar: fetches the eleven item catalogs, then loads the game scene.
// It looks like the game scene's loading screen (screens/loading_look.h), which carries
// the bar on from where this one leaves it.
//   FirstLoading          the screen
//   FirstLoading/Title    the game's name
//   FirstLoading/Bar      the bar's frame
//   FirstLoading/Bar/Fill the bar (fillImg); it stops at 0.7, the game scene's loading
//                         screen carries on from there
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace game {

class FirstLoading : public platform::Component {
 public:
  platform::Ref<platform::Image> fillImg;
  // The game scene the routine loads once every catalog is in.
  int gameScene = 1;

  // Builds the screen (its widgets and this component) in the current scene.
  static FirstLoading* Build(platform::Engine& engine);

  void Start() override;

 private:
  platform::Routine ie_FakeLoading();
  void SetPercent(float to, double time);
};

}  // namespace game
