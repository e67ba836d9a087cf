// The player wears the remembered style at every show, found again in the style list after
// a restart, and an effect hangs on the body that turns.
#include <gtest/gtest.h>

#include "character/custom_style_manager.h"
#include "character/player_effect.h"
#include "profile/player_data.h"
#include "tests/support/player_show_fixture.h"
#include "tests/support/shipped_styles.h"

namespace {

using game::Currency;
using game::StyleData;
using game::StyleType;

// Loads the shipped styles into the fixture's engine, so the tests wear real records and the
// player has a list in which to find a remembered style again.
class PlayerStylesTest : public testsupport::PlayerShowFixture {
 protected:
  PlayerStylesTest() {
    styles = testsupport::LoadShippedStyles(engine);
  }
  // Returns the first style of the type. `top` matters only for effects, where the template's
  // PlayerEffect tells whether it hangs above or behind. If none fits, the test is marked as
  // failed but goes on with an unset style.
  StyleData First(StyleType type, bool top) const {
    for (const StyleData& s : styles->styleList) {
      if (s.type != type) continue;
      if (type != StyleType::Effect) return s;
      const platform::SceneObject* effect = styles->EffectTemplate(s);
      if (effect && effect->GetComponent<game::PlayerEffect>()->isTop == top) return s;
    }
    ADD_FAILURE() << "no such style";
    return {};
  }
  // The profile as a new run reads it back from storage.
  void Restart(const game::PlayerData& profile) {
    // Going through the saved text means that only what the serializer writes and the parser reads
    // back reaches the player.
    const std::string saved = game::SerializePlayerData(profile);
    const auto read = game::ParsePlayerData(saved);
    ASSERT_TRUE(read);
    data->playerData = *read;
  }
  // Counts the children not already marked for destruction. A removed effect can still be a child
  // until the engine clears it, so childCount alone could report one that is on its way out.
  size_t Hung(const platform::Ref<platform::SceneObject>& hold) const {
    size_t n = 0;
    for (size_t i = 0; i < hold->childCount(); ++i) n += !hold->GetChild(i)->destroyPending();
    return n;
  }

  game::CustomStyleManager* styles = nullptr;
};

TEST_F(PlayerStylesTest, AfterARestartTheSavedEffectIsFoundByItsIdAndTypeNotItsAddress) {
  StyleData effect = First(StyleType::Effect, true);
  StyleData pack = First(StyleType::OutfitPack, true);
  game::PlayerData profile = data->playerData;
  profile.curEffect = effect;
  // A template address that matches nothing in this run: the effect can be found only by id and
  // type.
  profile.curEffect.effectTemplate = "an address of another run";
  profile.curOutfit = pack;
  Restart(profile);
  player->SetupPreset();
  RunUntil([&] { return player->hairType != game::HairType::None; }, 1.0);
  EXPECT_TRUE(game::IsSameStyle(player->wornEffect(), effect));
  EXPECT_EQ(Hung(player->effectTopHold), 1u);
  EXPECT_TRUE(game::IsSameStyle(player->wornOutfit(), pack));
  EXPECT_EQ(player->shirtType, pack.shirtType);
  EXPECT_EQ(player->hairType, pack.hairType);

  // An unset style, or one of the id but another type, puts nothing on.
  player->WearEffect(nullptr);
  profile.curEffect = effect;
  // The id still belongs to a real effect, so a lookup by id alone would hang it on the player.
  profile.curEffect.type = StyleType::OutfitPack;
  profile.curOutfit = StyleData{};
  Restart(profile);
  player->ResetPlayer();
  engine.RunFrames(6, 1.0 / 60);
  EXPECT_EQ(Hung(player->effectTopHold) + Hung(player->effectBackHold), 0u);
  EXPECT_EQ(player->wornEffect().styleId, 0);
  EXPECT_EQ(player->wornOutfit().styleId, 0);
}

TEST_F(PlayerStylesTest, AnEffectBehindTheBackStaysBehindItAsThePlayerTurns) {
  const StyleData back = First(StyleType::Effect, false);
  player->WearEffectStyle(back);
  engine.RunFrames(6, 1.0 / 60);
  ASSERT_EQ(Hung(player->effectBackHold), 1u);
  platform::SceneObject* model = player->model.get();
  for (float turn : {0.0f, 90.0f, 180.0f}) {
    SCOPED_TRACE(turn);
    model->SetWorldRotation(platform::RotationFromEuler({0.0f, turn, 0.0f}));
    const glm::vec3 behind = player->effectBackHold->WorldPosition() - model->WorldPosition();
    // A negative dot product on the floor plane means the holder lies behind the model's facing. A
    // holder that did not turn with the model would pass at 0 degrees and fail at 180, where
    // forward is reversed.
    EXPECT_LT(glm::dot(glm::vec2(behind.x, behind.z), glm::vec2(model->Forward().x, model->Forward().z)), 0.0f);
  }
}

TEST_F(PlayerStylesTest, TheLastEffectAskedForIsTheOneWorn) {
  const StyleData top = First(StyleType::Effect, true);
  const StyleData back = First(StyleType::Effect, false);
  player->WearEffectStyle(top);
  // No frame runs between the two requests, so the first may still be under way when the second
  // arrives; it must not hang its effect afterwards.
  player->WearEffectStyle(back);
  engine.RunFrames(6, 1.0 / 60);
  EXPECT_TRUE(game::IsSameStyle(player->wornEffect(), back));
  EXPECT_EQ(Hung(player->effectTopHold), 0u);
  EXPECT_EQ(Hung(player->effectBackHold), 1u);
  player->WearEffect(nullptr);
  EXPECT_EQ(player->wornEffect().styleId, 0);
  // Checked without running a frame: taking the effect off has to clear the worn style and mark
  // the hung object for removal within the call.
  EXPECT_EQ(Hung(player->effectBackHold), 0u);
}

}  // namespace
