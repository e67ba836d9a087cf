#pragma once
// The push-messaging service on this machine. Its state is push_messaging.json in the data
// folder: the app's registration token (made once, kept across runs) and an inbox, a list of
// messages ({"from": "...", "message_id": "...", "data": {"key": "text"}}) that a developer
// may add to. A subscriber hears the token on the next frame; the messages in the inbox are
// then delivered, in order, and the inbox emptied. Handlers run on the main thread.
//
// The file is outside input, read through the guarded JSON reader: one that cannot be used is
// set aside as push_messaging.json.corrupt with one warning, and a new token is made.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/push_messaging_service.h"

namespace platform {

class Engine;

class LocalPushMessagingService : public PushMessagingService {
 public:
  static constexpr const char* kFileName = "push_messaging.json";

  explicit LocalPushMessagingService(std::filesystem::path dataFolder);
  static std::shared_ptr<LocalPushMessagingService> Install(Engine& engine, const std::filesystem::path& dataFolder);
  ~LocalPushMessagingService() override;

  void Attach(Engine& engine);
  void Detach();
  // Delivers what is waiting to the subscribers; each frame once attached.
  void Deliver();

  SubscriptionId Subscribe(std::function<void(const std::string& token)> tokenReceived,
                           std::function<void(const PushMessage& message)> messageReceived) override;
  void Unsubscribe(SubscriptionId id) override;

 private:
  struct Subscriber {
    SubscriptionId id;
    std::function<void(const std::string&)> token;
    std::function<void(const PushMessage&)> message;
    bool toldToken = false;
  };
  void Load();
  void Save();

  std::filesystem::path file_;
  std::string token_;
  std::vector<PushMessage> inbox_;
  std::vector<Subscriber> subscribers_;
  SubscriptionId nextId_ = 1;
  Engine* engine_ = nullptr;
  int phaseHandler_ = 0;
};

}  // namespace platform
