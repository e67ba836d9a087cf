/*
 * Tests how the player's consent answer is asked for, stored and handed to the ads service. A
 * launch without a stored answer shows the panel and holds the ads back; a button stores 1 or 0 in
 * the preferences, and the service is then initialised and told which it was. With an answer
 * already stored the panel stays hidden and the ads start at once. The scripted service records
 * its calls by name, so the tests count them to see what was started and with which flag.
 */
#include "services/consent_flow.h"

#include <gtest/gtest.h>

#include "platform/ui/ui.h"
#include "platform/ui/ui_input.h"
#include "screens/consent_panel.h"
#include "tests/support/ads_fixture.h"

using game::ConsentFlow;
using game::ConsentFlowSettings;
using platform::log::Level;

namespace {

class ConsentFlowTest : public testsupport::ScriptedAdsFixture {
 protected:
  // A launch: the scene with its consent panel, then the loading screen starts the ads.
  void Launch(bool answered) {
    BuildAds(service, answered);
    // The panel must be in the scene before StartAds(): without one the flow logs an error and the
    // ads stay off, as a test below shows.
    panel = game::ConsentPanel::Build();
    engine.Step(1.0 / 60);
    StartAds();
  }
  platform::PressOutcome Press(const char* path) {
    // The status comes from the press itself; the frame after it lets the game react before the
    // caller checks anything.
    platform::PressStatus status = platform::UiInput::Of(engine).Press(path);
    engine.Step(1.0 / 60);
    return status.outcome();
  }
  std::string TextOf(const char* path) {
    platform::SceneObject* object = engine.FindObject(path);
    platform::Text* text = object ? object->GetComponent<platform::Text>() : nullptr;
    if (!text) {
      // Marks the test as failed but lets it run on with an empty string, since the fatal ASSERT
      // macros cannot be used in a function that returns a value.
      ADD_FAILURE() << "no text at " << path;
      return {};
    }
    return text->text;
  }

  // Null until Launch() builds it; tests that call BuildAds() directly leave it so.
  platform::SceneObject* panel = nullptr;
};

}  // namespace

TEST_F(ConsentFlowTest, AFreshInstallShowsThePanelAndStartsNoAdUntilItIsAnswered) {
  Launch(false);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(logs.Count(Level::Warning, "AdsManager - no consent setting"), 1);
  // Far longer than the 0.6 s in which the ads start after an answer, so a count of zero means
  // they wait for the player and are not merely slow.
  RunSeconds(5);
  EXPECT_EQ(service->Count("Initialize"), 0);
  EXPECT_FALSE(prefs->HasKey("ConsentFlow_ConsentAgree"));

  EXPECT_EQ(Press("ConsentPanel/BtnAgree"), platform::PressOutcome::Pressed);
  // The default of -1 tells a missing key from a stored 0, which is a real answer.
  EXPECT_EQ(prefs->GetInt("ConsentFlow_ConsentAgree", -1), 1);
  EXPECT_FALSE(panel->activeSelf());
  RunSeconds(0.6);
  EXPECT_EQ(service->Count("Initialize"), 1);
  EXPECT_EQ(service->Count("SetHasUserConsent 1"), 1);
}

TEST_F(ConsentFlowTest, DecliningStoresZeroAndTheServiceIsToldSo) {
  Launch(false);
  EXPECT_EQ(Press("ConsentPanel/BtnDecline"), platform::PressOutcome::Pressed);
  EXPECT_EQ(prefs->GetInt("ConsentFlow_ConsentAgree", -1), 0);
  // A refusal is still an answer: the setting exists and its value is false, so the two queries
  // must differ here.
  EXPECT_TRUE(ConsentFlow::HasConsentSetting());
  EXPECT_FALSE(ConsentFlow::GetConsentSetting());
  RunSeconds(0.6);
  EXPECT_EQ(service->Count("SetHasUserConsent 0"), 1);
  EXPECT_EQ(service->Count("SetHasUserConsent 1"), 0);
  // Declining changes the flag passed on, not whether the service is initialised.
  EXPECT_EQ(service->Count("Initialize"), 1);
}

TEST_F(ConsentFlowTest, TheSecondLaunchShowsNoPanelAndInitialisesAtOnce) {
  Launch(true);
  EXPECT_FALSE(panel->activeSelf());
  // No time is run after Launch(), so the service must be initialised by the time StartAds() and
  // its setup return.
  EXPECT_EQ(service->Count("Initialize"), 1);
  EXPECT_EQ(logs.Count(Level::Warning, "AdsManager - no consent setting"), 0);
}

TEST_F(ConsentFlowTest, APanelMissingFromTheSceneLogsAnErrorAndLeavesTheAdsOff) {
  // Launch() is not used here because it would build the panel.
  BuildAds(service, false);
  engine.Step(1.0 / 60);
  StartAds();
  RunSeconds(3);
  // Exactly one after three seconds: the error is not repeated while the game runs on.
  EXPECT_EQ(logs.Count(Level::Error, "ConsentFlow - the scene has no consent panel"), 1);
  EXPECT_EQ(logs.Count(Level::Error, "ads stay off"), 1);
  EXPECT_EQ(service->Count("Initialize"), 0);
  EXPECT_FALSE(game::AdsManager::IsAdsReady());
  // Asking for an ad while the ads are off is refused with false.
  EXPECT_FALSE(game::AdsManager::ShowInterAd());
  EXPECT_FALSE(prefs->HasKey("ConsentFlow_ConsentAgree"));
}

TEST_F(ConsentFlowTest, ThePanelShowsTheSettingsTextsWithTheirPlaceholdersFilled) {
  Launch(false);
  const ConsentFlowSettings& texts = ConsentFlowSettings::Instance();
  // Written out in full, since comparing with the settings could not show a placeholder left
  // unfilled.
  EXPECT_EQ(TextOf("ConsentPanel/Title"),
            "To use \"Fashion Show\" you must agree to our Privacy Policy. We put a lot of love into this app and we "
            "hope you enjoy it!");
  EXPECT_EQ(TextOf("ConsentPanel/Message"),
            "Please press \"Continue\" to agree our Privacy Policy and start using our app.");
  EXPECT_EQ(TextOf("ConsentPanel/PolicyLink"), texts.PolicyUrl);
  EXPECT_EQ(TextOf("ConsentPanel/BtnAgree/Label"), "Continue");
  EXPECT_EQ(texts.NSUserTrackingUsageDescription, "This only uses device info for more interesting and relevant ads");
  // Above the game, and it takes the touches meant for what is behind it.
  EXPECT_EQ(panel->GetComponent<platform::Canvas>()->sortOrder, game::ConsentPanel::kSortOrder);
}

TEST_F(ConsentFlowTest, EveryOperationLogsItsName) {
  BuildAds(service, false);
  EXPECT_FALSE(ConsentFlow::HasConsentSetting());
  EXPECT_FALSE(ConsentFlow::GetConsentSetting());
  // True before anything is stored, unlike the two consent queries above, so it must not be read
  // as the player's consent.
  EXPECT_TRUE(ConsentFlow::isPrivacyAgree());
  ConsentFlow::SetConsentSetting(true);
  EXPECT_TRUE(ConsentFlow::GetConsentSetting());
  for (const char* name : {"ConsentFlow - HasConsentSetting", "ConsentFlow - GetConsentSetting",
                           "ConsentFlow - HasPrivacySetting", "ConsentFlow - SetConsentSetting"})
    EXPECT_GE(logs.Count(Level::Info, name), 1) << name;
}
