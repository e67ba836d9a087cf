/*
 * Checks what the static AnalyticsManager calls hand to the analytics service provided on the
 * engine. The fixture tests put an in-memory recorder in that place and compare event names,
 * parameters and their order. The later tests build their own surroundings: no engine and then an
 * engine without a service, the manager object itself, and six threads writing through the local
 * file service. The calls take no service argument, so an engine with a provided service has to
 * exist before a call can be recorded.
 */
#include "services/analytics_manager.h"

#include <functional>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/local/local_analytics_service.h"
#include "tests/support/json_lines.h"

namespace {

using game::AnalyticsManager;
using platform::AnalyticsParameters;

struct Sent {
  std::string name;
  AnalyticsParameters params;
};

// Stores calls in the order they arrive. Both overrides take the same lock, so the two vectors can
// be filled from several threads, but the tests read them without it and so must do that after
// their calls have returned.
class RecordingAnalytics : public platform::AnalyticsService {
 public:
  void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override {
    std::lock_guard lock(mutex);
    // The view and the reference belong to the caller, so both are copied into the stored event
    // and stay readable after the call.
    events.push_back({std::string(name), parameters});
  }
  void SetUserProperty(std::string_view name, std::string_view value) override {
    std::lock_guard lock(mutex);
    // The conversion from a string view to a string is explicit, which emplace_back allows because
    // it constructs the pair in place.
    properties.emplace_back(name, value);
  }
  std::mutex mutex;
  std::vector<Sent> events;
  std::vector<std::pair<std::string, std::string>> properties;
};

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so analytics already points to a recorder here
  // although it is declared after engine.
  AnalyticsManagerTest() { engine.Provide<platform::AnalyticsService>(analytics); }
  platform::Engine engine;
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

// Two digits are a minimum width and not a limit: 9 becomes checkpoint_09, while 100 keeps its
// three digits as checkpoint_100.
TEST_F(AnalyticsManagerTest, CheckpointsArePaddedToTwoDigitsAndNeverCut) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "checkpoint_00"}, {1, "checkpoint_01"}, {9, "checkpoint_09"}, {12, "checkpoint_12"}, {100, "checkpoint_100"}};
  for (const auto& [number, expected] : cases) AnalyticsManager::Checkpoint(number);
  // A fatal assertion, because the loop below indexes events by the position of the case and would
  // read past the end if one were lost.
  ASSERT_EQ(analytics->events.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(analytics->events[i].name, cases[i].second);
    EXPECT_TRUE(analytics->events[i].params.empty());
  }
}

TEST_F(AnalyticsManagerTest, UserPropertiesAreTextNumbersInDecimalAndBoolsAsTrueOrFalse) {
  AnalyticsManager::SetUserProperty("a", true);
  AnalyticsManager::SetUserProperty("b", false);
  AnalyticsManager::SetUserProperty("c", 42);
  // This value lies below -2147483648, the smallest 32-bit integer, so narrowing it on the way
  // would change the text.
  AnalyticsManager::SetUserProperty("d", int64_t{-9000000000});
  AnalyticsManager::SetUserProperty("e", "plain");  // text, not a pointer taken for a bool
  AnalyticsManager::SetUserProperty("f", std::string("owned"));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"a", "True"}, {"b", "False"}, {"c", "42"}, {"d", "-9000000000"}, {"e", "plain"}, {"f", "owned"}};
  // Comparing the whole vector also checks the number of properties and their order, not just the
  // single values.
  EXPECT_EQ(analytics->properties, expected);
}

