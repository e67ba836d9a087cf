/*
 * Runs a remote config service frame by frame against answers the test supplies, from a file in a
 * scratch folder or from an HTTP server on the same machine, and checks which values the game then
 * sees. The usual path is to write the answer, make a service, set defaults, fetch, step the
 * engine until the task ends, activate and read. Continuations need engine frames to run, so
 * waiting is done by stepping, not sleeping. The fixture holds the folder, the captured log and
 * the HTTP client. Text conversion and the reading of an answer are also checked directly, without
 * an engine.
 */
#include "platform/local/local_remote_config_service.h"

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/system/settings.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/json_lines.h"
#include "tests/support/local_http_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/observed_http_client.h"

namespace {

using platform::ConfigValue;
using platform::DependencyStatus;
using platform::FetchFailureReason;
using platform::LastFetchStatus;
using platform::LocalRemoteConfigService;
using platform::TaskStatus;
using platform::ValueSource;

// One fixture object is built per test, so the folder, the log and the request counts start afresh
// each time. Within a test they are shared, which matters where a loop makes several services and
// counts log lines at the end.
class LocalRemoteConfigServiceTest : public testsupport::EngineFixture {
 protected:
  // The members are initialised before this body runs, so http is already set. The client goes to
  // the engine here, before a test can make a service.
  LocalRemoteConfigServiceTest() { engine.Provide<platform::HttpClient>(http); }

  // Replaces the whole file on each call, and the stream closes on return, so a fetch started
  // afterwards finds the full text. Binary mode keeps the bytes as given, which the NUL case
  // relies on.
  void WriteServerFile(const std::string& text) {
    std::ofstream out(folder.path() / LocalRemoteConfigService::kFileName, std::ios::binary);
    out << text;
  }
  // With no network argument the service gets a null pointer and goes by the one provided to the
  // engine, as UsesTheNetworkTheEngineWasGiven shows.
  std::unique_ptr<LocalRemoteConfigService> MakeService(LocalRemoteConfigService::Options options = {},
                                                        std::shared_ptr<platform::NetworkReachability> network = {}) {
    return std::make_unique<LocalRemoteConfigService>(engine, folder.path(), std::move(options), nullptr,
                                                      std::move(network));
  }
  // Steps frames until the task ends. An HTTP answer comes in real time, so before each
  // frame it waits for the answers to every request made so far.
  template <class Task>
  bool RunUntilEnded(const Task& task, int maxFrames = 600) {
    // The limit of 600 frames is 10 s of game time at 60 frames a second, so a task that never
    // ends fails the test instead of hanging it. A false result means either that limit or an HTTP
    // answer that did not come.
    for (int i = 0; i < maxFrames && !task->IsCompleted(); ++i) {
      if (!http->WaitForAllAnswers()) return false;
      engine.Step(1.0 / 60);
    }
    return task->IsCompleted();
  }
  // Runs the frames a continuation needs to come back.
  template <class Task>
  bool Settle(const Task& task) {
    // Waits for a continuation rather than for IsCompleted, so true means that the task has ended
    // and that its callbacks have been delivered.
    bool ran = false;
    task->ContinueOnMainThread([&ran](const auto&) { ran = true; });
    for (int i = 0; i < 10 && !ran; ++i) engine.Step(1.0 / 60);
    return ran;
  }

  testsupport::ScratchFolder folder;
  testsupport::LogCapture logs;
  // Wraps the real curl client, so requests do go out, while the test keeps its own handle to wait
  // for answers and count requests.
  std::shared_ptr<testsupport::ObservedHttpClient> http =
      std::make_shared<testsupport::ObservedHttpClient>(std::make_shared<platform::CurlHttpClient>());
};

TEST_F(LocalRemoteConfigServiceTest, ServesTheFileOnlyAfterActivate) {
  // The number 4294967396 is 2^32 + 100, so a value cut to 32 bits would come back as 100. The
  // fraction 0.25 is exact in binary and can be compared with ==.
  WriteServerFile(R"({"app_settings": {"top1_reward": 999, "ads": {"long_inter_countdown": 10}},
                      "enable_native_ad": false, "player_default_gold": 4294967396,
                      "conf_ad_rev_threshold": 0.25, "nothing": null})");
  auto service = MakeService();
  // One default has a remote counterpart and the other has none, so both the overridden and the
  // untouched case can be seen after activation.
  ASSERT_TRUE(Settle(service->SetDefaults({{"enable_native_ad", true}, {"popup_reward_interval", int32_t{5}}})));

