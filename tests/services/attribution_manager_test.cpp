/*
 * Runs the attribution manager against local services that write what they are sent as JSON lines
 * in a scratch folder, then reads those files and the log back. On the first frame the manager
 * copies the record's values into the service's component, switches its object on and announces
 * that it is ready. Events go through static calls to the services the engine was given, so they
 * work before that frame too: the service keeps them until it starts. The services and the
 * listener have to be in place before the manager's first frame.
 */
#include "services/attribution_manager.h"


#include <gtest/gtest.h>

#include "catalog/remote_config_data.h"
#include "core/notification_center.h"
#include "platform/local/local_attribution_service.h"
#include "platform/local/local_partner_attribution_service.h"
#include "platform/system/log.h"
#include "services/partner_event.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"

namespace {

using game::AttributionManager;
using testsupport::ReadJsonLines;

std::string AllText(const testsupport::LogCapture& log) {
  std::string all;
  for (const auto& line : log.lines()) all += line.text + "\n";
  return all;
}

// Counts the ready events it hears.
class ReadyListener : public platform::Component {
 public:
  void Awake() override {
    // The handler is set before the object registers as an observer, so no event can find it
    // without one.
    OnMessageOf<game::Notification>(AttributionManager::OnAttributionManagerReadyEvent,
                                    [this](const game::Notification& n) {
                                      ++heard;
                                      sender = n.sender.get();
                                    });
    game::NotificationCenter::DefaultCenter()->AddObserver(this, AttributionManager::OnAttributionManagerReadyEvent);
  }
  int heard = 0;
  platform::Component* sender = nullptr;
};

std::string FileText(const std::filesystem::path& file) {
  // Raw text is needed to look for secrets anywhere in the file. A file that cannot be opened
  // gives an empty string, in which no secret is found, so a test has to check separately that
  // something was written.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class AttributionManagerTest : public ::testing::Test {
 protected:
  AttributionManagerTest() {
    engine.Provide<platform::AttributionService>(attribution);
    engine.Provide<platform::PartnerAttributionService>(partner);
    // The values differ from each other and from ordinary output, so a match in a file or log
    // points to the field it came from.
    record.attribution.app_token = "Tok3nFromRecord";
    record.attribution.secret_id = 424242;
    record.attribution.info1 = 1010101;
    record.attribution.info2 = 2020202;
    record.attribution.info3 = 3030303;
    record.attribution.info4 = 4040404;
    listener = engine.CreateObject("Listener")->AddComponent<ReadyListener>();
  }

  // The scene set-up: the manager's object with the service's component on an inactive child.
  AttributionManager* BuildManager(bool withComponent = true) {
    platform::SceneObject* root = engine.CreateObject("AttributionManager");
    if (withComponent) {
      platform::SceneObject* child = engine.CreateObject("AttributionSdk", root);
      // Made inactive before the component is added, so that it cannot start until the manager has
      // filled in its settings.
      child->SetActive(false);
      sdk = child->AddComponent<platform::AttributionComponent>();
    }
    auto* manager = root->AddComponent<AttributionManager>();
    // Set after the component is added, which is in time because the manager uses these values in
    // the first stepped frame.
    manager->RemoteConfigData = &record;
    manager->_attributionEnvironment = platform::AttributionEnvironment::Production;
    manager->logLevel = platform::AttributionLogLevel::Verbose;
    return manager;
  }

  void ExpectNoSecret(const std::string& text) {
    for (const char* secret : {"Tok3nFromRecord", "424242", "1010101", "2020202", "3030303", "4040404"})
      EXPECT_EQ(text.find(secret), std::string::npos) << secret << " leaked into:\n" << text;
  }

  // Declared first and so destroyed last: the services further down write into this folder.
  testsupport::ScratchFolder folder;
  testsupport::LogCapture log;
  platform::Engine engine;
  std::shared_ptr<platform::LocalAttributionService> attribution =
      std::make_shared<platform::LocalAttributionService>(folder.path());
  std::shared_ptr<platform::LocalPartnerAttributionService> partner =
      std::make_shared<platform::LocalPartnerAttributionService>(folder.path());
  game::RemoteConfigData record;
  ReadyListener* listener = nullptr;
  platform::AttributionComponent* sdk = nullptr;
};

TEST_F(AttributionManagerTest, StartUpConfiguresTheServiceFromTheRecordAndNeverWritesTheSecret) {
  AttributionManager* manager = BuildManager();
  // Sent before the start: kept by the service, sent after it.
  AttributionManager::EventTracking(game::AttributionKeyEvent::rw_item_unlock);
  EXPECT_FALSE(attribution->started());

  engine.Step(1.0 / 60);

  EXPECT_EQ(log.Count(platform::log::Level::Warning, "AttributionManager - the attribution service is loading"), 1);
  EXPECT_TRUE(manager->isLoading);
  EXPECT_EQ(manager->attributionSdk.get(), sdk);
  const platform::AttributionConfig& config = sdk->settings;
  EXPECT_EQ(config.appToken, "Tok3nFromRecord");
  EXPECT_EQ(config.environment, platform::AttributionEnvironment::Production);
  EXPECT_EQ(config.secretId, 424242);
  EXPECT_EQ(config.info1, 1010101);
  EXPECT_EQ(config.info2, 2020202);
  EXPECT_EQ(config.info3, 3030303);
  EXPECT_EQ(config.info4, 4040404);
  EXPECT_EQ(config.logLevel, platform::AttributionLogLevel::Verbose);
  EXPECT_TRUE(sdk->gameObject().activeSelf());
  EXPECT_TRUE(attribution->started());
  EXPECT_EQ(listener->heard, 1);
  EXPECT_EQ(listener->sender, manager);

  auto lines = ReadJsonLines(attribution->path());
  // The event was sent first but comes second: the service writes its start before what it kept.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["kind"], "start");
  EXPECT_EQ(lines[0]["params"][1]["value"].get<int64_t>(), 15);  // the token's length only
  EXPECT_EQ(lines[0]["params"][2]["value"], "production");
  EXPECT_EQ(lines[1]["name"], std::string(game::AttributionKeyEvent::rw_item_unlock));
  ExpectNoSecret(FileText(attribution->path()));
  ExpectNoSecret(AllText(log));
}

TEST_F(AttributionManagerTest, AComponentThatWasActiveAlreadyIsStartedToo) {
  BuildManager();
  sdk->gameObject().SetActive(true);  // starts without a token: refused, nothing sent
  EXPECT_FALSE(attribution->started());
  // The object is active already, so switching it on would change nothing; the component has to be
  // started again, now with the token.
  engine.Step(1.0 / 60);
  EXPECT_TRUE(attribution->started());
}

TEST_F(AttributionManagerTest, AMissingComponentIsLoggedAsAnErrorAndNothingStarts) {
  AttributionManager* manager = BuildManager(/*withComponent=*/false);
  engine.Step(1.0 / 60);
  EXPECT_EQ(log.Count(platform::log::Level::Error, "no attribution service component"), 1);
  // The flag says that the start was attempted, not that it worked, so it is true here too.
  EXPECT_TRUE(manager->isLoading);
  EXPECT_FALSE(attribution->started());
  EXPECT_EQ(listener->heard, 0);
}

TEST_F(AttributionManagerTest, EventTrackingWithAMapAddsItAsCompactJsonInInsertionOrder) {
  platform::AttributionConfig config;
  config.appToken = "t0ken";
  // With the service started by hand, events are written at once and need no manager.
  ASSERT_TRUE(attribution->Start(config));
  AttributionManager::EventTracking("abc123", {{"group_type", "Hat"}, {"name", "12"}});
  // A repeated key keeps its first place and takes its last value: z, a, z comes out as z with 3,
  // then a with 2.
  AttributionManager::EventTracking("abc123", {{"z", "1"}, {"a", "2"}, {"z", "3"}});
  // An empty map still adds the parameter, as {}; the call without a map below adds none.
  AttributionManager::EventTracking("abc123", AttributionManager::EventParams{});
  AttributionManager::EventTracking("abc123");

  auto lines = ReadJsonLines(attribution->path());
  ASSERT_EQ(lines.size(), 5u);
  const std::vector<std::string> expected = {R"({"group_type":"Hat","name":"12"})", R"({"z":"3","a":"2"})", "{}"};
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& params = lines[i + 1]["params"];
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0]["name"], "event_params");
    EXPECT_EQ(params[0]["value"], expected[i]);
  }
  EXPECT_TRUE(lines[4]["params"].empty());  // no map: no parameter at all
}

