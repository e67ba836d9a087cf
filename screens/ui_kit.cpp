/*
 * Builds the screens' widgets from a few layers. Make creates a bare object, Box gives it a
 * layout, and Panel, TextAt and Picture add something to draw; Button, AdTag, Icon and Question
 * combine those. Builders attach what they make to the given parent and return a plain pointer
 * into the scene, except AdTag, which returns nothing. The remaining functions adjust or measure
 * objects that already exist.
 */
#include "screens/ui_kit.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace game::ui_kit {
namespace {

// Every object here is created through the global engine, so one must be running before any
// builder is called.
platform::SceneObject* Make(platform::SceneObject* parent, std::string name) {
  return platform::engine().CreateObject(std::move(name), parent);
}

}  // namespace

// The root is hidden last, after its canvas and layout are in place; widgets added later stay
// unseen until the screen is activated.
platform::SceneObject* Screen(platform::SceneObject* parent, std::string name, int sortOrder) {
  platform::SceneObject* root = Make(parent, std::move(name));
  root->AddComponent<platform::Canvas>()->sortOrder = sortOrder;
  root->AddComponent<platform::RectLayout>()->Stretch();
  root->SetActive(false);
  return root;
}

platform::SceneObject* Box(platform::SceneObject* parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                           glm::vec2 offset) {
  platform::SceneObject* o = Make(parent, std::move(name));
  o->AddComponent<platform::RectLayout>()->Place(anchor, size, offset);
  return o;
}

platform::SceneObject* Panel(platform::SceneObject* parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                             glm::vec4 color, float alpha, glm::vec2 offset) {
  platform::SceneObject* o = Box(parent, std::move(name), anchor, size, offset);
  auto* image = o->AddComponent<platform::Image>();
  // `alpha` multiplies the colour's own alpha, so a half-transparent colour with alpha 0.5 ends at
  // 0.25.
  image->color = glm::vec4(glm::vec3(color), color.a * alpha);
  image->cornerRadius = kRound;
  image->shadow = true;
  return o;
}

platform::Text* Label(platform::SceneObject* parent, std::string name, std::string text, float fontSize,
                      glm::vec4 color, platform::TextAlignment alignment) {
  platform::SceneObject* o = Make(parent, std::move(name));
  o->AddComponent<platform::RectLayout>()->Stretch();
  auto* t = o->AddComponent<platform::Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  // Text takes no touches, so a tap on a button's label reaches the button beneath it.
  t->raycastTarget = false;
  return t;
}

platform::Text* TextAt(platform::SceneObject* parent, std::string name, std::string text, float fontSize,
                       glm::vec4 color, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
  platform::SceneObject* o = Box(parent, std::move(name), anchor, size, offset);
  auto* t = o->AddComponent<platform::Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  t->raycastTarget = false;
  return t;
}

// The panel's image gives the button its touch area. An empty `onClick` adds no listener, and an
// empty `label` creates no "Label" child, so code that looks that child up must expect it to be
// missing.
platform::Button* Button(platform::SceneObject* parent, std::string name, std::string label, glm::vec2 anchor,
                         glm::vec2 size, glm::vec4 color, std::function<void()> onClick, glm::vec2 offset,
                         float fontSize) {
  platform::SceneObject* o = Panel(parent, std::move(name), anchor, size, color, 1.0f, offset);
  auto* button = o->AddComponent<platform::Button>();
  if (onClick) button->onClick.AddListener(std::move(onClick));
  if (!label.empty()) Label(o, "Label", std::move(label), fontSize, kWhite);
  return button;
}

platform::Image* Picture(platform::SceneObject* parent, std::string name, std::string sprite, glm::vec2 anchor,
                         glm::vec2 size, glm::vec2 offset, glm::vec4 color) {
  platform::SceneObject* o = Box(parent, std::move(name), anchor, size, offset);
  auto* image = o->AddComponent<platform::Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  // Pictures let touches through, so one laid on a button does not block it. A picture that should
  // take taps needs this turned back on.
  image->raycastTarget = false;
  return image;
}

void Show(const platform::Ref<platform::SceneObject>& object, bool shown) {
  if (platform::SceneObject* o = object.get()) o->SetActive(shown);
}

