/*
 * Places a hint on its canvas and animates it. PointAt and PlaceAt only record what to follow and
 * how to move, then run Update at once so the hint is not left at its old place. Update works out
 * a resting position and turn, adds the motion's offset or scale from the clock, and writes the
 * result, with nothing accumulated between frames.
 */
#include "screens/tutorial_hint.h"

#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_input.h"

namespace game {
namespace {

constexpr float kTapReach = 28.0f;  // reference units towards the target and back
constexpr float kCircleRadius = 80.0f;
constexpr float kSwipeReach = 130.0f;
constexpr float kPulse = 0.06f;  // of its size
constexpr float kGap = 105.0f;   // from the widget's edge to the hand's centre
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Which way the finger points, and its turn from straight up (degrees).
glm::vec2 Pointing(TutorialHint::Side side) {
  switch (side) {
    case TutorialHint::Side::Above: return {0.0f, -1.0f};
    case TutorialHint::Side::Left: return {1.0f, 0.0f};
    case TutorialHint::Side::Right: return {-1.0f, 0.0f};
  }
  return {0.0f, -1.0f};
}

float Turn(TutorialHint::Side side) {
  switch (side) {
    case TutorialHint::Side::Above: return 180.0f;
    case TutorialHint::Side::Left: return -90.0f;
    case TutorialHint::Side::Right: return 90.0f;
  }
  return 0.0f;
}

}  // namespace

// Dropping the old reference matters: Update searches by path only while widget_ is empty, so it
// would otherwise stay on the previous widget.
void TutorialHint::PointAt(std::string path, Side side) {
  target_ = std::move(path);
  widget_.reset();
  side_ = side;
  motion_ = Motion::Tap;
  Update();
}

// An empty target_ is what makes Update use the fraction instead of a widget.
void TutorialHint::PlaceAt(glm::vec2 fraction, Motion how) {
  target_.clear();
  widget_.reset();
  fraction_ = fraction;
  motion_ = how;
  Update();
}

void TutorialHint::Update() {
  auto* layout = gameObject().GetComponent<platform::RectLayout>();
  if (!layout || !engine()) return;
  layout->anchorMin = layout->anchorMax = glm::vec2(0.0f);
  const glm::vec2 canvas = platform::Ui::Of(*engine()).canvasSize();
  const platform::LayoutBox screen{glm::vec2(0.0f), canvas};
  const auto t = static_cast<float>(platform::Time().unscaledTime);

  // Also the fallback while the target is not found or has no layout: the hint waits at fraction_,
  // unturned, and the search is repeated on the next Update.
  glm::vec2 home = fraction_ * canvas;
  float turn = 0.0f;
  if (!target_.empty()) {
    if (!widget_) widget_ = platform::FindObjectByPath(*engine(), target_);
    const platform::SceneObject* widget = widget_.get();
    const auto* place = widget ? widget->GetComponent<platform::RectLayout>() : nullptr;
    if (place) {
      // The box is resolved against the whole canvas, which is why the target must sit directly
      // under a full-screen root.
      const platform::LayoutBox box = place->RectIn(screen);
      const glm::vec2 toward = Pointing(side_);
      // Back from the widget's edge against the way the finger points.
      home = box.center() - toward * (glm::abs(glm::dot(box.size() * 0.5f, toward)) + kGap);
      turn = Turn(side_);
    }
  }
  glm::vec2 offset(0.0f);
  float scale = 1.0f;
  switch (motion_) {
    case Motion::Still: break;
    // The cosine term runs from 0 to 1 and back 1.4 times a second, so the hand moves up to 28
    // units towards the widget and never behind its resting place.
    case Motion::Tap: offset = Pointing(side_) * kTapReach * (0.5f - 0.5f * std::cos(kTwoPi * 1.4f * t)); break;
    case Motion::Circle:
      // One counter-clockwise turn every two seconds.
      offset = kCircleRadius * glm::vec2(std::cos(kTwoPi * 0.5f * t), std::sin(kTwoPi * 0.5f * t));
      break;
    case Motion::Swipe: offset = {kSwipeReach * std::sin(kTwoPi * 0.45f * t), 0.0f}; break;
    // Swings between 0.94 and 1.06 of full size.
    case Motion::Pulse: scale = 1.0f + kPulse * std::sin(kTwoPi * 1.2f * t); break;
  }
  transform().localRotation = platform::RotationFromEuler({0.0f, 0.0f, turn});
  transform().localScale = glm::vec3(scale, scale, 1.0f);
  layout->SetAnchoredPosition(home + offset);
}

}  // namespace game
