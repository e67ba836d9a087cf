/*
 * Writes events through JsonLinesWriter into a scratch folder and reads the file back, one JSON
 * object per line. The tests cover the exact form of a line, appending across writers, the time
 * stamp, text that is not UTF-8, a path that cannot be opened and several threads writing at once.
 * A manual clock is passed where the time must be exact; without one the writer uses the system
 * clock.
 */
#include "platform/local/json_lines_writer.h"

#include <atomic>
#include <map>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/system/log.h"
#include "tests/support/json_lines.h"

namespace {

using platform::AnalyticsParameters;
using platform::JsonLinesWriter;
using testsupport::ReadJsonLines;
using testsupport::ScratchFolder;

TEST(JsonLinesWriter, WritesOneReadableLinePerCallInOrderWithTypedParameters) {
  ScratchFolder folder;
  // 2026-12-23 07:30:00.125 on the local calendar.
  auto clock = std::make_shared<platform::ManualWallClock>(1798011000, 125);
  // The test does not create "sub", so the writer has to make the missing folder.
  JsonLinesWriter writer(folder.path() / "sub" / "events.jsonl", clock);
  writer.Write("event", "first", {{"placement", "unit-1"}, {"errorcode", 3}, {"value", 0.25}});
  clock->Advance(61.5);
  writer.Write("event", "second", {});
  writer.Write("user_property", "vip", {{"value", "True"}});

  auto lines = ReadJsonLines(folder.path() / "sub" / "events.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  // Comparing the dumped text fixes the order of the keys as well as their values, and the type
  // name recorded for each parameter.
  EXPECT_EQ(lines[0].dump(),
            R"({"time":"2026-12-23 07:30:00.125","kind":"event","name":"first","params":[)"
            R"({"name":"placement","type":"text","value":"unit-1"},)"
            R"({"name":"errorcode","type":"integer","value":3},)"
            R"({"name":"value","type":"double","value":0.25}]})");
  // 61.5 s after 07:30:00.125 is 07:31:01.625. An empty parameter list is still written, as [].
  EXPECT_EQ(lines[1].dump(), R"({"time":"2026-12-23 07:31:01.625","kind":"event","name":"second","params":[]})");
  EXPECT_EQ(lines[2]["kind"], "user_property");
  EXPECT_EQ(lines[2]["params"][0]["value"], "True");
}

TEST(JsonLinesWriter, AppendsToWhatAnEarlierRunWrote) {
  ScratchFolder folder;
  const auto file = folder.path() / "events.jsonl";
  // The writer is a temporary that is gone at the end of the statement, so the next line opens the
  // file afresh and must not truncate it.
  JsonLinesWriter(file).Write("event", "earlier", {});
  JsonLinesWriter(file).Write("event", "later", {});
  auto lines = ReadJsonLines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "earlier");
  EXPECT_EQ(lines[1]["name"], "later");
}

TEST(JsonLinesWriter, WithoutAClockTheTimeIsTheSystemsLocalDateAndTime) {
  ScratchFolder folder;
  auto now = [] { return platform::LocalDateTimeText(platform::SystemWallClock().Now()); };
  // Taken just before and after the write, so the recorded time has to lie between the two.
  const std::string before = now();
  JsonLinesWriter(folder.path() / "events.jsonl").Write("event", "a", {});
  const std::string after = now();
  auto lines = ReadJsonLines(folder.path() / "events.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  const std::string time = lines[0]["time"];
  EXPECT_TRUE(std::regex_match(time, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})"))) << time;
  // The text sorts like the time it names.
  EXPECT_LE(before, time);
  EXPECT_LE(time, after);
}

TEST(JsonLinesWriter, TextThatIsNotUtf8StillGivesAWholeLine) {
  ScratchFolder folder;
  JsonLinesWriter writer(folder.path() / "events.jsonl");
  // The bytes 0xff and 0xfe do not occur in UTF-8. What replaces them is left open; the line must
  // parse and the one after it must be intact.
  writer.Write("event", "ad_inter_load_fail", {{"errormsg", std::string("bad \xff\xfe text")}});
  writer.Write("event", "next", {});
  auto lines = ReadJsonLines(folder.path() / "events.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["params"][0]["name"], "errormsg");
  EXPECT_EQ(lines[1]["name"], "next");
}

TEST(JsonLinesWriter, AnUnwritableFileIsReportedOnceAndNeverThrows) {
  ScratchFolder folder;
  // A regular file where the folder should be.
  std::ofstream(folder.path() / "blocked") << "x";
  std::vector<std::string> warnings;
  int sink = platform::log::AddSink([&warnings](platform::log::Level level, std::string_view text) {
    if (level == platform::log::Level::Warning) warnings.emplace_back(text);
  });
  {
    // The path runs through a regular file, so neither the folder nor the file can be made.
    JsonLinesWriter writer(folder.path() / "blocked" / "events.jsonl");
    EXPECT_NO_THROW(writer.Write("event", "a", {}));
    EXPECT_NO_THROW(writer.Write("event", "b", {}));
  }
  // Removed before the assertions, because a failing ASSERT returns at once and would leave a sink
  // that refers to a dead vector.
  platform::log::RemoveSink(sink);
  // Two writes failed, but the second adds no warning.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("cannot open"), std::string::npos);
}

TEST(JsonLinesWriter, CallsFromSeveralThreadsAtOnceGiveWholeLinesInEachThreadsOrder) {
  ScratchFolder folder;
  const auto file = folder.path() / "events.jsonl";
  constexpr int kThreads = 8;
  constexpr int kPerThread = 250;
  {
    JsonLinesWriter writer(file);
    // Holds the threads back until all of them exist, so that their writes overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&writer, &go, t] {
        while (!go) std::this_thread::yield();
        // Long lines of one letter per thread make it likelier that mixed writes show up as broken
        // JSON or wrong values.
        const std::string padding(200, static_cast<char>('a' + t));
        for (int i = 0; i < kPerThread; ++i)
          writer.Write("event", "thread_" + std::to_string(t), {{"seq", i}, {"padding", padding}});
      });
    }
    go = true;
    // The threads use the writer by reference, so they must end before the block destroys it.
    for (auto& thread : threads) thread.join();
  }
  auto lines = ReadJsonLines(file);
  ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kPerThread));
  std::map<std::string, int64_t> next;
  for (const auto& line : lines) {
    const std::string name = line["name"];
    // A name not seen before starts at 0 in the map. Lines of different threads may alternate, but
    // within one thread each number must follow the last without a gap or repeat.
    EXPECT_EQ(line["params"][0]["value"].get<int64_t>(), next[name]) << name;
    next[name] = line["params"][0]["value"].get<int64_t>() + 1;
  }
  EXPECT_EQ(next.size(), static_cast<size_t>(kThreads));
}

}  // namespace