  auto fetch = service->Fetch(0);
  EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Pending);
  ASSERT_TRUE(RunUntilEnded(fetch));
  EXPECT_TRUE(fetch->IsCompletedSuccessfully());
  EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(service->Info().fetchTime, kStartSeconds);
  EXPECT_TRUE(service->hasFetchedValues());

  // Fetched, not yet active.
  EXPECT_EQ(service->GetValue("enable_native_ad").source(), ValueSource::Default);
  EXPECT_EQ(service->GetValue("enable_native_ad").StringValue(), "true");
  // This key has no default, so until activation it has no value from either side and its source
  // is Static.
  EXPECT_EQ(service->GetValue("app_settings").source(), ValueSource::Static);

  auto activate = service->Activate();
  ASSERT_TRUE(Settle(activate));
  EXPECT_TRUE(activate->result());
  EXPECT_EQ(service->GetValue("enable_native_ad").source(), ValueSource::Remote);
  // TryBoolean returns an optional, and an empty one is not equal to false. The check therefore
  // also proves that the text could be converted.
  EXPECT_EQ(service->GetValue("enable_native_ad").TryBoolean(), false);
  // An object is served as text written anew without spaces, not as the bytes of the file.
  EXPECT_EQ(service->GetValue("app_settings").StringValue(), R"({"top1_reward":999,"ads":{"long_inter_countdown":10}})");
  EXPECT_EQ(service->GetValue("player_default_gold").TryLong(), 4294967396);
  EXPECT_EQ(service->GetValue("conf_ad_rev_threshold").TryDouble(), 0.25);
  EXPECT_EQ(service->GetValue("popup_reward_interval").source(), ValueSource::Default);
  // A key whose value is null counts as not defined: it falls through to Static and is missing
  // from the key list below.
  EXPECT_EQ(service->GetValue("nothing").source(), ValueSource::Static);
  EXPECT_EQ(service->GetValue("nothing").StringValue(), "");

  // The list joins active remote keys and defaults in sorted order, naming a key found in both
  // once: four remote keys plus popup_reward_interval make five.
  EXPECT_EQ(service->Keys(""), (std::vector<std::string>{"app_settings", "conf_ad_rev_threshold", "enable_native_ad",
                                                          "player_default_gold", "popup_reward_interval"}));
  EXPECT_EQ(service->Keys("p"), (std::vector<std::string>{"player_default_gold", "popup_reward_interval"}));
  // The limit is applied after sorting, so it gives the first two names in order.
  EXPECT_EQ(service->Keys("", 2), (std::vector<std::string>{"app_settings", "conf_ad_rev_threshold"}));
  EXPECT_EQ(service->KeyCount(""), 5u);
  EXPECT_EQ(service->KeyCount("p"), 2u);
  EXPECT_EQ(service->KeyCount("q"), 0u);

  // A second activation with nothing new changes nothing.
  auto again = service->Activate();
  ASSERT_TRUE(Settle(again));
  EXPECT_FALSE(again->result());
}

