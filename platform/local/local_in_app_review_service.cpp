/*
 * Plays the in-app review flow with steps that finish by the clock. Each call settles its outcome
 * at once, writes it to the file and returns a TimedStep, which the caller polls with IsDone
 * before reading Error and Result. The token from a successful request is what a launch needs, so
 * the request comes first. Install reads the settings and provides the service on the engine.
 */
#include "platform/local/local_in_app_review_service.h"

#include "platform/engine/engine.h"
#include "platform/local/clamped_setting.h"
#include "platform/system/log.h"
#include "platform/system/settings.h"

namespace platform {
namespace {

constexpr std::string_view kPrefix = "LocalInAppReview - ";

// A step that is done once the engine's unscaled clock reaches its time.
class TimedStep : public ReviewRequest {
 public:
  TimedStep(const Engine& engine, double doneAt, ReviewErrorCode error, ReviewInfo info, std::string doneLine)
      : engine_(engine), doneAt_(doneAt), error_(error), info_(std::move(info)), doneLine_(std::move(doneLine)) {}
  bool IsDone() const override {
    // The small margin absorbs rounding in the clock: a step due at 3.2 already counts as done at
    // 3.1999999995.
    const bool done = engine_.time().unscaledTime + 1e-9 >= doneAt_;
    if (done && !doneLine_.empty()) {
      log::Info(std::string(kPrefix) + doneLine_);
      // Clearing the line keeps later polls from logging it again; a step that nobody polls logs
      // nothing.
      doneLine_.clear();
    }
    return done;
  }
  ReviewErrorCode Error() const override { return error_; }
  ReviewInfo Result() const override { return info_; }

 private:
  const Engine& engine_;
  double doneAt_;
  ReviewErrorCode error_;
  ReviewInfo info_;
  mutable std::string doneLine_;  // said once, when first seen done
};

}  // namespace

LocalInAppReviewService::LocalInAppReviewService(Engine& engine, const std::filesystem::path& dataFolder,
                                                 std::shared_ptr<const WallClock> clock, double latencySeconds,
                                                 Fail fail)
    : engine_(engine), writer_(dataFolder / kFileName, std::move(clock)), latency_(latencySeconds), fail_(fail) {}

std::shared_ptr<LocalInAppReviewService> LocalInAppReviewService::Install(Engine& engine, const Settings& settings,
                                                                          const std::filesystem::path& dataFolder,
                                                                          std::shared_ptr<const WallClock> clock) {
  const double latency = ClampedSetting(settings, "review.latency", 0.2, 0, 600, kPrefix);
  const std::string failSetting = settings.GetString("review.fail", "");
  Fail fail = Fail::None;
  if (failSetting == "request") {
    fail = Fail::Request;
  } else if (failSetting == "launch") {
    fail = Fail::Launch;
  } else if (!failSetting.empty()) {
    log::Warning(std::string(kPrefix) + "setting review.fail = \"" + failSetting +
                 "\" is not one of request, launch; nothing fails");
  }
  auto service = std::make_shared<LocalInAppReviewService>(engine, dataFolder, std::move(clock), latency, fail);
  engine.Provide<InAppReviewService>(service);
  return service;
}

double LocalInAppReviewService::Now() const { return engine_.time().unscaledTime; }

std::shared_ptr<ReviewRequest> LocalInAppReviewService::RequestReviewFlow() {
  const ReviewErrorCode error = fail_ == Fail::Request ? ReviewErrorCode::ErrorRequestingFlow : ReviewErrorCode::NoError;
  ReviewInfo info;
  // The first token is "review-1". A failed request takes no number and leaves the token empty,
  // which LaunchReviewFlow rejects.
  if (error == ReviewErrorCode::NoError) info.token = "review-" + std::to_string(++requests_);
  // Written when the request is made, not when the step is done, so the line does not depend on
  // anyone polling.
  writer_.Write("request_review_flow", ReviewErrorName(error), {});
  return std::make_shared<TimedStep>(engine_, Now() + latency_, error, std::move(info), "");
}

std::shared_ptr<ReviewOperation> LocalInAppReviewService::LaunchReviewFlow(const ReviewInfo& info) {
  ReviewErrorCode error = ReviewErrorCode::NoError;
  // Checked before the configured failure, so an empty token gives InvalidReviewInfo even when
  // review.fail is "launch". Any other text passes, as tokens are not compared with those handed
  // out.
  if (info.token.empty()) {
    error = ReviewErrorCode::InvalidReviewInfo;
  } else if (fail_ == Fail::Launch) {
    error = ReviewErrorCode::ErrorLaunchingFlow;
  }
  writer_.Write("launch_review_flow", ReviewErrorName(error), {});
  std::string said = error == ReviewErrorCode::NoError ? "the rating card is shown to the player" : "";
  return std::make_shared<TimedStep>(engine_, Now() + latency_, error, ReviewInfo{}, std::move(said));
}

}  // namespace platform
