/*
 * Looks the screens up in the engine by their type.
 */
#include "show/show_ui.h"

#include "platform/engine/engine.h"

namespace game {

ShowUi* ShowUi::Of(platform::Engine& engine) { return engine.Get<ShowUi>(); }

}  // namespace game
