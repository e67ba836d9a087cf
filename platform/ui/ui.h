#pragma once
// The user interface: a retained tree of screens and widgets made of ordinary scene objects
// and components, so activation, routines, delayed actions and tweens work on it exactly
// as on the scene.
//
// A screen is an object with a Canvas; everything under it with a RectLayout is laid out
// inside it, and widgets (Text, Image, Button, Toggle, ScrollView, Joystick) are components
// on those objects. An object under a canvas without a RectLayout fills its parent.
//
// Units and axes. Layout works in reference units of a 1080 x 1920 portrait screen, y up,
// origin at the bottom left (anchors (0, 0) = bottom left, (1, 1) = top right). The screen
// is in pixels, origin at the top left, y down, as the window's pointer and drawing use it.
// Scaling: one reference unit is s = min(width / 1080, height / 1920) pixels, so the whole
// reference screen always fits; a canvas covers the actual screen, which is 1080 x 1920
// units or more along one axis (stretched widgets grow, anchored ones stay put).
//
// A banner ad keeps its strip: while the engine's ad overlay shows a banner at the top or
// the bottom, the canvases cover the screen less that strip (kBannerHeight units of the
// whole screen's scale) and the reference screen is fitted into what is left, so no button
// or text of a screen lies under the banner.
//
// A RectLayout's anchored position is the x and y of its object's local position, and the
// object's local scale and rotation (about z) scale and turn the widget about its pivot,
// children included; so Move, Scale and Rotate tweens work on widgets too.
//
// Draw order: canvases by sort order (a nested canvas sorts by its own), ties in tree
// order; within a canvas, tree order, parents before children, components in order. The
// window walks Ui::Collect() back to front; hit testing takes the front-most hit.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"

namespace platform {

class Engine;
struct UiGeometry;

// A rectangle in screen pixels (origin top left, y down).
struct ScreenRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(const glm::vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// A rectangle in layout units (y up), in the frame of the object that owns it.
struct LayoutBox {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
};

// Listeners of a widget event. Listeners are the instance's own: a copy starts with none.
template <class... Args>
class UiEvent {
 public:
  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) { return *this; }

  int AddListener(std::function<void(Args...)> listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  // Calls the listeners present when it starts, in the order they were added.
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& entry : copy) entry.fn(args...);
  }

 private:
  struct Entry {
    int id;
    std::function<void(Args...)> fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

// Where an object sits inside its parent's rectangle.
class RectLayout : public Cloneable<RectLayout> {
 public:
  glm::vec2 anchorMin{0.5f};  // fractions of the parent's rectangle
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};      // fraction of its own rectangle; it moves, scales and turns about it
  glm::vec2 sizeDelta{100.0f};  // size minus the anchors' span

  // The pivot's offset from the anchors' point (the anchors lerped by the pivot).
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(const glm::vec2& position);

  // Anchored at one point of the parent, with a size.
  void Place(const glm::vec2& anchor, const glm::vec2& size, const glm::vec2& position = glm::vec2(0.0f));
  // Stretched over the parent, its edges `offsetMin` / `offsetMax` from the parent's.
  void Stretch(const glm::vec2& offsetMin = glm::vec2(0.0f), const glm::vec2& offsetMax = glm::vec2(0.0f));
  // Edges relative to the anchors, keeping the anchors.
  void SetOffsets(const glm::vec2& offsetMin, const glm::vec2& offsetMax);

  // This rectangle inside `parent`, before the object's own scale and rotation.
  LayoutBox RectIn(const LayoutBox& parent) const;
};

// The root of a screen.
class Canvas : public Cloneable<Canvas> {
 public:
  int sortOrder = 0;  // higher draws above and takes touches first
  // The back key (Escape) asks the game to quit while this is the top screen and no Back
  // button is on it (ui_key_targets.h): the screen a phone's back key leaves the app from.
  bool backQuits = false;
};

// Fades a subtree and can shut it off from touches.
class CanvasGroup : public Cloneable<CanvasGroup> {
 public:
  float alpha = 1.0f;          // multiplies the alpha of everything below
  bool interactable = true;    // false: no widget below is interactable
  bool blocksRaycasts = true;  // false: touches pass through everything below
};

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};       // screen pixels
  glm::vec2 delta{0.0f};          // since the pointer's previous event
  glm::vec2 pressPosition{0.0f};  // where it went down
};

// Base of every widget. Its name is its object's name.
class Widget : public Component {
 public:
  bool raycastTarget = true;  // can be hit by a touch
  bool interactable = true;

  // Active, enabled, interactable, and no group above says otherwise.
  bool IsInteractable() const;

