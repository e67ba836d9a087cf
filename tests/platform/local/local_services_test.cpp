/*
 * Drives the local analytics, attribution and partner attribution services and reads back the JSON
 * lines each writes to its own file in a scratch folder. Attribution has an order to keep: records
 * sent before Start wait in a queue, and a successful Start writes its own line first and then the
 * queue. The helpers build a config full of recognisable secrets and search the raw file and the
 * log for them. The last tests go through the engine, where activating an object starts the
 * service.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/local/local_analytics_service.h"
#include "platform/local/local_attribution_service.h"
#include "platform/local/local_partner_attribution_service.h"
#include "platform/services/attribution_component.h"
#include "platform/system/log.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"

namespace {

using testsupport::ReadJsonLines;
using testsupport::ScratchFolder;

using testsupport::LogCapture;

// Joins the captured lines into one text, so a single search covers the whole log.
std::string AllText(const LogCapture& log) {
  std::string all;
  for (const auto& line : log.lines()) all += line.text + "\n";
  return all;
}

// Returns the raw bytes, so a search also covers text outside the fields a test looks at. A file
// that cannot be opened gives an empty string, in which no secret is ever found, so callers first
// check that lines were written.
std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The values differ from each other, so a leak shows which field it came from. ExpectNoSecret
// holds the same list: a value changed here must be changed there too, or its leak goes unnoticed.
platform::AttributionConfig SecretConfig() {
  platform::AttributionConfig config;
  config.appToken = "tok3nV4lueXYZ";
  config.environment = platform::AttributionEnvironment::Production;
  config.secretId = 987654321;
  config.info1 = 111222333;
  config.info2 = 444555666;
  config.info3 = 777888999;
  config.info4 = 123123123;
  return config;
}

void ExpectNoSecret(const std::string& text) {
  // EXPECT lets the loop go on after a hit, so one run reports every secret that leaked.
  for (const char* secret : {"tok3nV4lueXYZ", "987654321", "111222333", "444555666", "777888999", "123123123"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret << " leaked into:\n" << text;
}

TEST(LocalAnalyticsService, WritesEventsAndUserPropertiesToAnalyticsJsonl) {
  ScratchFolder folder;
  platform::LocalAnalyticsService analytics(folder.path());
  analytics.LogEvent("level_start", {{"curent_gold", "120"}});
  analytics.SetUserProperty("vip", "True");
  analytics.LogEvent("", {});  // dropped with a warning

  // Read while the service is still alive, so a record must have reached the file by the time its
  // call returns. Three calls leave two lines, as the event without a name writes none.
  auto lines = ReadJsonLines(folder.path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["kind"], "event");
  EXPECT_EQ(lines[0]["name"], "level_start");
  EXPECT_EQ(lines[0]["params"][0]["value"], "120");
  EXPECT_EQ(lines[1]["kind"], "user_property");
  EXPECT_EQ(lines[1]["name"], "vip");
  EXPECT_EQ(lines[1]["params"][0]["value"], "True");
}

TEST(LocalAttributionService, KeepsWhatArrivesBeforeTheStartAndSendsItInOrderAfterTheStartLine) {
  ScratchFolder folder;
  platform::LocalAttributionService attribution(folder.path());
  platform::AttributionEvent event("q7rk2m");
  event.AddCallbackParameter("event_params", R"({"group_type":"Hat","name":"12"})");
  attribution.TrackEvent(event);
  platform::AttributionAdRevenue revenue("mediation");
  revenue.SetRevenue(0.0125, "USD");
  revenue.network = "network-a";
  revenue.unit = "unit-7";
  revenue.placement = "end_bonus";
  attribution.TrackAdRevenue(revenue);

  EXPECT_FALSE(attribution.started());
  EXPECT_EQ(attribution.queued(), 2u);
  // Nothing may reach the file before the start, or the start line could not come first.
  EXPECT_TRUE(ReadJsonLines(folder.path() / "attribution.jsonl").empty());

  EXPECT_TRUE(attribution.Start(SecretConfig()));
  attribution.TrackEvent(platform::AttributionEvent("after1"));

  auto lines = ReadJsonLines(folder.path() / "attribution.jsonl");
  // The start line, the two queued records and the one sent after the start make four, in that
  // order.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["kind"], "start");
  EXPECT_EQ(lines[1]["kind"], "event");
  EXPECT_EQ(lines[1]["name"], "q7rk2m");
  EXPECT_EQ(lines[1]["params"][0]["name"], "event_params");
  // The parameter stays a string that holds JSON, and is not unpacked into an object.
  EXPECT_EQ(lines[1]["params"][0]["value"], R"({"group_type":"Hat","name":"12"})");
  EXPECT_EQ(lines[2]["kind"], "ad_revenue");
  // Comparing the whole text fixes the order and the type of the parameters too: the revenue must
  // be a number, not text.
  EXPECT_EQ(lines[2]["params"].dump(),
            R"([{"name":"source","type":"text","value":"mediation"},)"
            R"({"name":"revenue","type":"double","value":0.0125},)"
            R"({"name":"currency","type":"text","value":"USD"},)"
            R"({"name":"network","type":"text","value":"network-a"},)"
            R"({"name":"unit","type":"text","value":"unit-7"},)"
            R"({"name":"placement","type":"text","value":"end_bonus"}])");
  EXPECT_EQ(lines[3]["name"], "after1");
  EXPECT_EQ(attribution.queued(), 0u);
}

TEST(LocalAttributionService, TheStartLineAndTheLogSayOnlyThatTheTokenAndSecretAreSet) {
  ScratchFolder folder;
  LogCapture log;
  platform::LocalAttributionService attribution(folder.path());
  platform::AttributionConfig config = SecretConfig();
  // Raises the log level, so the search for secrets covers the log at a talkative setting.
  config.logLevel = platform::AttributionLogLevel::Verbose;
  ASSERT_TRUE(attribution.Start(config));
  attribution.TrackEvent(platform::AttributionEvent("abc123"));

  auto lines = ReadJsonLines(folder.path() / "attribution.jsonl");
  // Guards the access to the first line, and makes sure that the search of the file below has
  // something to search.
  ASSERT_FALSE(lines.empty());
  // The token shows up only as "set" and its length, 13 characters, and the secret only as "set".
  // The whole list is compared, so a newly added parameter fails here until someone has looked at
  // it.
  EXPECT_EQ(lines[0]["params"].dump(),
            R"([{"name":"app_token","type":"text","value":"set"},)"
            R"({"name":"app_token_length","type":"integer","value":13},)"
            R"({"name":"environment","type":"text","value":"production"},)"
            R"({"name":"app_secret","type":"text","value":"set"},)"
            R"({"name":"log_level","type":"text","value":"verbose"}])");
  EXPECT_NE(AllText(log).find("started in production with an app token of 13 characters"), std::string::npos);
  ExpectNoSecret(FileText(folder.path() / "attribution.jsonl"));
  ExpectNoSecret(AllText(log));
}

TEST(LocalAttributionService, WithoutAnAppTokenItDoesNotStartAndKeepsTheEvents) {
  ScratchFolder folder;
  LogCapture log;
  platform::LocalAttributionService attribution(folder.path());
  attribution.TrackEvent(platform::AttributionEvent("abc123"));
  // A refused start returns false and must leave the queue as it was, since the later start sends
  // what is in it.
  EXPECT_FALSE(attribution.Start(platform::AttributionConfig{}));
  EXPECT_FALSE(attribution.started());
  EXPECT_EQ(attribution.queued(), 1u);
  EXPECT_EQ(log.Count(platform::log::Level::Warning, "no app token"), 1);
  // A later start with a token still sends the kept event.
  EXPECT_TRUE(attribution.Start(SecretConfig()));
  auto lines = ReadJsonLines(folder.path() / "attribution.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["name"], "abc123");
}

TEST(LocalAttributionService, ASecondStartIsIgnored) {
  ScratchFolder folder;
  platform::LocalAttributionService attribution(folder.path());
  ASSERT_TRUE(attribution.Start(SecretConfig()));
  platform::AttributionConfig other = SecretConfig();
  other.environment = platform::AttributionEnvironment::Sandbox;
  // Returns true although nothing is started: the result says that the service is running, not
  // that this config was taken. Only the environment differs, so the single line still saying
  // "production" proves that the first config stays.
  EXPECT_TRUE(attribution.Start(other));
  auto lines = ReadJsonLines(folder.path() / "attribution.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["params"][2]["value"], "production");
}

TEST(LocalAttributionService, StopsKeepingRecordsBeyondTheQueueLimit) {
  ScratchFolder folder;
  LogCapture log;
  platform::LocalAttributionService attribution(folder.path());
  // Goes five records past the limit, without a start that would empty the queue.
  for (size_t i = 0; i < platform::LocalAttributionService::kMaxQueued + 5; ++i)
    attribution.TrackEvent(platform::AttributionEvent("abc123"));
  EXPECT_EQ(attribution.queued(), platform::LocalAttributionService::kMaxQueued);
  // An empty text is found in any message, so this counts all warnings: five dropped records give
  // one between them, not one each.
  EXPECT_EQ(log.Count(platform::log::Level::Warning, ""), 1);
}

TEST(LocalPartnerAttributionService, WritesEventsWithoutValuesAndAdRevenue) {
  ScratchFolder folder;
  platform::LocalPartnerAttributionService partner(folder.path());
  partner.SendEvent("af_rewarded_ad_completed");
  // The order is network, source, revenue, currency, and the parameters are written in the same
  // order.
  partner.LogAdRevenue({"network-a", "mediation", 0.5, "USD"});
  auto lines = ReadJsonLines(folder.path() / "partner_attribution.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "af_rewarded_ad_completed");
  EXPECT_TRUE(lines[0]["params"].empty());
  EXPECT_EQ(lines[1]["kind"], "ad_revenue");
  EXPECT_EQ(lines[1]["params"][0]["value"], "network-a");
  EXPECT_EQ(lines[1]["params"][1]["value"], "mediation");
  // Read as a double, so the revenue must be stored as a number. 0.5 is exact in binary, which
  // makes == reliable.
  EXPECT_EQ(lines[1]["params"][2]["value"].get<double>(), 0.5);
  EXPECT_EQ(lines[1]["params"][3]["value"], "USD");
}

TEST(AttributionComponent, ActivatingItsObjectStartsTheServiceWithItsSettings) {
  ScratchFolder folder;
  platform::Engine engine;
  auto service = std::make_shared<platform::LocalAttributionService>(folder.path());
  engine.Provide<platform::AttributionService>(service);
  platform::SceneObject* object = engine.CreateObject("Attribution");
  // The object is switched off before the component is added, so the token can be filled in first.
  // Activation is what starts the service, and without a token it would refuse.
  object->SetActive(false);
  auto* component = object->AddComponent<platform::AttributionComponent>();
  component->settings.appToken = "abcdefgh";
  EXPECT_FALSE(service->started());
  object->SetActive(true);
  EXPECT_TRUE(service->started());
  EXPECT_TRUE(component->StartService());  // already running: nothing more
  // One start line in all: the extra StartService call reported success without writing a second.
  EXPECT_EQ(ReadJsonLines(folder.path() / "attribution.jsonl").size(), 1u);
}

TEST(AttributionComponent, WithoutAServiceItWarnsAndGoesOn) {
  platform::Engine engine;
  LogCapture log;
  platform::SceneObject* object = engine.CreateObject("Attribution");
  auto* component = object->AddComponent<platform::AttributionComponent>();
  EXPECT_FALSE(component->StartService());
  // A lower bound, because the object is active and the component may have warned before the
  // explicit call as well.
  EXPECT_GE(log.Count(platform::log::Level::Warning, ""), 1);
}

}  // namespace
