#pragma once
// Plain HTTP GETs and the device's network reachability.
//
// Only http:// and https:// URLs are ever requested; anything else fails at once without
// touching the network. Redirects are followed a few times, never to another scheme and never
// from https down to http.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

struct HttpResponse {
  bool ok = false;    // the transfer finished and the status was 2xx
  long status = 0;    // HTTP status, 0 when no answer came
  std::string body;
  std::string error;  // why it failed; empty when ok
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Plain GET with a time-out; `done` runs on a worker thread when it finishes.
  virtual void Get(const std::string& url, double timeoutSeconds, std::function<void(HttpResponse)> done) = 0;
};

// True for "http://host..." and "https://host..." (scheme in any case) with a non-empty host.
bool IsHttpUrl(std::string_view url);

// Each GET runs on a worker thread of its own, at most kMaxInFlight at once: a request past
// that fails at once ("too many requests at once"), so a server that never answers cannot
// take the process's threads and files. Destroying the client aborts the transfers still
// running (their `done` sees the error "cancelled") and joins every worker.
class CurlHttpClient : public HttpClient {
 public:
  // Bodies larger than this fail instead of filling memory.
  static constexpr size_t kMaxBodyBytes = 4 * 1024 * 1024;
  static constexpr long kMaxRedirects = 3;
  static constexpr size_t kMaxInFlight = 8;

  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void Get(const std::string& url, double timeoutSeconds, std::function<void(HttpResponse)> done) override;

  // Stops taking requests, aborts running ones and joins their workers. Idempotent.
  void Shutdown();

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  void ReapFinished();  // with mutex_ held

  std::mutex mutex_;
  std::vector<Worker> workers_;
  std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<size_t>> transfers_ = std::make_shared<std::atomic<size_t>>(0);  // running now
};

class NetworkReachability {
 public:
  virtual ~NetworkReachability() = default;
  virtual bool IsReachable() const = 0;
};

// The device's network as the game is told it is: on unless the setting "network.offline"
// (or a test) switches it off; any thread.
class ManualNetworkReachability : public NetworkReachability {
 public:
  explicit ManualNetworkReachability(bool reachable = true) : reachable_(reachable) {}
  bool IsReachable() const override { return reachable_.load(); }
  void SetReachable(bool reachable) { reachable_.store(reachable); }

 private:
  std::atomic<bool> reachable_;
};

}  // namespace platform
