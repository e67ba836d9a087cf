/*
 * Runs the tutorial as a set of steps: each setup method switches hints on or off and sets
 * currentStep, which Update and OnClickPanel read to decide what comes next. OnOpen picks the
 * first-show or second-visit path. Movement and clothing lead from step 1 to 2, timers armed by
 * SetupFuture start 3 and 4, and a tap leads from 5 to 6. The kHighlights table drives the
 * building, hiding, placing and lighting of the frames. The floor trail hangs on an object outside
 * the screen, so OnClose has to put it away separately.
 */
#include "screens/canvas_tutorial.h"

#include <limits>

#include "catalog/catalog_records.h"
#include "platform/engine/engine.h"
#include "platform/engine/object_pool.h"
#include "platform/system/log.h"
#include "platform/ui/ui_input.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/canvas_cabin.h"
#include "screens/canvas_gameplay.h"
#include "screens/canvas_start.h"
#include "screens/tutorial_arrow.h"
#include "screens/tutorial_hint.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "services/analytics_manager.h"
#include "show/camera_controller.h"
#include "show/map_manager.h"
#include "show/player_controller.h"
#include "show/shelf.h"

namespace game {
namespace {

namespace kit = ui_kit;
namespace log = platform::log;
using platform::SceneObject;
using Hint = TutorialHint;

constexpr glm::vec4 kDark{0.05f, 0.02f, 0.08f, 0.72f};
constexpr float kFrameGrow = 36.0f;
// The order must match the pieces array in LightHole, which pairs names and rectangles by index.
constexpr const char* kDarkNames[] = {"DarkBelow", "DarkAbove", "DarkLeft", "DarkRight"};

// Null when there is no game manager or it has no data, so callers check the result before using
// it.
DataManager* Data() { return GameManager::ins ? GameManager::ins->data : nullptr; }

using kit::Show;

// Adds widgets to the kit's Show brought in above, so Animator Refs and SceneObject Refs are
// switched with the same call. An empty Ref does nothing.
template <class W>
void Show(const platform::Ref<W>& widget, bool shown) {
  if (W* w = widget.get()) w->gameObject().SetActive(shown);
}

// Nothing under `object` takes a touch: the hints are seen, the panel is tapped.
void Passive(SceneObject& object) {
  for (auto* widget : object.GetComponents<platform::Widget>()) widget->raycastTarget = false;
  for (size_t i = 0; i < object.childCount(); ++i) Passive(*object.GetChild(i));
}

// Gives back two things: the bubble through `zone`, for showing and hiding, and the label as the
// result, for bubbles whose text changes by step.
platform::Text* Bubble(SceneObject* root, const char* name, glm::vec2 anchor, glm::vec2 size, const char* text,
                       platform::Ref<SceneObject>& zone) {
  SceneObject* bubble = kit::Panel(root, name, anchor, size, kit::kCream, 0.97f);
  kit::Frame(bubble, "Edge", {0.5f, 0.5f}, size, kit::kHotPink, 8.0f);
  platform::Text* label = kit::Label(bubble, "Text", text, 58.0f, kit::kPlum);
  // Comes after Edge and Text are added, since Passive reaches only the children present when it
  // runs.
  Passive(*bubble);
  bubble->SetActive(false);
  zone = bubble;
  return label;
}

// The Animator and the Hint share one object: PointHand plays a state on the first and positions
// the hand through the second.
platform::Animator* Hand(SceneObject* root, const char* name, platform::Ref<platform::Animator>& field) {
  SceneObject* hand = kit::Box(root, name, {0.0f, 0.0f}, {210.0f, 210.0f});
  platform::Image* picture = kit::Picture(hand, "Picture", "", {0.5f, 0.5f}, {210.0f, 210.0f});
  picture->SetPicture(kit::DescribedSprite("TutorialHand", "icon:hand", {kit::kWhite, kit::kHotPink}));
  auto* animator = hand->AddComponent<platform::Animator>();
  animator->defaultState = "";
  hand->AddComponent<Hint>();
  hand->SetActive(false);
  field = animator;
  return animator;
}

Hint* HintOf(const platform::Ref<platform::Animator>& animator) {
  platform::Animator* a = animator.get();
  return a ? a->gameObject().GetComponent<Hint>() : nullptr;
}

// The highlight frames and the buttons they go over.
struct Highlighted {
  // A pointer to member lets one constant table serve any CanvasTutorial; `screen->*h.field`
  // reaches the frame of that instance.
  platform::Ref<SceneObject> CanvasTutorial::*field;
  const char* name;
  const char* target;
};
// A new row here is enough for its frame to be built, hidden, placed over its target and cut out
// of the dark.
constexpr Highlighted kHighlights[] = {
    {&CanvasTutorial::stylishImg, "StylishImg", CanvasStart::kStylishButtonPath},
    {&CanvasTutorial::customImg, "CustomImg", CanvasStart::kCustomButtonPath},
    {&CanvasTutorial::cabinImg, "CabinImg", CanvasGameplay::kCabinButtonPath},
    {&CanvasTutorial::showcaseImg, "ShowcaseImg", CanvasGameplay::kShowcaseButtonPath},
    {&CanvasTutorial::exitImg, "ExitImg", CanvasCabin::kExitPath},
};

// Looks at the character's slot for each kind and is true once one differs from None. The `any ||`
// keeps an earlier find from being overwritten by a later empty slot.
bool WearsAnything(const Character& character) {
  bool any = false;
  ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    any = any || character.SlotOf<T>() != T::None;
  });
  return any;
}

