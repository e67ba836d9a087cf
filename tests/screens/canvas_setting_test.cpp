// The settings switches: each press clicks before its flag turns (so turning sound on is
// silent), the looks follow the flag, music switched off stops at once and stays off when
// the next show would start it, effects switched off are silent for the rest of the run, and
// a new start of the game begins with every switch on.
#include <gtest/gtest.h>

#include "screens/canvas_setting.h"
#include "screens/screens_show_ui.h"
#include "tests/screens/start_screen_fixture.h"

namespace {

using game::CanvasSetting;
using game::CanvasStart;

class CanvasSettingTest : public testsupport::StartScreenFixture {
 protected:
  CanvasSettingTest() {
    engine.Provide<game::ShowUi>(std::make_shared<game::ScreensShowUi>());
    setting = CanvasSetting::Build();
    feeling->PlayBackgroundSound(feeling->bgSound, true);
    Open();
    EXPECT_EQ(Press(CanvasStart::kSettingButtonPath), platform::PressOutcome::Pressed);
  }

  bool MusicPlaying() const { return feeling->BackgroundSound->isPlaying(); }
  float Knob(const platform::Ref<platform::SceneObject>& circle) const {
    return circle->GetComponent<platform::RectLayout>()->anchoredPosition().x;
  }

  CanvasSetting* setting = nullptr;
};

TEST_F(CanvasSettingTest, EverySwitchStartsOnAndTurnsWithItsLooks) {
  ASSERT_TRUE(setting->isOpen()) << "the start screen's button opens it";
  struct Switch {
    const char* path;
    bool CanvasSetting::*flag;
    platform::Ref<platform::SceneObject> CanvasSetting::*offBg;
    platform::Ref<platform::SceneObject> CanvasSetting::*circle;
  };
  for (const Switch s : {Switch{CanvasSetting::kHapticPath, &CanvasSetting::isHaptic, &CanvasSetting::hapticOffBg,
                                &CanvasSetting::hapticCircle},
                         Switch{CanvasSetting::kLightPath, &CanvasSetting::isLight, &CanvasSetting::lightOffBg,
                                &CanvasSetting::lightCircle},
                         Switch{CanvasSetting::kMusicPath, &CanvasSetting::isMusic, &CanvasSetting::musicOffBg,
                                &CanvasSetting::musicCircle},
                         Switch{CanvasSetting::kSoundPath, &CanvasSetting::isSound, &CanvasSetting::soundOffBg,
                                &CanvasSetting::soundCircle}}) {
    SCOPED_TRACE(s.path);
    EXPECT_TRUE(setting->*s.flag);
    EXPECT_FALSE((setting->*s.offBg)->activeSelf());
    EXPECT_FLOAT_EQ(Knob(setting->*s.circle), CanvasSetting::kKnobOn);
    EXPECT_EQ(Press(s.path), platform::PressOutcome::Pressed);
    EXPECT_FALSE(setting->*s.flag);
    EXPECT_TRUE((setting->*s.offBg)->activeSelf());
    EXPECT_FLOAT_EQ(Knob(setting->*s.circle), -CanvasSetting::kKnobOn);
    EXPECT_EQ(Press(s.path), platform::PressOutcome::Pressed);
    EXPECT_TRUE(setting->*s.flag);
    EXPECT_FLOAT_EQ(Knob(setting->*s.circle), CanvasSetting::kKnobOn);
  }
}

TEST_F(CanvasSettingTest, TheSoundSwitchClicksGoingOffAndIsSilentComingOn) {
  const int clicks = Sounds(feeling->clickSound);
  EXPECT_EQ(Press(CanvasSetting::kSoundPath), platform::PressOutcome::Pressed);
  EXPECT_EQ(Sounds(feeling->clickSound), clicks + 1) << "the click before the sound goes off";
  // Every effect of the game is silent now, the clicks of other switches included.
  EXPECT_EQ(Press(CanvasSetting::kHapticPath), platform::PressOutcome::Pressed);
  feeling->PlaySoundOneShot(feeling->addGoldSound);
  EXPECT_EQ(Sounds(feeling->clickSound), clicks + 1);
  EXPECT_EQ(Sounds(feeling->addGoldSound), 0);
  EXPECT_EQ(Press(CanvasSetting::kSoundPath), platform::PressOutcome::Pressed);
  EXPECT_EQ(Sounds(feeling->clickSound), clicks + 1) << "turning sound on is silent";
  feeling->PlaySoundOneShot(feeling->addGoldSound);
  EXPECT_EQ(Sounds(feeling->addGoldSound), 1);
}

TEST_F(CanvasSettingTest, MusicSwitchedOffStaysOffUntilSwitchedOn) {
  ASSERT_TRUE(MusicPlaying());
  EXPECT_EQ(Press(CanvasSetting::kMusicPath), platform::PressOutcome::Pressed);
  EXPECT_FALSE(MusicPlaying());
  // The next show's preparation asks for the music again: it stays off.
  feeling->PlayBackgroundSound(feeling->bgSound, true);
  EXPECT_FALSE(MusicPlaying());
  EXPECT_EQ(Press(CanvasSetting::kMusicPath), platform::PressOutcome::Pressed);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_TRUE(feeling->BackgroundSound->loop);
}

TEST_F(CanvasSettingTest, ClosingLeavesTheSwitchesForTheRunAndANewStartBeginsWithThemOn) {
  EXPECT_EQ(Press(CanvasSetting::kSoundPath), platform::PressOutcome::Pressed);
  EXPECT_EQ(Press(CanvasSetting::kClosePath), platform::PressOutcome::Pressed);
  EXPECT_FALSE(setting->isOpen());
  EXPECT_FALSE(setting->isSound) << "for the rest of the run";
  // Nothing of them is saved: a new start of the game builds the screen with every switch on.
  for (const std::string& key : store->Keys()) EXPECT_EQ(key.find("Sound"), std::string::npos) << key;
  platform::SceneObject* again = platform::engine().CreateObject("Another");
  CanvasSetting* fresh = CanvasSetting::Build(again);
  EXPECT_TRUE(fresh->isHaptic && fresh->isMusic && fresh->isSound && fresh->isLight);
}

}  // namespace
