/*
 * Subscribes to the push-messaging service at start, logs each token and message it is handed, and
 * unsubscribes on destruction.
 */
#include "services/push_messaging.h"

#include "platform/engine/engine.h"
#include "platform/system/log.h"

namespace game {

void PushMessaging::Start() {
  service_ = engine()->Get<platform::PushMessagingService>();
  if (!service_) {
    platform::log::Warning("PushMessaging - no push-messaging service; no message is heard");
    return;
  }
  // The callbacks hold a reference instead of a bare this, so one that arrives after the component
  // is gone finds null and does nothing.
  const platform::Ref<PushMessaging> self(this);
  subscription_ = service_->Subscribe(
      [self](const std::string& token) {
        if (PushMessaging* push = self.get()) push->OnTokenReceived(token);
      },
      [self](const platform::PushMessage& message) {
        if (PushMessaging* push = self.get()) push->OnMessageReceived(message);
      });
}

void PushMessaging::OnDestroy() {
  // A subscription of 0 means none was made. Clearing service_ afterwards makes a second call do
  // nothing.
  if (service_ && subscription_) service_->Unsubscribe(subscription_);
  service_ = nullptr;
}

void PushMessaging::OnTokenReceived(const std::string& token) {
  platform::log::Info("PushMessaging - a registration token was received" +
                      std::string(token.empty() ? " (empty)" : ""));
}

void PushMessaging::OnMessageReceived(const platform::PushMessage& message) {
  platform::log::Info("Received a new message from: " + message.from);
}

}  // namespace game