TEST_F(LocalRemoteConfigServiceTest, LatencyRunsOnGameTime) {
  WriteServerFile(R"({"a": 1})");
  LocalRemoteConfigService::Options options;
  options.latencySeconds = 0.5;
  auto service = MakeService(options);

  // With the time scale at 0, frames pass but game time does not. The 300 frames are ten times
  // what the latency needs below, so a latency counted in frames would end here.
  engine.SetTimeScale(0);
  auto fetch = service->Fetch(0);
  engine.RunFrames(300);
  EXPECT_FALSE(fetch->IsCompleted()) << "game time stood still";

  engine.SetTimeScale(1);
  int frames = 0;
  bool answered = false;
  // The loop counts frames until this callback has run, not until the task is marked complete. The
  // exact count below therefore covers delivery as well as latency.
  fetch->ContinueOnMainThread([&answered](const auto&) { answered = true; });
  while (!answered && frames < 100) {
    engine.Step(1.0 / 60);
    ++frames;
  }
  EXPECT_TRUE(answered);
  EXPECT_EQ(frames, 30);  // 0.5 s at 60 frames a second, answered within that frame
}

// A window run takes the answer on the first frame after its latency at which the reading,
// done off the main thread, has finished: the same values, never a frame that waits.
TEST_F(LocalRemoteConfigServiceTest, WithoutExactFramesTheAnswerLandsOnceRead) {
  std::string text = "{\"top\": 1";
  // Many keys make the reading take real time, so it may still be going on when the latency is
  // over. With "top" they come to 20,001 keys, the number checked at the end.
  for (int i = 0; i < 20000; ++i) text += ", \"k" + std::to_string(i) + "\": " + std::to_string(i);
  WriteServerFile(text + "}");
  LocalRemoteConfigService::Options options;
  options.exactFrames = false;
  auto service = MakeService(options);
  auto fetch = service->Fetch(0);
  int frames = 0;
  // The limit is in wall time because the reading goes on at its own pace while the loop steps
  // frames as fast as it can. A frame limit could run out before the reader is done.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fetch->IsCompleted() && std::chrono::steady_clock::now() < giveUp) {
    engine.Step(1.0 / 60);
    ++frames;
  }
  ASSERT_TRUE(fetch->IsCompleted()) << "the answer was not read within 20 s";
  // Only a lower bound can hold, as the reading time differs from run to run. The options leave
  // the latency unset, so the 30 frames rest on its default.
  EXPECT_GE(frames, 30) << "not before its latency";
  EXPECT_TRUE(fetch->IsCompletedSuccessfully());
  ASSERT_TRUE(Settle(service->Activate()));
  EXPECT_EQ(service->KeyCount(""), 20001u);
  EXPECT_EQ(service->GetValue("k19999").StringValue(), "19999");
}

TEST_F(LocalRemoteConfigServiceTest, ContinuationsNeverRunInsideTheCall) {
  auto service = MakeService();
  auto task = service->CheckAndFixDependencies();
  bool ran = false;
  task->ContinueOnMainThread([&ran](const auto&) { ran = true; });
  // Even a task that may already be complete must not call back from inside ContinueOnMainThread.
  // Callers can thus finish their own work before the callback, which comes with the next frame.
  EXPECT_FALSE(ran);
  engine.Step(1.0 / 60);
  EXPECT_TRUE(ran);
  EXPECT_EQ(task->result(), DependencyStatus::Available);
}

TEST_F(LocalRemoteConfigServiceTest, ContinuationsRunInOrderOnceEach) {
  auto service = MakeService();
  auto task = service->SetDefaults({});
  // Appending letters shows order and number together: a callback run twice would give a string
  // such as "aabc".
  std::string order;
  task->ContinueOnMainThread([&order](const auto&) { order += "a"; });
  task->ContinueOnMainThread([&order](const auto&) { order += "b"; });
  engine.RunFrames(3);
  // Added after the frames in which "a" and "b" ran, so it shows that a late continuation on an
  // ended task still runs, and that the further frames do not repeat the earlier ones.
  task->ContinueOnMainThread([&order](const auto&) { order += "c"; });
  engine.RunFrames(3);
  EXPECT_EQ(order, "abc");
}

TEST_F(LocalRemoteConfigServiceTest, DependencyStatusIsChosenByOptions) {
  LocalRemoteConfigService::Options options;
  options.dependencies = DependencyStatus::Missing;
  auto service = MakeService(options);
  auto task = service->CheckAndFixDependencies();
  ASSERT_TRUE(Settle(task));
  EXPECT_EQ(task->result(), DependencyStatus::Missing);
}

