// The line a finished show prints: what it reports of the profile is marked when the
// profile did not reach the disk, so no script takes unkept gold for kept.
#include "game/show_result.h"

#include <gtest/gtest.h>

namespace {

TEST(ShowResult, ALineWhoseProfileWasNotKeptSaysSo) {
  game::ShowResult result;
  result.show = 3;
  result.theme = "Beach";
  result.place = 2;
  result.stars = 18;
  result.goldWon = 200;
  result.goldAfter = 330;
  const std::string kept = game::ToJsonLine(result);
  EXPECT_EQ(kept, R"({"show":3,"theme":"Beach","candidates":[],"place":2,"stars":18,"gold_won":200,"gold_after":330})");
  result.saved = false;
  EXPECT_EQ(game::ToJsonLine(result), kept.substr(0, kept.size() - 1) + R"(,"saved":false})");
}

}  // namespace
