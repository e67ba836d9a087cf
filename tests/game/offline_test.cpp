// The game played offline, as the setting "network.offline" makes it: the start screen says
// so, and what needs the network is refused with the message a player sees.
#include <string>

#include <gtest/gtest.h>

#include "game/bootstrap.h"
#include "game/game_flow.h"
#include "platform/system/prefs.h"
#include "platform/system/settings.h"
#include "platform/ui/ui_input.h"
#include "screens/canvas_start.h"
#include "screens/message_popup.h"
#include "screens/ui_manager.h"
#include "services/internet_connection_check.h"
#include "show/show_driver.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"

namespace {

// The parameter is true for a run with the network off. A test calls Start first, since the
// objects and singletons it then looks up come from the game that Start sets up and brings to the
// start screen.
class OfflineTest : public ::testing::TestWithParam<bool> {
 protected:
  void Start(bool offline) {
    game::LaunchOptions options;
    options.dataFolder = folder.path();
    options.settings = std::make_shared<platform::Settings>();
    // Online leaves the setting unset rather than "false", so that case also covers the default.
    if (offline) options.settings->Set("network.offline", "true");
    game::SetUpGame(engine, options, 3);
    // The store is fetched from the engine, so this has to follow SetUpGame; it comes before the
    // first scene loads so that the start-up finds the consent already given.
    engine.Get<platform::PreferenceStore>()->SetInt("ConsentFlow_ConsentAgree", 1);
    engine.LoadScene(game::kFirstLoadingScene);
    // The instance is tested before IsOpen because the wait begins while it may still be null.
    ASSERT_TRUE(driver.RunUntil([] { return game::UIManager::ins && game::UIManager::ins->IsOpen(game::CanvasID::CanvasStart); },
                                30.0));
    driver.RunSeconds(6.0);  // the connection check has run
  }

  // Members are destroyed in reverse order, so the driver and engine go first, while the data
  // folder and the log capture still exist.
  testsupport::LogCapture logs;
  testsupport::ScratchFolder folder;
  platform::Engine engine;
  game::ShowDriver driver{engine};
};

TEST_P(OfflineTest, TheStartScreenShowsTheOfflineSignExactlyWhenTheNetworkIsOff) {
  const bool offline = GetParam();
  Start(offline);
  const platform::SceneObject* wifi = engine.FindObject(game::CanvasStart::kWifiPath);
  ASSERT_NE(wifi, nullptr);
  EXPECT_EQ(wifi->activeInHierarchy(), offline);
  EXPECT_EQ(game::InternetConnectionCheck::Instance()->hasConnection, !offline);
  if (!offline) EXPECT_TRUE(logs.Contains("the local network stand-in's reachability decides")) << "it says what it asks";
  EXPECT_FALSE(logs.Contains("has internet connection")) << "no address was checked";
  // Offline no ad fills, the banner no more than the others, and none is paid for.
  EXPECT_EQ(logs.Contains("AdsManager - Banner ad loaded"), !offline);
  EXPECT_EQ(logs.Contains("AdsManager - Banner ad revenue paid"), !offline);
  // A re-roll of the theme needs an ad; offline none can be had, and the player is told.
  if (offline) {
    platform::UiInput::Of(engine).Press(game::CanvasStart::kStartButtonPath);
    ASSERT_TRUE(driver.RunUntil([&] { return engine.FindObject(game::CanvasStart::kSwitchThemeButtonPath)
                                                 ->GetComponent<platform::Button>()
                                                 ->IsInteractable(); },
                                5.0));
    platform::UiInput::Of(engine).Press(game::CanvasStart::kSwitchThemeButtonPath);
    ASSERT_TRUE(driver.RunUntil([] { return game::UIManager::ins->msg->shownText() == "No internet connection"; }, 2.0));
  }
}

// The parameter means offline but the suffix names the network, so the names run opposite to the
// values: true gives "Off", false gives "On".
INSTANTIATE_TEST_SUITE_P(Network, OfflineTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Off" : "On"; });

}  // namespace