// An object can carry several widgets, and each one is switched off. Returns the same object so
// the call can wrap a builder.
platform::SceneObject* Passive(platform::SceneObject* object) {
  for (auto* widget : object->GetComponents<platform::Widget>()) widget->raycastTarget = false;
  return object;
}

platform::SceneObject* Frame(platform::SceneObject* parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                             glm::vec4 color, float thickness, glm::vec2 offset) {
  platform::SceneObject* frame = Box(parent, std::move(name), anchor, size, offset);
  struct Bar {
    const char* name;
    glm::vec2 anchorMin, anchorMax, offsetMin, offsetMax;
  };
  // Anchors pin each bar to one edge and offsets give it its thickness. The side bars stop one
  // thickness short at both ends, so the corners are not drawn twice, which would show with a
  // translucent colour. With thickness 10, the left bar covers x from 0 to 10 and y from 10 to the
  // height less 10.
  const Bar bars[] = {{"Top", {0, 1}, {1, 1}, {0, -thickness}, {0, 0}},
                      {"Bottom", {0, 0}, {1, 0}, {0, 0}, {0, thickness}},
                      {"Left", {0, 0}, {0, 1}, {0, thickness}, {thickness, -thickness}},
                      {"Right", {1, 0}, {1, 1}, {-thickness, thickness}, {0, -thickness}}};
  for (const Bar& bar : bars) {
    platform::SceneObject* o = Make(frame, bar.name);
    auto* layout = o->AddComponent<platform::RectLayout>();
    layout->anchorMin = bar.anchorMin;
    layout->anchorMax = bar.anchorMax;
    layout->SetOffsets(bar.offsetMin, bar.offsetMax);
    auto* image = o->AddComponent<platform::Image>();
    image->color = color;
    image->cornerRadius = thickness / 2;
    // Without this the bars would catch touches meant for whatever the frame surrounds.
    image->raycastTarget = false;
  }
  return frame;
}

// The layout is copied once, so call it again if the target moves. Both objects need parents of
// the same size, since anchors are relative to the parent. Growth spreads around the pivot: with a
// central pivot, a `grow` of 40 adds 20 on each side.
bool PlaceOver(platform::SceneObject& object, const platform::SceneObject& target, glm::vec2 grow) {
  const auto* from = target.GetComponent<platform::RectLayout>();
  auto* to = object.GetComponent<platform::RectLayout>();
  if (!from || !to) return false;
  to->anchorMin = from->anchorMin;
  to->anchorMax = from->anchorMax;
  to->pivot = from->pivot;
  to->sizeDelta = from->sizeDelta + grow;
  to->SetAnchoredPosition(from->anchoredPosition());
  return true;
}

void AdTag(platform::SceneObject* button, float scale) {
  // Anchored to the button's top right corner and nudged inwards. `scale` applies to size, offset
  // and font alike: 0.5 gives a 55 x 32 tag with 20-unit text.
  platform::SceneObject* tag =
      Panel(button, "AdTag", {1.0f, 1.0f}, glm::vec2(110.0f, 64.0f) * scale, kGold, 1.0f, glm::vec2(-20.0f, -10.0f) * scale);
  // A panel would otherwise take the tap, and that corner of the button would stop responding.
  tag->GetComponent<platform::Image>()->raycastTarget = false;
  Label(tag, "Label", "AD", 40.0f * scale, kPlum);
}

std::shared_ptr<platform::Sprite> DescribedSprite(std::string name, std::string pattern,
                                                  std::vector<glm::vec4> colors, int pixels) {
  auto texture = std::make_shared<platform::Texture>();
  // The name is copied here because the sprite takes the original by move below; swapping the two
  // would leave the texture unnamed.
  texture->name = name;
  texture->pattern = std::move(pattern);
  texture->colors = std::move(colors);
  texture->width = texture->height = pixels;
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->name = std::move(name);
  sprite->texture = std::move(texture);
  return sprite;
}

platform::Image* Icon(platform::SceneObject* parent, std::string name, std::string pattern,
                      std::vector<glm::vec4> colors, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
  // Must come before Picture, which moves `name` away. The size is the default width of a Texture,
  // not this function's own default of 128.
  auto sprite = DescribedSprite(name, std::move(pattern), std::move(colors), platform::Texture().width);
  // The address stays empty because the picture is handed over directly on the next line.
  platform::Image* image = Picture(parent, std::move(name), "", anchor, size, offset);
  image->SetPicture(std::move(sprite));
  return image;
}

