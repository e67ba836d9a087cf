/*
 * Checks how the leader board turns a ranked candidate list into six rows of name, score and
 * reward, how the player is paid, and when the end screen takes over. The fixture gives the six
 * rewards distinct values, so a mixed-up place cannot pass by chance, and starts the player at 40
 * stars. Rank must come before Open, because opening the board both reads the list and pays the
 * player. The timing tests then step game time, or press the next button, to watch the hand-over.
 */
#include "screens/canvas_leader_board.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/material.h"
#include "screens/canvas_end.h"
#include "tests/screens/screen_show_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using game::CanvasLeaderBoard;
using game::CanvasID;
using game::Candidate;
using platform::PressOutcome;

class LeaderBoardTest : public testsupport::ScreenShowFixture {
 protected:
  static constexpr int kRewards[6] = {300, 200, 150, 100, 75, 50};

  LeaderBoardTest() {
    rewards.top1_reward = kRewards[0];
    rewards.top2_reward = kRewards[1];
    rewards.top3_reward = kRewards[2];
    rewards.top4_reward = kRewards[3];
    rewards.top5_reward = kRewards[4];
    rewards.top6_reward = kRewards[5];
    config->rmtConfig = &rewards;
    board = CanvasLeaderBoard::Build();
    end = game::CanvasEnd::Build();
    data->playerData.starEarn = 40;
  }

  // Six contestants with the player in `place` (1-based).
  void Rank(int place) {
    // The order of the list alone sets the places, and the player's score stays 7. Rank(4) gives
    // Ava 11, Mia 10, Zoe 9, the player 7, Lea 7, Ivy 6. `place` must be 1 to 6, or the sixth pass
    // would read past the five names.
    const std::vector<std::string> others = {"Ava", "Mia", "Zoe", "Lea", "Ivy"};
    map->candidateList.clear();
    size_t next = 0;
    for (int p = 1; p <= 6; ++p) {
      if (p == place)
        map->candidateList.emplace_back(Candidate::kPlayerName, 7);
      else
        map->candidateList.emplace_back(others[next++], 12 - p);
    }
  }

  void Open() { screens->OpenCanvas(CanvasID::CanvasLeaderBoard); }
  static glm::vec4 Html(const char* text) {
    glm::vec4 c(0.0f);
    platform::ParseHtmlColor(text, c);
    return c;
  }

  game::RemoteConfigData rewards;
  CanvasLeaderBoard* board = nullptr;
  game::CanvasEnd* end = nullptr;
};

TEST_F(LeaderBoardTest, ThePlayerInFourthPlaceIsPaidTheFourthRewardInAPinkRow) {
  Rank(4);
  const int savesBefore = store->saves;
  Open();
  for (size_t i = 0; i < 6; ++i) {
    const Candidate& c = map->candidateList[i];
    EXPECT_EQ(board->nameList[i]->text, c.name) << i;
    EXPECT_EQ(board->startList[i]->text, std::to_string(c.score)) << i;
    EXPECT_EQ(board->coinList[i]->text, std::to_string(kRewards[i])) << i;
    const glm::vec4 expected = Html(i == 3 ? CanvasLeaderBoard::kPlayerColor : CanvasLeaderBoard::kTextColor);
    EXPECT_EQ(board->nameList[i]->color, expected) << i;
    EXPECT_EQ(board->placeList[i]->color, expected) << i;
  }
  EXPECT_EQ(player->reward, kRewards[3]);
  EXPECT_EQ(player->starGet, 7);
  // The fixture's 40 stars plus the 7 of this show; the second open below adds 7 more and makes
  // 54.
  EXPECT_EQ(data->playerData.starEarn, 47);
  EXPECT_GT(store->saves, savesBefore) << "the stars are saved";

  // The next show: the pink moves with the player and black comes back.
  Rank(1);
  Open();
  EXPECT_EQ(board->nameList[0]->color, Html(CanvasLeaderBoard::kPlayerColor));
  EXPECT_EQ(board->nameList[3]->color, Html(CanvasLeaderBoard::kTextColor));
  EXPECT_EQ(player->reward, kRewards[0]);
  EXPECT_EQ(data->playerData.starEarn, 54);
}

