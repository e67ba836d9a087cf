#pragma once
// The map layout the game ships, read once per test program; a failure to read it fails the
// test that asked.
#include <string>

#include <gtest/gtest.h>

#include "platform/assets/assets.h"
#include "show/map_layout.h"

namespace testsupport {

inline const game::MapLayout& ShippedMapLayout() {
  static const game::MapLayout layout = [] {
    game::MapLayout l;
    std::string error;
    const bool read = game::ReadMapLayoutFile(platform::ResolveAssetsFolder() / game::kMapLayoutFile, l, error);
    EXPECT_TRUE(read) << error;
    return l;
  }();
  return layout;
}

}  // namespace testsupport