// Every operation of the catalogue with the event name and the parameters it must send, in order.
TEST_F(AnalyticsManagerTest, EveryOperationSendsItsEventWithItsParametersInOrder) {
  // The call is held as a function so that it runs inside the loop, after the recorder is cleared,
  // and not while the table is being built.
  struct Case {
    std::function<void()> call;
    std::string name;
    AnalyticsParameters params;
  };
  // The expected values fix the type as well as the number: error codes and star_required are
  // 64-bit integers, while a currency amount passed as 150 is expected as the double 150.0. An
  // empty item is still expected as a parameter and not left out.
  const std::vector<Case> cases = {
      {[] { AnalyticsManager::LogEvent("skip_click"); }, "skip_click", {}},
      {[] { AnalyticsManager::LogEvent("get_RW_item", {{"group_type", "Hat"}, {"name", "12"}}); },
       "get_RW_item",
       {{"group_type", "Hat"}, {"name", "12"}}},
      {[] { AnalyticsManager::LogEvent("claim_stylish_pack", {{"star_required", 30}}); },
       "claim_stylish_pack",
       {{"star_required", int64_t{30}}}},
      {[] { AnalyticsManager::VirtualCurrencyEarn("Coin", 150, "End_Reward"); },
       "earn_virtual_currency",
       {{"virtual_currency_name", "Coin"}, {"value", 150.0}, {"source", "End_Reward"}}},
      {[] { AnalyticsManager::VirtualCurrencySpent("Coin", 80, "1203"); },
       "spend_virtual_currency",
       {{"virtual_currency_name", "Coin"}, {"value", 80.0}, {"item_name", "1203"}}},
      {[] { AnalyticsManager::OnInterAdLoadSuccess("inter-1"); }, "ad_inter_load_success", {{"placement", "inter-1"}}},
      {[] { AnalyticsManager::OnInterAdLoadFailed("inter-1", 204, "no fill"); },
       "ad_inter_load_fail",
       {{"placement", "inter-1"}, {"errorcode", int64_t{204}}, {"errormsg", "no fill"}}},
      {[] { AnalyticsManager::OnInterAdShowSuccess("inter-1"); }, "ad_inter_show_success", {{"placement", "inter-1"}}},
      {[] { AnalyticsManager::OnInterAdShowFailed("inter-1", -1, "expired"); },
       "ad_inter_show_fail",
       {{"placement", "inter-1"}, {"errorcode", int64_t{-1}}, {"errormsg", "expired"}}},
      {[] { AnalyticsManager::OnInterAdClicked("inter-1"); }, "ad_inter_click", {{"placement", "inter-1"}}},
      {[] { AnalyticsManager::OnRewardedAdLoadSuccess("rw-1"); }, "ads_reward_load_success", {{"placement", "rw-1"}}},
      {[] { AnalyticsManager::OnRewardedAdLoadFailed("rw-1", 3, "timeout"); },
       "ads_reward_load_fail",
       {{"placement", "rw-1"}, {"errorcode", int64_t{3}}, {"errormsg", "timeout"}}},
      {[] { AnalyticsManager::OnRewardedAdShowSuccess("rw-1"); }, "ads_reward_show_success", {{"placement", "rw-1"}}},
      {[] { AnalyticsManager::OnRewardedAdShowFailed("rw-1", 5, "busy"); },
       "ads_reward_show_fail",
       {{"placement", "rw-1"}, {"errorcode", int64_t{5}}, {"errormsg", "busy"}}},
      {[] { AnalyticsManager::OnRewardedAdClicked("rw-1"); }, "ads_reward_click", {{"placement", "rw-1"}}},
      {[] { AnalyticsManager::OnRewardedAdComplete("rw-1", ""); },
       "ads_reward_complete",
       {{"placement", "rw-1"}, {"item", ""}}},
      {[] { AnalyticsManager::OnNativeAdLoadSuccess("native-1"); },
       "ad_native_load_success",
       {{"placement", "native-1"}}},
      {[] { AnalyticsManager::OnNativeAdLoadFailed("native-1", 2, "network"); },
       "ad_native_load_fail",
       {{"placement", "native-1"}, {"errorcode", int64_t{2}}, {"errormsg", "network"}}},
      {[] { AnalyticsManager::AdImpression("mediation", "network-a", "rw-1", "REWARDED", 0.0125, "USD"); },
       "ad_impression",
       {{"ad_platform", "mediation"},
        {"ad_source", "network-a"},
        {"ad_unit_name", "rw-1"},
        {"ad_format", "REWARDED"},
        {"value", 0.0125},
        {"currency", "USD"}}},
  };
  for (const Case& c : cases) {
    // Without this, index 0 would still hold the event of the first row in every later round.
    analytics->events.clear();
    c.call();
    // Exactly one event per call: none would make the index below invalid, and two would mean a
    // duplicate. The name in the message tells which row failed.
    ASSERT_EQ(analytics->events.size(), 1u) << c.name;
    EXPECT_EQ(analytics->events[0].name, c.name);
    EXPECT_EQ(analytics->events[0].params, c.params) << c.name;
  }
}

// The order matters: the first call has to run before the engine is constructed, and the other two
// then meet an engine on which no analytics service was provided.
TEST(AnalyticsManagerWithoutService, DropsEverythingQuietly) {
  EXPECT_NO_FATAL_FAILURE(AnalyticsManager::Checkpoint(1));  // no engine at all
  platform::Engine engine;
  EXPECT_NO_FATAL_FAILURE(AnalyticsManager::OnInterAdLoadFailed("inter-1", 1, "x"));
  EXPECT_NO_FATAL_FAILURE(AnalyticsManager::SetUserProperty("a", true));
}

TEST(AnalyticsManagerService, TheLoaderEndsAtOnce) {
  platform::Engine engine;
  AnalyticsManager* manager = AnalyticsManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject().name, "AnalyticsManager");
  // No frame is stepped between this call and the count below, so a routine that was still waiting
  // for a later frame would be counted as running.
  manager->Instantiate(0);
  EXPECT_EQ(engine.routines().running(), 0u);
}

// Each thread uses its own placement, which lets the test check the order within a thread while
// leaving the interleaving between threads free. Lines mixed together would spoil the parsing, the
// count or the fields.
TEST(AnalyticsManagerThreads, CallsFromSeveralThreadsAtOnceGiveWholeLines) {
  // Declared first and so destroyed last, after the engine and the service that writes into this
  // folder.
  testsupport::ScratchFolder folder;
  platform::Engine engine;
  auto service = std::make_shared<platform::LocalAnalyticsService>(folder.path());
  engine.Provide<platform::AnalyticsService>(service);
  constexpr int kThreads = 6;
  constexpr int kPerThread = 100;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop goes on changing t while the thread
    // is already running.
    threads.emplace_back([t] {
      const std::string placement = "unit-" + std::to_string(t);
      for (int i = 0; i < kPerThread; ++i) AnalyticsManager::OnRewardedAdLoadFailed(placement, i, "no fill");
    });
  }
  // All calls have to be over before the file is read, or the count of 6 * 100 = 600 lines could
  // come up short.
  for (auto& thread : threads) thread.join();
  auto lines = testsupport::ReadJsonLines(service->path());
  ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kPerThread));
  // Holds the error code due next for each placement. A missing key starts at 0, so the first line
  // of unit-3 must carry 0, the next one 1, and so on up to 99.
  std::map<std::string, int64_t> next;
  for (const auto& line : lines) {
    ASSERT_EQ(line["name"], "ads_reward_load_fail");
    ASSERT_EQ(line["params"].size(), 3u);
    const std::string placement = line["params"][0]["value"];
    EXPECT_EQ(line["params"][1]["value"].get<int64_t>(), next[placement]++);
    EXPECT_EQ(line["params"][2]["value"], "no fill");
  }
}

}  // namespace
