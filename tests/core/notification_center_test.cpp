/*
 * Exercises the notification bus from registration to delivery. Listeners bind handlers by message
 * name in Awake, the tests add them to the bus under a notification name, and a post runs the
 * matching handler, which writes to a vector the test then compares. The bus sits on a scene
 * object of its own, so an Engine is made before DefaultCenter is called. The vector is declared
 * before the engine and so outlives the listeners that hold a pointer to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/notification_center.h"
#include "tests/support/log_capture.h"

using game::Notification;
using game::NotificationCenter;

namespace {

// Writes what it hears into a vector owned by the test. The handlers are bound in Awake, so a
// listener can be registered and posted to as soon as AddComponent returns.
struct Listener : platform::Component {
  std::vector<std::string>* out;
  explicit Listener(std::vector<std::string>* o) : out(o) {}
  void Awake() override {
    OnMessageOf<Notification>("OnAdsManagerReady", [this](const Notification& n) { out->push_back("ready:" + n.name); });
    OnMessageOf<Notification>("Updated", [this](const Notification& n) {
      // A post without data leaves n.data empty and gives "updated:" alone. With data of another
      // type, any_cast would throw std::bad_any_cast.
      out->push_back("updated:" + (n.data.has_value() ? std::any_cast<std::string>(n.data) : std::string()));
    });
  }
};

}  // namespace

TEST(NotificationCenter, DeliversToEveryLiveListenerOnceThroughTheHandlerOfTheName) {
  std::vector<std::string> got;
  platform::Engine engine;
  NotificationCenter* bus = NotificationCenter::DefaultCenter();
  EXPECT_EQ(bus->gameObject().name, "Default Notification Center");
  auto* a = engine.CreateObject("A")->AddComponent<Listener>(&got);
  auto* silent = engine.CreateObject("Silent")->AddComponent<platform::Component>();
  bus->AddObserver(a, "OnAdsManagerReady");
  bus->AddObserver(a, "OnAdsManagerReady");  // twice: still one entry
  bus->AddObserver(silent, "OnAdsManagerReady");  // no handler: skipped quietly
  // Two entries are left from three calls: a once, and silent, which counts as an observer
  // although it has no handler.
  EXPECT_EQ(bus->ObserverCount("OnAdsManagerReady"), 2u);
  bus->PostNotification(nullptr, "OnAdsManagerReady");
  EXPECT_EQ(got, std::vector<std::string>{"ready:OnAdsManagerReady"});
}

TEST(NotificationCenter, DottedNamesReachTheHandlerOfTheLastWordWithTheirData) {
  std::vector<std::string> got;
  platform::Engine engine;
  auto* a = engine.CreateObject("A")->AddComponent<Listener>(&got);
  NotificationCenter::DefaultCenter()->AddObserver(a, "Config.Updated");
  // The text is wrapped in std::string because the handler casts to exactly that type; a bare
  // literal would arrive as const char* and the cast would throw. "Config.Updated" ends in
  // "Updated", the name bound in Awake.
  NotificationCenter::DefaultCenter()->PostNotification(a, "Config.Updated", std::string("v2"));
  EXPECT_EQ(got, std::vector<std::string>{"updated:v2"});
}

TEST(NotificationCenter, DestroyedListenersAreSkippedAndDropped) {
  std::vector<std::string> got;
  platform::Engine engine;
  auto* a = engine.CreateObject("A")->AddComponent<Listener>(&got);
  auto* b = engine.CreateObject("B")->AddComponent<Listener>(&got);
  NotificationCenter* bus = NotificationCenter::DefaultCenter();
  bus->AddObserver(a, "OnAdsManagerReady");
  bus->AddObserver(b, "OnAdsManagerReady");
  engine.Destroy(&a->gameObject());
  // Destroy only marks the object until the end of the frame, so the flush is needed for a to be
  // really gone when the post runs.
  engine.FlushDestroyed();
  bus->PostNotification(nullptr, "OnAdsManagerReady");
  EXPECT_EQ(got.size(), 1u);
  EXPECT_EQ(bus->ObserverCount("OnAdsManagerReady"), 1u);
}

TEST(NotificationCenter, EmptyAndUnknownNamesOnlyLog) {
  testsupport::LogCapture log;
  std::vector<std::string> got;
  platform::Engine engine;
  auto* a = engine.CreateObject("A")->AddComponent<Listener>(&got);
  NotificationCenter* bus = NotificationCenter::DefaultCenter();
  bus->AddObserver(a, "");
  EXPECT_TRUE(log.Contains("Null name specified for notification in AddObserver."));
  bus->PostNotification(nullptr, "");
  EXPECT_TRUE(log.Contains("Null name sent to PostNotification."));

  bus->AddObserver(a, "OnAdsManagerReady");
  bus->RemoveObserver(a, "OnAdsManagerReady");
  EXPECT_FALSE(bus->HasName("OnAdsManagerReady")) << "removing the last listener removes the name";
  // A removed name and a name never used behave alike: the post is logged first, then the absence
  // of a list, and nothing is thrown.
  bus->PostNotification(nullptr, "OnAdsManagerReady");
  EXPECT_TRUE(log.Contains("PostNotification: OnAdsManagerReady"));
  EXPECT_TRUE(log.Contains("Notify list not found in PostNotification."));
  EXPECT_TRUE(got.empty());
}

TEST(NotificationCenter, AHandlerMayRegisterListenersWhileItIsDelivered) {
  std::vector<std::string> got;
  platform::Engine engine;
  // Adds another component to the very list that is being walked. The second post calls this
  // handler again, but the repeated AddObserver makes no second entry, so the Listener hears that
  // post once.
  struct Recruiter : platform::Component {
    platform::Component* recruit = nullptr;
    int calls = 0;
    void Awake() override {
      OnMessageOf<Notification>("OnAdsManagerReady", [this](const Notification&) {
        ++calls;
        NotificationCenter::DefaultCenter()->AddObserver(recruit, "OnAdsManagerReady");
      });
    }
  };
  auto* r = engine.CreateObject("R")->AddComponent<Recruiter>();
  r->recruit = engine.CreateObject("A")->AddComponent<Listener>(&got);
  NotificationCenter* bus = NotificationCenter::DefaultCenter();
  bus->AddObserver(r, "OnAdsManagerReady");
  bus->PostNotification(nullptr, "OnAdsManagerReady");
  EXPECT_TRUE(got.empty()) << "the new listener joins from the next post";
  bus->PostNotification(nullptr, "OnAdsManagerReady");
  EXPECT_EQ(got.size(), 1u);
}
