#pragma once
// A test with an engine and the plain services most game code asks for: an in-memory
// preference store, a hand-set wall clock and empty settings. Tests add what else they need
// with engine.Provide before creating their components.
#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/system/prefs.h"
#include "platform/system/settings.h"
#include "platform/system/wall_clock.h"

namespace testsupport {

class EngineFixture : public ::testing::Test {
 protected:
  // 12/23/2026 07:30:00 local.
  static constexpr int64_t kStartSeconds = 1798011000;

  EngineFixture() {
    engine.Provide<platform::PreferenceStore>(prefs);
    engine.Provide<platform::WallClock>(clock);
    engine.Provide<platform::Settings>(settings);
  }

  platform::Engine engine;
  std::shared_ptr<platform::MemoryPreferenceStore> prefs = std::make_shared<platform::MemoryPreferenceStore>();
  std::shared_ptr<platform::ManualWallClock> clock = std::make_shared<platform::ManualWallClock>(kStartSeconds);
  std::shared_ptr<platform::Settings> settings = std::make_shared<platform::Settings>();
};

}  // namespace testsupport
