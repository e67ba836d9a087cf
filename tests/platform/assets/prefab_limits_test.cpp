// Prefabs are read through the guarded reader: the recursion over "children" is bounded by
// its depth limit, and an error shows no large value.
#include <string>

#include <gtest/gtest.h>

#include "platform/assets/prefab.h"

namespace {

// `levels` objects, each the only child of the one above.
std::string Chain(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
  text += "{}";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

TEST(PrefabLimits, ChildrenNestDownToTheReadersLimitAndNoFurther) {
  std::string error;
  auto object = platform::ReadPrefab(Chain(63), error, "decors/deep.json");
  ASSERT_TRUE(object) << error;
  int depth = 0;
  for (const platform::SceneObject* o = object.get(); o->childCount() > 0; o = o->GetChild(0)) ++depth;
  EXPECT_EQ(depth, 63);

  EXPECT_FALSE(platform::ReadPrefab(Chain(100000), error, "decors/deep.json"));
  EXPECT_EQ(error.rfind("decors/deep.json nests deeper than 128 levels at byte ", 0), 0u) << error;
}

TEST(PrefabLimits, ABadColourShowsOnlyAShortText) {
  std::string error;
  EXPECT_FALSE(platform::ReadPrefab(R"({"materials": {"m": {"color": "red"}}})", error));
  EXPECT_NE(error.find("a colour is not \"#RRGGBB\": \"red\""), std::string::npos) << error;
  EXPECT_FALSE(platform::ReadPrefab(R"({"materials": {"m": {"color": ")" + std::string(100000, 'x') + "\"}}}", error));
  EXPECT_NE(error.find("a colour is not \"#RRGGBB\": a string"), std::string::npos) << error;
  EXPECT_LT(error.size(), 200u);
  EXPECT_FALSE(platform::ReadPrefab(R"({"materials": {"m": {"color": [[[[1]]]]}}})", error));
  EXPECT_NE(error.find("a colour is not \"#RRGGBB\": an array"), std::string::npos) << error;
}

}  // namespace
