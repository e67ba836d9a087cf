#pragma once
// The shipped style list, loaded as the game scene loads it (with its effect templates).
#include <gtest/gtest.h>

#include "character/custom_style_manager.h"
#include "character/style_assets.h"
#include "platform/engine/engine.h"

namespace testsupport {

inline game::CustomStyleManager* LoadShippedStyles(platform::Engine& engine) {
  auto* styles = engine.CreateObject("CustomStyleManager")->AddComponent<game::CustomStyleManager>();
  styles->StartLoading(game::kStyleListAddress);
  EXPECT_TRUE(engine.RunUntil([styles] { return !styles->loading(); }, 60)) << "the style list did not load";
  EXPECT_FALSE(styles->styleList.empty());
  return styles;
}

}  // namespace testsupport
