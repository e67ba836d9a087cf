/*
 * Runs the start-up loading bar on a timed script, not on measured progress, and then switches
 * scenes. Build gives the component the fill image from loading_look, and Start launches the
 * routine that starts the catalogs loading and waits for them.
 */
#include "screens/first_loading.h"

#include "catalog/scriptable_data.h"
#include "platform/engine/tween.h"
#include "screens/loading_look.h"

namespace game {

FirstLoading* FirstLoading::Build(platform::Engine& engine) {
  platform::SceneObject* screen = engine.CreateObject("FirstLoading");
  screen->AddComponent<platform::Canvas>();
  screen->AddComponent<platform::RectLayout>()->Stretch();
  platform::Image* fill = loading_look::Build(screen);
  auto* loading = screen->AddComponent<FirstLoading>();
  loading->fillImg = platform::Ref<platform::Image>(fill);
  return loading;
}

void FirstLoading::Start() {
  gameObject().SetActive(true);
  StartRoutine(ie_FakeLoading());
}

void FirstLoading::SetPercent(float to, double time) {
  if (platform::Image* fill = fillImg.get()) platform::Tweens::Of(*engine()).Fill(fill, to, time).SetEase(platform::Ease::Linear);
}

platform::Routine FirstLoading::ie_FakeLoading() {
  SetPercent(0.25f, 0.5);
  co_await platform::WaitSeconds(0.1);
  ScriptableData::ins->StartLoading();
  co_await platform::WaitSeconds(1.5);
  SetPercent(0.45f, 1.0);
  co_await platform::WaitSeconds(1.5);
  SetPercent(0.7f, 1.5);
  // Reached 3.1 s after the start at the earliest (0.1 + 1.5 + 1.5), so quick catalogs don't
  // shorten the screen, while slow ones hold the bar at 0.7.
  co_await platform::WaitUntil([] { return ScriptableData::ins && ScriptableData::ins->AllLoaded(); });
  engine()->LoadScene(gameScene);
}

}  // namespace game