// Falls back to the origin when there is no player, so callers need no null check.
glm::vec3 PlayerPosition() {
  const PlayerController* player = PlayerController::ins();
  return player ? player->gameObject().WorldPosition() : glm::vec3(0.0f);
}

glm::vec3 CameraAngles() {
  const CameraController* rig = CameraController::ins.get();
  const SceneObject* holder = rig ? rig->camHolder.get() : nullptr;
  return holder ? platform::EulerFromRotation(holder->WorldRotation()) : glm::vec3(0.0f);
}

// Compared with kStill, which saves a square root: 1e-10 squared stands for a distance of 1e-5.
float Squared(const glm::vec3& v) { return glm::dot(v, v); }

}  // namespace

// ---------------------------------------------------------------- building

CanvasTutorial* CanvasTutorial::Build(SceneObject* parent) {
  SceneObject* root = kit::Screen(parent, kPath, kSortOrder);
  auto* screen = root->AddComponent<CanvasTutorial>();
  screen->id = CanvasID::CanvasTutorial;
  const platform::Ref<CanvasTutorial> self(screen);
  platform::Engine& engine = platform::engine();

  // A clear sheet that takes the tap, dark all round the button it lights.
  SceneObject* panel = engine.CreateObject("BlackPanel", root);
  panel->AddComponent<platform::RectLayout>()->Stretch();
  panel->AddComponent<platform::Image>()->color = glm::vec4(0.0f);
  panel->AddComponent<platform::Button>()->onClick.AddListener([self] {
    if (CanvasTutorial* tutorial = self.get()) tutorial->OnClickPanel();
  });
  for (const char* name : kDarkNames) {
    SceneObject* dark = engine.CreateObject(name, panel);
    dark->AddComponent<platform::RectLayout>();
    auto* image = dark->AddComponent<platform::Image>();
    image->color = kDark;
    // The dark pieces let the tap through to the panel's own button, so one listener handles the
    // whole screen, the lit hole included.
    image->raycastTarget = false;
  }
  kit::TextAt(panel, "Hint", "Tap anywhere to continue", 46.0f, kit::kWhite, {0.5f, 0.0f}, {900.0f, 80.0f},
              {0.0f, 215.0f});
  panel->SetActive(false);
  screen->blackPanel = panel;

  for (const Highlighted& h : kHighlights) {
    // The size and place are provisional; Highlight fits the frame over its button when a step
    // needs it.
    SceneObject* frame = kit::Frame(root, h.name, {0.5f, 0.5f}, {200.0f, 200.0f}, kit::kGold, 14.0f);
    frame->SetActive(false);
    screen->*h.field = frame;
  }

  SceneObject* cam = kit::Panel(root, "CamZone", {0.75f, 0.3f}, {480.0f, 560.0f}, kit::kWhite, 0.16f);
  kit::Label(cam, "Arrows", "\u2194", 180.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.85f));
  Passive(*cam);
  cam->SetActive(false);
  screen->camZone = cam;

  SceneObject* ring = kit::Box(root, "Emphasize", {0.0f, 0.0f}, {560.0f, 560.0f});
  auto* disc = ring->AddComponent<platform::Image>();
  disc->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.2f);
  // Half of the 560 side, which turns the square into a disc. The circles of the wearing panel
  // follow the same rule: 125 for 250 and 85 for 170.
  disc->cornerRadius = 280.0f;
  disc->raycastTarget = false;
  auto* emphasize = ring->AddComponent<platform::Animator>();
  emphasize->defaultState = "";
  ring->AddComponent<Hint>();
  ring->SetActive(false);
  screen->emphasizeAnim = emphasize;

  screen->contentTxt = Bubble(root, "ChatZone", {0.5f, 0.14f}, {860.0f, 170.0f}, "", screen->chatZone);
  screen->contentTopTxt = Bubble(root, "ChatZoneTop", {0.5f, 0.78f}, {860.0f, 170.0f}, "", screen->chatZoneTop);
  Bubble(root, "ChatZoneLeft", {0.56f, 0.42f}, {680.0f, 240.0f}, "Win stars in the shows\nand unlock new styles here!",
         screen->chatZoneLeft);
  Bubble(root, "ChatZoneRight", {0.44f, 0.54f}, {680.0f, 240.0f}, "Dress up in the styles\nyou own here!",
         screen->chatZoneRight);

  Hand(root, "Hand", screen->handAnim);
  Hand(root, "HandRight", screen->handRightAnim);
  Hand(root, "HandLeft", screen->handLeftAnim);

  // How the circles work, the first time the player stands on one.
  SceneObject* wear = kit::Panel(root, "WearTuto", {0.5f, 0.53f}, {920.0f, 860.0f}, kit::kCream);
  kit::TextAt(wear, "Title", "SHOP ON THE CIRCLES", 68.0f, kit::kHotPink, {0.5f, 1.0f}, {860.0f, 110.0f},
              {0.0f, -95.0f});
  SceneObject* circle = kit::Panel(wear, "Circle", {0.5f, 0.62f}, {250.0f, 250.0f}, kit::kHotPink);
  circle->GetComponent<platform::Image>()->cornerRadius = 125.0f;
  SceneObject* inner = kit::Panel(circle, "Inner", {0.5f, 0.5f}, {170.0f, 170.0f}, kit::kBlush);
  inner->GetComponent<platform::Image>()->cornerRadius = 85.0f;
  inner->GetComponent<platform::Image>()->shadow = false;
  kit::TextAt(wear, "Text", "Stand on a shelf's circle until it fills:\nthe item is yours and you put it on.\n"
                            "Pink circles suit the theme best!",
              48.0f, kit::kPlum, {0.5f, 0.27f}, {860.0f, 250.0f});
  Passive(*wear);
  wear->SetActive(false);
  screen->wearTutoObject = wear;

  // The shelf point stands in the world, its scale the trail's length.
  SceneObject* point = engine.CreateObject("TutoShelf");
  point->transform.localScale = glm::vec3(kTrailScale);
  point->SetActive(false);
  screen->tutoShelf = point;
  // The template is made with 0.1, the inverse of the point's scale of 10, so the two multiply to
  // 1. arrowLook_ owns the template, while arrowTemplate only refers to it.
  screen->arrowLook_ = Arrow::MakeTemplate(1.0f / kTrailScale);
  screen->arrowTemplate = screen->arrowLook_.get();

  UIManager::RegisterBuilt(CanvasID::CanvasTutorial, screen);
  return screen;
}

