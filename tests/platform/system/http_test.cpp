#include "platform/system/http.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/local_http_server.h"

namespace {

using platform::CurlHttpClient;
using platform::HttpResponse;
using testsupport::LocalHttpServer;

// Waits for one response; a test that never hears back fails instead of hanging.
struct Result {
  std::promise<HttpResponse> promise;
  std::future<HttpResponse> future = promise.get_future();
  std::thread::id thread;
  std::function<void(HttpResponse)> Callback() {
    return [this](HttpResponse r) {
      thread = std::this_thread::get_id();
      promise.set_value(std::move(r));
    };
  }
  HttpResponse Wait() {
    if (future.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      ADD_FAILURE() << "no response";
      return {};
    }
    return future.get();
  }
};

// A handler that holds its answer until released (or for at most five seconds).
struct Gate {
  std::mutex mutex;
  std::condition_variable cv;
  bool open = false;
  bool held = false;
  void Hold() {
    std::unique_lock lock(mutex);
    held = true;
    cv.notify_all();
    cv.wait_for(lock, std::chrono::seconds(5), [this] { return open; });
  }
  // Until a request is being held.
  bool WaitUntilHeld() {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, std::chrono::seconds(20), [this] { return held; });
  }
  void Release() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    cv.notify_all();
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
  EXPECT_TRUE(no.body.empty());
  EXPECT_FALSE(no.error.empty());
}

TEST(CurlHttpClient, TimesOutAgainstAServerThatDoesNotAnswer) {
  Gate gate;  // outlives the server, whose handler thread waits on it
  LocalHttpServer server;
  server.Route("/slow", [&gate] {
    gate.Hold();
    return LocalHttpServer::Reply{200, "{}", "application/json", {}};
  });
  {
    CurlHttpClient client;
    Result result;
    client.Get(server.Url("/slow"), 0.3, result.Callback());
    const HttpResponse response = result.Wait();
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.error, "timed out");
  }
  gate.Release();
}

TEST(CurlHttpClient, ShuttingDownAbortsARunningRequest) {
  Gate gate;  // outlives the server, whose handler holds on it
  LocalHttpServer server;
  server.Route("/slow", [&gate] {
    gate.Hold();  // answers after five seconds at the latest: too late for a working abort
    return LocalHttpServer::Reply{200, "{}", "application/json", {}};
  });
  Result result;
  {
    CurlHttpClient client;
    client.Get(server.Url("/slow"), 30, result.Callback());
    ASSERT_TRUE(gate.WaitUntilHeld());
  }  // joins the worker
  ASSERT_EQ(result.future.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  const HttpResponse response = result.future.get();
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.error, "cancelled");
  gate.Release();
}

TEST(CurlHttpClient, RefusesABodyTooLargeToKeep) {
  LocalHttpServer server;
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
  client.Get("http://127.0.0.1:9/", 1, result.Callback());
  const HttpResponse response = result.Wait();
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.error, "client shut down");
}

}  // namespace
