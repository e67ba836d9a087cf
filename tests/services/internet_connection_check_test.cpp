/*
 * Tests the periodic connection check against a real HTTP server on this machine, with
 * reachability switched by hand. Two clocks are at work: engine time moves only when a test runs
 * frames, while answers arrive in real time. StepUntil joins the two by waiting for outstanding
 * answers before each frame; engine.RunUntil runs frames without that wait, so game time can pass
 * while a request is held. The observed client counts the requests asked for, the server those
 * that arrived, and the log the checks made.
 */
#include "services/internet_connection_check.h"

#include <gtest/gtest.h>

#include "platform/system/http.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/local_http_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/observed_http_client.h"

using game::InternetConnectionCheck;

namespace {

class ConnectionCheckTest : public testsupport::EngineFixture {
 protected:
  // Both services are registered here, before a test body can reach StartCheck and create the
  // check that needs them.
  ConnectionCheckTest() {
    engine.Provide<platform::HttpClient>(http);
    engine.Provide<platform::NetworkReachability>(reachability);
  }
  // The destructor body runs before the members are destroyed, so the client shuts down while the
  // server and the log capture still exist.
  ~ConnectionCheckTest() override { curl->Shutdown(); }

  // The address goes into the settings before the check takes its first step; an empty `uri`
  // leaves the setting as it was. One check has already run on return.
  InternetConnectionCheck* StartCheck(const std::string& uri) {
    if (!uri.empty()) settings->Set("connectivity.uri", uri);
    InternetConnectionCheck* check = InternetConnectionCheck::Instance();
    engine.Step(1.0 / 60);  // its start: the first check
    return check;
  }
  // Frames until `done`. A request is answered in real time, so before each frame the
  // answers to every request sent so far have come back.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    // `done` is tested before each frame and once more after the last, so a condition met by the
    // final frame still counts. A failed wait for answers ends the loop at once.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      if (!http->WaitForAllAnswers()) return false;
      engine.Step(1.0 / 60);
    }
    return done();
  }
  // Counted from the log, so a check that sends no request counts too.
  int Checks() const { return logs.Count(platform::log::Level::Info, "InternetConnectionCheck: ConnectionCheck"); }

  testsupport::LogCapture logs;
  testsupport::LocalHttpServer server;
  std::shared_ptr<platform::CurlHttpClient> curl = std::make_shared<platform::CurlHttpClient>();
  std::shared_ptr<testsupport::ObservedHttpClient> http = std::make_shared<testsupport::ObservedHttpClient>(curl);
  std::shared_ptr<platform::ManualNetworkReachability> reachability =
      std::make_shared<platform::ManualNetworkReachability>(true);
};

}  // namespace

TEST_F(ConnectionCheckTest, AnAnsweringServerMeansAConnection) {
  server.Serve("/ping", "ok");
  InternetConnectionCheck* check = StartCheck(server.Url("/ping"));
  ASSERT_TRUE(StepUntil([&] { return check->hasConnection; }));
  EXPECT_EQ(server.requestCount(), 1);
  EXPECT_TRUE(logs.Contains("InternetConnectionCheck: has internet connection"));
}

TEST_F(ConnectionCheckTest, AnHttpErrorOrNoServerMeansNoConnection) {
  server.Serve("/down", "nope", 503);
  InternetConnectionCheck* check = StartCheck(server.Url("/down"));
  // Set by hand so that the false expected below must come from the check and not from a start
  // value.
  check->hasConnection = true;
  ASSERT_TRUE(StepUntil([&] { return logs.Contains("InternetConnectionCheck: no internet connection"); }));
  EXPECT_FALSE(check->hasConnection);

  // Nobody listens there: a connection error.
  check->uri = "http://127.0.0.1:9/ping";
  check->hasConnection = true;
  // The first half has already logged this message, so the wait below looks for one more than the
  // count so far.
  const int before = logs.Count(platform::log::Level::Info, "InternetConnectionCheck: no internet connection");
  check->ConnectionCheck();
  ASSERT_TRUE(StepUntil(
      [&] { return logs.Count(platform::log::Level::Info, "InternetConnectionCheck: no internet connection") > before; }));
  EXPECT_FALSE(check->hasConnection);
}

