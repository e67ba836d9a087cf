// The phone's local notifications on this machine: the schedule is notifications.json, kept
// across starts, shown (in the log) once the calendar clock reaches a notification's time,
// cancelled by identifier; no permission or no channel drops what is sent; a damaged file is
// set aside and a new schedule starts.
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/local/local_in_app_review_service.h"
#include "platform/local/local_notification_service.h"
#include "platform/local/local_push_messaging_service.h"
#include "platform/system/settings.h"
#include "platform/system/wall_clock.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"

namespace {

using platform::LocalNotificationService;
using Answer = LocalNotificationService::PermissionAnswer;

// 20810 whole days of 86400 s plus 27000 s, which is 7 h 30 min. Adding whole days therefore keeps
// 07:30:00 in the times expected below.
constexpr int64_t kNow = 1798011000;  // 12/23/2026 07:30:00 local

// The last argument turns exceptions off. A missing or damaged file gives a discarded value, so
// callers test is_object() or fail on the content.
nlohmann::json ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

class LocalNotificationsTest : public ::testing::Test {
 protected:
  // Stands for a start of the game: a new service on the same folder and clock finds what the last
  // one left. The channel is registered at each start, since a notification for an unknown channel
  // is dropped.
  std::unique_ptr<LocalNotificationService> Start(Answer answer = Answer::Ask) {
    auto service = std::make_unique<LocalNotificationService>(folder.path(), clock, answer);
    platform::NotificationChannel channel;
    channel.id = "default_channel";
    channel.name = "Default Channel";
    service->RegisterChannel(channel);
    return service;
  }
  // Counts `in` from kNow and not from the clock's present time, so after the clock has moved on a
  // small value lies in the past.
  int Send(LocalNotificationService& service, std::string title, int64_t in) {
    platform::LocalNotification n;
    n.title = std::move(title);
    n.text = "text";
    n.fireTime = kNow + in;
    return service.SendNotification(n, "default_channel");
  }

  testsupport::LogCapture logs;
  testsupport::ScratchFolder folder;
  // Shared with the services, so moving it here moves the time they see.
  std::shared_ptr<platform::ManualWallClock> clock = std::make_shared<platform::ManualWallClock>(kNow);
};

TEST_F(LocalNotificationsTest, TheScheduleIsAReadableFileKeptAcrossStartsAndShownWhenDue) {
  {
    auto service = Start();
    // With Answer::Ask nothing is granted until this request, and what is sent before it would be
    // dropped.
    service->RequestPermission(platform::kPostNotificationsPermission);
    EXPECT_TRUE(service->HasPermission(platform::kPostNotificationsPermission));
    EXPECT_EQ(Send(*service, "Tomorrow", 86400), 1);
    EXPECT_EQ(Send(*service, "In two days", 2 * 86400), 2);
    // Takes identifier 3, which stays used after the cancelling: the next one sent after the
    // restart gets 4.
    const int gone = Send(*service, "Cancelled", 3600);
    service->CancelNotification(gone);
    service->CancelNotification(999);  // unknown: no effect
    service->Save();
    const nlohmann::json file = ReadFile(service->path());
    // Stops here if the file could not be parsed, before the fields are looked up.
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["permissions"][std::string(platform::kPostNotificationsPermission)], "granted");
    EXPECT_EQ(file["channels"][0]["id"], "default_channel");
    EXPECT_EQ(file["channels"][0]["importance"], "default");
    ASSERT_EQ(file["scheduled"].size(), 2u);
    EXPECT_EQ(file["scheduled"][0]["title"], "Tomorrow");
    EXPECT_EQ(file["scheduled"][0]["fire_time"], "2026-12-24 07:30:00");
    EXPECT_EQ(file["scheduled"][1]["fire_seconds"], kNow + 2 * 86400);
  }
  // A day and a minute later the first has been shown while the game was closed.
  clock->Set(kNow + 86400 + 60);
  auto service = Start();
  // Start alone has to show what fell due, as no engine is attached yet. The one due after two
  // days stays scheduled.
  EXPECT_EQ(logs.Count(platform::log::Level::Info, "\"Tomorrow\""), 1);
  ASSERT_EQ(service->shown().size(), 1u);
  ASSERT_EQ(service->scheduled().size(), 1u);
  EXPECT_EQ(service->scheduled()[0].id, 2);
  EXPECT_EQ(Send(*service, "Next", 10), 4) << "identifiers go on from the file's";
  EXPECT_TRUE(service->HasPermission(platform::kPostNotificationsPermission)) << "the answer is kept";

  // While running, once a second on the engine's frames.
  platform::Engine engine;
  service->Attach(engine);
  // Brings the clock to three days and a minute after kNow, past the second notification's two
  // days.
  clock->Advance(2 * 86400);
  // 70 frames are a little over a second, enough for at least one of the checks made once a
  // second.
  engine.RunFrames(70);
  EXPECT_EQ(logs.Count(platform::log::Level::Info, "\"In two days\""), 1);
  EXPECT_TRUE(service->scheduled().empty());
  // The engine was declared after the service and is destroyed first, so the service lets go of it
  // here.
  service->Detach();
}