  // How the input step talks to widgets (ui_input.h): a touch goes down on the front-most
  // raycast target; the nearest widget at or above it that wants presses gets the press
  // and, when the touch comes up over it, the click; the nearest that wants drags gets the
  // drag once the touch moves far enough (which cancels a press on another widget).
  virtual bool WantsPress() const { return false; }
  virtual bool WantsDrag() const { return false; }
  virtual void OnPointerDown(const PointerEventData& /*event*/) {}
  virtual void OnPointerUp(const PointerEventData& /*event*/) {}
  virtual void OnClick() {}
  virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
  virtual void OnDrag(const PointerEventData& /*event*/) {}
  virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

// A widget with a colour.
class Graphic : public Widget {
 public:
  glm::vec4 color{1.0f};
};

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Cloneable<Text, Graphic> {
 public:
  std::string text;
  float fontSize = 40.0f;  // reference units
  TextAlignment alignment = TextAlignment::MiddleCenter;
};

// How much of an image is drawn. None draws it whole whatever the fill amount.
enum class FillMethod { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Cloneable<Image, Graphic> {
 public:
  std::string sprite;  // the picture's name; empty is a plain coloured rectangle
  // The picture itself, drawn tinted by the colour; without one (or headless) the image
  // is its colour. SetPicture keeps the two together.
  std::shared_ptr<const Sprite> picture;
  void SetPicture(std::shared_ptr<const Sprite> shown) {
    sprite = shown ? shown->name : std::string();
    picture = std::move(shown);
  }
  float cornerRadius = 0;  // reference units; rounds a plain rectangle's corners
  bool shadow = false;     // a soft drop shadow under it
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;  // the side or corner the fill grows from: 0 = left / bottom / bottom-left, counting clockwise
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

 private:
  float fillAmount_ = 1.0f;
};

// What a key (Enter, Escape) or a pad's button presses on a screen: the screen's obvious
// button, or its back / close / no button (ui_key_targets.h finds the one on top).
enum class KeyboardRole { None, Confirm, Back };

class Button : public Cloneable<Button, Widget> {
 public:
  UiEvent<> onClick;
  KeyboardRole keyboardRole = KeyboardRole::None;

  // Held down by a touch right now (for the pressed look).
  bool pressed() const { return pressed_; }

  bool WantsPress() const override { return true; }
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnClick() override;
  void OnDisable() override;

 private:
  bool pressed_ = false;
};

class Toggle : public Cloneable<Toggle, Widget> {
 public:
  UiEvent<bool> onValueChanged;
  // Shown (enabled) while on, hidden while off.
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);  // tells the listeners when it changes
  void SetIsOnWithoutNotify(bool on);

  bool WantsPress() const override { return true; }
  void OnClick() override;
  void OnEnable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

// A line of text the player types into. A tap gives it the keyboard; the window hands the
// field with the keyboard what is typed. Its text shows in `textComponent`, or `placeholder`
// while it is empty. Hidden, it gives the keyboard back.
class InputField : public Cloneable<InputField, Widget> {
 public:
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  size_t characterLimit = 120;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // Appends typed UTF-8 text, whole characters only, up to the limit.
  void Type(std::string_view typed);
  // Takes the last character away.
  void Backspace();
  bool focused() const { return Focused() == this; }
  // The field that has the keyboard, if any; and giving it back.
  static InputField* Focused();
  static void Unfocus() { focused_.reset(); }

  bool WantsPress() const override { return true; }
  void OnClick() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void Show();
  std::string text_;
  static inline Ref<InputField> focused_;
};

// A rectangle that shows part of a larger content and lets a drag move it. The content is
// a direct child laid out with a RectLayout; the scroll view clips it (drawing and touches)
// to its own rectangle. Movement is clamped: the content never leaves a gap at an edge
// along an axis where it is larger than the view, and does not move where it is not.
class ScrollView : public Cloneable<ScrollView, Widget> {
 public:
  Ref<SceneObject> content;
  bool horizontal = true;
  bool vertical = true;
  UiEvent<glm::vec2> onValueChanged;

  // 0..1 per axis: x 0 = the content's left edge in view, 1 = its right edge; y 0 = bottom,
  // 1 = top. 0 along an axis where the content is not larger than the view.
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(const glm::vec2& position);
  // Moves the content by `delta` layout units of the view (a mouse wheel), clamped.
  void Scroll(const glm::vec2& delta);

  bool WantsDrag() const override { return true; }
  void OnDrag(const PointerEventData& event) override;
  void RemapReferences(const CloneMap& map) override;

 private:
  bool Boxes(LayoutBox& view, LayoutBox& content, RectLayout*& layout) const;
};

// Which stick of a game pad (or the keys standing in for it) drives an on-screen stick.
enum class PadStick { None, Left, Right };

// An on-screen stick. While a touch holds it, the deflection is the touch's offset from
// the stick's centre over its radius (half the ring's smaller side x handleRange), in
// layout axes (x right, y up), of length at most 1; below the dead zone it is 0.
// Releasing, resetting or hiding it gives 0. `handle` (a child) is moved to show the
// deflection.
//
// Fixed (no `ring`): the widget's own rectangle is the ring and its centre the centre.
// Floating (a `ring`: a child with a RectLayout, the handle under it): the widget's
// rectangle is only the touch area, usually large and invisible; the ring shows only while
// the stick is held, centred where the touch went down, and the deflection is measured
// from that point. Driven by a pad or keys (SetPadDeflection) with no touch on it, the ring
// shows at its own place in the area.
class Joystick : public Cloneable<Joystick, Widget> {
 public:
  float deadZone = 0.0f;     // fraction of the radius
  float handleRange = 1.0f;  // fraction of half the ring's smaller side
  Ref<SceneObject> handle;
  Ref<SceneObject> ring;
  PadStick padStick = PadStick::None;  // what the pad's sticks and the keys deflect

