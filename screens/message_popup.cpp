#include "screens/message_popup.h"

#include "platform/engine/engine.h"
#include "screens/ui_kit.h"

namespace game {
namespace {

bool Overlap(const platform::ScreenRect& a, const platform::ScreenRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

MessagePopup* MessagePopup::Build(platform::SceneObject* parent) {
  platform::Engine& engine = platform::engine();
  platform::SceneObject* root = engine.CreateObject("MessagePopup", parent);
  root->AddComponent<platform::Canvas>()->sortOrder = kSortOrder;
  root->AddComponent<platform::RectLayout>()->Stretch();
  // Touches pass through: a message never blocks the game.
  root->AddComponent<platform::CanvasGroup>()->blocksRaycasts = false;

  platform::SceneObject* box = ui_kit::Panel(root, "Box", {0.5f, kHeights[0]}, {860.0f, 200.0f}, ui_kit::kInk, 0.86f);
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
  PlaceClearOfButtons();
  Invoke([this] { gameObject().SetActive(false); }, kShowTime);
}

void MessagePopup::PlaceClearOfButtons() {
  platform::Text* text = popupTxt.get();
  platform::SceneObject* box = text ? text->gameObject().parent() : nullptr;
  auto* layout = box ? box->GetComponent<platform::RectLayout>() : nullptr;
  if (!layout) return;
  platform::Ui& ui = platform::Ui::Of(*engine());
  // The buttons of the screens below: a button that covers most of the screen is a veil
  // that takes every touch, not one a message could keep clear of.
  const glm::vec2 screen = ui.screenSize();
  std::vector<platform::ScreenRect> buttons;
  for (const platform::UiElement& e : ui.Collect()) {
    const auto* button = dynamic_cast<const platform::Button*>(e.widget);
    if (!button || !button->IsInteractable() || e.geometry.alpha <= 0.01f) continue;
    const glm::vec2 size = e.geometry.bounds.size();
    if (size.x * size.y > 0.5f * screen.x * screen.y) continue;
    buttons.push_back(e.geometry.bounds);
  }
  for (float height : kHeights) {
    layout->anchorMin.y = layout->anchorMax.y = height;
    const std::optional<platform::UiGeometry> at = ui.Layout(*box);
    if (!at) return;
    bool clear = true;
    for (const platform::ScreenRect& b : buttons) clear = clear && !Overlap(at->bounds, b);
    if (clear) return;
  }
  layout->anchorMin.y = layout->anchorMax.y = kHeights[0];  // nowhere is clear: where it always was
}

// The label keeps its text after hiding, so the active check is what makes a hidden popup read as
// empty.
std::string MessagePopup::shownText() const {
  const platform::Text* t = popupTxt.get();
  return gameObject().activeInHierarchy() && t ? t->text : std::string();
}

}  // namespace game
