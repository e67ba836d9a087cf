#pragma once
// An HTTP client that tells the test what happened instead of making it wait for time: it
// counts the requests asked of it the moment they are asked, and lets the test block until
// the answers have been handed back. The requests go to the client it wraps.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/system/http.h"

namespace testsupport {

class ObservedHttpClient : public platform::HttpClient {
 public:
  explicit ObservedHttpClient(std::shared_ptr<platform::HttpClient> inner) : inner_(std::move(inner)) {}

  void Get(const std::string& url, double timeoutSeconds, std::function<void(platform::HttpResponse)> done) override {
    {
      std::lock_guard lock(mutex_);
      ++asked_;
    }
    inner_->Get(url, timeoutSeconds, [this, done = std::move(done)](platform::HttpResponse response) {
      if (done) done(std::move(response));
      {
        std::lock_guard lock(mutex_);
        ++answered_;
      }
      changed_.notify_all();
    });
  }

  int asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
  }
  int answered() const {
    std::lock_guard lock(mutex_);
    return answered_;
  }
  // Until every request asked so far has had its answer handed back. The time limit only
  // keeps a broken client from hanging the test run; reaching it fails the test.
  bool WaitForAllAnswers() {
    std::unique_lock lock(mutex_);
    if (changed_.wait_for(lock, std::chrono::seconds(60), [this] { return answered_ >= asked_; })) return true;
    ADD_FAILURE() << asked_ - answered_ << " HTTP requests never answered";
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int asked_ = 0;
  int answered_ = 0;
  // Last, so it goes first: a client that answers while it shuts down still finds the rest.
  std::shared_ptr<platform::HttpClient> inner_;
};

}  // namespace testsupport
