/*
 * Runs each GET as a blocking curl transfer on its own thread. Get() admits or refuses a request
 * under the mutex, the worker calls Perform() and then hands the result to the callback through
 * Deliver(). Workers share only atomic flags and a counter with the client, held by shared_ptr so
 * that they outlive it if need be. Shutdown() sets the stopping flag, which Progress() polls from
 * inside the running transfers.
 */
#include "platform/system/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/system/log.h"

namespace platform {
namespace {

constexpr double kDefaultTimeoutSeconds = 30;

void InitCurlOnce() {
  static std::once_flag once;
  // Global set-up has to be complete before a transfer starts; call_once makes clients constructed
  // at the same time wait for it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Lives on the stack of Perform() for the length of the transfer; both curl callbacks reach it
// through their user pointer.
struct Transfer {
  std::string body;
  bool tooLarge = false;
  std::shared_ptr<std::atomic<bool>> stopping;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Checked before appending, so body never grows past the limit, while exactly the limit still
  // passes. CURLOPT_MAXFILESIZE_LARGE refuses a size known in advance; this also stops a body that
  // announced none.
  if (transfer->body.size() + bytes > CurlHttpClient::kMaxBodyBytes) {
    transfer->tooLarge = true;
    return 0;  // makes the transfer fail
  }
  transfer->body.append(data, bytes);
  return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  return transfer->stopping->load() ? 1 : 0;  // non-zero aborts
}

HttpResponse Perform(const std::string& url, double timeoutSeconds, const std::shared_ptr<std::atomic<bool>>& stopping) {
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "could not start a transfer";
    return response;
  }
  Transfer transfer;
  transfer.stopping = stopping;
  char errorText[CURL_ERROR_SIZE] = {};
  // Zero or negative means the default. 2.5 becomes 2500 ms, while 0.0004 truncates to 0, which is
  // raised to 1 below because curl reads a zero time-out as "no limit set".
  const long timeoutMs = static_cast<long>((timeoutSeconds > 0 ? timeoutSeconds : kDefaultTimeoutSeconds) * 1000.0);
  const bool secure = StartsWithNoCase(url, "https://");

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect may not change the scheme to anything else, nor leave https.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, CurlHttpClient::kMaxRedirects);
  // Keeps curl from using signals for time-outs, which does not work reliably with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, timeoutMs));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, timeoutMs));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(CurlHttpClient::kMaxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // Progress reporting is off by default; without this line Progress() is not called and
  // Shutdown() would have to wait for transfers to end by themselves.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode code = curl_easy_perform(curl);
  // Must come before the cleanup, which frees the handle. A transfer that fails midway can still
  // carry the status it received.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  curl_easy_cleanup(curl);

  if (code == CURLE_OK) {
    response.ok = response.status >= 200 && response.status < 300;
    response.body = std::move(transfer.body);
    // A 404 keeps its body but has ok false and the error "HTTP 404".
    if (!response.ok) response.error = "HTTP " + std::to_string(response.status);
    return response;
  }
  // When WriteBody() refuses data, curl reports only a write error, so tooLarge is what tells that
  // case apart.
  if (code == CURLE_ABORTED_BY_CALLBACK) {
    response.error = "cancelled";
  } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    response.error = "response larger than " + std::to_string(CurlHttpClient::kMaxBodyBytes) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    response.error = "timed out";
  } else {
    // curl does not fill the buffer for every failure; the general text for the code stands in
    // then.
    response.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
  }
  return response;
}

void Deliver(const std::function<void(HttpResponse)>& done, HttpResponse response) {
  if (!done) return;
  try {
    done(std::move(response));
  } catch (...) {
    // A worker has nobody to hand an error to; the caller's callback must not end the process.
    log::Error("HttpClient: a response handler raised an error");
  }
}

}  // namespace

bool IsHttpUrl(std::string_view url) {
  size_t schemeLength = 0;
  if (StartsWithNoCase(url, "http://")) {
    schemeLength = 7;
  } else if (StartsWithNoCase(url, "https://")) {
    schemeLength = 8;
  } else {
    return false;
  }
  const std::string_view rest = url.substr(schemeLength);
  const size_t hostEnd = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, hostEnd);
  if (authority.empty() || authority.front() == ':' || authority.front() == '@') return false;
  // Control characters and spaces have no place in a URL we would send.
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Without the cast, bytes from 0x80 up could be negative and be taken for control characters.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

CurlHttpClient::CurlHttpClient() { InitCurlOnce(); }

CurlHttpClient::~CurlHttpClient() { Shutdown(); }

void CurlHttpClient::ReapFinished() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->finished->load()) {
      // The flag is the last thing a worker sets, so this join is brief even with the mutex held.
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

void CurlHttpClient::Get(const std::string& url, double timeoutSeconds, std::function<void(HttpResponse)> done) {
  std::unique_lock lock(mutex_);
  if (stopping_->load()) {
    // The mutex is released before the callback runs, since the callback may call Get() again and
    // would otherwise deadlock.
    lock.unlock();
    Deliver(done, HttpResponse{false, 0, {}, "client shut down"});
    return;
  }
  ReapFinished();
  // Counts transfers, not threads: a worker still in its callback no longer takes a place. Check
  // and increment share one lock, so two callers cannot both take the last place.
  if (transfers_->load() >= kMaxInFlight) {
    lock.unlock();
    Deliver(done, HttpResponse{false, 0, {}, "too many requests at once"});
    return;
  }
  auto finished = std::make_shared<std::atomic<bool>>(false);
  const bool allowed = IsHttpUrl(url);
  transfers_->fetch_add(1);
  // Captures copies and shared pointers, not this, so a detached worker does not touch a destroyed
  // client.
  std::thread thread([url, timeoutSeconds, allowed, done = std::move(done), stopping = stopping_, finished,
                      transfers = transfers_] {
    HttpResponse response = allowed ? Perform(url, timeoutSeconds, stopping)
                                    : HttpResponse{false, 0, {}, "only http:// and https:// URLs are allowed"};
    // The transfer is over before its answer is handed on: the caller may ask again from it.
    transfers->fetch_sub(1);
    Deliver(done, std::move(response));
    // Set after the callback, so a Get() made from inside it does not make the worker join itself.
    finished->store(true);
  });
  workers_.push_back(Worker{std::move(thread), std::move(finished)});
}

void CurlHttpClient::Shutdown() {
  std::vector<Worker> workers;
  {
    std::lock_guard lock(mutex_);
    // Set under the same lock as the swap, so no Get() can add a worker afterwards. The joins
    // happen outside the lock, as a callback may need it to finish; a second call finds an empty
    // list.
    stopping_->store(true);
    workers.swap(workers_);
  }
  for (auto& worker : workers) {
    if (worker.thread.joinable() && worker.thread.get_id() != std::this_thread::get_id()) worker.thread.join();
    else if (worker.thread.joinable()) worker.thread.detach();  // shut down from its own callback
  }
}

}  // namespace platform