TEST_F(LocalNotificationsTest, WithoutPermissionOrChannelWhatIsSentIsDropped) {
  for (Answer answer : {Answer::Ask, Answer::Denied}) {
    auto service = Start(answer);
    // Two ways to have no permission: never having asked, and having asked and been refused.
    if (answer == Answer::Denied) service->RequestPermission(platform::kPostNotificationsPermission);
    EXPECT_FALSE(service->HasPermission(platform::kPostNotificationsPermission));
    EXPECT_GT(Send(*service, "Lost", 10), 0) << "an identifier all the same";
    EXPECT_TRUE(service->scheduled().empty());
  }
  // Permission is given from the start here, so the unknown channel alone accounts for the dropped
  // notification.
  auto granted = Start(Answer::Granted);
  platform::LocalNotification n;
  n.fireTime = kNow + 10;
  granted->SendNotification(n, "no_such_channel");
  EXPECT_TRUE(granted->scheduled().empty());
}

TEST_F(LocalNotificationsTest, ADamagedFileIsSetAsideAndANewScheduleStarts) {
  // JSON cut off in the middle. The stream is a temporary that closes at the end of the statement,
  // so the text is on disk before the service reads it.
  std::ofstream(folder.path() / LocalNotificationService::kFileName) << "{\"scheduled\": [1, 2,";
  auto service = Start(Answer::Granted);
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, "notifications.json.corrupt"), 1);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "notifications.json.corrupt"));
  // Nothing is taken over from the damaged file, so identifiers begin at 1 again.
  EXPECT_EQ(Send(*service, "Fresh", 10), 1);
  service->Save();
  EXPECT_EQ(ReadFile(service->path())["scheduled"].size(), 1u);
}

TEST(LocalInAppReview, EachStepIsALineAndDoneAfterItsLatency) {
  testsupport::ScratchFolder folder;
  platform::Engine engine;
  auto clock = std::make_shared<platform::ManualWallClock>(kNow);
  platform::LocalInAppReviewService review(engine, folder.path(), clock, 0.5);
  auto request = review.RequestReviewFlow();
  EXPECT_FALSE(request->IsDone());
  // The latency of 0.5 s is 30 frames, and the 31st takes the clock past it.
  engine.RunFrames(31);
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), platform::ReviewErrorCode::NoError);
  auto launch = review.LaunchReviewFlow(request->Result());
  engine.RunFrames(31);
  EXPECT_TRUE(launch->IsDone());
  EXPECT_EQ(launch->Error(), platform::ReviewErrorCode::NoError);
  // Launching without the result of a request fails, and the error can be read without a frame
  // being run. It still leaves a line, the third one below.
  EXPECT_EQ(review.LaunchReviewFlow({})->Error(), platform::ReviewErrorCode::InvalidReviewInfo);
  const auto lines = testsupport::ReadJsonLines(review.path());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["kind"], "request_review_flow");
  EXPECT_EQ(lines[1]["name"], "NoError");
  EXPECT_EQ(lines[2]["name"], "InvalidReviewInfo");

  // With no latency and the failure chosen for the request, the error is there as soon as the call
  // returns.
  platform::LocalInAppReviewService failing(engine, folder.path(), clock, 0.0,
                                            platform::LocalInAppReviewService::Fail::Request);
  EXPECT_EQ(failing.RequestReviewFlow()->Error(), platform::ReviewErrorCode::ErrorRequestingFlow);
}

TEST(LocalPushMessaging, TheTokenIsKeptAndTheInboxDeliveredOnceOnTheMainThread) {
  testsupport::ScratchFolder folder;
  std::string firstToken;
  {
    platform::Engine engine;
    platform::LocalPushMessagingService push(folder.path());
    push.Attach(engine);
    int tokens = 0;
    // The comma runs both steps: it counts the deliveries and keeps the token to compare after the
    // restart. There is no lock, so this relies on the handler running inside RunFrames on this
    // thread.
    push.Subscribe([&](const std::string& token) { ++tokens, firstToken = token; }, {});
    engine.RunFrames(2);
    EXPECT_EQ(tokens, 1);
    EXPECT_EQ(firstToken.size(), 32u);
    push.Detach();
  }
  // A developer drops a message in the inbox; the next start delivers it, then empties it.
  const auto file = folder.path() / platform::LocalPushMessagingService::kFileName;
  // Edited between two starts, when no service has the file in use.
  nlohmann::json state = ReadFile(file);
  // The explicit array makes the outer braces a list holding one message. The inner pairs of name
  // and value become its object.
  state["inbox"] = nlohmann::json::array({{{"from", "studio"}, {"message_id", "m1"}, {"data", {{"gift", "50"}}}}});
  // The temporary stream is closed at the end of this statement, before the second service is
  // built on the folder.
  std::ofstream(file) << state.dump();
  platform::Engine engine;
  platform::LocalPushMessagingService push(folder.path());
  push.Attach(engine);
  std::string token;
  std::vector<platform::PushMessage> messages;
  push.Subscribe([&](const std::string& t) { token = t; }, [&](const platform::PushMessage& m) { messages.push_back(m); });
  engine.RunFrames(3);
  EXPECT_EQ(token, firstToken);
  // Three frames ran, so a message delivered again on a later frame would make this more than one.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].from, "studio");
  EXPECT_EQ(messages[0].data.at("gift"), "50");
  // Checked in the file itself, since a message left there would be delivered again at the next
  // start.
  EXPECT_TRUE(ReadFile(file)["inbox"].empty());
  push.Detach();
}

}  // namespace
