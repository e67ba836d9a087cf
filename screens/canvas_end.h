#pragma once
// The end of a show: the three best stand on the podium of the ceremony set, its curtains
// swing open, and the player collects the gold of the place reached, plainly or multiplied
// by a swinging arrow for a rewarded ad. The arrow stops where the bonus is pressed, so the
// multiplier pressed is the one the ad pays. The gold is collected once, however the taps and
// the ad's answer come; two seconds later the next show is prepared behind the screen switch.
//   CanvasEnd                         the screen
//   CanvasEnd/Gold/Text               the player's gold (goldTxt)
//   CanvasEnd/Main                    the reward panel (main), hidden during the ceremony
//   CanvasEnd/Main/Result             the player's own place and stars ("You: 4th — 14 stars")
//   CanvasEnd/Main/Reward/Text        the plain reward (rwTxt)
//   CanvasEnd/Main/Bar                the multiplier bar: x1.5, x2, x3, x2, x1.5
//   CanvasEnd/Main/Bar/Arrow          the arrow (arrow); its x is its offset from the middle
//   CanvasEnd/Main/BtnBonus           the multiplied reward for a rewarded ad (bonusBtn)
//   CanvasEnd/Main/BtnBonus/Sum       what that is made of: the plain reward and the
//                                     multiplier ("25 x3 =", bonusSumTxt)
//   CanvasEnd/Main/BtnBonus/Amount    what it pays now (bonusRwTxt)
//   CanvasEnd/Main/BtnNoThanks        the plain reward (noTksBtn), shown 3 s after the panel
#include <string>
#include <vector>

#include "core/notification_center.h"
#include "platform/engine/routine.h"
#include "platform/ui/ui.h"
#include "screens/ui_canvas.h"

namespace game {

class CanvasEnd : public UICanvas {
 public:
  static constexpr const char* kPath = "CanvasEnd";
  static constexpr const char* kGoldTextPath = "CanvasEnd/Gold/Text";
  static constexpr const char* kMainPath = "CanvasEnd/Main";
  static constexpr const char* kRewardTextPath = "CanvasEnd/Main/Reward/Text";
  static constexpr const char* kResultPath = "CanvasEnd/Main/Result";
  static constexpr const char* kBarPath = "CanvasEnd/Main/Bar";
  static constexpr const char* kArrowPath = "CanvasEnd/Main/Bar/Arrow";
  static constexpr const char* kBonusPath = "CanvasEnd/Main/BtnBonus";
  static constexpr const char* kBonusTextPath = "CanvasEnd/Main/BtnBonus/Amount";
  static constexpr const char* kBonusSumPath = "CanvasEnd/Main/BtnBonus/Sum";
  static constexpr const char* kNoThanksPath = "CanvasEnd/Main/BtnNoThanks";
  // The curtains' hinges, looked for by these names under the map's ceremony zone.
  static constexpr const char* kCurtainLeftName = "CurtainLeft";
  static constexpr const char* kCurtainRightName = "CurtainRight";

  static constexpr int kPodiumPlaces = 3;
  static constexpr double kCurtainDelay = 0.5;
  static constexpr double kCurtainTime = 1.0;
  static constexpr float kCurtainAngle = 30.0f;
  static constexpr double kNoThanksDelay = 3.0;
  static constexpr double kSwitchDelay = 2.0;
  static constexpr float kArrowSpeed = 3.0f;  // radians of the swing per second
  // Game seconds the arrow waits, stopped, for the bonus ad's reward after the press.
  static constexpr double kBonusAnswerSeconds = 2.0;

  std::vector<platform::Ref<platform::SceneObject>> standList;  // places 1 to 3
  platform::Ref<platform::SceneObject> arrow;
  platform::Ref<platform::Text> rwTxt, bonusRwTxt, bonusSumTxt, goldTxt;
  platform::Ref<platform::Text> resultTxt;  // the player's place and stars
  platform::Ref<platform::Button> noTksBtn, bonusBtn;
  platform::Ref<platform::SceneObject> main;
  platform::Ref<platform::SceneObject> curtainLeft, curtainRight;
  float range = 350;     // the arrow's swing, screen units either side
  bool isStop = true;    // the arrow stands still
  float multiTime = 1;   // the multiplier where the arrow is
  // Seconds the player shopped this show (the shopping screen's), reported with
  // "level_complete".
  float timePlayed = 0;

  // Builds the screen under `parent` (the scene's roots with nullptr), hidden, and registers
  // it with the screen manager.
  static CanvasEnd* Build(platform::SceneObject* parent = nullptr);

  void OnOpen() override;
  void SetupGameplay();
  void SetupUI();
  void OnClickBonus();
  void OnClickNoTks();
  // The multiplier at the arrow's position: 3 in the middle fifth of the swing, 2 out to
  // three fifths, 1.5 beyond.
  float GetXRewardCount() const;
  platform::Routine ie_GetGold(int value);
  void OnRewardedAdNotAvailable(const Notification& notification);

  // This show's gold has been collected, and how much it paid.
  bool collected() const { return collected_; }
  int collectedGold() const { return collectedGold_; }
  // What the bonus pays at the multiplier in force.
  int BonusReward() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void StandOnPodium();
  void SwingCurtains();
  // The arrow to where the game clock puts it, the multiplier and the bonus it pays.
  void SwingArrow();
  void ShowResult();
  platform::Routine ie_SwingAgainUnlessPaid(int open);
  void OnBonusEarned(int open);
  void Collect(int value, const platform::SceneObject* from);
  void ShowGold();

  bool collected_ = false;
  int collectedGold_ = 0;
  int openCount_ = 0;  // tells an ad's late answer which show it belongs to
  platform::RoutineHandle bonusWait_;
};

}  // namespace game