CanvasTutorial* CanvasTutorial::OpenShared() {
  UIManager* ui = UIManager::ins.get();
  if (!ui || !ui->IsOpen(CanvasID::CanvasTutorial)) return nullptr;
  return ui->Screen<CanvasTutorial>(CanvasID::CanvasTutorial);
}

// ---------------------------------------------------------------- opening and closing

void CanvasTutorial::OnOpen() {
  UICanvas::OnOpen();
  // Whatever an earlier opening left up goes; the step set up now shows its own.
  for (const auto* part : {&blackPanel, &wearTutoObject, &chatZone, &chatZoneTop, &chatZoneLeft, &chatZoneRight, &camZone})
    Show(*part, false);
  Show(emphasizeAnim, false);
  const DataManager* data = Data();
  // Only a play count of exactly 1 takes the second-visit path. Any other count, or a missing
  // profile, starts at step 0.
  if (data && data->playerData.playTime == 1) {
    SetupSecondTime();
  } else {
    Setup();
  }
}

void CanvasTutorial::OnClose() {
  UICanvas::OnClose();
  // However it closes, the game goes on.
  if (frozen_) Unfreeze();
  // Arrows go back to the pool before their parent is hidden, so a later InitArrow starts with an
  // empty list.
  ClearArrows();
  Show(tutoShelf, false);
}