TEST_F(LocalRemoteConfigServiceTest, AMissingFileIsAServerThatDefinesNothing) {
  // No file is written before the fetch. It still succeeds, with an empty set of values, so
  // activation leaves the default in charge.
  auto service = MakeService();
  ASSERT_TRUE(Settle(service->SetDefaults({{"level_show_rate", int32_t{3}}})));
  auto fetch = service->Fetch(0);
  ASSERT_TRUE(RunUntilEnded(fetch));
  EXPECT_TRUE(fetch->IsCompletedSuccessfully());
  ASSERT_TRUE(Settle(service->Activate()));
  EXPECT_EQ(service->GetValue("level_show_rate").source(), ValueSource::Default);
  EXPECT_EQ(service->GetValue("level_show_rate").TryLong(), 3);
  EXPECT_EQ(service->Keys(""), std::vector<std::string>{"level_show_rate"});
}

TEST_F(LocalRemoteConfigServiceTest, FailedFetchesLeaveTheValuesAlone) {
  struct Case {
    const char* name;
    std::string file;
    LocalRemoteConfigService::Options options;
    bool online;
    // The status the task must end with. The reason below is reported separately through Info(),
    // so the two can differ in detail: a cancelled task has the reason Other.
    TaskStatus task;
    FetchFailureReason reason;
  };
  LocalRemoteConfigService::Options failing;
  failing.fail = LocalRemoteConfigService::FailMode::Error;
  LocalRemoteConfigService::Options cancelling;
  cancelling.fail = LocalRemoteConfigService::FailMode::Cancel;
  LocalRemoteConfigService::Options throttled;
  throttled.throttleSeconds = 120;
  const std::string good = R"({"enable_native_ad": false})";
  // The first two rows fail by their contents. The other four use a good file, so only the option
  // or the network can make them fail. The offline row shows that reachability is checked even
  // when the answer comes from a file.
  const Case cases[] = {
      {"malformed file", R"({"enable_native_ad": fal)", {}, true, TaskStatus::Faulted, FetchFailureReason::Error},
      {"not an object", R"([1, 2])", {}, true, TaskStatus::Faulted, FetchFailureReason::Error},
      {"server error", good, failing, true, TaskStatus::Faulted, FetchFailureReason::Error},
      {"cancelled", good, cancelling, true, TaskStatus::Canceled, FetchFailureReason::Other},
      {"throttled", good, throttled, true, TaskStatus::Faulted, FetchFailureReason::Throttled},
      {"offline", good, {}, false, TaskStatus::Faulted, FetchFailureReason::Error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteServerFile(c.file);
    // Each row gets its own service, so no status or fetched value carries over from the row
    // before.
    auto service = MakeService(c.options, std::make_shared<platform::ManualNetworkReachability>(c.online));
    ASSERT_TRUE(Settle(service->SetDefaults({{"enable_native_ad", true}})));
    auto fetch = service->Fetch(0);
    ASSERT_TRUE(RunUntilEnded(fetch));
    EXPECT_EQ(fetch->status(), c.task);
    EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(service->Info().lastFetchFailureReason, c.reason);
    EXPECT_FALSE(service->hasFetchedValues());
    // Activating after the failure is the real check: had the fetch kept anything, the source
    // would turn from Default to Remote.
    ASSERT_TRUE(Settle(service->Activate()));
    EXPECT_EQ(service->GetValue("enable_native_ad").source(), ValueSource::Default);
  }
  // The broken files were reported without their contents.
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, "remote_config.json is not valid JSON"), 1);
  EXPECT_FALSE(logs.Contains("fal)"));
}

