#include "platform/local/json_lines_writer.h"

#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/system/log.h"

namespace platform {

std::string LocalDateTimeText(const LocalDateTime& time) {
  // The seconds already count local time, so they are split as if they were UTC.
  const std::time_t seconds = static_cast<std::time_t>(time.secondsSince1970Local);
  std::tm local{};
  gmtime_r(&seconds, &local);
  char text[96];  // room for any int the fields could hold
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, time.millisecond);
  return text;
}

JsonLinesWriter::JsonLinesWriter(std::filesystem::path file, std::shared_ptr<const WallClock> clock)
    : path_(std::move(file)), clock_(clock ? std::move(clock) : std::make_shared<SystemWallClock>()) {
  std::string problem;
  {
    std::lock_guard lock(mutex_);
    EnsureOpen(problem);
  }
  if (!problem.empty()) log::Warning(problem);
}

bool JsonLinesWriter::EnsureOpen(std::string& problem) {
  if (out_.is_open()) return true;
  std::string said;
  if (out_.Open(path_, said)) {
    reportedFailure_ = false;
    if (!said.empty()) problem = "JsonLinesWriter - " + said;
    return true;
  }
  if (!reportedFailure_) {
    problem = "JsonLinesWriter - " + said + "; its events are dropped";
    reportedFailure_ = true;
  }
  return false;
}

void JsonLinesWriter::Write(std::string_view kind, std::string_view name, const AnalyticsParameters& params,
                            std::string* handBack) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const AnalyticsParameter& p : params) {
    nlohmann::ordered_json item;
    item["name"] = p.name;
    item["type"] = ParameterTypeName(p.type());
    std::visit([&item](const auto& v) { item["value"] = v; }, p.value);
    list.push_back(std::move(item));
  }

  // Problems are logged after the lock is released: a log sink may write lines here.
  std::string problem;
  {
    std::lock_guard lock(mutex_);
    // The time is read under the lock so that times never run backwards down the file.
    nlohmann::ordered_json line;
    line["time"] = LocalDateTimeText(clock_->Now());
    line["kind"] = kind;
    line["name"] = name;
    line["params"] = std::move(list);
    // Invalid UTF-8 from outside (an ad network's error text) must not lose the whole line;
    // a registered secret never reaches the file.
    std::string text = log::Redacted(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    text.push_back('\n');
    // A full disk refuses line after line: said when it starts, not at every line.
    if (EnsureOpen(problem)) {
      const bool written = out_.Append(text);
      if (!written && !writeFailing_)
        problem = "JsonLinesWriter - writing " + path_.string() + " failed; its lines are dropped until it takes them again";
      writeFailing_ = !written;
    }
  }
  if (problem.empty()) return;
  if (handBack) {
    *handBack = std::move(problem);
  } else {
    log::Warning(problem);
  }
}

}  // namespace platform
