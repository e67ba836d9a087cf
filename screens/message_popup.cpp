#include "screens/message_popup.h"

#include "platform/engine/engine.h"
#include "screens/ui_kit.h"

namespace game {

MessagePopup* MessagePopup::Build(platform::SceneObject* parent) {
  platform::Engine& engine = platform::engine();
  platform::SceneObject* root = engine.CreateObject("MessagePopup", parent);
  root->AddComponent<platform::Canvas>()->sortOrder = kSortOrder;
  root->AddComponent<platform::RectLayout>()->Stretch();
  // Touches pass through: a message never blocks the game.
  root->AddComponent<platform::CanvasGroup>()->blocksRaycasts = false;

  platform::SceneObject* box = ui_kit::Panel(root, "Box", {0.5f, 0.62f}, {860.0f, 170.0f}, ui_kit::kInk, 0.86f);
  platform::Text* text = ui_kit::Label(box, "Text", "", 56.0f, ui_kit::kWhite);
  text->owner()->GetComponent<platform::RectLayout>()->Stretch({30.0f, 10.0f}, {-30.0f, -10.0f});

  auto* animator = root->AddComponent<platform::Animator>();
  animator->defaultState = "Appear";
  auto* popup = root->AddComponent<MessagePopup>();
  popup->popupTxt = text;
  popup->anim = animator;
  root->SetActive(false);
  return popup;
}

void MessagePopup::ShowText(std::string_view text) {
  // Off and on at once: the hide pending from an earlier message goes with it.
  gameObject().SetActive(false);
  gameObject().SetActive(true);
  if (platform::Animator* a = anim.get()) {
    a->SetEnabled(false);
    a->SetEnabled(true);
  }
  if (platform::Text* t = popupTxt.get()) t->text = std::string(text);
  Invoke([this] { gameObject().SetActive(false); }, kShowTime);
}

std::string MessagePopup::shownText() const {
  const platform::Text* t = popupTxt.get();
  return gameObject().activeInHierarchy() && t ? t->text : std::string();
}

}  // namespace game
