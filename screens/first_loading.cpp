#include "screens/first_loading.h"

#include "catalog/scriptable_data.h"
#include "platform/tween.h"

namespace game {

FirstLoading* FirstLoading::Build(platform::Engine& engine) {
  platform::SceneObject* screen = engine.CreateObject("FirstLoading");
  screen->AddComponent<platform::Canvas>();
  screen->AddComponent<platform::RectLayout>()->Stretch();
  auto* background = screen->AddComponent<platform::Image>();
  background->color = glm::vec4(0.98f, 0.86f, 0.90f, 1.0f);

  platform::SceneObject* title = engine.CreateObject("Title", screen);
  title->AddComponent<platform::RectLayout>()->Place(glm::vec2(0.5f, 0.6f), glm::vec2(900.0f, 200.0f));
  auto* text = title->AddComponent<platform::Text>();
  text->text = "Fashion Show";
  text->fontSize = 110;
  text->color = glm::vec4(0.55f, 0.12f, 0.38f, 1.0f);

  platform::SceneObject* bar = engine.CreateObject("Bar", screen);
  bar->AddComponent<platform::RectLayout>()->Place(glm::vec2(0.5f, 0.25f), glm::vec2(800.0f, 48.0f));
  bar->AddComponent<platform::Image>()->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.8f);
  platform::SceneObject* fill = engine.CreateObject("Fill", bar);
  fill->AddComponent<platform::RectLayout>()->Stretch(glm::vec2(6.0f), glm::vec2(-6.0f));
  auto* fillImage = fill->AddComponent<platform::Image>();
  fillImage->color = glm::vec4(0.93f, 0.35f, 0.60f, 1.0f);
  fillImage->fillMethod = platform::FillMethod::Horizontal;
  fillImage->SetFillAmount(0.0f);

  auto* loading = screen->AddComponent<FirstLoading>();
  loading->fillImg = platform::Ref<platform::Image>(fillImage);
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
  co_await platform::WaitUntil([] { return ScriptableData::ins && ScriptableData::ins->AllLoaded(); });
  engine()->LoadScene(gameScene);
}

}  // namespace game
