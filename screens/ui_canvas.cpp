/*
 * Switches a screen's object on or off and reports it to UIManager.
 */
#include "screens/ui_canvas.h"

#include "screens/ui_manager.h"

namespace game {

void UICanvas::OnOpen() {
  gameObject().SetActive(true);
  if (UIManager* manager = UIManager::ins.get()) manager->ScreenChanged(id, true);
}

void UICanvas::OnClose() {
  // Read before deactivating, so closing a hidden screen reports nothing.
  const bool wasOpen = isOpen();
  gameObject().SetActive(false);
  if (UIManager* manager = UIManager::ins.get(); manager && wasOpen) manager->ScreenChanged(id, false);
}

bool UICanvas::isOpen() const { return owner() && gameObject().activeSelf(); }

}  // namespace game
