/*
 * Computes where UI objects lie on the screen and how widgets react to touches, typing and pads.
 * Geometry flows down from the outermost canvas: RootGeometry makes its frame, then ChildGeometry
 * derives each child's from its parent's, so transforms, alpha, clips and group flags accumulate.
 * Layout follows that path for one object; Collect follows it for whole trees and sorts the result
 * by canvas, and HitTest reads that list from the back. Nothing is cached, so scroll views and
 * joysticks ask for a fresh layout when they need one and move things by writing local positions.
 */
#include "platform/ui/ui.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/services/ad_mediation_service.h"

namespace platform {
namespace {

// glm matrices are stored by column, so m[2] is the translation column.
glm::mat3 Translation(const glm::vec2& t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

// The turn about z of a rotation, as seen from the front (exact for turns about z alone).
float TurnDegrees(const glm::quat& q) {
  const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
  return glm::degrees(std::atan2(x.y, x.x));
}

std::optional<ScreenRect> Intersect(const std::optional<ScreenRect>& a, const ScreenRect& b) {
  if (!a) return b;
  ScreenRect r{glm::max(a->min, b.min), glm::min(a->max, b.max)};
  // Rectangles that do not overlap give an empty one, not an inverted one: x 0..10 with 20..30
  // gives min 20 and max 10, and max is raised to 20.
  r.max = glm::max(r.max, r.min);
  return r;
}

template <class T>
T* Enabled(const SceneObject& object) {
  T* t = object.GetComponent<T>();
  return t && t->enabled() ? t : nullptr;
}

// Folds the object's enabled groups into values already inherited from the parent, so it must run
// once per object: an alpha of 0.5 under a parent's 0.5 gives 0.25, and a false flag stays false
// below.
void ApplyGroup(const SceneObject& object, UiGeometry& g) {
  for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (!group->enabled()) continue;
    g.alpha *= group->alpha;
    g.interactable = g.interactable && group->interactable;
    g.blocksRaycasts = g.blocksRaycasts && group->blocksRaycasts;
  }
}

// Derives the corners, bounds, rotation and scale from `box` and `toScreen`, so both must be final
// before the call. The scale is a pair of lengths and loses the sign of a mirrored axis.
void Finish(UiGeometry& g) {
  const glm::vec2 local[4] = {g.box.min, {g.box.max.x, g.box.min.y}, g.box.max, {g.box.min.x, g.box.max.y}};
  for (int i = 0; i < 4; ++i) g.corners[i] = g.ToScreen(local[i]);
  g.bounds.min = g.bounds.max = g.corners[0];
  for (const glm::vec2& c : g.corners) {
    g.bounds.min = glm::min(g.bounds.min, c);
    g.bounds.max = glm::max(g.bounds.max, c);
  }
  const glm::vec2 xAxis(g.toScreen[0]);
  const glm::vec2 yAxis(g.toScreen[1]);
  g.rotation = glm::degrees(std::atan2(-xAxis.y, xAxis.x));  // screen y points down
  g.scale = {glm::length(xAxis), glm::length(yAxis)};
}

UiGeometry RootGeometry(const Ui& ui, const SceneObject& canvasObject, const Canvas& canvas) {
  UiGeometry g;
  const float s = ui.scaleFactor();
  // The -s flips y from up to down, and the last column puts layout y 0 at the upper edge of a
  // bottom banner. On 1080 x 1920 with such a banner s is 1770 / 1920, so y 0 lands on pixel 1770
  // and y 1920 on pixel 0. The canvas object's own transform plays no part.
  g.toScreen = glm::mat3(glm::vec3(s, 0, 0), glm::vec3(0, -s, 0), glm::vec3(0, ui.screenSize().y - ui.reserved().bottom, 1));
  g.box = {glm::vec2(0.0f), ui.canvasSize()};
  g.pivot = g.ToScreen(g.box.center());
  g.sortOrder = canvas.sortOrder;
  ApplyGroup(canvasObject, g);
  Finish(g);
  return g;
}

// `child` laid out inside `parent`; `clip` is what clips the child (the parent's clip for
// its children).
UiGeometry ChildGeometry(const UiGeometry& parent, const SceneObject& child, const std::optional<ScreenRect>& clip) {
  UiGeometry g;
  g.alpha = parent.alpha;
  g.interactable = parent.interactable;
  g.blocksRaycasts = parent.blocksRaycasts;
  g.sortOrder = parent.sortOrder;
  g.clip = clip;
  glm::vec2 pivot(0.5f);
  if (const RectLayout* layout = child.GetComponent<RectLayout>()) {
    g.box = layout->RectIn(parent.box);
    pivot = layout->pivot;
  } else {
    // Without a RectLayout the child takes the parent's whole box, shifted by its local position,
    // and turns about the centre.
    const glm::vec2 offset(child.transform.localPosition);
    g.box = {parent.box.min + offset, parent.box.max + offset};
  }
  const glm::vec2 p = g.box.min + g.box.size() * pivot;
  const float turn = glm::radians(TurnDegrees(child.transform.localRotation));
  const float c = std::cos(turn), s = std::sin(turn);
  const glm::vec2 scale(child.transform.localScale);
  const glm::mat3 rs(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0), glm::vec3(0, 0, 1));
  // Read from right to left: the pivot goes to the origin, the box is scaled and then turned
  // there, the pivot goes back, and the parent's frame maps the result to the screen. The pivot
  // therefore stays put whatever the scale and turn.
  g.toScreen = parent.toScreen * Translation(p) * rs * Translation(-p);
  g.pivot = g.ToScreen(p);
  if (const Canvas* nested = Enabled<Canvas>(child)) g.sortOrder = nested->sortOrder;
  ApplyGroup(child, g);
  Finish(g);
  return g;
}

// The clip a scroll view puts on what is below it.
std::optional<ScreenRect> ClipForChildren(const SceneObject& object, const UiGeometry& g) {
  // `bounds` is upright on the screen, so a turned scroll view clips to the rectangle around its
  // corners, not to its turned outline.
  if (Enabled<ScrollView>(object)) return Intersect(g.clip, g.bounds);
  return g.clip;
}

// The widgets of one canvas in tree order; a nested canvas gets a group of its own, so that it can
// sort apart from its parent.
struct DrawGroup {
  int sortOrder;
  std::vector<UiElement> items;
};

// `group` is an index and not a reference because nested canvases append to `groups`, which may
// move its elements. The caller has already checked that `object` is active.
void VisitTree(const SceneObject& object, const UiGeometry& g, size_t group, std::vector<DrawGroup>& groups) {
  for (Widget* w : object.GetComponents<Widget>()) {
    if (w->isActiveAndEnabled()) groups[group].items.push_back({w, g});
  }
  const std::optional<ScreenRect> clip = ClipForChildren(object, g);
  for (size_t i = 0; i < object.childCount(); ++i) {
    const SceneObject& child = *object.GetChild(i);
    if (!child.activeSelf()) continue;
    const UiGeometry cg = ChildGeometry(g, child, clip);
    size_t childGroup = group;
    if (const Canvas* nested = Enabled<Canvas>(child)) {
      groups.push_back({nested->sortOrder, {}});
      childGroup = groups.size() - 1;
    }
    VisitTree(child, cg, childGroup, groups);
  }
}

// Stops at the first enabled canvas on each branch, since VisitTree handles those nested below it.
// Checking activeSelf on the way down is enough, as an inactive parent ends the walk.
void FindCanvases(const Ui& ui, const SceneObject& object, std::vector<DrawGroup>& groups) {
  if (!object.activeSelf()) return;
  if (const Canvas* canvas = Enabled<Canvas>(object)) {
    groups.push_back({canvas->sortOrder, {}});
    VisitTree(object, RootGeometry(ui, object, *canvas), groups.size() - 1, groups);
    return;
  }
  for (size_t i = 0; i < object.childCount(); ++i) FindCanvases(ui, *object.GetChild(i), groups);
}

}  // namespace

