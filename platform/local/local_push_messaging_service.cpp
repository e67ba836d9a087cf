/*
 * Keeps a token and an inbox in memory, mirrored in a JSON file, and hands both to subscribers.
 * The constructor loads the file, making and saving a token if none was read. Attach then has the
 * engine call Deliver in its Loads phase, which tells new subscribers the token before it passes
 * on the waiting messages.
 */
#include "platform/local/local_push_messaging_service.h"

#include <algorithm>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/local/stand_in_file.h"
#include "platform/system/log.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;
constexpr std::string_view kPrefix = "LocalPushMessaging - ";
constexpr size_t kMaxFileBytes = 1024 * 1024;

std::string NewToken() {
  std::random_device device;
  std::string token;
  constexpr char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) token.push_back(kHex[device() % 16]);
  return token;
}

// A missing key or a value of another type reads as empty text, where a bare get would throw on a
// number.
std::string Text(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

LocalPushMessagingService::LocalPushMessagingService(std::filesystem::path dataFolder)
    : file_(std::move(dataFolder) / kFileName) {
  Load();
}

std::shared_ptr<LocalPushMessagingService> LocalPushMessagingService::Install(Engine& engine,
                                                                              const std::filesystem::path& dataFolder) {
  auto service = std::make_shared<LocalPushMessagingService>(dataFolder);
  service->Attach(engine);
  engine.Provide<PushMessagingService>(service);
  return service;
}

LocalPushMessagingService::~LocalPushMessagingService() { Detach(); }

void LocalPushMessagingService::Attach(Engine& engine) {
  // Detaching first keeps a second Attach from leaving two handlers registered. The handler holds
  // a bare this, which is why the destructor detaches too.
  Detach();
  engine_ = &engine;
  phaseHandler_ = engine.AddPhaseHandler(Phase::Loads, [this] { Deliver(); });
}

void LocalPushMessagingService::Detach() {
  if (!engine_) return;
  // The stored pointer is compared with the current engine before it is followed, so an engine
  // that is no longer current is left alone.
  if (Engine::HasCurrent() && &Engine::Current() == engine_) engine_->RemovePhaseHandler(phaseHandler_);
  engine_ = nullptr;
}

void LocalPushMessagingService::Load() {
  Json root;
  if (ReadStandInFile(file_, kMaxFileBytes, kPrefix, "a new token is made", root)) {
    token_ = Text(root, "token");
    if (const auto it = root.find("inbox"); it != root.end() && it->is_array())
      for (const Json& m : *it) {
        if (!m.is_object()) continue;
        PushMessage message{Text(m, "from"), Text(m, "message_id"), {}};
        if (const auto data = m.find("data"); data != m.end() && data->is_object())
          for (const auto& [key, value] : data->items())
            if (value.is_string()) message.data[key] = value.get<std::string>();
        inbox_.push_back(std::move(message));
      }
  }
  // This covers a file that could not be used and one whose token is absent or not text. In the
  // second case the inbox read above is kept and saved along with the new token.
  if (token_.empty()) {
    token_ = NewToken();
    Save();
  }
}

void LocalPushMessagingService::Save() {
  Json root;
  root["token"] = token_;
  Json inbox = Json::array();
  for (const PushMessage& m : inbox_) {
    Json j;
    j["from"] = m.from;
    j["message_id"] = m.messageId;
    j["data"] = m.data;
    inbox.push_back(std::move(j));
  }
  root["inbox"] = std::move(inbox);
  if (!WriteStandInFile(file_, root))
    log::Warning(std::string(kPrefix) + "cannot write " + file_.string());
}

void LocalPushMessagingService::Deliver() {
  // With no subscribers the inbox waits untouched. Otherwise there is work if someone has not
  // heard the token or a message is waiting.
  const bool untold = std::any_of(subscribers_.begin(), subscribers_.end(), [](const Subscriber& s) { return !s.toldToken; });
  if (subscribers_.empty() || (!untold && inbox_.empty())) return;
  // Handlers may subscribe or unsubscribe: each is told from a copy of the list.
  const std::vector<Subscriber> subscribers = subscribers_;
  for (const Subscriber& s : subscribers) {
    if (s.toldToken) continue;
    // The mark goes on the live entry, found by id, because marks on the copy are lost on return.
    // It is set before the call, so a handler that runs Deliver again is not told twice.
    for (Subscriber& live : subscribers_)
      if (live.id == s.id) live.toldToken = true;
    if (s.token) s.token(token_);
  }
  if (inbox_.empty()) return;
  std::vector<PushMessage> messages;
  // The inbox is emptied and saved before the handlers run, so a handler that calls Deliver again
  // finds no message to repeat.
  messages.swap(inbox_);
  Save();
  for (const PushMessage& m : messages)
    for (const Subscriber& s : subscribers)
      if (s.message) s.message(m);
}

PushMessagingService::SubscriptionId LocalPushMessagingService::Subscribe(
    std::function<void(const std::string& token)> tokenReceived,
    std::function<void(const PushMessage& message)> messageReceived) {
  const SubscriptionId id = nextId_++;
  subscribers_.push_back({id, std::move(tokenReceived), std::move(messageReceived), false});
  return id;
}

void LocalPushMessagingService::Unsubscribe(SubscriptionId id) {
  std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

}  // namespace platform
