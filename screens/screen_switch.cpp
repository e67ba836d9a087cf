/*
 * Hides a change of scene content behind a full-screen cover. Build makes the cover clear and open
 * to touches; ShowOn then chains two fades through their completion callbacks, with the caller's
 * action between them. doBlock is held from the call to the end of the second fade, which keeps
 * two switches from overlapping.
 */
#include "screens/screen_switch.h"

#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "screens/ui_kit.h"

namespace game {

ScreenSwitch* ScreenSwitch::Build(platform::SceneObject* parent) {
  platform::Engine& engine = platform::engine();
  platform::SceneObject* root = engine.CreateObject("ScreenSwitch", parent);
  root->AddComponent<platform::Canvas>()->sortOrder = kSortOrder;
  root->AddComponent<platform::RectLayout>()->Stretch();
  auto* cover = root->AddComponent<platform::Image>();
  cover->color = ui_kit::kBlush;
  auto* fade = root->AddComponent<platform::CanvasGroup>();
  fade->alpha = 0.0f;
  fade->blocksRaycasts = false;
  auto* screenSwitch = root->AddComponent<ScreenSwitch>();
  screenSwitch->group = fade;
  return screenSwitch;
}

void ScreenSwitch::ShowOn(std::function<void()> c) {
  platform::CanvasGroup* fade = group.get();
  if (doBlock || !fade) return;
  doBlock = true;
  platform::Tweens& tweens = platform::Tweens::Of(*engine());
  tweens.Kill(fade);
  fade->alpha = 0.0f;
  // Touches are blocked from the first moment, while the screen below can still be seen through
  // the cover.
  fade->blocksRaycasts = true;
  // The tweens finish later, so they hold a Ref; if the overlay has gone by the end of the first
  // fade, the action does not run.
  platform::Ref<ScreenSwitch> self(this);
  tweens.Fade(fade, 1.0f, 0.5).SetEase(platform::Ease::Linear).OnComplete([self, c = std::move(c)] {
    ScreenSwitch* s = self.get();
    if (!s) return;
    if (c) c();
    platform::CanvasGroup* g = s->group.get();
    if (!g) return;
    platform::Tweens& t = platform::Tweens::Of(*s->engine());
    t.Kill(g);
    // Counted from the call, the action runs at 0.5 s, this fade starts at 2.5 s, and touches and
    // new switches are accepted again at 3 s.
    t.Fade(g, 0.0f, 0.5).SetEase(platform::Ease::Linear).SetDelay(2.0).OnComplete([self] {
      ScreenSwitch* done = self.get();
      if (!done) return;
      if (platform::CanvasGroup* last = done->group.get()) last->blocksRaycasts = false;
      done->doBlock = false;
    });
  });
}

}  // namespace game