// ---------------------------------------------------------------- layout

glm::vec2 RectLayout::anchoredPosition() const { return glm::vec2(transform().localPosition); }

// Leaves the local z as it was.
void RectLayout::SetAnchoredPosition(const glm::vec2& position) {
  transform().localPosition.x = position.x;
  transform().localPosition.y = position.y;
}

void RectLayout::Place(const glm::vec2& anchor, const glm::vec2& size, const glm::vec2& position) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  SetAnchoredPosition(position);
}

void RectLayout::Stretch(const glm::vec2& offsetMin, const glm::vec2& offsetMax) {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  SetOffsets(offsetMin, offsetMax);
}

// The position cancels the pivot shift that RectIn applies, so the edges land on the offsets.
// Stretched over a parent of 0..100 with pivot 0.5, offsets 10 and -30 give sizeDelta -40 and
// position -10, hence a box of 10..70. Set the pivot first: changing it afterwards moves the
// edges.
void RectLayout::SetOffsets(const glm::vec2& offsetMin, const glm::vec2& offsetMax) {
  sizeDelta = offsetMax - offsetMin;
  SetAnchoredPosition(offsetMin + sizeDelta * pivot);
}

// The span between the anchors plus sizeDelta is the size, and the pivot point is placed before
// the edges. On one axis, with a parent of 0..1000, both anchors 0.5, sizeDelta 100, pivot 0 and
// position 20, the pivot sits at 520 and the box is 520..620.
LayoutBox RectLayout::RectIn(const LayoutBox& parent) const {
  const glm::vec2 lo = parent.min + anchorMin * parent.size();
  const glm::vec2 hi = parent.min + anchorMax * parent.size();
  const glm::vec2 size = hi - lo + sizeDelta;
  const glm::vec2 at = lo + (hi - lo) * pivot + anchoredPosition();
  LayoutBox box;
  box.min = at - size * pivot;
  box.max = box.min + size;
  return box;
}

