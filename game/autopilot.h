#pragma once
// Plays the player's side of the game the way a person does: it answers the consent
// question on its panel, taps through the tutorial's panels, looks at the settings and the
// gifts (a new player at once, later when a gift's dot is lit, now and then) and claims the
// gifts that are due, answers the rating request, presses start, walks the shop with the joystick to shelves whose
// circles are pink and whose price it can pay, stands on their circles, now and then looks
// into the changing cabin or sits in a salon, votes on every rival, and collects the gold
// (sometimes through the ad). Between shows it claims what the star track offers whenever
// the stylish dot shows, now and then buys in the closet or picks a style in the customize
// screen, and answers the suggestion popup; a returning player's first start screen of a
// run gets a look round all three. It only taps widgets and holds the joystick: everything it
// does goes through the same input a person's touches do, a frame later.
//
// Its choices come from a generator of its own, seeded from the run's seed, so the game's
// own draws are the same whether it plays or a recording does.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/scene.h"
#include "platform/system/random.h"
#include "platform/ui/ui_input.h"
#include "profile/style_data.h"

namespace game {

class Shelf;
class ShowDriver;

class Autopilot : public platform::Component {
 public:
  explicit Autopilot(uint64_t seed);
  ~Autopilot() override;

  // An autopilot for the player's side of `engine`'s run, seeded from the run's seed, on an
  // object of its own that lives across the change of scene.
  static Autopilot* Join(platform::Engine& engine);

  void Update() override;

 private:
  enum class Errand { None, Shelf, Cabin, Salon, Idle };

  // A tap on the widget at `path` when it is there to tap; whether it was asked for.
  bool Tap(const std::string& path);
  bool Tap(platform::SceneObject* object);
  bool Visible(const std::string& path) const;
  // Waits a person's moment before the next tap.
  void Think(double minSeconds, double maxSeconds);
  bool Thinking() const;

  void Shop();
  void Vote();
  void Collect();
  // The tutorial's panel and the popups over the start screen; each true when it took the frame.
  bool Coached();
  bool Popups();
  // Before a show: the settings and the gifts, the side screens, then start.
  void StartScreen();
  // A moment of real time: the tutorial may hold the game's clock still.
  void ThinkReal(double minSeconds, double maxSeconds);
  bool ThinkingReal() const;
  // Between shows: the start screen's side screens and the suggestion popup.
  void BetweenShows();
  void Stylish();
  void Customize();
  void Inventory();
  void Suggest();
  // A new side screen on top starts its visit from the first step.
  int VisitStep(int screen);
  // The object's centre is on the screen and inside what its scroll view shows.
  bool InView(const platform::SceneObject& object) const;
  // A finger drags across `view` by `delta` pixels (y down, as the screen's).
  void Drag(const platform::SceneObject& view, glm::vec2 delta);
  Shelf* ChooseShelf();
  bool Affordable(const Shelf& shelf) const;

  platform::Random random_;
  std::unique_ptr<ShowDriver> driver_;
  platform::PressStatus press_;
  double nextActionAt_ = 0;
  Errand errand_ = Errand::None;
  platform::Ref<Shelf> target_;
  glm::vec3 errandPoint_{0.0f};
  double errandUntil_ = 0;
  int shelvesTried_ = 0;
  bool cabinVisited_ = false;
  bool salonVisited_ = false;
  bool salonColoured_ = false;
  int votedRival_ = -1;
  bool posePicked_ = false;
  bool skipDecided_ = false;
  bool rerolled_ = false;
  double nextRealAt_ = 0;
  int pointedStep_ = 0;  // the tutorial step whose panel was last tapped away
  // This visit of the start screen: what was looked at, and what was tried on each popup.
  bool startWasOpen_ = false;
  bool settingsSeen_ = false, dailySeen_ = false, onlineSeen_ = false;
  bool dailyTried_ = false, onlineTried_ = false, ratingAnswered_ = false;
  bool runVisited_ = false;  // the first start screen of the run has had its look round
  bool lookRound_ = false;   // that look round is under way
  bool betweenPlanned_ = false;
  bool wantStylish_ = false, wantShop_ = false, wantCustomize_ = false;
  int stylishVisits_ = 0;
  StyleData claimed_;  // the style just claimed on the star track, until its visit ends
  int visitScreen_ = 0;  // the CanvasID of the side screen being visited
  int visitStep_ = 0;
};

}  // namespace game
