/*
 * Exercises the curl-based HTTP client, mainly with real requests to a local server that the test
 * itself starts. A test hands Get a callback made by a Result, which carries the answer from the
 * thread that delivers it back to the test's own thread. What is checked is the outcome as a
 * caller sees it: ok, status, body, error text and, where it matters, how soon the callback came.
 */
#include "platform/system/http.h"

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/local_http_server.h"

namespace {

using platform::CurlHttpClient;
using platform::HttpResponse;
using testsupport::LocalHttpServer;

// Waits for one response; a test that never hears back fails instead of hanging.
struct Result {
  std::promise<HttpResponse> promise;
  // Declared after promise because members are initialised in order and this one asks the promise
  // for its future.
  std::future<HttpResponse> future = promise.get_future();
  std::thread::id thread;
  // The lambda keeps a bare pointer to this Result, so the Result must neither move nor end before
  // the call.
  std::function<void(HttpResponse)> Callback() {
    return [this](HttpResponse r) {
      // Written before set_value, so a test that has the future's value can read the thread
      // without a lock. A second call would make set_value throw, so a request may answer only
      // once.
      thread = std::this_thread::get_id();
      promise.set_value(std::move(r));
    };
  }
  // Good for one call, since get() uses up the future. After 20 seconds it records a failure and
  // returns a default response, so the test's own checks still run.
  HttpResponse Wait() {
    if (future.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      ADD_FAILURE() << "no response";
      return {};
    }
    return future.get();
  }
};


TEST(CurlHttpClient, GetsABodyOnAWorkerThread) {
  LocalHttpServer server;
  server.Serve("/config", R"({"a":1})");
  CurlHttpClient client;
  Result result;
  client.Get(server.Url("/config"), 5, result.Callback());
  const HttpResponse response = result.Wait();
  EXPECT_TRUE(response.ok);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, R"({"a":1})");
  EXPECT_TRUE(response.error.empty());
  EXPECT_NE(result.thread, std::this_thread::get_id());
}

TEST(CurlHttpClient, AnErrorStatusIsNotOk) {
  LocalHttpServer server;
  server.Serve("/broken", "oops", 500);
  CurlHttpClient client;
  // One Result per request, as both are under way together and may answer in either order.
  Result missing;
  Result broken;
  client.Get(server.Url("/nothing-here"), 5, missing.Callback());
  client.Get(server.Url("/broken"), 5, broken.Callback());
  const HttpResponse notFound = missing.Wait();
  const HttpResponse failed = broken.Wait();
  EXPECT_FALSE(notFound.ok);
  EXPECT_EQ(notFound.status, 404);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.status, 500);
  EXPECT_EQ(failed.error, "HTTP 500");
}

TEST(CurlHttpClient, RefusesEverySchemeButHttpWithoutARequest) {
  LocalHttpServer server;
  server.Serve("/x", "{}");
  const std::string port = std::to_string(server.port());
  // Where an entry names a host it carries the live server's port, so a request let through by
  // mistake would reach it and show in requestCount. The http entries are refused for their form:
  // no host, or a raw space in the path.
  const std::string urls[] = {
      "file:///etc/hostname",
      "ftp://127.0.0.1:" + port + "/x",
      "dict://127.0.0.1:" + port + "/x",
      "gopher://127.0.0.1:" + port + "/x",
      "127.0.0.1:" + port + "/x",
      "",
      "http://",
      "http:///x",
      "http://127.0.0.1:" + port + "/x y",
      "javascript:alert(1)",
  };
  CurlHttpClient client;
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(platform::IsHttpUrl(url));
    Result result;
    client.Get(url, 5, result.Callback());
    const HttpResponse response = result.Wait();
    EXPECT_FALSE(response.ok);
    // Status 0 stands for no HTTP reply at all, which tells a refusal from an error status such as
    // 404.
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.body.empty());
  }
  EXPECT_EQ(server.requestCount(), 0);
}

TEST(CurlHttpClient, AcceptsHttpAndHttpsInAnyCase) {
  EXPECT_TRUE(platform::IsHttpUrl("http://127.0.0.1:8080/remote_config.json"));
  EXPECT_TRUE(platform::IsHttpUrl("HTTPS://localhost/a?b=c"));
  EXPECT_TRUE(platform::IsHttpUrl("http://[::1]:80/"));
}