glm::vec2 UiGeometry::ToScreen(const glm::vec2& layoutPoint) const {
  return glm::vec2(toScreen * glm::vec3(layoutPoint, 1.0f));
}

// Needs an invertible `toScreen`; Hits and Joystick::Geometry test the determinant for that
// reason.
glm::vec2 UiGeometry::ToLayout(const glm::vec2& screenPoint) const {
  return glm::vec2(glm::inverse(toScreen) * glm::vec3(screenPoint, 1.0f));
}

bool UiGeometry::Hits(const glm::vec2& screenPoint) const {
  if (clip && !clip->Contains(screenPoint)) return false;
  // A widget scaled to nothing covers nothing.
  if (std::abs(glm::determinant(toScreen)) < 1e-8f) return false;
  // Testing in the object's own frame is exact for turned widgets, whereas `bounds` would also
  // take in the empty corners around them.
  const glm::vec2 p = ToLayout(screenPoint);
  return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
}

Ui& Ui::Of(Engine& engine) {
  return engine.GetOrProvide<Ui>([&] { return std::make_shared<Ui>(engine); });
}

// At least one pixel each way, so the scales are above zero and canvasSize can divide by them.
void Ui::SetScreenSize(const glm::vec2& pixels) { screenSize_ = glm::max(pixels, glm::vec2(1.0f)); }

float Ui::screenScale() const {
  return std::min(screenSize_.x / kReferenceResolution.x, screenSize_.y / kReferenceResolution.y);
}

Ui::Reserved Ui::reserved() const {
  Reserved r;
  const AdOverlay* overlay = engine_.Get<AdOverlay>();
  const std::optional<BannerView> banner = overlay ? overlay->Banner() : std::nullopt;
  if (!banner || !banner->visible) return r;
  // The strip uses screenScale, not scaleFactor: scaleFactor calls this method, and the two would
  // call each other without end.
  const float strip = kBannerHeight * screenScale();
  switch (banner->position) {
    case BannerPosition::TopLeft:
    case BannerPosition::TopCenter:
    case BannerPosition::TopRight:
      r.top = strip;
      break;
    case BannerPosition::BottomLeft:
    case BannerPosition::BottomCenter:
    case BannerPosition::BottomRight:
      r.bottom = strip;
      break;
    default:  // one in the middle of the screen leaves no edge to keep
      break;
  }
  return r;
}