TEST_F(LocalRemoteConfigServiceTest, AThrottledFetchSaysWhenToTryAgain) {
  LocalRemoteConfigService::Options options;
  options.throttleSeconds = 120;
  auto service = MakeService(options);
  auto fetch = service->Fetch(0);
  ASSERT_TRUE(RunUntilEnded(fetch));
  // The end time is absolute: the start of the fixture's clock plus the 120 s of the option. The
  // fetch time stays 0 because no fetch has succeeded yet.
  EXPECT_EQ(service->Info().throttledEndTime, kStartSeconds + 120);
  EXPECT_EQ(service->Info().fetchTime, 0);
}

TEST_F(LocalRemoteConfigServiceTest, TheLatestFetchIsPendingWhileAnEarlierOneEnds) {
  WriteServerFile(R"({"a": "1"})");
  auto service = MakeService();
  auto first = service->Fetch(0);
  // One frame between the two fetches gives the first a head start. With equal latencies it ends
  // while the second is still under way.
  engine.Step(1.0 / 60);
  auto second = service->Fetch(0);
  // Stays empty until the callback runs, so a continuation that never came cannot be taken for a
  // status.
  std::optional<LastFetchStatus> seen;
  first->ContinueOnMainThread([&](const auto&) { seen = service->Info().lastFetchStatus; });
  ASSERT_TRUE(RunUntilEnded(first));
  // Gives the continuation of the first task a frame in case it was not delivered in the one that
  // ended the task.
  engine.Step(1.0 / 60);
  EXPECT_EQ(seen, LastFetchStatus::Pending);
  ASSERT_TRUE(RunUntilEnded(second));
  EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Success);
}

TEST_F(LocalRemoteConfigServiceTest, AYoungEnoughFetchIsServedFromTheCache) {
  WriteServerFile(R"({"a": "1"})");
  auto service = MakeService();
  auto fetch = service->Fetch(0);
  ASSERT_TRUE(RunUntilEnded(fetch));
  ASSERT_TRUE(Settle(service->Activate()));
  // The file now differs from what was fetched, so the value read later tells a cached answer from
  // a new one.
  WriteServerFile(R"({"a": "2"})");
  clock->Advance(30);
  // The argument is the greatest age in seconds at which the last fetch still serves. Its age is
  // 30 s, below 3600, so the file is not read again, nothing new waits for activation and the
  // fetch time stays as it was. Fetch(0) below accepts no age and reads the file.
  auto cached = service->Fetch(3600);
  ASSERT_TRUE(RunUntilEnded(cached));
  EXPECT_TRUE(cached->IsCompletedSuccessfully());
  EXPECT_FALSE(service->hasFetchedValues());
  EXPECT_EQ(service->Info().fetchTime, kStartSeconds);
  auto fresh = service->Fetch(0);
  ASSERT_TRUE(RunUntilEnded(fresh));
  ASSERT_TRUE(Settle(service->Activate()));
  EXPECT_EQ(service->GetValue("a").StringValue(), "2");
}

