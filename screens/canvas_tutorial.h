#pragma once
// The tutorial: an overlay that coaches a new player through the first show and, once,
// through the style buttons after it, with pointing hands, highlight frames, speech bubbles,
// a dark tap-to-continue panel that may freeze the game, and a trail of arrows on the floor
// leading to a shelf.
//
// First show: step 0 (hand on start) -> the show begins: step 1 (walk) -> [first time on a
// shelf circle: step 7, frozen until tapped, then back to step 1's rules] -> the character
// wears something: step 2 (turn the camera) -> 30 s into shopping: step 3 (frozen, cabin
// highlighted) -> 60 s: step 4 (frozen, showcase highlighted) unless the cabin is open ->
// shopping stops and the screen closes. Opened again with playTime 1 (after the first show's
// daily gift): step 5 (stylish button) -> tap -> step 6 (customize button) -> tap -> closed.
//
// Frozen means the game's time scale is 0: routines, tweens, delayed actions and the shopping
// clock stand still. Whatever step froze the game, a tap on the panel unfreezes it, and so
// does the screen's closing: the game never stays frozen. The hints move on real time.
//   CanvasTutorial                     the screen (drawn over the screens it coaches on)
//   CanvasTutorial/BlackPanel          the dark panel; a tap anywhere on it continues
//   CanvasTutorial/<Img>               highlight frames: StylishImg, CustomImg, CabinImg,
//                                      ShowcaseImg, ExitImg
//   CanvasTutorial/ChatZone/Text       the bubbles: ChatZone (contentTxt), ChatZoneTop
//   CanvasTutorial/ChatZoneTop/Text    (contentTopTxt), ChatZoneLeft, ChatZoneRight
//   CanvasTutorial/CamZone             the camera stick's area
//   CanvasTutorial/Emphasize           the ring round a stick
//   CanvasTutorial/Hand, HandRight, HandLeft   the pointing hands
//   CanvasTutorial/WearTuto            how the shelf circles work
// In the world: TutoShelf, the point at the tutorial's shelf, and its arrows.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/animation/animator.h"
#include "platform/engine/scene.h"
#include "platform/ui/ui.h"
#include "screens/tutorial_hint.h"
#include "screens/ui_canvas.h"

namespace game {

class CanvasTutorial : public UICanvas {
 public:
  static constexpr const char* kPath = "CanvasTutorial";
  static constexpr const char* kBlackPanelPath = "CanvasTutorial/BlackPanel";
  static constexpr const char* kWearTutoPath = "CanvasTutorial/WearTuto";
  static constexpr const char* kChatZonePath = "CanvasTutorial/ChatZone";
  static constexpr const char* kChatZoneTopPath = "CanvasTutorial/ChatZoneTop";
  static constexpr const char* kHandPath = "CanvasTutorial/Hand";
  // With the screens it coaches on; built after them, it draws over them.
  static constexpr int kSortOrder = 20;

  static constexpr double kStep3Delay = 30;
  static constexpr double kStep4Delay = 60;
  static constexpr int kArrowCount = 40;
  static constexpr float kArrowSpacing = 0.05f;
  // The scale of the shelf point: the trail's length in world units.
  static constexpr float kTrailScale = 10.0f;
  static constexpr float kStill = 1e-10f;  // squared moves below this do not count

  static constexpr const char* kMoveText = "Drag hand to move";
  static constexpr const char* kCameraText = "Drag hand to rotate camera";
  static constexpr const char* kCabinText = "Check your outfit";
  static constexpr const char* kShowText = "Perform now!";
  static constexpr const char* kMoreOutfitsText = "You look great,find other outfit!";

  int currentStep = 0;  // 0, 1, 2, 3, 31, 4, 5, 6 or 7
  platform::Ref<platform::Animator> handAnim;       // "Hand0", "Hand1", "Hand2"
  platform::Ref<platform::Animator> emphasizeAnim;  // "Emphasize1", "Emphasize2"
  platform::Ref<platform::Animator> handRightAnim;  // "HandRight1", "HandRight2"
  platform::Ref<platform::Animator> handLeftAnim;
  platform::Ref<platform::SceneObject> camZone;
  platform::Ref<platform::SceneObject> chatZone, chatZoneTop, chatZoneLeft, chatZoneRight;
  platform::Ref<platform::Text> contentTxt, contentTopTxt;
  platform::Ref<platform::SceneObject> blackPanel;
  platform::Ref<platform::SceneObject> wearTutoObject;
  platform::Ref<platform::SceneObject> stylishImg, customImg, cabinImg, showcaseImg, exitImg;
  platform::Ref<platform::SceneObject> tutoShelf;      // in the world
  platform::Ref<platform::SceneObject> arrowTemplate;  // one Arrow (a template)
  glm::vec3 oldPos{0.0f};     // the player's position when step 1 began
  glm::vec3 oldCamRot{0.0f};  // the camera holder's angles when step 2 began
  bool isSetup31 = false;     // step 31 has been shown in this run

  // Builds the screen (and the shelf point in the world), hidden, and registers it with the
  // UIManager when there is one. Build it after the screens it highlights.
  static CanvasTutorial* Build(platform::SceneObject* parent = nullptr);
  // The screen manager's tutorial when it is open, or none.
  static CanvasTutorial* OpenShared();

  void OnOpen() override;
  void OnClose() override;

  void Setup();
  void SetupSecondTime();
  void SetupStep1();
  void SetupStep2();
  void CloseStep2();
  void SetupFuture();
  void SetupStep3();
  void SetupStep4();
  void SetupStep31();
  void SetupStep5();
  void SetupStep6();
  void SetupStep7();
  void HideAlBtnImg();
  void HideAllHands();
  void OnClickPanel();

  bool frozen() const { return frozen_; }
  void Update() override;

 private:
  void InitArrow();
  void ClearArrows();
  // Puts the shelf point at the stocked shelf nearest the player, a free one if any.
  void PlaceShelfPoint();
  void Freeze();
  void Unfreeze();
  // Shows a hand playing `state`, pointing at `target` (a widget path) from `side`, or
  // placed by the state over a stick.
  void PointHand(const platform::Ref<platform::Animator>& hand, const char* state, const char* target = nullptr,
                 TutorialHint::Side side = TutorialHint::Side::Left);
  // Shows one highlight frame over its button, the dark panel with a hole there.
  void Highlight(const platform::Ref<platform::SceneObject>& frame);
  void LightHole();

  bool frozen_ = false;
  bool step2Closed_ = false;
  std::vector<platform::Ref<platform::SceneObject>> arrows_;
  platform::DelayedHandle step3_, step4_;
  std::unique_ptr<platform::SceneObject> arrowLook_;  // keeps the arrow's template
};

}  // namespace game
