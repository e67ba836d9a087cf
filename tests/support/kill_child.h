#pragma once
// Crash tests: run work in a child process and kill it with SIGKILL in the middle.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

namespace testsupport {

// Tells the parent that the child's work has begun (call once, after the first write).
class StartedSignal {
 public:
  explicit StartedSignal(int fd) : fd_(fd) {}
  void Send() {
    if (fd_ < 0) return;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(fd_, &byte, 1);
    close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// The seed of a crash test's kill moments: FS_KILL_SEED when it is set, to rerun a failure,
// else a fresh one. Printed either way; a value that is not a whole number fails the test.
inline std::optional<uint32_t> KillSeed() {
  uint32_t seed = 0;
  if (const char* text = std::getenv("FS_KILL_SEED"); text && *text) {
    const char* end = text + std::strlen(text);
    auto [stop, ec] = std::from_chars(text, end, seed);
    if (ec != std::errc() || stop != end) {
      ADD_FAILURE() << "FS_KILL_SEED is not a whole number from 0 to " << UINT32_MAX;
      return std::nullopt;
    }
  } else {
    seed = std::random_device()();
  }
  std::printf("kill moments: seed %u (FS_KILL_SEED=%u repeats them)\n", seed, seed);
  std::fflush(stdout);
  ::testing::Test::RecordProperty("kill_seed", std::to_string(seed));
  return seed;
}

// Forks; the child runs `work` (then exits on its own if it returns). The parent waits for
// the child's StartedSignal, lets it run for `runFor`, kills it with SIGKILL and reaps it.
// Returns true when the kill ended the child, false when it had already finished.
inline bool RunAndKill(const std::function<void(StartedSignal&)>& work, std::chrono::microseconds runFor) {
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return false;
  }
  std::fflush(nullptr);  // or the child inherits unwritten output and may write it again
  const pid_t pid = fork();
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    StartedSignal started(fds[1]);
    // No test assertions in the child: the parent checks what it left behind.
    try {
      work(started);
    } catch (...) {
      _exit(2);
    }
    started.Send();
    _exit(0);  // no destructors, no test-framework teardown in the child
  }
  close(fds[1]);
  char byte = 0;
  [[maybe_unused]] ssize_t n = read(fds[0], &byte, 1);
  close(fds[0]);
  std::this_thread::sleep_for(runFor);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A child process that runs `work` and then stays until it is killed: what it holds (a
// lock, an open file) stays held while the test looks, and goes the way a crash lets go.
class HeldByAChild {
 public:
  HeldByAChild() = default;
  ~HeldByAChild() { Kill(); }
  HeldByAChild(const HeldByAChild&) = delete;
  HeldByAChild& operator=(const HeldByAChild&) = delete;

  // Returns once the child has done `work` (false when it could not be started or ended).
  bool Start(const std::function<void()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      close(fds[0]);
      try {
        work();
      } catch (...) {
        _exit(2);
      }
      StartedSignal(fds[1]).Send();
      for (;;) pause();
    }
    close(fds[1]);
    char byte = 0;
    const bool started = read(fds[0], &byte, 1) == 1;
    close(fds[0]);
    return started;
  }
  // SIGKILL, and reaped.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace testsupport
