#include "screens/ui_canvas.h"

namespace game {

void UICanvas::OnOpen() { gameObject().SetActive(true); }

void UICanvas::OnClose() { gameObject().SetActive(false); }

bool UICanvas::isOpen() const { return owner() && gameObject().activeSelf(); }

}  // namespace game