TEST_F(LocalRemoteConfigServiceTest, FetchesFromALocalHttpServer) {
  testsupport::LocalHttpServer server;
  server.Serve("/remote_config.json", R"({"app_settings": "{\"top1_reward\": 5}", "open_ad_on_off": false})");
  WriteServerFile(R"({"open_ad_on_off": true})");  // the URL wins over the file
  LocalRemoteConfigService::Options options;
  options.url = server.Url("/remote_config.json");
  auto service = MakeService(options);
  auto fetch = service->Fetch(0);
  ASSERT_TRUE(RunUntilEnded(fetch));
  EXPECT_TRUE(fetch->IsCompletedSuccessfully());
  ASSERT_TRUE(Settle(service->Activate()));
  // Here the value is a JSON string that happens to hold JSON, so it is served as it stands, with
  // the space after the colon. An object would have been written anew without it.
  EXPECT_EQ(service->GetValue("app_settings").StringValue(), R"({"top1_reward": 5})");
  EXPECT_EQ(service->GetValue("open_ad_on_off").TryBoolean(), false);
  EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(LocalRemoteConfigServiceTest, HttpFailuresAndTimeOutsFailTheFetch) {
  // The server's handler thread waits on these: they must outlive the server.
  std::mutex mutex;
  // The handler waits for release under the mutex, so the flag may be set before or after the wait
  // begins without the wake-up being lost.
  std::condition_variable cv;
  bool release = false;
  testsupport::LocalHttpServer server;
  server.Route("/slow", [&] {
    std::unique_lock lock(mutex);
    // The 5 s limit lets the handler thread end even when a failed ASSERT leaves the test before
    // release is set.
    cv.wait_for(lock, std::chrono::seconds(5), [&] { return release; });
    return testsupport::LocalHttpServer::Reply{200, "{}", "application/json", {}};
  });
  // The body is valid here, so only the status 503 can make the fetch fail.
  server.Serve("/error", "{}", 503);
  server.Serve("/garbage", "<html>");
  for (const char* path : {"/slow", "/error", "/garbage"}) {
    SCOPED_TRACE(path);
    LocalRemoteConfigService::Options options;
    options.url = server.Url(path);
    // Well below the 5 s that /slow may hold its answer, so that request ends by the time limit.
    options.timeoutSeconds = 0.3;
    auto service = MakeService(options);
    auto fetch = service->Fetch(0);
    ASSERT_TRUE(RunUntilEnded(fetch));
    EXPECT_TRUE(fetch->IsFaulted());
    EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(service->Info().lastFetchFailureReason, FetchFailureReason::Error);
  }
  EXPECT_TRUE(logs.Contains("timed out"));
  {
    // Lets a handler still held in /slow return at once instead of using up its 5 s. The inner
    // scope frees the mutex before the notification, so the woken thread can take it straight
    // away.
    std::lock_guard lock(mutex);
    release = true;
  }
  cv.notify_all();
}

TEST_F(LocalRemoteConfigServiceTest, OfflineSendsNothing) {
  testsupport::LocalHttpServer server;
  server.Serve("/c", "{}");
  LocalRemoteConfigService::Options options;
  options.url = server.Url("/c");
  auto service = MakeService(options, std::make_shared<platform::ManualNetworkReachability>(false));
  auto fetch = service->Fetch(0);
  ASSERT_TRUE(RunUntilEnded(fetch));
  EXPECT_TRUE(fetch->IsFaulted());
  // Counted on both sides: the client was never asked, and the server saw no request. The network
  // check thus comes before any request.
  EXPECT_EQ(http->asked(), 0);
  EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(LocalRemoteConfigServiceTest, UsesTheNetworkTheEngineWasGiven) {
  auto network = std::make_shared<platform::ManualNetworkReachability>(false);
  engine.Provide<platform::NetworkReachability>(network);
  auto service = MakeService();
  auto offline = service->Fetch(0);
  ASSERT_TRUE(RunUntilEnded(offline));
  EXPECT_TRUE(offline->IsFaulted());
  // The same service succeeds after this change, so reachability is looked up for each fetch and
  // not stored when the service is made. No file exists, which counts as an empty answer.
  network->SetReachable(true);
  auto online = service->Fetch(0);
  ASSERT_TRUE(RunUntilEnded(online));
  EXPECT_TRUE(online->IsCompletedSuccessfully());
}

TEST_F(LocalRemoteConfigServiceTest, OptionsComeFromTheSettings) {
  platform::Settings s;
  EXPECT_EQ(LocalRemoteConfigService::OptionsFromSettings(s).url, "");
  EXPECT_EQ(LocalRemoteConfigService::OptionsFromSettings(s).fail, LocalRemoteConfigService::FailMode::None);
  s.Set("remote_config.url", "http://127.0.0.1:1/x");
  s.Set("remote_config.latency", "2.5");
  s.Set("remote_config.timeout", "4");
  s.Set("remote_config.fail", "Cancel");
  s.Set("remote_config.throttle_seconds", "60");
  // The words need not match the case of the enum names: this one is all lower case, while
  // "Cancel" above has a capital.
  s.Set("remote_config.dependencies", "updaterequired");
  const auto o = LocalRemoteConfigService::OptionsFromSettings(s);
  EXPECT_EQ(o.url, "http://127.0.0.1:1/x");
  EXPECT_EQ(o.latencySeconds, 2.5);
  EXPECT_EQ(o.timeoutSeconds, 4);
  EXPECT_EQ(o.fail, LocalRemoteConfigService::FailMode::Cancel);
  EXPECT_EQ(o.throttleSeconds, 60);
  EXPECT_EQ(o.dependencies, DependencyStatus::UpdateRequired);

  // A plain "true" selects Error, so the setting also works as a simple switch. An unknown
  // dependency word falls back to Available.
  s.Set("remote_config.fail", "true");
  s.Set("remote_config.dependencies", "sometimes");
  const auto p = LocalRemoteConfigService::OptionsFromSettings(s);
  EXPECT_EQ(p.fail, LocalRemoteConfigService::FailMode::Error);
  EXPECT_EQ(p.dependencies, DependencyStatus::Available);
  // One warning in total: neither the unset value nor the valid word of the earlier reads may
  // cause one.
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, "remote_config.dependencies"), 1);
}

