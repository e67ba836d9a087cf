/*
 * Assembles the consent dialog from engine objects in one pass and leaves it hidden. Build hands
 * the finished panel to ConsentFlow through consentFlowUi, and the two buttons answer through
 * ConsentFlow::SetConsentSetting, so the panel keeps no state of its own. The texts are taken from
 * ConsentFlowSettings while building; a later change to the settings needs a new Build to show up.
 */
#include "screens/consent_panel.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"
#include "services/consent_flow.h"

namespace game {
namespace {

using platform::RectLayout;
using platform::SceneObject;

SceneObject* Child(SceneObject* parent, const char* name, const glm::vec2& anchor, const glm::vec2& size,
                   const glm::vec2& position) {
  SceneObject* object = platform::engine().CreateObject(name, parent);
  object->AddComponent<RectLayout>()->Place(anchor, size, position);
  return object;
}

platform::Text* AddText(SceneObject* object, const std::string& text, float fontSize, const glm::vec4& color) {
  auto* label = object->AddComponent<platform::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  // Text is no touch target: a caption is stretched over its whole button, and the touch has to
  // reach the button below it.
  label->raycastTarget = false;
  return label;
}

void AddButton(SceneObject* panel, const char* name, const char* caption, float x, const glm::vec4& color,
               bool agree) {
  SceneObject* object = Child(panel, name, {0.5f, 0.5f}, {380, 130}, {x, -330});
  object->AddComponent<platform::Image>()->color = color;
  auto* button = object->AddComponent<platform::Button>();
  // The flag is captured by value because the listener outlives this call. The same flag picks the
  // keyboard role below, so the stored answer and the key that gives it can't disagree.
  button->onClick.AddListener([agree] { ConsentFlow::SetConsentSetting(agree); });
  button->keyboardRole = agree ? platform::KeyboardRole::Confirm : platform::KeyboardRole::Back;
  SceneObject* label = platform::engine().CreateObject("Label", object);
  label->AddComponent<RectLayout>()->Stretch();
  AddText(label, caption, 48, glm::vec4(1.0f));
}

}  // namespace

SceneObject* ConsentPanel::Build(SceneObject* parent) {
  const ConsentFlowSettings& texts = ConsentFlowSettings::Instance();
  SceneObject* panel = platform::engine().CreateObject("ConsentPanel", parent);
  panel->AddComponent<platform::Canvas>()->sortOrder = kSortOrder;
  panel->AddComponent<RectLayout>()->Stretch();

  SceneObject* dim = platform::engine().CreateObject("Dim", panel);
  dim->AddComponent<RectLayout>()->Stretch();
  dim->AddComponent<platform::Image>()->color = glm::vec4(0, 0, 0, 0.6f);  // catches touches meant for the game

  SceneObject* box = Child(panel, "Box", {0.5f, 0.5f}, {940, 1000}, {0, 0});
  box->AddComponent<platform::Image>()->color = glm::vec4(1.0f, 0.97f, 0.98f, 1.0f);
  // The box lies over Dim, which already catches the touches, so it needs to take none itself.
  box->GetComponent<platform::Image>()->raycastTarget = false;

  const glm::vec4 ink(0.15f, 0.1f, 0.2f, 1.0f);
  AddText(Child(panel, "Title", {0.5f, 0.5f}, {840, 360}, {0, 250}), ConsentFlowSettings::Fill(texts.PolicyTitle),
          44, ink);
  AddText(Child(panel, "Message", {0.5f, 0.5f}, {840, 240}, {0, -20}),
          ConsentFlowSettings::Fill(texts.PolicyMessage), 38, ink);
  AddText(Child(panel, "PolicyLink", {0.5f, 0.5f}, {840, 60}, {0, -170}), texts.PolicyUrl, 30,
          glm::vec4(0.2f, 0.35f, 0.85f, 1.0f));

  // The buttons are 380 wide and centred at 200 and -200, so they span 10 to 390 and -390 to -10:
  // a gap of 20 between them, inside the box's half width of 470.
  AddButton(panel, "BtnAgree", "Continue", 200, glm::vec4(0.9f, 0.3f, 0.55f, 1.0f), true);
  AddButton(panel, "BtnDecline", "No, thanks", -200, glm::vec4(0.55f, 0.55f, 0.6f, 1.0f), false);

  panel->SetActive(false);
  ConsentFlow::Instance()->consentFlowUi = panel;
  return panel;
}

}  // namespace game
