// The rating request: five stars go to the in-app review (a line each in reviews.jsonl) and
// the popup closes half a second later; fewer stars open the form, whose cancel leaves the
// player unrated and whose submit rates for good; a rated player never sees it again; the
// start screen opens it on its five-show rhythm.
#include <gtest/gtest.h>

#include "platform/local/local_in_app_review_service.h"
#include "screens/canvas_app_rating.h"
#include "tests/screens/start_screen_fixture.h"
#include "tests/support/json_lines.h"

namespace {

using game::CanvasAppRating;
using game::CanvasID;

class CanvasAppRatingTest : public testsupport::StartScreenFixture {
 protected:
  CanvasAppRatingTest() {
    // The last argument is how long the service takes to answer. At 0.2 seconds it answers before
    // the popup's half-second close, so the review can be launched.
    review = std::make_shared<platform::LocalInAppReviewService>(engine, folder.path(), clock, 0.2);
    engine.Provide<platform::InAppReviewService>(review);
    rating = CanvasAppRating::Build();
  }

  void OpenRating() {
    uiManager->OpenCanvas(CanvasID::CanvasAppRating);
    engine.Step(kFrame);
  }
  std::vector<std::string> ReviewKinds() const {
    std::vector<std::string> kinds;
    // One entry such as "request_review_flow NoError" per logged line, in the order written, so a
    // test can compare both the calls and their sequence.
    for (const auto& line : testsupport::ReadJsonLines(review->path())) kinds.push_back(line["kind"].get<std::string>() + " " + line["name"].get<std::string>());
    return kinds;
  }

