/*
 * Turns review error codes into the fixed names used in logs.
 */
#include "platform/services/in_app_review_service.h"

namespace platform {

std::string_view ReviewErrorName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::InvalidReviewInfo: return "InvalidReviewInfo";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    case ReviewErrorCode::ErrorUnknown: return "ErrorUnknown";
  }
  // Reached only by a value outside the enumeration; leaving out a default label lets compilers
  // warn about an unhandled enumerator.
  return "ErrorUnknown";
}

}  // namespace platform
