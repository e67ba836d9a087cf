#pragma once
// The platform's in-app review on this machine: each request for a review flow and each
// launch is one line of reviews.jsonl in the data folder (format in json_lines_writer.h;
// kinds "request_review_flow" and "launch_review_flow", named by the outcome). Each step is
// done after a latency of the engine's unscaled time, so a frozen game does not hold it; a
// launched flow "shows" the player the rating card, which is said in the log.
//
// Settings (optional):
//   review.latency  seconds each step takes (0.2)
//   review.fail     "request" (every request fails), "launch" (every launch fails) or
//                   empty (none)
#include <filesystem>
#include <memory>
#include <string>

#include "platform/local/json_lines_writer.h"
#include "platform/services/in_app_review_service.h"

namespace platform {

class Engine;
class Settings;

class LocalInAppReviewService : public InAppReviewService {
 public:
  static constexpr const char* kFileName = "reviews.jsonl";
  enum class Fail { None, Request, Launch };

  LocalInAppReviewService(Engine& engine, const std::filesystem::path& dataFolder,
                          std::shared_ptr<const WallClock> clock, double latencySeconds = 0.2, Fail fail = Fail::None);
  static std::shared_ptr<LocalInAppReviewService> Install(Engine& engine, const Settings& settings,
                                                          const std::filesystem::path& dataFolder,
                                                          std::shared_ptr<const WallClock> clock);

  std::shared_ptr<ReviewRequest> RequestReviewFlow() override;
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

  const std::filesystem::path& path() const { return writer_.path(); }

 private:
  double Now() const;

  Engine& engine_;
  JsonLinesWriter writer_;
  double latency_;
  Fail fail_;
  int requests_ = 0;
};

}  // namespace platform
