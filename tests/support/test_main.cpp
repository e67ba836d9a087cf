// The test programs' main. CTest runs a whole suite of cases in one process, so when one
// case goes wrong the program names it: a case still running after FS_TEST_CASE_SECONDS
// (90 unless set; 0 for no limit; a case may allow itself more, case_limit.h) is named and
// the program stopped, so a hang fails in seconds rather than at CTest's time-out; a case
// during which a sanitizer stops the program, or which aborts, is named after the report.
#include "tests/support/case_limit.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define FS_TEST_SANITIZED 1
#endif
#endif

namespace {

// What the handlers write is made beforehand: in a signal handler only write() and _exit()
// may be called.
struct LastWord {
  char text[768] = {};
  size_t length = 0;
  void Set(const std::string& s) {
    length = s.copy(text, sizeof text - 1);
    text[length] = '\n';
    ++length;
  }
};
LastWord timedOut;
LastWord stopped;  // by a sanitizer, after its report
LastWord crashed;  // by a signal: an abort, or a crash where no sanitizer reports it
volatile sig_atomic_t said = 0;

void Say(const LastWord& word) {
  if (said) return;
  said = 1;
  [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, word.text, word.length);
}

void OnAlarm(int) {
  Say(timedOut);
  _exit(124);
}

void OnDeath() { Say(stopped); }

void OnFatalSignal(int sig) {
  Say(crashed);
  signal(sig, SIG_DFL);
  raise(sig);
}

std::string runningCase;

void ArmFor(unsigned seconds) {
  timedOut.Set("\n[ TIMED OUT ] " + runningCase + " is still running after " + std::to_string(seconds) +
               " s: the program stops here");
  alarm(seconds);
}

class CaseWatch : public ::testing::EmptyTestEventListener {
 public:
  explicit CaseWatch(unsigned limitSeconds) : limit_(limitSeconds) {}

 private:
  void OnTestStart(const ::testing::TestInfo& info) override {
    runningCase = std::string(info.test_suite_name()) + "." + info.name();
    stopped.Set("\n[  CRASHED  ] " + runningCase + ": the sanitizer stopped the program (its report is above)");
    crashed.Set("\n[  CRASHED  ] " + runningCase + " ended the program with a signal (an abort or a crash)");
    ArmFor(limit_);
  }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    alarm(0);
    const std::string after = std::string("\n[  CRASHED  ] the program stopped after ") + info.test_suite_name() +
                              "." + info.name() + ", between cases";
    runningCase.clear();
    stopped.Set(after + " (the sanitizer's report is above)");
    crashed.Set(after + " (an abort or a crash)");
  }
  void OnTestProgramEnd(const ::testing::UnitTest&) override {
    // The leak check runs as the program exits.
    const std::string after = "\n[  CRASHED  ] the program stopped after its last case";
    stopped.Set(after + " (the sanitizer's report is above; a leak is reported here: run the suite's cases one at a "
                        "time with --gtest_filter to find the one it comes from)");
    crashed.Set(after + " (an abort or a crash)");
  }

  unsigned limit_;
};

unsigned CaseLimitSeconds() {
  const char* value = std::getenv("FS_TEST_CASE_SECONDS");
  if (!value || !*value) return 90;
  char* end = nullptr;
  const unsigned long seconds = std::strtoul(value, &end, 10);
  return *end == '\0' && seconds < 86400 ? static_cast<unsigned>(seconds) : 90;
}

}  // namespace

void testsupport::AllowCaseSeconds(unsigned seconds) {
  if (!runningCase.empty()) ArmFor(seconds);
}

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  struct sigaction onAlarm = {};
  onAlarm.sa_handler = OnAlarm;
  onAlarm.sa_flags = SA_RESTART;
  sigaction(SIGALRM, &onAlarm, nullptr);
  // A sanitizer reports its own signals and then dies through its callback; without one
  // the fatal signals are caught here. An abort is caught either way.
#ifdef FS_TEST_SANITIZED
  __sanitizer_set_death_callback(OnDeath);
#else
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) signal(sig, OnFatalSignal);
#endif
  signal(SIGABRT, OnFatalSignal);
  ::testing::UnitTest::GetInstance()->listeners().Append(new CaseWatch(CaseLimitSeconds()));
  return RUN_ALL_TESTS();
}
