#pragma once
// The short message any part of the game can raise ("Not enough coin", "TIMES UP!" ...): it
// appears with its animation and hides itself 1.8 s later; a new message replaces the one
// on the screen at once and stays its full time. It shows at the first of kHeights where it
// covers no button of the screens below (so a player can always press what it would hide).
//   MessagePopup          the popup (its own canvas, above the game's screens)
//   MessagePopup/Box      its background
//   MessagePopup/Box/Text the message (popupTxt)
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/scene.h"
#include "platform/ui/ui.h"

namespace game {

class MessagePopup : public platform::Component {
 public:
  static constexpr const char* kPath = "MessagePopup";
  static constexpr const char* kTextPath = "MessagePopup/Box/Text";
  static constexpr double kShowTime = 1.8;
  static constexpr int kSortOrder = 900;
  // Where the box may stand, as its centre's share of the screen's height, in the order tried.
  static constexpr float kHeights[] = {0.62f, 0.74f, 0.5f, 0.84f, 0.38f, 0.28f};

  platform::Ref<platform::Text> popupTxt;
  platform::Ref<platform::Animator> anim;  // its default state is the appear animation

  static MessagePopup* Build(platform::SceneObject* parent = nullptr);

  void ShowText(std::string_view text);
  // The message on the screen now, or empty when the popup is hidden.
  std::string shownText() const;

 private:
  void PlaceClearOfButtons();
};

}  // namespace game
