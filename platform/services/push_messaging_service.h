#pragma once
// The push-messaging service: it hands the app a registration token (the address pushes are
// sent to) and every message sent to the app. Handlers run on the main thread.
#include <functional>
#include <map>
#include <string>

namespace platform {

struct PushMessage {
  std::string from;       // the sender
  std::string messageId;
  std::map<std::string, std::string> data;
};

class PushMessagingService {
 public:
  using SubscriptionId = int;
  virtual ~PushMessagingService() = default;
  virtual SubscriptionId Subscribe(std::function<void(const std::string& token)> tokenReceived,
                                   std::function<void(const PushMessage& message)> messageReceived) = 0;
  virtual void Unsubscribe(SubscriptionId id) = 0;
};

}  // namespace platform