  testsupport::ScratchFolder folder;
  std::shared_ptr<platform::LocalInAppReviewService> review;
  CanvasAppRating* rating = nullptr;
};

TEST_F(CanvasAppRatingTest, FiveStarsAskForTheReviewAndCloseHalfASecondLater) {
  OpenRating();
  ASSERT_TRUE(rating->isOpen());
  const int saves = store->saves;
  const double voted = engine.time().time;
  // Star paths count from zero, so 4 is the fifth star.
  EXPECT_EQ(Press(CanvasAppRating::StarPath(4).c_str()), platform::PressOutcome::Pressed);
  for (const auto& on : rating->starOns) EXPECT_TRUE(on->activeSelf());
  EXPECT_TRUE(data->playerData.isRated);
  EXPECT_EQ(store->saves, saves + 1);
  EXPECT_TRUE(rating->isRated);
  const double closed = TimeWhen([this] { return !rating->isOpen(); }, 2.0);
  // The closing is only seen at a frame's end, hence the slack of two frames.
  EXPECT_NEAR(closed - voted, CanvasAppRating::kCloseDelay, 2 * kFrame);
  EXPECT_EQ(ReviewKinds(), (std::vector<std::string>{"request_review_flow NoError", "launch_review_flow NoError"}));
  for (const char* step : {"ie_RequestReview 1", "ie_RequestReview 2", "ie_RequestReview 3", "ie_RequestReview 4"})
    EXPECT_TRUE(logs.Contains(step)) << step;

  // Rated: the popup stays closed however it is asked for.
  OpenRating();
  EXPECT_FALSE(rating->isOpen());
}

TEST_F(CanvasAppRatingTest, AReviewTooSlowToAnswerIsNeverLaunchedAndThePlayerStillCountsAsRated) {
  // Two seconds is longer than the popup stays open. Closing it stops the routine still waiting
  // for the answer, so the launch step is not reached.
  review = std::make_shared<platform::LocalInAppReviewService>(engine, folder.path(), clock, 2.0);
  engine.Provide<platform::InAppReviewService>(review);
  OpenRating();
  EXPECT_EQ(Press(CanvasAppRating::StarPath(4).c_str()), platform::PressOutcome::Pressed);
  // Long enough for both the closing and the late answer to have passed.
  RunFor(4.0);
  EXPECT_FALSE(rating->isOpen());
  EXPECT_EQ(ReviewKinds(), (std::vector<std::string>{"request_review_flow NoError"}));
  EXPECT_FALSE(logs.Contains("ie_RequestReview 2")) << "the closing ended the routine";
  // The vote itself sets the flag; it does not wait for the review to finish.
  EXPECT_TRUE(data->playerData.isRated);
}

TEST_F(CanvasAppRatingTest, FewerStarsOpenTheFormWhoseCancelLeavesThePlayerUnrated) {
  OpenRating();
  const int saves = store->saves;
  EXPECT_EQ(Press(CanvasAppRating::StarPath(2).c_str()), platform::PressOutcome::Pressed);
  // Index 2 lights stars 0 to 2 and leaves 3 dark.
  EXPECT_TRUE(rating->starOns[2]->activeSelf());
  EXPECT_FALSE(rating->starOns[3]->activeSelf());
  EXPECT_TRUE(Shown(CanvasAppRating::kInputPath));
  EXPECT_TRUE(Shown(CanvasAppRating::kSubmitPath));
  EXPECT_EQ(rating->bg->GetComponent<platform::RectLayout>()->sizeDelta, CanvasAppRating::kFormSize);
  // Typed text goes nowhere.
  auto* field = platform::FindObjectByPath(engine, CanvasAppRating::kInputPath)->GetComponent<platform::InputField>();
  EXPECT_EQ(Press(CanvasAppRating::kInputPath), platform::PressOutcome::Pressed);
  // Confirms the focus here, so that its loss after the cancel means something.
  ASSERT_TRUE(field->focused());
  field->Type("More dresses please");
  EXPECT_EQ(TextAt("CanvasAppRating/Bg/InputField/Text"), "More dresses please");
  EXPECT_EQ(Press(CanvasAppRating::kCancelPath), platform::PressOutcome::Pressed);
  EXPECT_FALSE(rating->isOpen());
  EXPECT_FALSE(data->playerData.isRated);
  EXPECT_EQ(store->saves, saves);
  EXPECT_FALSE(field->focused()) << "a hidden field gives the keyboard back";

  // Offered again; this time the form is sent.
  OpenRating();
  // Opening must reset the popup: the form shown at the last visit is hidden again and the plain
  // choice is back.
  EXPECT_FALSE(Shown(CanvasAppRating::kInputPath));
  EXPECT_TRUE(Shown(CanvasAppRating::kNotNowPath));
  EXPECT_EQ(Press(CanvasAppRating::StarPath(0).c_str()), platform::PressOutcome::Pressed);
  EXPECT_EQ(Press(CanvasAppRating::kSubmitPath), platform::PressOutcome::Pressed);
  EXPECT_FALSE(rating->isOpen());
  EXPECT_TRUE(data->playerData.isRated);
  // The count in saves was read before the first visit, so the single extra write covers both:
  // none for the cancel, one for the submit.
  EXPECT_EQ(store->saves, saves + 1);
  // Submitting the form rates the player without a call to the review service.
  EXPECT_TRUE(ReviewKinds().empty());
  for (const auto& line : logs.lines()) EXPECT_EQ(line.text.find("More dresses"), std::string::npos);
}

TEST_F(CanvasAppRatingTest, TheStartScreenAsksOnItsFiveShowRhythm) {
  // The default phase 3 opens it at 2, 7, 12 ... shows played.
  for (int playTime = 0; playTime <= 12; ++playTime) {
    SCOPED_TRACE(playTime);
    // Closes a popup left open by the round before, which would otherwise pass for a new one, as
    // at 3 after 2.
    uiManager->CloseCanvas(CanvasID::CanvasAppRating);
    data->playerData.playTime = playTime;
    Open();
    EXPECT_EQ(rating->isOpen(), playTime % 5 == 2);
  }
  remote.show_rate_off_country = false;
  uiManager->CloseCanvas(CanvasID::CanvasAppRating);
  // Seven opened it in the loop above, so only the flag can keep it closed now.
  data->playerData.playTime = 7;
  Open();
  EXPECT_FALSE(rating->isOpen());
}

}  // namespace
