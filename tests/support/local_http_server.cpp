/*
 * Answers HTTP GET requests from a table of canned handlers, on a background thread. A single
 * catch-all route looks up the request's path and runs the handler stored for it; Serve and Hold
 * merely register handlers through Route. One mutex guards the table and another the counters of
 * held requests, so waiting requests never block a route change. Destruction lets held requests
 * go, stops the loop and joins the thread.
 */
#include "tests/support/local_http_server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testsupport {

struct LocalHttpServer::Impl {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::atomic<int> requests{0};
  // Set once the listen loop has returned, also when it failed, so the destructor does not wait
  // for a loop that will never run.
  std::atomic<bool> listenEnded{false};
  std::mutex mutex;
  std::map<std::string, Handler> routes;
  // The held requests.
  std::mutex holdMutex;
  std::condition_variable holdChanged;
  int holding = 0;
  // Never goes back to false: after the first ReleaseHeld, later requests to a Hold route are
  // answered at once.
  bool released = false;
};

LocalHttpServer::LocalHttpServer() : impl_(std::make_unique<Impl>()) {
  Impl* impl = impl_.get();
  impl->server.Get(R"(/.*)", [impl](const httplib::Request& request, httplib::Response& response) {
    impl->requests++;
    Handler handler;
    {
      // The handler is copied under the lock and called after it is dropped, so a held request
      // cannot block Route, and replacing a route leaves running calls intact.
      std::lock_guard lock(impl->mutex);
      auto it = impl->routes.find(request.path);
      if (it != impl->routes.end()) handler = it->second;
    }
    if (!handler) {
      response.status = 404;
      response.set_content("not found", "text/plain");
      return;
    }
    Reply reply = handler();
    response.status = reply.status;
    for (auto& [name, value] : reply.headers) response.set_header(name, value);
    response.set_content(reply.body, reply.contentType);
  });
  impl->port = impl->server.bind_to_any_port("127.0.0.1");
  if (impl->port <= 0) throw std::runtime_error("LocalHttpServer: could not bind 127.0.0.1");
  // The socket is bound already, so requests queue up until the loop takes them.
  impl->thread = std::thread([impl] {
    impl->server.listen_after_bind();
    impl->listenEnded = true;
  });
}

LocalHttpServer::~LocalHttpServer() {
  // Comes first because the join below would otherwise wait for held handlers to reach their time
  // limit.
  ReleaseHeld();
  // A stop that comes before the loop runs would be missed, and the loop would never end.
  while (!impl_->server.is_running() && !impl_->listenEnded) std::this_thread::yield();
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

void LocalHttpServer::Route(const std::string& path, Handler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->routes[path] = std::move(handler);
}

void LocalHttpServer::Serve(const std::string& path, std::string body, int status) {
  Route(path, [body = std::move(body), status] { return Reply{status, body, "application/json", {}}; });
}

void LocalHttpServer::Hold(const std::string& path, std::string body) {
  Impl* impl = impl_.get();
  Route(path, [impl, body = std::move(body)] {
    std::unique_lock lock(impl->holdMutex);
    ++impl->holding;
    impl->holdChanged.notify_all();
    // Waiting gives up the lock, so several requests can be held together. The result is ignored
    // because a timeout gives the same reply as a release.
    impl->holdChanged.wait_for(lock, std::chrono::seconds(5), [impl] { return impl->released; });
    --impl->holding;
    impl->holdChanged.notify_all();
    return Reply{200, body, "application/json", {}};
  });
}

bool LocalHttpServer::WaitUntilHeld(int requests) {
  std::unique_lock lock(impl_->holdMutex);
  return impl_->holdChanged.wait_for(lock, std::chrono::seconds(20), [&] { return impl_->holding >= requests; });
}

void LocalHttpServer::ReleaseHeld() {
  {
    // Changed under the mutex, so a handler cannot check the flag, miss the notification and then
    // sleep on.
    std::lock_guard lock(impl_->holdMutex);
    impl_->released = true;
  }
  impl_->holdChanged.notify_all();
}

int LocalHttpServer::held() const {
  std::lock_guard lock(impl_->holdMutex);
  return impl_->holding;
}

int LocalHttpServer::port() const { return impl_->port; }

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

int LocalHttpServer::requestCount() const { return impl_->requests.load(); }

}  // namespace testsupport