void CanvasTutorial::Setup() {
  currentStep = 0;
  HideAllHands();
  HideAlBtnImg();
  PointHand(handAnim, "Hand0", CanvasStart::kStartButtonPath, Hint::Side::Right);
  Show(emphasizeAnim, false);
  Show(chatZone, false);
}

void CanvasTutorial::SetupSecondTime() {
  HideAllHands();
  HideAlBtnImg();
  SetupStep5();
}

// ---------------------------------------------------------------- the first show

void CanvasTutorial::SetupStep1() {
  // With no target the hand is placed by its state: "Hand1" lands at {0.25, 0.3}, the same spot as
  // the ring below.
  PointHand(handAnim, "Hand1");
  if (platform::Animator* ring = emphasizeAnim.get()) {
    ring->gameObject().SetActive(true);
    ring->Play("Emphasize1");
    if (Hint* hint = HintOf(emphasizeAnim)) hint->PlaceAt({0.25f, 0.3f}, Hint::Motion::Pulse);
  }
  currentStep = 1;
  Show(chatZone, true);
  if (platform::Text* text = contentTxt.get()) text->text = kMoveText;
  InitArrow();
  // The baseline for Update, which hides the walking hints once the player has left this position.
  oldPos = PlayerPosition();
  AnalyticsManager::Checkpoint(3);
}

void CanvasTutorial::SetupStep2() {
  currentStep = 2;
  // Lets Update watch the camera again; CloseStep2 sets the flag when the step is over.
  step2Closed_ = false;
  PointHand(handAnim, "Hand2");
  if (platform::Animator* ring = emphasizeAnim.get()) {
    ring->gameObject().SetActive(true);
    ring->Play("Emphasize2");
    if (Hint* hint = HintOf(emphasizeAnim)) hint->PlaceAt({0.75f, 0.3f}, Hint::Motion::Pulse);
  }
  Show(chatZone, true);
  if (platform::Text* text = contentTxt.get()) text->text = kCameraText;
  Show(camZone, true);
  // The arrows are children of this point, so hiding it takes the whole trail away. They stay in
  // arrows_ until ClearArrows.
  Show(tutoShelf, false);
  oldCamRot = CameraAngles();
  AnalyticsManager::Checkpoint(4);
}

// Leaves currentStep at 2 and relies on step2Closed_ to stop Update from closing it again. A
// second call is harmless, as it only hides parts.
void CanvasTutorial::CloseStep2() {
  step2Closed_ = true;
  Show(chatZone, false);
  HideAllHands();
  Show(emphasizeAnim, false);
  Show(camZone, false);
  Show(tutoShelf, false);
}

void CanvasTutorial::SetupFuture() {
  // Drops timers left from an earlier call, so calling this twice does not run steps 3 and 4
  // twice.
  CancelInvoke(step3_);
  CancelInvoke(step4_);
  step3_ = Invoke(
      [this] {
        // A player who never turned the camera still has the step 2 hints up, so they are cleared
        // before the cabin step.
        CloseStep2();
        SetupStep3();
      },
      kStep3Delay);
  // The delay counts game time, which stands still during step 3. If that step is held for 5 real
  // seconds, step 4 comes about 65 real seconds after this call.
  step4_ = Invoke([this] { SetupStep4(); }, kStep4Delay);
}