  glm::vec2 direction() const { return direction_; }
  float Horizontal() const { return direction_.x; }
  float Vertical() const { return direction_.y; }
  // A touch holds it, or a pad or keys deflect it.
  bool held() const { return held_ || padDirection_ != glm::vec2(0.0f); }
  // Back to 0; a touch still holding it moves it again at its next move, a pad at its next
  // deflection.
  void Reset();
  // A pad's (or the keys') deflection, clamped to length 1; zero lets go. A touch holding
  // the stick goes first.
  void SetPadDeflection(const glm::vec2& deflection);
  // How far a full deflection reaches on the screen, in pixels; 0 when not laid out.
  float ScreenRadius() const;

  bool WantsPress() const override { return true; }
  bool WantsDrag() const override { return true; }
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  // Its layout, when it has a rectangle on the screen.
  std::optional<UiGeometry> Geometry() const;
  // The ring's (or, fixed, the stick's) centre and radius in the stick's layout frame.
  bool Circle(const UiGeometry& g, glm::vec2& centre, float& radius) const;
  void Follow(const glm::vec2& screenPoint);
  void PlaceHandle(float radius);
  // Puts the ring where a touch went down (or, with none, back at its place) and shows it
  // exactly while the stick is held.
  void PlaceRing(const glm::vec2* touchPoint);
  // At its rest position, showing what a pad or the keys deflect (nothing: centred).
  void RestAtPadDeflection();
  glm::vec2 direction_{0.0f};
  glm::vec2 padDirection_{0.0f};
  bool held_ = false;
  bool ringMoved_ = false;
  glm::vec2 ringRest_{0.0f};  // the ring's anchored position before a touch moved it
};

// Where an object of the UI is on the screen: everything a drawer or a hit test needs.
struct UiGeometry {
  glm::mat3 toScreen{1.0f};  // the object's layout frame to screen pixels
  LayoutBox box;             // its rectangle in that frame
  std::array<glm::vec2, 4> corners{};  // on screen: bottom-left, bottom-right, top-right, top-left
  ScreenRect bounds;         // the corners' bounding rectangle
  glm::vec2 pivot{0.0f};     // on screen
  float rotation = 0;        // degrees, counter-clockwise as seen
  glm::vec2 scale{1.0f};     // pixels per layout unit along its own axes (a font size times this is pixels)
  float alpha = 1;           // of the groups above (and on) it
  bool interactable = true;  // no group above forbids it
  bool blocksRaycasts = true;
  int sortOrder = 0;         // of its canvas
  std::optional<ScreenRect> clip;  // scroll views above it clip it to this

  glm::vec2 ToScreen(const glm::vec2& layoutPoint) const;
  glm::vec2 ToLayout(const glm::vec2& screenPoint) const;
  // The screen point hits the rectangle (and its clip).
  bool Hits(const glm::vec2& screenPoint) const;
};

// One widget to draw or hit, in draw order.
struct UiElement {
  Widget* widget = nullptr;
  UiGeometry geometry;
};

// The UI of one engine: the screen size, layout, draw order and hit testing.
class Ui {
 public:
  static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};
  // A phone banner's 50 points, in reference units of the whole screen.
  static constexpr float kBannerHeight = 150.0f;

  // The UI of `engine`, made on first use.
  static Ui& Of(Engine& engine);

  explicit Ui(Engine& engine) : engine_(engine) {}

  // The screen in pixels; 1080 x 1920 until the front end says otherwise.
  void SetScreenSize(const glm::vec2& pixels);
  glm::vec2 screenSize() const { return screenSize_; }
  // Pixels per reference unit of the screens' layout (what a banner leaves).
  float scaleFactor() const;
  // Pixels per reference unit of the whole screen, banner or not (the ads' own layout).
  float screenScale() const;
  // The strips a banner keeps at the top and the bottom of the screen now, in pixels.
  struct Reserved {
    float top = 0;
    float bottom = 0;
  };
  Reserved reserved() const;
  // The screen in reference units: the canvases' rectangle.
  glm::vec2 canvasSize() const;
  glm::vec2 CanvasToScreen(const glm::vec2& canvasPoint) const;
  glm::vec2 ScreenToCanvas(const glm::vec2& screenPoint) const;

  // Where an object under a canvas is (active or not); none when no canvas is above it.
  std::optional<UiGeometry> Layout(const SceneObject& object) const;
  // Every active, enabled widget under an active canvas, back to front.
  std::vector<UiElement> Collect() const;
  // The front-most active raycast target at a screen point, or nullptr. Points off the
  // screen hit nothing.
  Widget* HitTest(const glm::vec2& screenPoint) const;

 private:
  Engine& engine_;
  glm::vec2 screenSize_ = kReferenceResolution;
};

}  // namespace platform