TEST(CurlHttpClient, FollowsARedirectOnlyToHttp) {
  LocalHttpServer server;
  server.Serve("/target", R"({"ok":true})");
  server.Route("/to-http", [&server] {
    return LocalHttpServer::Reply{302, "", "text/plain", {{"Location", server.Url("/target")}}};
  });
  server.Route("/to-file", [] {
    return LocalHttpServer::Reply{302, "", "text/plain", {{"Location", "file:///etc/hostname"}}};
  });
  CurlHttpClient client;
  Result followed;
  client.Get(server.Url("/to-http"), 5, followed.Callback());
  const HttpResponse ok = followed.Wait();
  EXPECT_TRUE(ok.ok);
  EXPECT_EQ(ok.body, R"({"ok":true})");

  Result refused;
  client.Get(server.Url("/to-file"), 5, refused.Callback());
  const HttpResponse no = refused.Wait();
  EXPECT_FALSE(no.ok);
  // An empty body shows that nothing of the local file came back as an answer.
  EXPECT_TRUE(no.body.empty());
  EXPECT_FALSE(no.error.empty());
}

TEST(CurlHttpClient, TimesOutAgainstAServerThatDoesNotAnswer) {
  LocalHttpServer server;
  server.Hold("/slow");
  CurlHttpClient client;
  Result result;
  // The limit of 0.3 has to run out well before the server lets go of a held request, or the reply
  // would win.
  client.Get(server.Url("/slow"), 0.3, result.Callback());
  const HttpResponse response = result.Wait();
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.error, "timed out");
}

TEST(CurlHttpClient, ShuttingDownAbortsARunningRequest) {
  LocalHttpServer server;
  server.Hold("/slow");  // answers after five seconds at the latest: too late for a working abort
  // Declared outside the block so that it outlives the client, whose worker may still call into it
  // while shutting down.
  Result result;
  {
    CurlHttpClient client;
    client.Get(server.Url("/slow"), 30, result.Callback());
    // Without this wait the client could end before the request reached the server, and no running
    // request would be aborted.
    ASSERT_TRUE(server.WaitUntilHeld());
  }  // joins the worker
  // A wait of zero: the callback must have run by the time the destructor returned.
  ASSERT_EQ(result.future.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  const HttpResponse response = result.future.get();
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.error, "cancelled");
}

// A server that holds every request: past a few at once the client refuses more at once
// instead of spending a thread and a socket on each, and takes requests again once they end.
TEST(CurlHttpClient, KeepsAFewRequestsInFlightAgainstAServerThatHoldsThem) {
  LocalHttpServer server;
  server.Hold("/hold");
  server.Serve("/ok", "{}");
  {
    CurlHttpClient client;
    // Held by pointer because each callback points at its Result, which must stay put while the
    // vector grows.
    std::vector<std::unique_ptr<Result>> held;
    for (size_t i = 0; i < CurlHttpClient::kMaxInFlight; ++i) {
      held.push_back(std::make_unique<Result>());
      client.Get(server.Url("/hold"), 30, held.back()->Callback());
    }
    Result refused;
    client.Get(server.Url("/ok"), 30, refused.Callback());
    // The refusal must be there when Get returns, so the test does not grant it any time.
    ASSERT_EQ(refused.future.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "refused at once";
    const HttpResponse no = refused.future.get();
    EXPECT_FALSE(no.ok);
    EXPECT_EQ(no.error, "too many requests at once");

    // Waits for all of them to arrive, so that the release covers each one.
    ASSERT_TRUE(server.WaitUntilHeld(static_cast<int>(CurlHttpClient::kMaxInFlight)));
    server.ReleaseHeld();
    for (auto& result : held) EXPECT_TRUE(result->Wait().ok);
    Result again;
    client.Get(server.Url("/ok"), 30, again.Callback());
    EXPECT_TRUE(again.Wait().ok) << "taken again once the others ended";
  }
}

TEST(CurlHttpClient, RefusesABodyTooLargeToKeep) {
  LocalHttpServer server;
  // One byte past the limit is the smallest body that must be refused, and none of it may be
  // handed on.
  server.Serve("/huge", std::string(CurlHttpClient::kMaxBodyBytes + 1, 'x'));
  CurlHttpClient client;
  Result result;
  client.Get(server.Url("/huge"), 10, result.Callback());
  const HttpResponse response = result.Wait();
  EXPECT_FALSE(response.ok);
  EXPECT_TRUE(response.body.empty());
}

TEST(CurlHttpClient, AfterShutdownFailsAtOnce) {
  CurlHttpClient client;
  client.Shutdown();
  Result result;
  // A well-formed http address, so the refusal comes from the shutdown and not from the URL check.
  client.Get("http://127.0.0.1:9/", 1, result.Callback());
  const HttpResponse response = result.Wait();
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.error, "client shut down");
}

}  // namespace