void CanvasTutorial::SetupStep3() {
  Freeze();
  currentStep = 3;
  HideAllHands();
  if (platform::Text* text = contentTopTxt.get()) text->text = kCabinText;
  Show(chatZone, false);
  Show(chatZoneTop, true);
  PointHand(handRightAnim, "HandRight1", CanvasGameplay::kCabinButtonPath);
  // Old frames are hidden before the new one is lit, because LightHole can cut only one hole.
  HideAlBtnImg();
  Highlight(cabinImg);
  AnalyticsManager::Checkpoint(5);
}

void CanvasTutorial::SetupStep4() {
  // Returns before freezing or changing the step, so a player in the cabin is not interrupted.
  if (UIManager::ins && UIManager::ins->IsOpen(CanvasID::CanvasCabin)) return;
  Freeze();
  currentStep = 4;
  HideAllHands();
  HideAlBtnImg();
  Highlight(showcaseImg);
  Show(chatZone, false);
  Show(chatZoneTop, true);
  if (platform::Text* text = contentTopTxt.get()) text->text = kShowText;
  PointHand(handRightAnim, "HandRight2", CanvasGameplay::kShowcaseButtonPath);
  AnalyticsManager::Checkpoint(7);
}

void CanvasTutorial::SetupStep31() {
  // The flag is not cleared by Setup or OnClose, so reopening the tutorial does not bring this
  // step back.
  if (isSetup31) return;
  isSetup31 = true;
  currentStep = 31;
  HideAllHands();
  HideAlBtnImg();
  Highlight(exitImg);
  Show(chatZone, true);
  if (platform::Text* text = contentTxt.get()) text->text = kMoreOutfitsText;
}

void CanvasTutorial::SetupStep7() {
  HideAlBtnImg();
  HideAllHands();
  currentStep = 7;
  Show(blackPanel, true);
  // The frames were hidden above, so no hole is found and the dark covers the whole canvas behind
  // the wearing panel.
  LightHole();
  Freeze();
  Show(wearTutoObject, true);
  if (DataManager* data = Data()) {
    // Marked as done when the panel appears, not when it is tapped, and saved at once.
    data->playerData.isDoneWearTuto = true;
    data->SaveData();
  } else {
    log::Error("CanvasTutorial - no profile; the wearing step is not remembered");
  }
  AnalyticsManager::LogEvent("checkpoint_01_01");
}

// ---------------------------------------------------------------- the second visit

void CanvasTutorial::SetupStep5() {
  DataManager* data = Data();
  // With no profile, or with the style steps already done, nothing changes, currentStep included.
  if (!data || data->playerData.isDoneStyleTuto) return;
  data->playerData.isDoneStyleTuto = true;  // saved with the next save
  currentStep = 5;
  HideAllHands();
  HideAlBtnImg();
  Highlight(stylishImg);
  // A null state plays no animation; the hand is placed by the button's path alone.
  PointHand(handLeftAnim, nullptr, CanvasStart::kStylishButtonPath, Hint::Side::Right);
  Show(chatZone, false);
  Show(chatZoneLeft, true);
  Show(chatZoneTop, false);
  AnalyticsManager::Checkpoint(10);
}

void CanvasTutorial::SetupStep6() {
  currentStep = 6;
  HideAllHands();
  HideAlBtnImg();
  Highlight(customImg);
  PointHand(handRightAnim, "HandRight2", CanvasStart::kCustomButtonPath);
  Show(chatZone, false);
  Show(chatZoneLeft, false);
  Show(chatZoneRight, true);
  AnalyticsManager::Checkpoint(11);
}

// ---------------------------------------------------------------- the panel

void CanvasTutorial::OnClickPanel() {
  switch (currentStep) {
    // These steps end alike: time runs again and the hints go. currentStep stays as it is until
    // another setup method changes it.
    case 3:
    case 4:
    case 31:
      Unfreeze();
      Show(blackPanel, false);
      HideAllHands();
      HideAlBtnImg();
      Show(chatZone, false);
      Show(chatZoneTop, false);
      break;
    case 5:
      SetupStep6();
      break;
    case 6:
      Unfreeze();
      OnClose();
      break;
    // currentStep stays 7, so Update goes on with the step 1 checks and still moves to step 2 when
    // something is worn.
    case 7:
      Show(wearTutoObject, false);
      Unfreeze();
      Show(blackPanel, false);
      break;
    default:
      Show(blackPanel, false);
      break;
  }
  // A step that froze the game is left by this tap, whatever step the tutorial moved on to.
  if (frozen_) {
    Show(wearTutoObject, false);
    Unfreeze();
  }
}

