#include "screens/canvas_curtain.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "platform/ui/ui.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "show/feeling_manager.h"
#include "show/map_manager.h"

namespace game {
namespace {

using platform::SceneObject;
using platform::UiClip;
using platform::UiKey;
using platform::UiTrack;

constexpr float kValanceHidden = 340.0f;  // the pelmet's rise above the screen when away

const glm::vec4 kVelvet = glm::mix(ui_kit::kPlum, ui_kit::kHotPink, 0.42f);
const glm::vec4 kVelvetLight = glm::mix(kVelvet, ui_kit::kPink, 0.38f);
const glm::vec4 kVelvetDark = glm::mix(kVelvet, ui_kit::kInk, 0.45f);
const glm::vec4 kPelmet = glm::mix(ui_kit::kPlum, ui_kit::kInk, 0.25f);

UiKey Key(double time, glm::vec2 position, float rotation = 0.0f) {
  UiKey k;
  k.time = time;
  k.position = position;
  k.rotation = rotation;
  return k;
}

// The right drape mirrors the left one.
UiTrack Mirrored(const UiTrack& left, std::string path) {
  UiTrack right{std::move(path), left.keys};
  for (UiKey& k : right.keys) {
    k.position.x = -k.position.x;
    k.rotation = -k.rotation;
  }
  return right;
}

SceneObject* Make(SceneObject* parent, std::string name) { return platform::engine().CreateObject(std::move(name), parent); }

platform::Image* Paint(SceneObject* o, glm::vec4 color, float radius = 0.0f) {
  auto* image = o->AddComponent<platform::Image>();
  image->color = color;
  image->cornerRadius = radius;
  image->raycastTarget = false;
  return image;
}

// A vertical strip of a drape: `x` is its centre as a fraction of the drape's width.
void Strip(SceneObject* drape, std::string name, float x, float width, glm::vec4 color, float bottom = 0.0f) {
  SceneObject* o = Make(drape, std::move(name));
  auto* layout = o->AddComponent<platform::RectLayout>();
  layout->anchorMin = {x, 0.0f};
  layout->anchorMax = {x, 1.0f};
  layout->sizeDelta = {width, -bottom};
  layout->SetAnchoredPosition({0.0f, bottom * 0.5f});
  Paint(o, color, width * 0.5f);
}

// One drape hung from the top middle of the screen, reaching a little below the bottom;
// `inner` is the side of its edge that meets the other drape (+1 right, -1 left).
SceneObject* Drape(SceneObject* curtain, const char* name, float inner) {
  SceneObject* drape = Make(curtain, name);
  auto* layout = drape->AddComponent<platform::RectLayout>();
  layout->anchorMin = {0.5f, 0.0f};
  layout->anchorMax = {0.5f, 1.0f};
  layout->pivot = {0.5f, 1.0f};  // it sways from the rail
  layout->sizeDelta = {CanvasCurtain::kDrapeWidth, 60.0f};
  // Velvet takes the touches: nothing behind a shut curtain can be pressed.
  drape->AddComponent<platform::Image>()->color = kVelvet;

  // Folds: soft highlights with deep creases between them (none at the edges, where a
  // crease would hang past the cloth).
  constexpr int kFolds = 6;
  for (int i = 0; i < kFolds; ++i) {
    const float x = (static_cast<float>(i) + 0.5f) / kFolds;
    if (i > 0) Strip(drape, "Crease" + std::to_string(i), x - 0.5f / kFolds, 34.0f, kVelvetDark);
    Strip(drape, "Fold" + std::to_string(i), x, 64.0f, kVelvetLight);
    Strip(drape, "Sheen" + std::to_string(i), x - 0.02f, 14.0f, glm::vec4(glm::vec3(ui_kit::kBlush), 0.35f));
  }
  // A gold braid down the meeting edge and a gold hem.
  Strip(drape, "Braid", inner > 0 ? 0.985f : 0.015f, 22.0f, ui_kit::kGold);
  SceneObject* hem = Make(drape, "Hem");
  auto* hemLayout = hem->AddComponent<platform::RectLayout>();
  hemLayout->anchorMin = {0.0f, 0.0f};
  hemLayout->anchorMax = {1.0f, 0.0f};
  hemLayout->pivot = {0.5f, 0.0f};
  hemLayout->sizeDelta = {0.0f, 34.0f};
  hemLayout->SetAnchoredPosition({0.0f, 60.0f});
  Paint(hem, ui_kit::kGold);
  return drape;
}

// The pelmet: a deep band across the top with scalloped swags and gold tassels.
void Valance(SceneObject* curtain) {
  SceneObject* valance = Make(curtain, "Valance");
  auto* layout = valance->AddComponent<platform::RectLayout>();
  layout->anchorMin = {0.0f, 1.0f};
  layout->anchorMax = {1.0f, 1.0f};
  layout->pivot = {0.5f, 1.0f};
  layout->sizeDelta = {240.0f, 170.0f};
  Paint(valance, kPelmet);
  constexpr int kSwags = 9;
  constexpr float kSwag = 190.0f;
  for (int i = 0; i < kSwags; ++i) {
    const float x = (static_cast<float>(i) + 0.5f) / kSwags;
    SceneObject* swag = ui_kit::Box(valance, "Swag" + std::to_string(i), {x, 0.0f}, {kSwag, kSwag * 0.62f});
    Paint(swag, kPelmet, kSwag * 0.31f);
    SceneObject* tassel = ui_kit::Box(valance, "Tassel" + std::to_string(i), {x, 0.0f}, {26.0f, 26.0f},
                                      {0.0f, -kSwag * 0.31f});
    Paint(tassel, ui_kit::kGold, 13.0f);
  }
  SceneObject* band = Make(valance, "Band");
  auto* bandLayout = band->AddComponent<platform::RectLayout>();
  bandLayout->anchorMin = {0.0f, 0.0f};
  bandLayout->anchorMax = {1.0f, 0.0f};
  bandLayout->sizeDelta = {0.0f, 16.0f};
  bandLayout->SetAnchoredPosition({0.0f, 30.0f});
  Paint(band, ui_kit::kGold);
}

}  // namespace

UiClip CanvasCurtain::CloseClip() {
  // The drapes sweep in from the sides, their hems trailing, swing past and settle; the
  // pelmet drops in with a little bounce.
  UiTrack left{"Left",
               {Key(0.0, {-kOpenX, 0}), Key(0.9, {-kShutX + 14.0f, 0}, -3.5f), Key(1.15, {-kShutX, 0}, 2.0f),
                Key(1.35, {-kShutX, 0}, -0.8f), Key(kCloseLength, {-kShutX, 0})}};
  UiTrack valance{"Valance",
                  {Key(0.0, {0, kValanceHidden}), Key(0.6, {0, -14.0f}), Key(0.8, {0, 0}), Key(kCloseLength, {0, 0})}};
  return UiClip{kCloseClip, kCloseLength, {left, Mirrored(left, "Right"), valance}};
}

UiClip CanvasCurtain::OpenClip() {
  // A small gather towards the middle, then the drapes are drawn off to the sides with
  // their hems trailing; the pelmet rises last.
  UiTrack left{"Left",
               {Key(0.0, {-kShutX, 0}), Key(0.25, {-kShutX + 18.0f, 0}, -1.2f), Key(1.25, {-kOpenX, 0}, 3.0f),
                Key(kOpenLength, {-kOpenX, 0})}};
  UiTrack valance{"Valance", {Key(0.0, {0, 0}), Key(0.9, {0, 0}), Key(kOpenLength, {0, kValanceHidden})}};
  return UiClip{kOpenClip, kOpenLength, {left, Mirrored(left, "Right"), valance}};
}

CanvasCurtain* CanvasCurtain::Build(SceneObject* parent) {
  SceneObject* root = ui_kit::Screen(parent, kPath, kSortOrder);

  SceneObject* curtain = Make(root, "Curtain");
  curtain->AddComponent<platform::RectLayout>()->Stretch();
  Drape(curtain, "Left", 1.0f);
  Drape(curtain, "Right", -1.0f);
  Valance(curtain);
  auto* player = curtain->AddComponent<platform::UiAnimationPlayer>();
  player->clips = {CloseClip(), OpenClip()};
  // Built open: nothing of it is on the screen until it shuts.
  player->Sample(player->clips[1], kOpenLength);

  SceneObject* wait = ui_kit::Panel(root, "WaitTxt", {0.5f, 0.5f}, {640.0f, 140.0f}, ui_kit::kInk, 0.6f);
  wait->GetComponent<platform::Image>()->cornerRadius = 70.0f;
  ui_kit::Label(wait, "Text", "Please wait...", 64.0f, ui_kit::kWhite);

  auto* screen = root->AddComponent<CanvasCurtain>();
  screen->sklAnim = player;
  screen->waitTxt = wait;
  screen->id = CanvasID::CanvasCurtain;
  UIManager::RegisterBuilt(CanvasID::CanvasCurtain, screen);
  return screen;
}

void CanvasCurtain::OnOpen() {
  UICanvas::OnOpen();
  // Opened again while it runs: everything starts over, once.
  StopAllRoutines();
  CancelInvoke(waitTextShow_);
  if (FeelingManager* feel = FeelingManager::ins.get()) feel->PlaySoundOneShot(feel->drumSound);
  StartRoutine(ie_Hide());
  PlayCurtain(kCloseClip);
  ShowWaitText(false);
  waitTextShow_ = Invoke([this] { ShowWaitText(true); }, kWaitTextDelay);
}

platform::Routine CanvasCurtain::ie_Hide() {
  if (MapManager* map = MapManager::ins.get()) {
    map->JudgeAll();
  } else {
    platform::log::Error("CanvasCurtain - no map manager; nobody is judged");
  }
  co_await platform::WaitSeconds(kLeaderBoardAt);
  if (UIManager* manager = UIManager::ins.get()) {
    manager->OpenCanvas(CanvasID::CanvasLeaderBoard);
  } else {
    platform::log::Error("CanvasCurtain - no UIManager; the leaderboard cannot open");
  }
  co_await platform::WaitSeconds(kOpenAfter);
  ShowWaitText(false);
  PlayCurtain(kOpenClip);
  co_await platform::WaitSeconds(kCloseAfter);
  OnClose();
}

void CanvasCurtain::PlayCurtain(const char* clip) {
  if (platform::UiAnimationPlayer* player = sklAnim.get()) player->Play(kTrack, clip, false);
}

void CanvasCurtain::ShowWaitText(bool shown) {
  if (platform::SceneObject* text = waitTxt.get()) text->SetActive(shown);
}

}  // namespace game