// Fits the reference screen into what the banner leaves. A bottom banner on 1080 x 1920 takes 150
// pixels, so the result is min(1, 1770 / 1920), about 0.92.
float Ui::scaleFactor() const {
  const Reserved r = reserved();
  const float height = std::max(1.0f, screenSize_.y - r.top - r.bottom);
  return std::min(screenSize_.x / kReferenceResolution.x, height / kReferenceResolution.y);
}

glm::vec2 Ui::canvasSize() const {
  const Reserved r = reserved();
  return glm::vec2(screenSize_.x, std::max(1.0f, screenSize_.y - r.top - r.bottom)) / scaleFactor();
}

// On a 540 x 960 screen with no banner the scale is 0.5, so canvas point (100, 200) goes to pixel
// (50, 860). ScreenToCanvas is the exact reverse and must change along with it.
glm::vec2 Ui::CanvasToScreen(const glm::vec2& canvasPoint) const {
  const float s = scaleFactor();
  return {canvasPoint.x * s, screenSize_.y - reserved().bottom - canvasPoint.y * s};
}

glm::vec2 Ui::ScreenToCanvas(const glm::vec2& screenPoint) const {
  const float s = scaleFactor();
  return {screenPoint.x / s, (screenSize_.y - reserved().bottom - screenPoint.y) / s};
}

// Climbs to the root to find the canvas, then lays out only the objects between that canvas and
// `object`, with the same steps Collect uses, so both agree on the place.
std::optional<UiGeometry> Ui::Layout(const SceneObject& object) const {
  std::vector<const SceneObject*> chain;  // object first, up to its outermost canvas
  size_t canvasAt = 0;
  bool found = false;
  for (const SceneObject* o = &object; o; o = o->parent()) {
    chain.push_back(o);
    if (o->GetComponent<Canvas>()) {
      // Overwritten at each canvas met, so the outermost one wins and nested ones are laid out as
      // ordinary children.
      canvasAt = chain.size() - 1;
      found = true;
    }
  }
  if (!found) return std::nullopt;
  const SceneObject& root = *chain[canvasAt];
  UiGeometry g = RootGeometry(*this, root, *root.GetComponent<Canvas>());
  std::optional<ScreenRect> clip = ClipForChildren(root, g);
  for (size_t i = canvasAt; i-- > 0;) {
    g = ChildGeometry(g, *chain[i], clip);
    // Updated after the child's own geometry, because a scroll view clips what is below it and not
    // itself.
    clip = ClipForChildren(*chain[i], g);
  }
  return g;
}

std::vector<UiElement> Ui::Collect() const {
  std::vector<DrawGroup> groups;
  for (SceneObject* root : engine_.Roots()) FindCanvases(*this, *root, groups);
  // The sort must be stable, so that canvases of equal order keep the order in which the tree walk
  // met them.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const DrawGroup& a, const DrawGroup& b) { return a.sortOrder < b.sortOrder; });
  std::vector<UiElement> out;
  for (DrawGroup& group : groups) {
    for (UiElement& e : group.items) out.push_back(std::move(e));
  }
  return out;
}

Widget* Ui::HitTest(const glm::vec2& screenPoint) const {
  if (screenPoint.x < 0 || screenPoint.y < 0 || screenPoint.x > screenSize_.x || screenPoint.y > screenSize_.y)
    return nullptr;
  const std::vector<UiElement> elements = Collect();
  // The list runs back to front, so the first hit from its end is the front-most. `interactable`
  // is not asked: a widget that refuses clicks still hides what is behind it.
  for (size_t i = elements.size(); i-- > 0;) {
    const UiElement& e = elements[i];
    if (e.widget->raycastTarget && e.geometry.blocksRaycasts && e.geometry.Hits(screenPoint)) return e.widget;
  }
  return nullptr;
}

// ---------------------------------------------------------------- widgets

bool Widget::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Goes up to the root of the scene, so groups above the canvas count here too, while
  // UiGeometry::interactable gathers them only from the outermost canvas down.
  for (const SceneObject* o = owner(); o; o = o->parent()) {
    for (CanvasGroup* group : o->GetComponents<CanvasGroup>())
      if (group->enabled() && !group->interactable) return false;
  }
  return true;
}

// The comparison is written so that NaN fails it and becomes 0.
void Image::SetFillAmount(float amount) { fillAmount_ = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f; }

