#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "platform/ui/ui.h"
#include "tests/support/ui_builder.h"

using platform::Engine;
using platform::SceneObject;
using platform::ScreenRect;
using platform::Ui;
using platform::UiGeometry;
using testsupport::MakeBox;
using testsupport::MakeButton;
using testsupport::MakeCanvas;

namespace {

ScreenRect BoundsOf(const Engine& engine, const SceneObject* object) {
  auto g = Ui::Of(const_cast<Engine&>(engine)).Layout(*object);
  EXPECT_TRUE(g.has_value());
  return g ? g->bounds : ScreenRect{};
}

void ExpectRect(const ScreenRect& actual, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(actual.min.x, min.x, 0.01f);
  EXPECT_NEAR(actual.min.y, min.y, 0.01f);
  EXPECT_NEAR(actual.max.x, max.x, 0.01f);
  EXPECT_NEAR(actual.max.y, max.y, 0.01f);
}

std::vector<std::string> DrawOrder(Engine& engine) {
  std::vector<std::string> names;
  for (const auto& e : Ui::Of(engine).Collect()) names.push_back(e.widget->name());
  return names;
}

}  // namespace

// A corner badge (point anchor at the top right, pivot there) and a stretched panel with
// margins, at the reference resolution and at others: the same layout, scaled so the whole
// 1080 x 1920 fits, with the canvas widened along the longer axis.
TEST(UiLayout, PointAndStretchAnchorsAtSeveralScreenSizes) {
  struct Case {
    glm::vec2 screen;
    glm::vec2 badgeMin, badgeMax;
    glm::vec2 panelMin, panelMax;
  };
  const float wide = 1920.0f / 0.5625f;  // the canvas width in units on a 1920 x 1080 screen
  const Case cases[] = {
      {{1080, 1920}, {860, 30}, {1060, 130}, {10, 40}, {1050, 1900}},
      {{540, 960}, {430, 15}, {530, 65}, {5, 20}, {525, 950}},
      // A taller phone: the width matches, the canvas is 2400 units high.
      {{1080, 2400}, {860, 30}, {1060, 130}, {10, 40}, {1050, 2380}},
      // Landscape: the height matches (s = 0.5625), the canvas is wider.
      {{1920, 1080},
       {(wide - 220) * 0.5625f, 30 * 0.5625f},
       {(wide - 20) * 0.5625f, 130 * 0.5625f},
       {10 * 0.5625f, 40 * 0.5625f},
       {(wide - 30) * 0.5625f, 1900 * 0.5625f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    Engine engine;
    Ui::Of(engine).SetScreenSize(c.screen);
    SceneObject* canvas = MakeCanvas(engine, "Canvas");
    SceneObject* badge = engine.CreateObject("Badge", canvas);
    auto* layout = badge->AddComponent<platform::RectLayout>();
    layout->pivot = {1, 1};
    layout->Place({1, 1}, {200, 100}, {-20, -30});
    SceneObject* panel = engine.CreateObject("Panel", canvas);
    panel->AddComponent<platform::RectLayout>()->Stretch({10, 20}, {-30, -40});
    ExpectRect(BoundsOf(engine, badge), c.badgeMin, c.badgeMax);
    ExpectRect(BoundsOf(engine, panel), c.panelMin, c.panelMax);
    ExpectRect(BoundsOf(engine, canvas), {0, 0}, c.screen);
  }
}

TEST(UiLayout, ChildrenLayOutInsideTheirParentAndFollowItsScaleAndTurn) {
  Engine engine;
  SceneObject* canvas = MakeCanvas(engine, "Canvas");
  SceneObject* panel = MakeBox(engine, "Panel", canvas, {0.5f, 0.5f}, {400, 200});
  SceneObject* bar = engine.CreateObject("Bar", panel);
  auto* barLayout = bar->AddComponent<platform::RectLayout>();
  barLayout->anchorMin = {0, 0};
  barLayout->anchorMax = {1, 0};  // stretched along the bottom edge
  barLayout->pivot = {0.5f, 0};
  barLayout->sizeDelta = {-20, 50};
  barLayout->SetAnchoredPosition({0, 10});
  // Panel: (340..740, 860..1060) on screen; the bar 10 in from each side, 10 up from the bottom.
  ExpectRect(BoundsOf(engine, bar), {350, 1000}, {730, 1050});

  // An object without a RectLayout fills its parent.
  SceneObject* plain = engine.CreateObject("Plain", panel);
  ExpectRect(BoundsOf(engine, plain), {340, 860}, {740, 1060});

  // Doubling the panel about its centre doubles everything in it.
  panel->transform.localScale = {2, 2, 1};
  ExpectRect(BoundsOf(engine, panel), {140, 760}, {940, 1160});
  ExpectRect(BoundsOf(engine, bar), {160, 1040}, {920, 1140});

  // A quarter turn counter-clockwise: the bar's bottom-left corner goes to the panel's right.
  panel->transform.localScale = {1, 1, 1};
  panel->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  auto g = Ui::Of(engine).Layout(*bar);
  ASSERT_TRUE(g);
  EXPECT_NEAR(g->rotation, 90.0f, 1e-3f);
  EXPECT_NEAR(g->corners[0].x, 630.0f, 0.01f);   // layout (350, 870) turned about (540, 960)
  EXPECT_NEAR(g->corners[0].y, 1150.0f, 0.01f);
}

TEST(UiLayout, AnAnchoredPositionIsTheLocalPositionSoMoveTweensMoveWidgets) {
  Engine engine;
  SceneObject* canvas = MakeCanvas(engine, "Canvas");
  SceneObject* coin = MakeBox(engine, "Coin", canvas, {0.5f, 0.5f}, {50, 50}, {100, 0});
  EXPECT_EQ(coin->transform.localPosition.x, 100.0f);
  platform::Tweens::Of(engine).Move(coin, {100, 300, 0}, 0.5);
  engine.RunFrames(30);
  EXPECT_EQ(coin->GetComponent<platform::RectLayout>()->anchoredPosition(), glm::vec2(100, 300));
  EXPECT_NEAR(BoundsOf(engine, coin).center().y, 960.0f - 300.0f, 0.01f);
  // Nothing above the coin is a canvas for an object outside the UI.
  EXPECT_FALSE(Ui::Of(engine).Layout(*engine.CreateObject("World")));
}

TEST(UiLayout, DrawOrderFollowsSortOrderThenTheTree) {
  Engine engine;
  SceneObject* top = MakeCanvas(engine, "Top", 5);
  SceneObject* base = MakeCanvas(engine, "Base", 0);
  SceneObject* hidden = MakeCanvas(engine, "Hidden", 9);
  hidden->AddComponent<platform::Image>();
  hidden->SetActive(false);
  MakeBox(engine, "TopImage", top, {0.5f, 0.5f}, {10, 10})->AddComponent<platform::Image>();
  SceneObject* back = MakeBox(engine, "Back", base, {0.5f, 0.5f}, {10, 10});
  back->AddComponent<platform::Image>();
  MakeBox(engine, "Label", back, {0.5f, 0.5f}, {10, 10})->AddComponent<platform::Text>();
  SceneObject* nested = MakeCanvas(engine, "Nested", 7, base);
  MakeBox(engine, "NestedImage", nested, {0.5f, 0.5f}, {10, 10})->AddComponent<platform::Image>();
  auto* off = MakeBox(engine, "Off", base, {0.5f, 0.5f}, {10, 10})->AddComponent<platform::Image>();
  off->SetEnabled(false);
  MakeBox(engine, "Front", base, {0.5f, 0.5f}, {10, 10})->AddComponent<platform::Image>();
  EXPECT_EQ(DrawOrder(engine), (std::vector<std::string>{"Back", "Label", "Front", "TopImage", "NestedImage"}));
}

TEST(UiLayout, GroupsMultiplyAlphaAndScrollViewsClipTheirContent) {
  Engine engine;
  SceneObject* canvas = MakeCanvas(engine, "Canvas");
  canvas->AddComponent<platform::CanvasGroup>()->alpha = 0.5f;
  SceneObject* view = MakeBox(engine, "View", canvas, {0.5f, 0.5f}, {400, 400});
  view->AddComponent<platform::ScrollView>();
  view->AddComponent<platform::CanvasGroup>()->alpha = 0.5f;
  SceneObject* item = MakeBox(engine, "Item", view, {0.5f, 0.5f}, {100, 100}, {250, 0});
  item->AddComponent<platform::Image>();
  auto g = Ui::Of(engine).Layout(*item);
  ASSERT_TRUE(g);
  EXPECT_FLOAT_EQ(g->alpha, 0.25f);
  ASSERT_TRUE(g->clip);
  ExpectRect(*g->clip, {340, 760}, {740, 1160});
  EXPECT_FALSE(Ui::Of(engine).Layout(*view)->clip);  // a scroll view does not clip itself
}

TEST(UiHitTest, TheFrontMostActiveRaycastTargetWins) {
  Engine engine;
  SceneObject* popup = MakeCanvas(engine, "Popup", 10);
  SceneObject* screen = MakeCanvas(engine, "Screen", 0);
  const glm::vec2 centre(540, 960);
  auto* under = MakeButton(engine, "Under", screen, {0, 0});
  auto* over = MakeButton(engine, "Over", screen, {0, 0});  // later in the tree: in front
  Ui& ui = Ui::Of(engine);
  EXPECT_EQ(ui.HitTest(centre)->owner(), over->owner());

  auto* cover = MakeButton(engine, "Cover", popup, {0, 0});  // a canvas above, made earlier
  EXPECT_EQ(ui.HitTest(centre)->owner(), cover->owner());
  cover->owner()->SetActive(false);
  EXPECT_EQ(ui.HitTest(centre)->owner(), over->owner());

  over->owner()->GetComponent<platform::Image>()->raycastTarget = false;
  over->raycastTarget = false;
  EXPECT_EQ(ui.HitTest(centre)->owner(), under->owner());

  // A group that lets touches through hides its subtree from hits.
  screen->AddComponent<platform::CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(ui.HitTest(centre), nullptr);
  screen->GetComponent<platform::CanvasGroup>()->blocksRaycasts = true;

  EXPECT_EQ(ui.HitTest({540, 2000}), nullptr);  // off the screen
  EXPECT_EQ(ui.HitTest({10, 10}), nullptr);     // nothing there
}

TEST(UiHitTest, ScaledTurnedAndClippedWidgetsHitWhereTheyAreDrawn) {
  Engine engine;
  SceneObject* canvas = MakeCanvas(engine, "Canvas");
  auto* bar = MakeButton(engine, "Bar", canvas, {0, 0}, {400, 40});
  Ui& ui = Ui::Of(engine);
  EXPECT_NE(ui.HitTest({700, 960}), nullptr);
  EXPECT_EQ(ui.HitTest({540, 1100}), nullptr);
  bar->owner()->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  EXPECT_EQ(ui.HitTest({700, 960}), nullptr);
  EXPECT_NE(ui.HitTest({540, 1100}), nullptr);
  bar->owner()->transform.localScale = glm::vec3(0.0f);  // scaled to nothing
  EXPECT_EQ(ui.HitTest({540, 960}), nullptr);

  SceneObject* view = MakeBox(engine, "View", canvas, {0.5f, 0.5f}, {200, 200}, {0, 500});
  view->AddComponent<platform::ScrollView>()->raycastTarget = false;
  auto* inside = MakeButton(engine, "Inside", view, {0, 0}, {100, 100});
  auto* outside = MakeButton(engine, "Outside", view, {300, 0}, {100, 100});
  EXPECT_EQ(ui.HitTest({540, 460}), inside);
  EXPECT_EQ(ui.HitTest({840, 460}), nullptr);  // drawn outside the view: clipped away
  (void)outside;
}

TEST(UiLayout, ACopiedTemplateKeepsItsLayoutAndPointsAtItsOwnParts) {
  Engine engine;
  SceneObject* canvas = MakeCanvas(engine, "Canvas");
  // A card template outside the scene, as screens copy them into lists.
  SceneObject card("Card");
  auto* layout = card.AddComponent<platform::RectLayout>();
  layout->Place({0, 1}, {240, 320}, {150, -200});
  auto* toggle = card.AddComponent<platform::Toggle>();
  auto* button = card.AddComponent<platform::Button>();
  button->onClick.AddListener([] { FAIL() << "a copy takes no listeners along"; });
  SceneObject* check = card.AddChild(std::make_unique<SceneObject>("Check"));
  toggle->graphic = check->AddComponent<platform::Image>();

  SceneObject* copy = engine.Instantiate(card, canvas);
  auto* copiedToggle = copy->GetComponent<platform::Toggle>();
  auto* copiedButton = copy->GetComponent<platform::Button>();
  SceneObject* copiedCheck = copy->Find("Check");
  ASSERT_TRUE(copiedToggle && copiedButton && copiedCheck);
  EXPECT_EQ(copiedToggle->graphic.get(), copiedCheck->GetComponent<platform::Image>());
  EXPECT_EQ(copiedButton->onClick.listenerCount(), 0u);
  // Top-left anchored: centre 150 right of the left edge, 200 down from the top.
  EXPECT_NEAR(BoundsOf(engine, copy).center().x, 150.0f, 0.01f);
  EXPECT_NEAR(BoundsOf(engine, copy).center().y, 200.0f, 0.01f);
}