TEST_F(AttributionManagerTest, PartnerEventsAndRevenueGoToTheSecondService) {
  AttributionManager::SendPartnerEvent(game::PartnerEvent::rw_completed);
  AttributionManager::PartnerAdRevenueTracking({"network-a", "mediation", 0.02, "USD"});
  platform::AttributionAdRevenue revenue("mediation");
  revenue.SetRevenue(0.02, "USD");
  // Goes to the first service, which has not been started, so it waits in the queue; the two calls
  // above are written by the partner service without a start.
  AttributionManager::AdRevenueTracking(revenue);

  auto lines = ReadJsonLines(partner->path());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "af_rewarded_ad_completed");
  EXPECT_EQ(lines[1]["kind"], "ad_revenue");
  EXPECT_EQ(attribution->queued(), 1u);  // the first service has not started yet
}

TEST(AttributionManagerWithoutServices, DropsEverythingQuietly) {
  // There is no engine at this point, and the one made next is given no services, so the calls
  // meet both kinds of absence.
  EXPECT_NO_FATAL_FAILURE(AttributionManager::SendPartnerEvent(game::PartnerEvent::level_achieved));
  platform::Engine engine;
  EXPECT_NO_FATAL_FAILURE(AttributionManager::EventTracking("abc123", {{"a", "b"}}));
  EXPECT_NO_FATAL_FAILURE(AttributionManager::AdRevenueTracking(platform::AttributionAdRevenue("mediation")));
  EXPECT_NO_FATAL_FAILURE(AttributionManager::PartnerAdRevenueTracking({}));
}

TEST(AttributionKeyEvent, TheTokenIsSixLowercaseLettersOrDigits) {
  const std::string_view token = game::AttributionKeyEvent::rw_item_unlock;
  ASSERT_EQ(token.size(), 6u);
  for (char c : token) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << c;
}

TEST(PartnerEvent, NamesAreTheCatalogues) {
  using game::PartnerEvent;
  // The names are written out a second time, so a changed constant fails here instead of passing
  // unnoticed.
  const std::vector<std::pair<std::string_view, std::string_view>> names = {
      {PartnerEvent::inter_call, "af_inters_call_show"},
      {PartnerEvent::inter_pass_capping, "af_inters_passed_capping_time"},
      {PartnerEvent::inter_available, "af_inters_available"},
      {PartnerEvent::inter_displayed, "af_inters_displayed"},
      {PartnerEvent::rw_call, "af_rewarded_call_show"},
      {PartnerEvent::rw_available, "af_rewarded_available"},
      {PartnerEvent::rw_displayed, "af_rewarded_ad_displayed"},
      {PartnerEvent::rw_completed, "af_rewarded_ad_completed"},
      {PartnerEvent::level_achieved, "af_level_achieved"},
  };
  for (const auto& [constant, value] : names) EXPECT_EQ(constant, value);
}

}  // namespace
