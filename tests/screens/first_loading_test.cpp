/*
 * Runs the loading screen on game time, from the first scene to the change to the game scene.
 * Scene 0 builds the catalogs and the loading bar, and scene 1 only counts its loads. The catalogs
 * are marked to survive the change, which the last checks confirm while the loading screen itself
 * is gone.
 */
#include <gtest/gtest.h>

#include "catalog/scriptable_data.h"
#include "screens/first_loading.h"
#include "tests/support/engine_fixture.h"

namespace {

class FirstLoadingTest : public testsupport::EngineFixture {
 protected:
  FirstLoadingTest() {
    engine.RegisterScene(0, [this](platform::Engine& e) {
      e.CreateObject("ScriptableData")->AddComponent<game::ScriptableData>()->isDontDestroy = true;
      loading = game::FirstLoading::Build(e);
    });
    engine.RegisterScene(1, [this](platform::Engine&) { ++gameScenesLoaded; });
    engine.LoadScene(0);
  }
  // Runs until `seconds` of game time have passed since the start.
  void RunTo(double seconds) {
    // The small slack keeps rounding in the summed frame times from costing an extra frame.
    engine.RunUntil([&] { return engine.time().time + 1e-9 >= seconds; }, 100000);
  }
  float Fill() const { return loading ? loading->fillImg->fillAmount() : -1.0f; }

  game::FirstLoading* loading = nullptr;
  int gameScenesLoaded = 0;
};

}  // namespace

TEST_F(FirstLoadingTest, TheBarClimbsInItsStepsAndTheGameSceneFollowsTheCatalogs) {
  RunTo(0.05);
  EXPECT_FALSE(game::ScriptableData::ins->AllLoaded()) << "the fetches start at 0.1 s";
  RunTo(0.5);
  EXPECT_NEAR(Fill(), 0.25f, 0.01f);
  EXPECT_TRUE(game::ScriptableData::ins->AllLoaded());
  RunTo(2.6);
  // The wider tolerance accepts 0.40 to 0.50, as the bar is still climbing.
  EXPECT_NEAR(Fill(), 0.45f, 0.05f);
  EXPECT_EQ(gameScenesLoaded, 0) << "the scene changes only after the bar's last step begins";
  RunTo(3.2);
  EXPECT_EQ(gameScenesLoaded, 1);
  EXPECT_TRUE(game::ScriptableData::ins) << "the catalogs outlive the first scene";
  EXPECT_EQ(engine.FindObject("FirstLoading"), nullptr);
}
