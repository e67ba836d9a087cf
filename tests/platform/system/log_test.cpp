/*
 * Pins down what the log lets out: SafeLine turns a text into one line of bounded size without raw
 * control bytes, registered secrets are replaced, and the result goes to a file and to sinks. The
 * log is reached through free functions, so a test that sets a file or adds a sink takes it away
 * again. Sinks get the text alone, while the file puts the level tag in front. The last two tests
 * cover sinks that block, log or remove themselves while being called.
 */
#include "platform/system/log.h"

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"

namespace {

using platform::log::kMaxLineBytes;
using platform::log::kMaxTextBytes;
using platform::log::Level;
using platform::log::SafeLine;

TEST(Log, WritesNoRawByte) {
  struct Case {
    const char* name;
    std::string text;
    std::string line;
  };
  // A line break and a tab get short escapes; other control bytes and each byte of bad UTF-8
  // become \xNN. The C1 case is valid UTF-8 and still escaped, since U+009B can start a terminal
  // sequence. Its literal is split because 31 would otherwise be read as more hex digits.
  const Case cases[] = {
      {"plain text", "gold: 120", "gold: 120"},
      {"a line break and a tab", "a\nb\tc\r", "a\\nb\\tc\\x0D"},
      {"control bytes", std::string("x\0y\x1b[2J\x7f", 8), "x\\x00y\\x1B[2J\\x7F"},
      {"valid UTF-8 is kept", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"a lone continuation byte", "a\x80z", "a\\x80z"},
      {"a cut sequence at the end", "a\xe2\x82", "a\\xE2\\x82"},
      {"an overlong form", "\xc0\xaf", "\\xC0\\xAF"},
      {"a UTF-16 surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"a C1 control character", "\xc2\x9b" "31m", "\\xC2\\x9B31m"},
      {"bytes 0xFE and 0xFF", "\xfe\xff", "\\xFE\\xFF"},
  };
  for (const Case& c : cases) EXPECT_EQ(SafeLine(c.text), c.line) << c.name;
}

TEST(Log, CutsALongLineWithItsFullSizeWithinTheLimit) {
  // 16 bytes of prefix and 52,428,800 of filler make 52,428,816, the size before the cut that the
  // note must give.
  const std::string huge = "app_settings => " + std::string(50 * 1024 * 1024, 'v');
  const std::string line = SafeLine(huge);
  EXPECT_EQ(line.rfind("app_settings => vvv", 0), 0u);
  EXPECT_EQ(line.size(), kMaxTextBytes) << "the note of the size fits within the limit";
  EXPECT_TRUE(line.ends_with(" [cut: " + std::to_string(huge.size()) + " bytes in all]"));

  // Escapes count towards the limit and are never split, nor is a character.
  for (const char* unit : {"\x01", "\t", "\xe2\x82\xac"}) {
    // The leading x shifts the units by one byte, which note - 1 below takes out again.
    std::string text = "x";
    for (size_t i = 0; i < kMaxLineBytes; ++i) text += unit;
    const std::string cut = SafeLine(text);
    EXPECT_LE(cut.size(), kMaxTextBytes) << unit;
    const size_t note = cut.find(" [cut: ");
    ASSERT_NE(note, std::string::npos);
    // Width as written: a tab becomes 2 bytes, byte 1 becomes the 4 of its hex escape, and the
    // euro sign keeps its 3.
    const size_t width = std::string_view(unit) == "\t" ? 2 : std::string_view(unit) == "\x01" ? 4 : 3;
    EXPECT_EQ((note - 1) % width, 0u) << "whole units only: " << unit;
  }

  EXPECT_EQ(SafeLine(std::string(kMaxTextBytes, 'a')), std::string(kMaxTextBytes, 'a')) << "the limit itself is kept";
  EXPECT_NE(SafeLine(std::string(kMaxTextBytes + 1, 'a')).find(" [cut: "), std::string::npos);

  // In the file, the level tag included.
  testsupport::ScratchFolder folder;
  testsupport::LogCapture quiet;
  platform::log::SetFile(folder.path() / "game.log");
  platform::log::Warning(huge);
  // A text of the full length must still fit with its tag, so kMaxLineBytes has to exceed
  // kMaxTextBytes by at least the tag.
  platform::log::Info(std::string(kMaxTextBytes, 'i'));
  platform::log::SetFile({});
  std::ifstream in(folder.path() / "game.log");
  int lines = 0;
  for (std::string written; std::getline(in, written); ++lines) EXPECT_LE(written.size(), kMaxLineBytes);
  EXPECT_EQ(lines, 2);
}

TEST(Log, RegisteredSecretsNeverReachAnyOutput) {
  testsupport::ScratchFolder folder;
  testsupport::LogCapture logs;
  platform::log::AddSecret("tok-9f3a77c1e2");
  // If the shorter secret were replaced first, the tail of this one would stay readable.
  platform::log::AddSecret("tok-9f3a77c1e2-long");  // holds the first one
  platform::log::AddSecret("12345");                // too short to be told from ordinary text
  platform::log::SetFile(folder.path() / "game.log");
  platform::log::Warning("key tok-9f3a77c1e2 and tok-9f3a77c1e2-long, twice tok-9f3a77c1e2tok-9f3a77c1e2; 12345");
  platform::log::SetFile({});

  const std::string expected =
      "key <redacted> and <redacted>, twice <redacted><redacted>; 12345";
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_EQ(logs.lines()[0].text, expected);
  std::ifstream in(folder.path() / "game.log");
  std::stringstream file;
  file << in.rdbuf();
  EXPECT_EQ(file.str(), "[warning] " + expected + "\n");
  EXPECT_EQ(platform::log::Redacted("{\"t\":\"tok-9f3a77c1e2\"}"), "{\"t\":\"<redacted>\"}");
}

// A sink may take a lock that another thread holds while it logs: the log calls sinks
// with its own lock released. Before, the two threads waited on each other for ever.
TEST(Log, ASinkMayTakeALockHeldByAnotherThreadThatLogs) {
  std::mutex serviceLock;
  std::mutex m;
  std::condition_variable cv;
  bool sinkEntered = false;
  const std::thread::id main = std::this_thread::get_id();
  testsupport::LogCapture quiet;
  const int sink = platform::log::AddSink([&](Level, std::string_view text) {
    // The main thread holds serviceLock when it logs, and a std::mutex cannot be taken twice by
    // one thread, so its own lines return here.
    if (std::this_thread::get_id() == main || text != "from the worker") return;
    {
      // The inner block frees m before the sink waits for serviceLock; otherwise main could not
      // wake up to release that lock.
      std::lock_guard lock(m);
      sinkEntered = true;
    }
    cv.notify_all();
    std::lock_guard service(serviceLock);  // what a service's own sink would need
  });

  // Main takes serviceLock, the worker logs and stops in the sink waiting for it, and only then
  // does main log. If the log kept its own lock during the worker's sink call, main would wait for
  // that lock while holding the one the worker needs.
  std::unique_lock service(serviceLock);
  std::thread worker([] { platform::log::Info("from the worker"); });
  {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return sinkEntered; });
  }
  platform::log::Info("from the main thread, holding the service's lock");
  // Has to come before join, as the worker cannot finish without this lock.
  service.unlock();
  worker.join();
  platform::log::RemoveSink(sink);
  EXPECT_TRUE(quiet.Contains("from the main thread"));
}

TEST(Log, ASinkMayLogAndRemoveItself) {
  testsupport::LogCapture logs;
  int id = 0;
  int calls = 0;
  // id is captured by reference because its value exists only once AddSink has returned.
  id = platform::log::AddSink([&](Level, std::string_view text) {
    ++calls;
    // The nested line comes back to this same sink as call 2, but does not match here, so the
    // recursion ends.
    if (text == "first") {
      platform::log::Info("said from a sink");
      platform::log::RemoveSink(id);
    }
  });
  platform::log::Info("first");
  platform::log::Info("second");
  EXPECT_EQ(calls, 2) << "its own line, then the one it wrote; nothing after its removal";
  EXPECT_TRUE(logs.Contains("said from a sink"));
}

}  // namespace