TEST_F(LeaderBoardTest, StarsAtTheirLimitStayThere) {
  // Three below the limit, so the show's 7 stars must stop at the limit instead of overflowing the
  // signed integer.
  data->playerData.starEarn = std::numeric_limits<int32_t>::max() - 3;
  Rank(4);
  Open();
  EXPECT_EQ(data->playerData.starEarn, std::numeric_limits<int32_t>::max());
  Open();
  EXPECT_EQ(data->playerData.starEarn, std::numeric_limits<int32_t>::max()) << "a second show adds nothing past the limit";
}

TEST_F(LeaderBoardTest, TheEndScreenFollowsSixSecondsAfterOpening) {
  Rank(2);
  const double opened = Now();
  Open();
  // Looking one frame before and one frame after the due time pins the change of screens to that
  // moment.
  RunTo(opened + CanvasLeaderBoard::kAutoCloseTime - kFrame);
  EXPECT_TRUE(board->isOpen());
  EXPECT_FALSE(end->isOpen());
  RunTo(opened + CanvasLeaderBoard::kAutoCloseTime + kFrame);
  EXPECT_FALSE(board->isOpen());
  EXPECT_TRUE(end->isOpen());
  RunSeconds(7.0);
  EXPECT_EQ(Events("level_complete"), 1);
}

TEST_F(LeaderBoardTest, NextAtTwoSecondsOpensTheEndScreenOnce) {
  Rank(5);
  Open();
  RunSeconds(2.0);
  const int clicks = Sounds(feeling->clickSound);
  ASSERT_EQ(Press(CanvasLeaderBoard::kNextPath), PressOutcome::Pressed);
  EXPECT_EQ(Sounds(feeling->clickSound), clicks + 1);
  EXPECT_FALSE(board->isOpen());
  EXPECT_TRUE(end->isOpen());
  // Ten seconds after the open in all, so a countdown left over from it would have had time to
  // act.
  RunSeconds(8.0);
  EXPECT_EQ(Events("level_complete"), 1) << "the six-second action went with the closed screen";
  EXPECT_EQ(data->playerData.starEarn, 47) << "the stars are paid once";
}

TEST_F(LeaderBoardTest, OpeningAgainRestartsTheCountdownRatherThanAddingOne) {
  Rank(3);
  Open();
  // The first countdown would run out two seconds after the reopening, long before the checks
  // below.
  RunSeconds(4.0);
  const double reopened = Now();
  Open();
  RunTo(reopened + CanvasLeaderBoard::kAutoCloseTime - kFrame);
  EXPECT_FALSE(end->isOpen()) << "the first countdown was dropped";
  RunTo(reopened + CanvasLeaderBoard::kAutoCloseTime + kFrame);
  EXPECT_TRUE(end->isOpen());
  RunSeconds(3.0);
  EXPECT_EQ(Events("level_complete"), 1);
}

TEST_F(LeaderBoardTest, MoreCandidatesThanRowsArePaidButNotShown) {
  testsupport::LogCapture logs;
  Rank(6);
  // Rank(6) puts the player last; Uma in front moves everyone down one, so Ivy takes the sixth row
  // and the player has none to turn pink.
  map->candidateList.insert(map->candidateList.begin(), Candidate("Uma", 20));  // the player is seventh
  Open();
  EXPECT_EQ(board->nameList[0]->text, "Uma");
  EXPECT_EQ(board->nameList[5]->text, "Ivy");
  EXPECT_EQ(player->reward, kRewards[5]) << "any place past the fifth pays the sixth reward";
  EXPECT_EQ(data->playerData.starEarn, 47);
  for (const auto& name : board->nameList) EXPECT_EQ(name->color, Html(CanvasLeaderBoard::kTextColor));
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, "7 candidates for 6 rows"), 1);
}

TEST_F(LeaderBoardTest, FewerCandidatesLeaveTheirRowsEmpty) {
  Rank(2);
  // This open fills all six rows, so the second one has to clear the old text of the last two. The
  // four left are Ava, the player, Mia and Zoe.
  Open();
  map->candidateList.resize(4);
  Open();
  EXPECT_EQ(board->nameList[3]->text, "Zoe");
  for (size_t i = 4; i < 6; ++i) {
    EXPECT_EQ(board->nameList[i]->text, "") << i;
    EXPECT_EQ(board->startList[i]->text, "") << i;
    EXPECT_EQ(board->coinList[i]->text, "") << i;
  }
}

}  // namespace