platform::SceneObject* Backdrop(platform::SceneObject* parent, float alpha, std::string name) {
  platform::SceneObject* o = Make(parent, std::move(name));
  o->AddComponent<platform::RectLayout>()->Stretch();
  // The image keeps its default touch setting, unlike Picture, so that it can stop touches from
  // reaching what lies behind.
  o->AddComponent<platform::Image>()->color = glm::vec4(glm::vec3(kInk), alpha);
  return o;
}

// Positions are computed once, so call it again after adding or removing children. A child without
// a layout is not moved but still uses up its cell.
void ArrangeGrid(platform::SceneObject& holder, int columns, glm::vec2 pitch, float gap, float minHeight) {
  const size_t count = holder.childCount();
  // Zero or negative columns become one, which keeps the divisions below valid.
  const auto perRow = static_cast<size_t>(std::max(columns, 1));
  // Rounds up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows. With a pitch of 200 and a gap of
  // 20 the holder is then 640 high, or `minHeight` if that is larger.
  const size_t rows = (count + perRow - 1) / perRow;
  if (auto* layout = holder.GetComponent<platform::RectLayout>())
    layout->sizeDelta.y = std::max(minHeight, gap * 2 + pitch.y * static_cast<float>(rows));
  // Centres the columns on x = 0: three columns sit at -1, 0 and 1 pitches, four at -1.5 to 1.5. A
  // short last row fills from the left and is not centred.
  const float middle = (static_cast<float>(perRow) - 1.0f) / 2.0f;
  for (size_t i = 0; i < count; ++i) {
    const auto column = static_cast<float>(i % perRow);
    const auto row = static_cast<float>(i / perRow);
    // y runs downwards from the top, and the half row reaches the cell's middle: with the same
    // numbers the first row is at -120.
    if (auto* cell = holder.GetChild(i)->GetComponent<platform::RectLayout>())
      cell->SetAnchoredPosition({(column - middle) * pitch.x, -(gap + pitch.y * (row + 0.5f))});
  }
}

// Neither button hides the popup by itself; the handlers passed in must do that, and the caller
// activates the popup to ask. An empty handler leaves its button without effect.
platform::SceneObject* Question(platform::SceneObject* parent, std::string name, std::string title,
                                std::string message, std::function<void()> onNo, std::function<void()> onYes) {
  platform::SceneObject* popup = Backdrop(parent, 0.55f, std::move(name));
  platform::SceneObject* box = Panel(popup, "Box", {0.5f, 0.5f}, {920.0f, 660.0f}, kCream);
  TextAt(box, "Title", std::move(title), 74.0f, kPlum, {0.5f, 0.79f}, {840.0f, 130.0f});
  TextAt(box, "Message", std::move(message), 46.0f, kInk, {0.5f, 0.55f}, {800.0f, 150.0f});
  // Both buttons share one anchor and are set 200 to either side; at 360 wide that leaves a gap of
  // 40 between them.
  Button(box, "BtnNo", "NO", {0.5f, 0.2f}, {360.0f, 160.0f}, kGrey, std::move(onNo), {-200.0f, 0.0f}, 62.0f)
      ->keyboardRole = platform::KeyboardRole::Back;
  Button(box, "BtnYes", "YES", {0.5f, 0.2f}, {360.0f, 160.0f}, kPink, std::move(onYes), {200.0f, 0.0f}, 62.0f)
      ->keyboardRole = platform::KeyboardRole::Confirm;
  popup->SetActive(false);
  return popup;
}

glm::vec3 EffectPosition(const platform::SceneObject& widget) {
  const platform::Ui& ui = platform::Ui::Of(platform::engine());
  const std::optional<platform::UiGeometry> where = ui.Layout(widget);
  if (!where) return glm::vec3(0.0f);
  // The widget's pivot is converted from screen to canvas units, then shifted so the middle is the
  // origin: on a 1080 x 1920 canvas, (540, 1560) becomes (0, 600). The pivot is the widget's
  // centre only if it is set to the middle.
  const glm::vec2 point = ui.ScreenToCanvas(where->pivot) - ui.canvasSize() * 0.5f;
  return glm::vec3(point, 0.0f);
}

}  // namespace game::ui_kit