TEST(ConfigValue, ConvertsTextTheWayTheGameReadsIt) {
  struct Case {
    const char* text;
    std::optional<int64_t> integer;
    std::optional<double> number;
    std::optional<bool> flag;
  };
  // An empty optional means that the conversion must refuse. Whole numbers count as integers
  // however they are written ("90.0", "1e3"), but 0.5 is refused, not cut to 0. As flags, 1 and 0
  // convert while 42 does not. 1e400 is beyond the range of a double and is refused rather than
  // read as infinity.
  const Case cases[] = {
      {"42", 42, 42.0, std::nullopt},
      {" -7 ", -7, -7.0, std::nullopt},
      {"4294967396", 4294967396, 4294967396.0, std::nullopt},
      {"90.0", 90, 90.0, std::nullopt},
      {"1e3", 1000, 1000.0, std::nullopt},
      {"0.5", std::nullopt, 0.5, std::nullopt},
      {"1", 1, 1.0, true},
      {"0", 0, 0.0, false},
      {"TRUE", std::nullopt, std::nullopt, true},
      {"off", std::nullopt, std::nullopt, false},
      {"", std::nullopt, std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt, std::nullopt},
      {"1e400", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ConfigValue value(c.text, ValueSource::Remote);
    EXPECT_EQ(value.TryLong(), c.integer);
    EXPECT_EQ(value.TryDouble(), c.number);
    EXPECT_EQ(value.TryBoolean(), c.flag);
  }
  // The plain getters have no way to say "no value", so a ConfigValue without text gives 0 and
  // false.
  EXPECT_EQ(ConfigValue().LongValue(), 0);
  EXPECT_FALSE(ConfigValue().BooleanValue());
}

TEST(ConfigValue, BoxedDefaultsKeepTheirShortestText) {
  // The text must be made from the float itself. Widened to double first, 0.01f would print as
  // about 0.0099999998.
  EXPECT_EQ(platform::DefaultValueText(0.01f), "0.01");
  EXPECT_EQ(platform::DefaultValueText(0.1), "0.1");
  EXPECT_EQ(platform::DefaultValueText(int32_t{-5}), "-5");
  EXPECT_EQ(platform::DefaultValueText(int64_t{4294967396}), "4294967396");
  EXPECT_EQ(platform::DefaultValueText(true), "true");
  // The explicit std::string matters: C++ converts a bare literal, which is a pointer, to bool in
  // preference to std::string when it picks an overload.
  EXPECT_EQ(platform::DefaultValueText(std::string("{\"a\":1}")), "{\"a\":1}");
}

// Hostile answers, from the file or from a server on 127.0.0.1, fail the fetch before
// anything recurses over them; the defaults stay and the warning names the byte.
TEST_F(LocalRemoteConfigServiceTest, HostileAnswersFailTheFetchWithTheByteNamed) {
  std::string deepObjects = "{\"app_settings\": ";
  for (int i = 0; i < 50000; ++i) deepObjects += "{\"a\":";
  deepObjects += "1" + std::string(50000, '}') + "}";
  struct Case {
    const char* name;
    std::string answer;
    std::string said;
  };
  // Bytes are counted from 1. The object prefix is 17 bytes, each further level 5, and the outer
  // object is level 1, so level 129 opens after 17 + 127 * 5 = 652 bytes, at byte 653. For arrays
  // it is 6 + 127 = 133, so byte 134. The NUL text needs its length of 26, or the string would end
  // at the NUL. The last answer is 9 bytes over the limit.
  const Case cases[] = {
      {"a value 50,000 objects deep", deepObjects, "nests deeper than 128 levels at byte 653 "},
      {"a value 100,000 arrays deep", "{\"k\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       "nests deeper than 128 levels at byte 134 "},
      {"bytes after a NUL", std::string("{\"a\": \"1\"}\0{\"a\": \"SECRET\"}", 26), "holds a NUL byte at byte 11 "},
      {"larger than an answer may be",
       "{\"a\": \"" + std::string(LocalRemoteConfigService::kMaxAnswerBytes, 'x') + "\"}", "is larger than the 4 MiB"},
  };
  testsupport::LocalHttpServer server;
  for (const Case& c : cases) {
    for (const bool overHttp : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (overHttp ? " over HTTP" : " in the file"));
      WriteServerFile(c.answer);
      LocalRemoteConfigService::Options options;
      if (overHttp) {
        server.Serve("/answer", c.answer);
        options.url = server.Url("/answer");
      }
      auto service = MakeService(options);
      // In the NUL case the bytes before the NUL are a complete object with "a" set to "1". A
      // reader that stopped there would succeed and replace this default.
      ASSERT_TRUE(Settle(service->SetDefaults({{"a", std::string("default")}})));
      auto fetch = service->Fetch(0);
      ASSERT_TRUE(RunUntilEnded(fetch));
      EXPECT_TRUE(fetch->IsFaulted());
      ASSERT_TRUE(Settle(service->Activate()));
      EXPECT_EQ(service->GetValue("a").StringValue(), "default");
      // The HTTP client has a body limit of its own, so an answer above it is not held to this
      // message. The failed task and the kept default are still checked.
      if (!overHttp || c.answer.size() <= platform::CurlHttpClient::kMaxBodyBytes) {
        const std::string source = overHttp ? "the answer of the configured URL"
                                            : (folder.path() / LocalRemoteConfigService::kFileName).string();
        // The log is shared by all rows and both sources, but source and text together are unique,
        // so each pair must appear once. The space ending the expected text keeps byte 653 from
        // matching 6530.
        EXPECT_EQ(logs.Count(platform::log::Level::Warning, source + " " + c.said), 1);
      }
    }
  }
  EXPECT_FALSE(logs.Contains("SECRET"));
}

TEST(LocalRemoteConfigServiceValues, ObjectsAndArraysAreServedAsCompactText) {
  // The outer object is one level and the arrays add 127, so this sits exactly on the limit of 128
  // and must still be accepted.
  const std::string deep = std::string(127, '[') + "1" + std::string(127, ']');
  auto values = LocalRemoteConfigService::ReadServerValues(
      "{\"o\": {\"b\": [1, 2.5, \"\u00e9\"]}, \"deep\": " + deep + ", \"n\": null, \"s\": \"t\"}", "answer");
  ASSERT_TRUE(values);
  // Numbers keep their form and the accented letter stays a plain character instead of becoming an
  // escape. Only the spaces go.
  EXPECT_EQ(values->at("o"), "{\"b\":[1,2.5,\"\u00e9\"]}");
  EXPECT_EQ(values->at("deep"), deep);
  EXPECT_EQ(values->count("n"), 0u);
  EXPECT_EQ(values->at("s"), "t");
}

}  // namespace
