/*
 * Checks the gold count-up on a bare text object, apart from any screen. The balance and the text
 * both start at 500; the routine pays and saves at once, waits a second and then raises the text
 * in fifty steps. Watch steps the frames and keeps each change of the text, which is compared with
 * a list worked out from the step size.
 */
#include "screens/gold_count_up.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/screens/screen_show_fixture.h"

namespace {

class GoldCountUpTest : public testsupport::ScreenShowFixture {
 protected:
  GoldCountUpTest() {
    platform::SceneObject* object = engine.CreateObject("GoldText");
    text = object->AddComponent<platform::Text>();
    text->text = "500";
    data->playerData.coin = 500;
  }

  // What the text showed at each frame it changed, from now for `seconds`.
  std::vector<std::string> Watch(double seconds) {
    std::vector<std::string> shown;
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
      engine.Step(kFrame);
      if (shown.empty() || shown.back() != text->text) shown.push_back(text->text);
    }
    return shown;
  }

  platform::Text* text = nullptr;
};

struct CountCase {
  int value;
  int step;
};
std::ostream& operator<<(std::ostream& out, const CountCase& c) { return out << c.value << " gold"; }

class GoldCountStepsTest : public GoldCountUpTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(GoldCountStepsTest, ThePaymentComesAtOnceAndTheTextCountsUpInFiftySteps) {
  const CountCase& c = GetParam();
  const int saves = store->saves;
  const double started = Now();
  text->StartRoutine(game::GoldCountUp(text, c.value));
  EXPECT_EQ(data->playerData.coin, 500 + c.value);
  EXPECT_EQ(store->saves, saves + 1);
  const auto earned = analytics->Named("earn_virtual_currency");
  ASSERT_EQ(earned.size(), 1u);

  RunTo(started + 1.0 - kFrame);
  EXPECT_EQ(text->text, "500") << "a second passes first";
  const std::vector<std::string> shown = Watch(2.0);
  ASSERT_FALSE(shown.empty());
  std::vector<std::string> expected;
  // Repeats are dropped as in Watch. A value of 75 has step 1, so the list runs 500 to 549 and
  // then jumps to 575; 30 has step 0, leaving just 500 and 530.
  for (int i = 0; i < 50; ++i) {
    const std::string value = std::to_string(500 + i * c.step);
    if (expected.empty() || expected.back() != value) expected.push_back(value);
  }
  if (expected.back() != std::to_string(500 + c.value)) expected.push_back(std::to_string(500 + c.value));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(Sounds(feeling->addGoldSound), 10) << "a chime every fifth step";
}

INSTANTIATE_TEST_SUITE_P(Values, GoldCountStepsTest,
                         ::testing::Values(CountCase{150, 3}, CountCase{75, 1}, CountCase{30, 0}));

TEST_F(GoldCountUpTest, StoppingTheCountEarlyKeepsThePayment) {
  platform::RoutineHandle count = text->StartRoutine(game::GoldCountUp(text, 225));
  // The count is under way 0.2 s after its first second, so the stop falls between the payment and
  // the final total.
  RunSeconds(1.2);
  text->StopRoutine(count);
  EXPECT_EQ(data->playerData.coin, 725);
  const std::string stopped = text->text;
  RunSeconds(1.0);
  EXPECT_EQ(text->text, stopped);
}

}  // namespace