void Button::OnPointerDown(const PointerEventData& /*event*/) { pressed_ = true; }

void Button::OnPointerUp(const PointerEventData& /*event*/) { pressed_ = false; }

void Button::OnClick() {
  if (IsInteractable()) onClick.Invoke();
}

// A button hidden while held must not come back looking pressed.
void Button::OnDisable() { pressed_ = false; }

// The state and the graphic change before the listeners run, so they read the new value. A
// listener that sets the same value again returns at the first line and starts no loop.
void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::OnClick() {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::RemapReferences(const CloneMap& map) { map.Remap(graphic); }

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

namespace {
// In UTF-8 the bytes after a character's first have the form 10xxxxxx. Counting the others counts
// code points: the two bytes C3 A9 are one character.
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
size_t Characters(std::string_view text) {
  size_t n = 0;
  for (const char c : text) n += Continuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return n;
}
}  // namespace

void InputField::SetText(std::string text) {
  text_ = std::move(text);
  Show();
}

void InputField::Type(std::string_view typed) {
  // SetText does not apply the limit, so the text may already be longer than it; the comparison
  // keeps the unsigned subtraction from wrapping round.
  size_t room = characterLimit > Characters(text_) ? characterLimit - Characters(text_) : 0;
  size_t end = 0;
  while (end < typed.size()) {
    size_t next = end + 1;
    while (next < typed.size() && Continuation(static_cast<unsigned char>(typed[next]))) ++next;
    if (room == 0) break;
    --room;
    // `end` moves only past whole characters that fit. With room for one, typing a two-byte
    // character and then "a" keeps just the first two bytes.
    end = next;
  }
  text_.append(typed.substr(0, end));
  Show();
}

// Removes trailing continuation bytes first and then the lead byte, so no half character is left.
// An empty text stays empty.
void InputField::Backspace() {
  while (!text_.empty() && Continuation(static_cast<unsigned char>(text_.back()))) text_.pop_back();
  if (!text_.empty()) text_.pop_back();
  Show();
}

InputField* InputField::Focused() { return focused_.get(); }

void InputField::OnClick() {
  // The focus is one static reference shared by all fields, so taking it here takes it from the
  // field that had it.
  if (IsInteractable()) focused_ = Ref<InputField>(this);
}

void InputField::OnEnable() { Show(); }

void InputField::OnDisable() {
  // Only the field holding the keyboard may give it up; hiding another one leaves the focus alone.
  if (focused_.get() == this) focused_.reset();
}

void InputField::RemapReferences(const CloneMap& map) {
  map.Remap(textComponent);
  map.Remap(placeholder);
}

void InputField::Show() {
  if (Text* t = textComponent.get()) t->text = text_;
  // Switches the placeholder's whole object, so it needs one apart from the text's, which would
  // otherwise vanish with it.
  if (Text* p = placeholder.get()) p->gameObject().SetActive(text_.empty());
}

// Gives both rectangles in the view's own layout frame, so their edges compare directly. The
// content must be a direct child because RectIn works from the parent's box; its own scale and
// rotation are not counted. On false the outputs must not be used.
bool ScrollView::Boxes(LayoutBox& view, LayoutBox& contentBox, RectLayout*& layout) const {
  SceneObject* c = content.get();
  if (!c || c->parent() != owner() || !engine()) return false;
  layout = c->GetComponent<RectLayout>();
  if (!layout) return false;
  const std::optional<UiGeometry> g = Ui::Of(*engine()).Layout(gameObject());
  if (!g) return false;
  view = g->box;
  contentBox = layout->RectIn(view);
  return true;
}

glm::vec2 ScrollView::normalizedPosition() const {
  LayoutBox view, box;
  RectLayout* layout = nullptr;
  if (!Boxes(view, box, layout)) return glm::vec2(0.0f);
  glm::vec2 out(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float range = box.size()[axis] - view.size()[axis];
    // With a view of 0..100 and content of -50..250 the range is 200 and the position (0 + 50) /
    // 200 = 0.25. The threshold avoids dividing by almost nothing.
    if (range > 1e-4f) out[axis] = std::clamp((view.min[axis] - box.min[axis]) / range, 0.0f, 1.0f);
  }
  return out;
}

void ScrollView::SetNormalizedPosition(const glm::vec2& position) {
  LayoutBox view, box;
  RectLayout* layout = nullptr;
  if (!Boxes(view, box, layout)) return;
  glm::vec2 shift(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float range = box.size()[axis] - view.size()[axis];
    if (range <= 1e-4f) continue;
    // The reverse of normalizedPosition: 0.25 of a range of 200 puts the content's lower edge 50
    // below the view's.
    const float target = view.min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * range;
    shift[axis] = target - box.min[axis];
  }
  if (shift == glm::vec2(0.0f)) return;
  layout->SetAnchoredPosition(layout->anchoredPosition() + shift);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::Scroll(const glm::vec2& delta) {
  LayoutBox view, box;
  RectLayout* layout = nullptr;
  if (!Boxes(view, box, layout)) return;
  const bool allowed[2] = {horizontal, vertical};
  glm::vec2 shift(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float range = box.size()[axis] - view.size()[axis];
    if (!allowed[axis] || range <= 1e-4f) continue;
    // The lower edge may go from view.min - range, where the upper edges meet, to view.min. With a
    // view of 0..100 and content 300 long at -190, a delta of -30 stops at -200, a shift of -10.
    const float moved = std::clamp(box.min[axis] + delta[axis], view.min[axis] - range, view.min[axis]);
    shift[axis] = moved - box.min[axis];
  }
  if (shift == glm::vec2(0.0f)) return;
  layout->SetAnchoredPosition(layout->anchoredPosition() + shift);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::OnDrag(const PointerEventData& event) {
  if (!engine()) return;
  const std::optional<UiGeometry> g = Ui::Of(*engine()).Layout(gameObject());
  if (!g) return;
  // Converting both ends and subtracting cancels the translation and leaves scale, turn and the y
  // flip: at 0.5 pixels per unit, a drag of 10 pixels up moves the content by +20 units.
  Scroll(g->ToLayout(event.position) - g->ToLayout(event.position - event.delta));
}

void ScrollView::RemapReferences(const CloneMap& map) { map.Remap(content); }

// Both deflections are cleared before PlaceRing, which reads them through held(). `held_` is kept,
// so the ring stays shown under a touch.
void Joystick::Reset() {
  direction_ = glm::vec2(0.0f);
  padDirection_ = glm::vec2(0.0f);
  PlaceHandle(0.0f);
  PlaceRing(nullptr);
}

void Joystick::SetPadDeflection(const glm::vec2& deflection) {
  const float length = glm::length(deflection);
  // Stored even during a touch, so that OnPointerUp can fall back to it. Longer deflections keep
  // their direction: (3, 4) becomes (0.6, 0.8).
  padDirection_ = length > 1.0f ? deflection / length : deflection;
  if (!held_) RestAtPadDeflection();
}

// Takes the pad's value as it stands; deadZone is applied only to touches, in Follow. Without a
// layout the radius stays 0 and the handle is centred.
void Joystick::RestAtPadDeflection() {
  direction_ = padDirection_;
  PlaceRing(nullptr);
  glm::vec2 centre(0.0f);
  float radius = 0;
  if (const std::optional<UiGeometry> g = Geometry()) Circle(*g, centre, radius);
  PlaceHandle(radius);
}

float Joystick::ScreenRadius() const {
  const std::optional<UiGeometry> g = Geometry();
  glm::vec2 centre(0.0f);
  float radius = 0;
  if (!g || !Circle(*g, centre, radius)) return 0.0f;
  return radius * g->scale.x;
}

// The order matters: PlaceRing shows the ring only once `held_` is set, and Follow measures from
// the ring's new place, so a floating stick starts at 0 while a fixed one deflects at once.
void Joystick::OnPointerDown(const PointerEventData& event) {
  held_ = true;
  PlaceRing(&event.position);
  Follow(event.position);
}

void Joystick::OnPointerUp(const PointerEventData& /*event*/) {
  held_ = false;
  // A pad still deflecting it takes over where the touch let go.
  RestAtPadDeflection();
}

void Joystick::OnDrag(const PointerEventData& event) {
  // A drag that goes on after OnDisable let go must not deflect the stick again.
  if (held_) Follow(event.position);
}

void Joystick::OnEnable() { PlaceRing(nullptr); }

// A ring given after the stick was made starts hidden too.
void Joystick::Start() { PlaceRing(nullptr); }

void Joystick::OnDisable() {
  // Cleared before PlaceRing, which puts a moved ring back only when no touch holds the stick.
  held_ = false;
  direction_ = padDirection_ = glm::vec2(0.0f);
  PlaceHandle(0.0f);
  PlaceRing(nullptr);
}

void Joystick::RemapReferences(const CloneMap& map) {
  map.Remap(handle);
  map.Remap(ring);
}

std::optional<UiGeometry> Joystick::Geometry() const {
  if (!engine()) return std::nullopt;
  std::optional<UiGeometry> g = Ui::Of(*engine()).Layout(gameObject());
  // A stick scaled to nothing counts as not laid out, since ToLayout could not invert its matrix.
  if (g && std::abs(glm::determinant(g->toScreen)) < 1e-8f) return std::nullopt;
  return g;
}

// Works in layout units: a ring of 200 x 300 with handleRange 0.8 has a radius of 80. A ring that
// is not a direct child is passed over, as g.box would not be its parent's box. False means no
// usable radius, which keeps Follow from dividing by zero.
bool Joystick::Circle(const UiGeometry& g, glm::vec2& centre, float& radius) const {
  LayoutBox box = g.box;
  if (const SceneObject* r = ring.get(); r && r->parent() == owner()) {
    if (const RectLayout* layout = r->GetComponent<RectLayout>()) box = layout->RectIn(g.box);
  }
  centre = box.center();
  radius = std::min(box.size().x, box.size().y) * 0.5f * handleRange;
  return radius > 0;
}

void Joystick::Follow(const glm::vec2& screenPoint) {
  direction_ = glm::vec2(0.0f);
  glm::vec2 centre(0.0f);
  float radius = 0;
  const std::optional<UiGeometry> g = Geometry();
  if (g && Circle(*g, centre, radius)) {
    glm::vec2 v = (g->ToLayout(screenPoint) - centre) / radius;
    const float length = glm::length(v);
    if (length > 1.0f) v /= length;
    // With radius 100 and deadZone 0.2, an offset of 150 gives 1, 30 gives 0.3 and 10 gives 0. The
    // deflection is not rescaled past the dead zone, so it starts with a jump.
    if (length > deadZone) direction_ = v;
  }
  PlaceHandle(radius);
}

void Joystick::PlaceHandle(float radius) {
  if (SceneObject* h = handle.get()) {
    h->transform.localPosition.x = direction_.x * radius;
    h->transform.localPosition.y = direction_.y * radius;
  }
}

void Joystick::PlaceRing(const glm::vec2* touchPoint) {
  SceneObject* r = ring.get();
  if (!r || r->parent() != owner()) return;
  auto* layout = r->GetComponent<RectLayout>();
  if (!layout) return;
  if (touchPoint) {
    // Remembered only on the first move, so a second press before the ring is back cannot record a
    // moved place as the rest.
    if (!ringMoved_) ringRest_ = layout->anchoredPosition();
    ringMoved_ = true;
    if (const std::optional<UiGeometry> g = Geometry()) {
      // The gap from the ring's centre to the touch, in the stick's frame; adding it to the
      // anchored position shifts the centre by exactly that much.
      const glm::vec2 offset = g->ToLayout(*touchPoint) - layout->RectIn(g->box).center();
      layout->SetAnchoredPosition(layout->anchoredPosition() + offset);
    }
  } else if (!held_ && ringMoved_) {
    // Reached only with no touch on the stick, so a Reset during a hold leaves the ring where the
    // touch put it.
    layout->SetAnchoredPosition(ringRest_);
    ringMoved_ = false;
  }
  // An inactive stick leaves the ring be: while the stick's object goes inactive its
  // children are being switched off too, and OnEnable hides the ring when it comes back.
  if (gameObject().activeInHierarchy()) r->SetActive(held());
}

}  // namespace platform