void CanvasTutorial::HideAlBtnImg() {
  for (const Highlighted& h : kHighlights) Show(this->*h.field, false);
  // Without this the dark would keep its hole where the hidden frame stood.
  LightHole();
}

void CanvasTutorial::HideAllHands() {
  Show(handAnim, false);
  Show(handRightAnim, false);
  Show(handLeftAnim, false);
}

void CanvasTutorial::Freeze() {
  // A flag, not a counter: several steps may freeze in a row, and a single Unfreeze starts the
  // game again.
  frozen_ = true;
  engine()->SetTimeScale(0);
}

void CanvasTutorial::Unfreeze() {
  frozen_ = false;
  engine()->SetTimeScale(1);
}

// ---------------------------------------------------------------- hints

void CanvasTutorial::PointHand(const platform::Ref<platform::Animator>& hand, const char* state, const char* target,
                               TutorialHint::Side side) {
  platform::Animator* animator = hand.get();
  if (!animator) return;
  animator->gameObject().SetActive(true);
  if (state) animator->Play(state);
  Hint* hint = animator->gameObject().GetComponent<Hint>();
  if (!hint) return;
  // A target decides the placement whatever the state. Without one, "Hand2" swipes on the right
  // and other states circle on the left. The null check on state must precede string_view, which
  // cannot be built from a null pointer.
  if (target) {
    hint->PointAt(target, side);
  } else if (state && std::string_view(state) == "Hand2") {
    hint->PlaceAt({0.75f, 0.3f}, Hint::Motion::Swipe);
  } else {
    hint->PlaceAt({0.25f, 0.3f}, Hint::Motion::Circle);
  }
}

void CanvasTutorial::Highlight(const platform::Ref<SceneObject>& frame) {
  SceneObject* f = frame.get();
  if (!f) return;
  for (const Highlighted& h : kHighlights) {
    // Finds the table row that owns this frame, since the row holds the path of the button to
    // cover. If that button is not found, the frame keeps its last place.
    if ((this->*h.field).get() != f) continue;
    if (const SceneObject* target = platform::FindObjectByPath(*engine(), h.target))
      kit::PlaceOver(*f, *target, glm::vec2(kFrameGrow));
  }
  f->SetActive(true);
  Show(blackPanel, true);
  // Must follow the activation above, as LightHole ignores inactive frames.
  LightHole();
}

void CanvasTutorial::LightHole() {
  SceneObject* panel = blackPanel.get();
  if (!panel || !engine()) return;
  const glm::vec2 canvas = platform::Ui::Of(*engine()).canvasSize();
  // The lit frame's rectangle, or none: then the dark covers everything.
  platform::LayoutBox hole{glm::vec2(0.0f), glm::vec2(0.0f)};
  // If several frames were active, the last in table order would win.
  for (const Highlighted& h : kHighlights) {
    const SceneObject* f = (this->*h.field).get();
    const auto* layout = f && f->activeSelf() ? f->GetComponent<platform::RectLayout>() : nullptr;
    if (layout) hole = layout->RectIn({glm::vec2(0.0f), canvas});
  }
  const bool open = hole.size().x > 0.0f;
  // On a 1000 by 2000 canvas with a hole from (400, 300) to (600, 500), below is the full width up
  // to y 300, above is from y 500 to 2000, left is x 0 to 400 and right x 600 to 1000, both
  // between y 300 and 500. With no hole, below covers everything and the other three have no area.
  const platform::LayoutBox pieces[] = {
      {glm::vec2(0.0f), glm::vec2(canvas.x, open ? hole.min.y : canvas.y)},
      {glm::vec2(0.0f, open ? hole.max.y : canvas.y), canvas},
      {glm::vec2(0.0f, hole.min.y), glm::vec2(open ? hole.min.x : 0.0f, hole.max.y)},
      {glm::vec2(open ? hole.max.x : canvas.x, hole.min.y), glm::vec2(canvas.x, hole.max.y)},
  };
  for (size_t i = 0; i < std::size(kDarkNames); ++i) {
    SceneObject* dark = panel->Find(kDarkNames[i]);
    auto* layout = dark ? dark->GetComponent<platform::RectLayout>() : nullptr;
    if (!layout) continue;
    // With both anchors at the corner, the offsets are plain canvas coordinates.
    layout->anchorMin = layout->anchorMax = glm::vec2(0.0f);
    layout->SetOffsets(pieces[i].min, pieces[i].max);
  }
}

