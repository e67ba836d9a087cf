#pragma once
// The consent question as a screen: the texts of ConsentFlowSettings and two buttons.
//   ConsentPanel            the screen (a canvas above every other), hidden until asked
//   ConsentPanel/Dim        darkens the game behind it and takes its touches
//   ConsentPanel/Box        the dialog's background
//   ConsentPanel/Title      PolicyTitle, placeholders filled in
//   ConsentPanel/Message    PolicyMessage, placeholders filled in
//   ConsentPanel/PolicyLink the policy's address (empty when none is set)
//   ConsentPanel/BtnAgree   "Continue": stores consent
//   ConsentPanel/BtnDecline "No, thanks": stores the refusal
#include "platform/engine/scene.h"

namespace game {

class ConsentPanel {
 public:
  static constexpr int kSortOrder = 1000;

  // Builds the panel under `parent` (the scene's roots with nullptr), inactive, and makes it
  // ConsentFlow's panel.
  static platform::SceneObject* Build(platform::SceneObject* parent = nullptr);
};

}  // namespace game
