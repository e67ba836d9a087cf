#pragma once
// Listens to the push-messaging service and logs what it hears; the game sends no pushes.
// The registration token is never written to the log.
#include "platform/engine/scene.h"
#include "platform/services/push_messaging_service.h"

namespace game {

class PushMessaging : public platform::Component {
 public:
  void Start() override;
  void OnDestroy() override;

  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const platform::PushMessage& message);

 private:
  platform::PushMessagingService* service_ = nullptr;
  platform::PushMessagingService::SubscriptionId subscription_ = 0;
};

}  // namespace game
