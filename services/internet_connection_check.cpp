#include "services/internet_connection_check.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

#include "platform/system/http.h"
#include "platform/system/log.h"
#include "platform/system/settings.h"

namespace game {
namespace {

namespace log = platform::log;

}  // namespace

// Filled on the HTTP client's thread, read by the routine once `done` is set.
struct InternetConnectionCheck::PendingRequest {
  // Must be set last: the waiting routine takes true to mean that the response is complete.
  std::atomic<bool> done{false};
  std::mutex mutex;
  platform::HttpResponse response;
};

platform::Routine InternetConnectionCheck::Loader() { co_return; }

void InternetConnectionCheck::Start() {
  if (uri.empty())
    if (const platform::Settings* settings = platform::engine().Get<platform::Settings>())
      uri = settings->GetString("connectivity.uri");
  StartRoutine(ie_CheckLoop());
}

platform::Routine InternetConnectionCheck::ie_CheckLoop() {
  for (;;) {
    ConnectionCheck();
    // The floor keeps a zero or negative countdown from turning the loop into a busy one.
    co_await platform::WaitSeconds(std::max(0.1f, countdown));
  }
}

double InternetConnectionCheck::RequestTimeout() const {
  // With the default countdown of 5 the limit is 4 seconds. For a countdown of 0 it is 0.05, still
  // below the loop's shortest wait of 0.1.
  return std::max(0.05, static_cast<double>(countdown) * 0.8);
}

bool InternetConnectionCheck::DeviceReachable() {
  if (!platform::Engine::HasCurrent()) return false;
  const platform::NetworkReachability* reachability = platform::engine().Get<platform::NetworkReachability>();
  // A missing reachability service counts as reachable, a missing engine above as not.
  return !reachability || reachability->IsReachable();
}

bool InternetConnectionCheck::requestInFlight() const { return inFlight_ && !inFlight_->done.load(); }

void InternetConnectionCheck::ConnectionCheck() {
  log::Info("InternetConnectionCheck: ConnectionCheck");
  if (!DeviceReachable()) {
    hasConnection = false;
    return;
  }
  // An address that holds its answers would otherwise gather a request every interval, and
  // game time may run far ahead of the requests' real-time limit: the one asked goes on.
  if (requestInFlight()) return;
  StartRoutine(Ping());
}

platform::Routine InternetConnectionCheck::Ping() {
  if (uri.empty()) {
    // Nothing to ask: the device's reachability (the local stand-in's) is all there is.
    if (!saidNoAddress_) {
      saidNoAddress_ = true;
      log::Info("InternetConnectionCheck: no address to check (setting \"connectivity.uri\"); "
                "the local network stand-in's reachability decides");
    }
    hasConnection = DeviceReachable();
    co_return;
  }
  platform::HttpClient* http = platform::engine().Get<platform::HttpClient>();
  bool ok = true;
  if (!uri.empty() && http) {
    auto pending = std::make_shared<PendingRequest>();
    inFlight_ = pending;
    http->Get(uri, RequestTimeout(), [pending](platform::HttpResponse response) {
      {
        std::lock_guard lock(pending->mutex);
        pending->response = std::move(response);
      }
      pending->done = true;
    });
    // A named awaitable: this compiler mishandles a temporary holding captures inside co_await.
    const platform::WaitUntil finished([pending] { return pending->done.load(); });
    co_await finished;
    std::lock_guard lock(pending->mutex);
    ok = pending->response.ok;
  } else if (!uri.empty()) {
    log::Warning("InternetConnectionCheck: no HTTP client; the reachability alone decides");
  }
  if (ok) {
    log::Info("InternetConnectionCheck: has internet connection");
  } else {
    log::Info("InternetConnectionCheck: no internet connection");
  }
  hasConnection = ok;
}

}  // namespace game