TEST_F(ConnectionCheckTest, OfflineSendsNoRequestAndClearsTheFlagAtTheNextCheck) {
  server.Serve("/ping", "ok");
  InternetConnectionCheck* check = StartCheck(server.Url("/ping"));
  ASSERT_TRUE(StepUntil([&] { return check->hasConnection; }));
  reachability->SetReachable(false);
  const int requests = http->asked();
  ASSERT_EQ(requests, 1);
  const int checks = Checks();
  // 302 frames are five seconds at 60 frames a second, plus two to spare.
  ASSERT_TRUE(engine.RunUntil([&] { return Checks() == checks + 1; }, 5 * 60 + 2));  // the next check
  EXPECT_FALSE(check->hasConnection);
  EXPECT_EQ(http->asked(), requests) << "no request while offline";
  ASSERT_TRUE(http->WaitForAllAnswers());
  EXPECT_EQ(server.requestCount(), requests);
}

TEST_F(ConnectionCheckTest, ChecksEveryFiveSecondsWithATimeOutInsideTheInterval) {
  server.Serve("/ping", "ok");
  InternetConnectionCheck* check = StartCheck(server.Url("/ping"));
  EXPECT_EQ(check->countdown, 5);
  EXPECT_LT(check->RequestTimeout(), check->countdown);
  EXPECT_EQ(Checks(), 1);
  ASSERT_TRUE(StepUntil([&] { return server.requestCount() == 1 && check->hasConnection; }));
  ASSERT_TRUE(StepUntil([&] { return Checks() == 3; }, 11 * 60));
  // The first check runs in the first frame, at 1/60 s, so the third falls at 10 + 1/60 s; the
  // tolerance is just over one frame.
  EXPECT_NEAR(engine.time().time, 10 + 1.0 / 60, 1.1 / 60) << "at the start, then 5 and 10 seconds later";
  EXPECT_EQ(http->asked(), 3);
  // The third request went out in the last frame, so the server's count can lag behind the
  // client's for a moment.
  ASSERT_TRUE(StepUntil([&] { return server.requestCount() == 3; }));
}

// An address that never answers: game time runs a minute of checks while the one request
// is held, and no second request piles up behind it. Once it ends, checks ask again.
TEST_F(ConnectionCheckTest, AnAddressThatNeverAnswersKeepsOneRequestInFlight) {
  server.Hold("/hang");
  InternetConnectionCheck* check = StartCheck(server.Url("/hang"));
  ASSERT_TRUE(server.WaitUntilHeld());
  // Thirteen checks are the one at the start and twelve more at five-second steps, the last about
  // 60 s in.
  ASSERT_TRUE(engine.RunUntil([&] { return Checks() == 13; }, 61 * 60)) << "a check every five seconds goes on";
  EXPECT_TRUE(check->requestInFlight());
  EXPECT_EQ(http->asked(), 1);
  EXPECT_EQ(server.requestCount(), 1);

  server.ReleaseHeld();
  ASSERT_TRUE(http->WaitForAllAnswers());
  EXPECT_FALSE(check->requestInFlight());
  // StepUntil fits only after the release: earlier it would have waited on the held request.
  ASSERT_TRUE(StepUntil([&] { return check->hasConnection; })) << "the held answer came, late but a success";
  const int checks = Checks();
  ASSERT_TRUE(engine.RunUntil([&] { return Checks() == checks + 1; }, 5 * 60 + 2));
  EXPECT_EQ(http->asked(), 2) << "the next check asks again";
}

TEST_F(ConnectionCheckTest, WithNoAddressTheReachabilityAloneDecides) {
  InternetConnectionCheck* check = StartCheck("");
  EXPECT_TRUE(check->uri.empty());
  EXPECT_TRUE(check->hasConnection);
  EXPECT_EQ(server.requestCount(), 0);
  reachability->SetReachable(false);
  ASSERT_TRUE(engine.RunUntil([&] { return Checks() == 2; }, 5 * 60 + 2));
  EXPECT_FALSE(check->hasConnection);
}
