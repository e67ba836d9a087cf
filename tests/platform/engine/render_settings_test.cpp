/*
 * Tests the per-engine render settings, above all how a tint set for a material name prefix
 * changes a material's colour. Tints go in through SetMaterialTint, and TintedColor then picks one
 * by name and blends it over the colour it is given. The tint's alpha is the strength of the
 * blend, while the result keeps the material's own alpha.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/render_settings.h"

using platform::RenderSettings;

namespace {

// Four different channels, with an alpha other than 1, so a swapped channel or an alpha taken from
// the tint shows.
constexpr glm::vec4 kOwn{0.2f, 0.4f, 0.6f, 0.5f};

void ExpectColor(const glm::vec4& got, const glm::vec4& want) {
  EXPECT_NEAR(got.r, want.r, 1e-5f);
  EXPECT_NEAR(got.g, want.g, 1e-5f);
  EXPECT_NEAR(got.b, want.b, 1e-5f);
  EXPECT_NEAR(got.a, want.a, 1e-5f);
}

}  // namespace

TEST(RenderSettings, OneSettingsPerEngine) {
  platform::Engine engine;
  RenderSettings& first = RenderSettings::Of(engine);
  first.ambientTint = {0.5f, 0.5f, 0.5f, 1.0f};
  EXPECT_EQ(&RenderSettings::Of(engine), &first);
  platform::Engine other;
  // The tint set on the first engine does not reach this one, which still has the default of
  // white.
  EXPECT_EQ(RenderSettings::Of(other).ambientTint, glm::vec4(1.0f));
}

TEST(RenderSettings, TheLongestMatchingPrefixTintsAndKeepsTheMaterialsAlpha) {
  RenderSettings settings;
  settings.SetMaterialTint("Floor", {1.0f, 0.0f, 0.0f, 1.0f});
  settings.SetMaterialTint("FloorStage", {0.0f, 1.0f, 0.0f, 1.0f});
  struct Case {
    const char* name;
    glm::vec4 want;
  };
  // Both tints have alpha 1 and so replace the colour fully. FloorStageLeft begins with both
  // prefixes and takes the longer one's green.
  const Case cases[] = {
      {"FloorShop", {1.0f, 0.0f, 0.0f, kOwn.a}},
      {"FloorStageLeft", {0.0f, 1.0f, 0.0f, kOwn.a}},
      {"Floor", {1.0f, 0.0f, 0.0f, kOwn.a}},
      {"Wall", kOwn},
      {"floor", kOwn},  // names are matched as written
      {"MyFloor", kOwn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectColor(settings.TintedColor(c.name, kOwn), c.want);
  }
}

TEST(RenderSettings, ATintsAlphaSaysHowFarAndAnEmptyPrefixTintsEverything) {
  RenderSettings settings;
  settings.SetMaterialTint("", {1.0f, 1.0f, 1.0f, 0.5f});
  // Half way from the own colour to white: 0.2 becomes 0.2 + (1 - 0.2) * 0.5 = 0.6, and likewise
  // 0.4 gives 0.7 and 0.6 gives 0.8.
  ExpectColor(settings.TintedColor("Anything", kOwn), {0.6f, 0.7f, 0.8f, kOwn.a});
  // Setting the same prefix again replaces its tint; the two do not add up.
  settings.SetMaterialTint("", {1.0f, 1.0f, 1.0f, 0.0f});
  ExpectColor(settings.TintedColor("Anything", kOwn), kOwn);
}

TEST(RenderSettings, ClearedTintsLeaveTheMaterialsOwnColour) {
  RenderSettings settings;
  settings.SetMaterialTint("Floor", {1.0f, 0.0f, 0.0f, 1.0f});
  settings.SetMaterialTint("Wall", {0.0f, 0.0f, 1.0f, 1.0f});
  settings.ClearMaterialTint("Floor");
  ExpectColor(settings.TintedColor("FloorShop", kOwn), kOwn);
  ExpectColor(settings.TintedColor("WallBack", kOwn), {0.0f, 0.0f, 1.0f, kOwn.a});
  settings.ClearMaterialTints();
  EXPECT_TRUE(settings.materialTints().empty());
  ExpectColor(settings.TintedColor("WallBack", kOwn), kOwn);
}
