// What Enter and Escape reach: the top button of a role that a tap could reach, and whether
// the back key with no Back button leaves the game from the top screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/ui_key_targets.h"
#include "tests/support/ui_builder.h"

using platform::Button;
using platform::Engine;
using platform::KeyboardRole;
using platform::SceneObject;
using testsupport::MakeButton;
using testsupport::MakeCanvas;
using testsupport::MakeStretched;

namespace {

// A screen with START (Confirm) and, on a canvas above it, a popup with OK (Confirm) and
// CLOSE (Back) away from START.
struct Screens {
  // The popup's buttons stand at y = 200 and START at -600, so the popup alone hides nothing of
  // START. Whichever case takes OK out of reach therefore finds START as the next Confirm button.
  Screens() {
    screen = MakeCanvas(engine, "Screen", 0);
    start = MakeButton(engine, "BtnStart", screen, {0, -600});
    start->keyboardRole = KeyboardRole::Confirm;
    MakeButton(engine, "BtnSettings", screen, {300, 800});  // no role
    popup = MakeCanvas(engine, "Popup", 10);
    ok = MakeButton(engine, "BtnOk", popup, {0, 200});
    ok->keyboardRole = KeyboardRole::Confirm;
    close = MakeButton(engine, "BtnClose", popup, {300, 200});
    close->keyboardRole = KeyboardRole::Back;
  }
  // Turns the found button into its object's name so that a table can hold plain strings, with
  // "none" for a null result.
  std::string Target(KeyboardRole role) {
    Button* b = platform::FindKeyboardButton(engine, role);
    return b ? b->gameObject().name : "none";
  }

  Engine engine;
  SceneObject* screen;
  SceneObject* popup;
  Button* start;
  Button* ok;
  Button* close;
};

}  // namespace

TEST(KeyTargets, TheTopButtonOfTheRoleThatATapCouldReach) {
  // The two names are the buttons expected for Confirm and for Back once arrange has changed a
  // fresh scene.
  struct Case {
    const char* what;
    std::function<void(Screens&)> arrange;
    const char* confirm;
    const char* back;
  };
  // Sort orders place the additions: the dim at 5 lies between the screen at 0 and the popup at
  // 10, so it shuts off START and leaves OK alone. The blocker at 20 spans x from -200 to 200
  // around OK, while CLOSE has its centre at 300 and stays reachable.
  const Case cases[] = {
      {"the popup is above the screen", [](Screens&) {}, "BtnOk", "BtnClose"},
      {"the popup is hidden", [](Screens& s) { s.popup->SetActive(false); }, "BtnStart", "none"},
      {"the popup sorts below", [](Screens& s) { s.popup->GetComponent<platform::Canvas>()->sortOrder = -1; },
       "BtnStart", "BtnClose"},
      {"its OK is hidden", [](Screens& s) { s.ok->gameObject().SetActive(false); }, "BtnStart", "BtnClose"},
      {"its OK is not interactable", [](Screens& s) { s.ok->interactable = false; }, "BtnStart", "BtnClose"},
      {"a group shuts the popup off",
       [](Screens& s) { s.popup->AddComponent<platform::CanvasGroup>()->interactable = false; }, "BtnStart", "none"},
      {"a dim over the whole screen under the popup",
       [](Screens& s) { MakeStretched(s.engine, "Dim", MakeCanvas(s.engine, "Dim", 5))->AddComponent<platform::Image>(); },
       "BtnOk", "BtnClose"},
      {"the dim lies over the popup's buttons too",
       [](Screens& s) { MakeStretched(s.engine, "Dim", s.popup)->AddComponent<platform::Image>(); }, "none", "none"},
      {"a blocker on a canvas above covers OK",
       [](Screens& s) { MakeButton(s.engine, "Blocker", MakeCanvas(s.engine, "Over", 20), {0, 200}, {400, 200}); },
       "BtnStart", "BtnClose"},
      {"a later Confirm on the same canvas draws above",
       [](Screens& s) { MakeButton(s.engine, "BtnYes", s.popup, {-300, 200})->keyboardRole = KeyboardRole::Confirm; },
       "BtnYes", "BtnClose"},
      {"the popup sorts below the screen's backdrop",
       [](Screens& s) {
         // Popup and backdrop share the order -1. The backdrop is made later and so lies in front
         // of the popup, which puts CLOSE out of reach, while START at order 0 stays above both.
         s.popup->GetComponent<platform::Canvas>()->sortOrder = -1;
         MakeStretched(s.engine, "Backdrop", MakeCanvas(s.engine, "Backdrop", -1))->AddComponent<platform::Image>();
       },
       "BtnStart", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so an arrangement needs no undoing.
    Screens s;
    c.arrange(s);
    EXPECT_EQ(s.Target(KeyboardRole::Confirm), c.confirm);
    EXPECT_EQ(s.Target(KeyboardRole::Back), c.back);
    // BtnSettings was given no role and can be tapped, yet asking for None must not return it.
    EXPECT_EQ(s.Target(KeyboardRole::None), "none");
  }
}

// The popup counts as being over the screen as long as something on it takes touches; merely being
// drawn above is not enough to stop the back key from quitting.
TEST(KeyTargets, TheBackKeyQuitsOnlyFromAScreenThatSaysSoWithNothingOverIt) {
  struct Case {
    const char* what;
    std::function<void(Screens&)> arrange;
    bool quits;
  };
  const Case cases[] = {
      {"the popup is on top", [](Screens&) {}, false},
      {"the popup is hidden", [](Screens& s) { s.popup->SetActive(false); }, true},
      {"the popup lets touches through",
       [](Screens& s) { s.popup->AddComponent<platform::CanvasGroup>()->blocksRaycasts = false; }, true},
      {"nothing on the popup takes touches",
       [](Screens& s) {
         // Goes through all the widgets on each button's object, since any one left as a raycast
         // target would still take touches for the popup.
         for (Button* b : {s.ok, s.close})
           for (platform::Widget* w : b->gameObject().GetComponents<platform::Widget>()) w->raycastTarget = false;
       },
       true},
      {"the screen does not say so",
       [](Screens& s) {
         // Hides the popup as well, so that the screen's own flag alone decides the result.
         s.popup->SetActive(false);
         s.screen->GetComponent<platform::Canvas>()->backQuits = false;
       },
       false},
      {"nothing is on the screen", [](Screens& s) { s.screen->SetActive(false); s.popup->SetActive(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screens s;
    // Set before arrange runs, so that a case can switch it off again.
    s.screen->GetComponent<platform::Canvas>()->backQuits = true;
    c.arrange(s);
    EXPECT_EQ(platform::BackKeyQuits(s.engine), c.quits);
  }
}

TEST(KeyTargets, AKeyPressIsATapThroughTheQueue) {
  Screens s;
  int oks = 0;
  s.ok->onClick.AddListener([&] { ++oks; });
  // Presses the found button by object, as a tap through the input queue. The result is used
  // without a null check because the untouched scene has OK within reach.
  platform::UiInput::Of(s.engine).Press(&platform::FindKeyboardButton(s.engine, KeyboardRole::Confirm)->gameObject());
  // Nothing happens before the step: the key's press waits in the queue like other input.
  EXPECT_EQ(oks, 0);
  s.engine.Step(1.0 / 60);
  EXPECT_EQ(oks, 1);
}