// ---------------------------------------------------------------- the arrows

void CanvasTutorial::PlaceShelfPoint() {
  SceneObject* point = tutoShelf.get();
  MapManager* map = MapManager::ins.get();
  if (!point || !map) return;
  const glm::vec3 here = PlayerPosition();
  const Shelf* best = nullptr;
  bool bestFree = false;
  float bestDistance = std::numeric_limits<float>::max();
  for (int kind = 0; kind < static_cast<int>(EnumCount<ItemType>()); ++kind)
    for (auto* list : map->ListsOf(static_cast<ItemType>(kind)))
      for (auto& ref : *list) {
        const Shelf* shelf = ref.get();
        if (!shelf || !shelf->stocked() || !shelf->steppingStone || !shelf->steppingStone->activeInHierarchy()) continue;
        const bool free = shelf->currency == Currency::FREE;
        const float distance = glm::distance(shelf->steppingStone->WorldPosition(), here);
        // A free shelf beats a priced one at any distance; within the same group the nearer wins.
        // With a priced shelf at 2, then free ones at 9 and 5, the choice moves from 2 to 9 to 5.
        if ((free && !bestFree) || (free == bestFree && distance < bestDistance)) {
          best = shelf;
          bestFree = free;
          bestDistance = distance;
        }
      }
  // If no shelf qualifies, the point stays where it was.
  if (best) point->SetWorldPosition(best->steppingStone->WorldPosition());
}

void CanvasTutorial::InitArrow() {
  ClearArrows();
  PlaceShelfPoint();
  SceneObject* point = tutoShelf.get();
  const SceneObject* look = arrowTemplate.get();
  if (!point || !look) return;
  point->SetActive(true);
  platform::ObjectPool& pool = platform::ObjectPool::Of(*engine());
  // Offsets run from 0 to 1.95 (39 times 0.05) along the point's z axis, which Update turns as the
  // player moves. An arrow the pool cannot supply is left out.
  for (int i = 0; i < kArrowCount; ++i)
    if (SceneObject* arrow = pool.Spawn(*look, point, {0.0f, 0.0f, kArrowSpacing * static_cast<float>(i)}))
      arrows_.emplace_back(arrow);
}

void CanvasTutorial::ClearArrows() {
  platform::ObjectPool& pool = platform::ObjectPool::Of(*engine());
  for (auto& arrow : arrows_)
    if (SceneObject* a = arrow.get()) pool.Despawn(a);
  arrows_.clear();
}

// ---------------------------------------------------------------- every frame

void CanvasTutorial::Update() {
  const glm::vec3 player = PlayerPosition();
  if (SceneObject* point = tutoShelf.get()) {
    glm::vec3 toward = player - point->WorldPosition();
    // Height is dropped so the trail turns flat on the floor. The length check below skips a
    // player standing on the point, where there is no direction to face.
    toward.y = 0.0f;
    if (Squared(toward) > kStill) point->SetWorldRotation(platform::LookRotation(toward));
  }
  // Steps 1 and 7 wait while the wearing panel holds the game.
  if ((currentStep == 1 || currentStep == 7) && !frozen_) {
    if (Squared(player - oldPos) >= kStill) {
      Show(chatZone, false);
      Show(handAnim, false);
      Show(emphasizeAnim, false);
    }
    // Wearing something is enough to move on, even if the player has not moved since step 1 began.
    if (const PlayerController* p = PlayerController::ins(); p && WearsAnything(*p)) SetupStep2();
  }
  // When step 2 began just above in this same frame, oldCamRot is fresh and the difference is
  // zero, so the step is not closed at once.
  if (currentStep == 2 && !step2Closed_ && Squared(CameraAngles() - oldCamRot) >= kStill) CloseStep2();
  // Measured again each frame while the panel is up, so the hole follows a change in canvas size.
  if (SceneObject* panel = blackPanel.get(); panel && panel->activeSelf()) LightHole();
}

}  // namespace game
