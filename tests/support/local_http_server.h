#pragma once
// An HTTP server on 127.0.0.1 (a free port) for one test, serving in the background until it
// is destroyed. Routes may be added at any time; a request for a path without one gets 404.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class LocalHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
  };
  // Runs on one of the server's threads.
  using Handler = std::function<Reply()>;

  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  void Route(const std::string& path, Handler handler);
  // A route that always gives this body.
  void Serve(const std::string& path, std::string body, int status = 200);
  // A route that holds every request (a server that never answers) until ReleaseHeld, and
  // then gives `body`. A request held five seconds is answered anyway, so a test that
  // fails before it lets go never hangs; the server lets go when it is destroyed.
  void Hold(const std::string& path, std::string body = "{}");
  // Until `requests` requests are being held at once; false after twenty seconds.
  bool WaitUntilHeld(int requests = 1);
  void ReleaseHeld();
  // Requests being held now.
  int held() const;

  int port() const;
  // "http://127.0.0.1:PORT" + path
  std::string Url(const std::string& path) const;
  // Requests that reached the server (any path), counted when they arrive.
  int requestCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
