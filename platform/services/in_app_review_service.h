#pragma once
// The platform's in-app review: the app asks for a review flow, and with the information it
// gets back launches the flow, in which the platform may or may not show the player a
// rating card (the app is not told which). Both steps take a while; the app polls each
// operation once per frame until it is done. Main thread.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, InvalidRequest, InvalidReviewInfo, ErrorRequestingFlow,
                             ErrorLaunchingFlow, ErrorUnknown };

// "NoError", "PlayStoreNotFound" ...: how the logs name an error.
std::string_view ReviewErrorName(ReviewErrorCode code);

// What a request hands back to launch the flow with.
struct ReviewInfo {
  std::string token;
};

class ReviewOperation {
 public:
  virtual ~ReviewOperation() = default;
  virtual bool IsDone() const = 0;
  virtual ReviewErrorCode Error() const = 0;  // once done
};

class ReviewRequest : public ReviewOperation {
 public:
  virtual ReviewInfo Result() const = 0;  // once done without an error
};

class InAppReviewService {
 public:
  virtual ~InAppReviewService() = default;
  virtual std::shared_ptr<ReviewRequest> RequestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace platform
