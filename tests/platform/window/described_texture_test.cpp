// Described textures: every pattern the game's data names makes a picture, masks repeat
// without seams, and the colours a mask is drawn with follow the material.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/assets.h"
#include "platform/window/described_texture.h"

using platform::DescribedImage;
using platform::DescribePattern;
using platform::PatternUse;
using platform::Texture;

namespace {

Texture Described(std::string pattern, std::vector<glm::vec4> colors = {}) {
  Texture t;
  t.pattern = std::move(pattern);
  t.colors = std::move(colors);
  return t;
}

// Every "pattern" named anywhere in the shipped data files.
std::set<std::string> PatternsInAssets() {
  std::set<std::string> patterns;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(platform::ResolveAssetsFolder())) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    std::vector<const nlohmann::json*> stack = {&root};
    while (!stack.empty()) {
      const nlohmann::json& node = *stack.back();
      stack.pop_back();
      if (node.is_object()) {
        if (auto it = node.find("pattern"); it != node.end() && it->is_string()) patterns.insert(it->get<std::string>());
        for (const auto& item : node.items()) stack.push_back(&item.value());
      } else if (node.is_array()) {
        for (const auto& item : node) stack.push_back(&item);
      }
    }
  }
  return patterns;
}

float Channel(const DescribedImage& image, int x, int y, int c) {
  return image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)];
}

// The mean difference between two columns of an image, over every channel.
float ColumnGap(const DescribedImage& image, int a, int b) {
  float sum = 0.0f;
  for (int y = 0; y < image.height; ++y)
    for (int c = 0; c < 4; ++c) sum += std::abs(Channel(image, a, y, c) - Channel(image, b, y, c));
  return sum / static_cast<float>(image.height * 4);
}

}  // namespace

TEST(DescribedTexture, EveryPatternTheDataNamesIsKnownAndPaintsSomething) {
  const std::set<std::string> patterns = PatternsInAssets();
  ASSERT_GT(patterns.size(), 50u) << "the look, icon and decor files name their patterns";
  for (const std::string& pattern : patterns) {
    SCOPED_TRACE(pattern);
    EXPECT_TRUE(DescribePattern(pattern).known);
    const DescribedImage image = GenerateDescribedTexture(Described(pattern, {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}}));
    ASSERT_EQ(image.rgba.size(), static_cast<size_t>(image.width * image.height * 4));
    if (pattern == "solid" || pattern == "gloss" || pattern == "satin") continue;  // plain by design
    // Something on the picture differs from its first pixel.
    bool varies = false;
    for (size_t i = 4; i < image.rgba.size() && !varies; ++i) varies = std::abs(image.rgba[i] - image.rgba[i % 4]) > 3;
    EXPECT_TRUE(varies);
  }
}

TEST(DescribedTexture, PatternsAreUsedTheirOwnWay) {
  struct Case {
    const char* pattern;
    PatternUse use;
  };
  const Case cases[] = {{"planks", PatternUse::Surface}, {"strands", PatternUse::Surface},
                        {"face:smile", PatternUse::Wrapped}, {"collar", PatternUse::Wrapped},
                        {"icon:top_hat", PatternUse::Picture}, {"badge:perfect", PatternUse::Picture}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_TRUE(DescribePattern(c.pattern).known);
    EXPECT_EQ(DescribePattern(c.pattern).use, c.use);
  }
  // Faces lie over the skin beneath them; a collar is the shirt's own.
  EXPECT_TRUE(DescribePattern("face:smile").decal);
  EXPECT_FALSE(DescribePattern("collar").decal);
  EXPECT_FALSE(DescribePattern("planks").decal);
  for (const char* unknown : {"", "zebra", "face:", "face:grumpy", "icon:spaceship", "badge:", "Stripes"}) {
    SCOPED_TRACE(unknown);
    EXPECT_FALSE(DescribePattern(unknown).known);
    // An unknown pattern still gives a plain picture rather than nothing.
    const DescribedImage plain = GenerateDescribedTexture(Described(unknown));
    EXPECT_GT(plain.width, 0);
    EXPECT_FLOAT_EQ(Channel(plain, 0, 0, 0), 0.0f);
    EXPECT_NEAR(Channel(plain, 0, 0, 3), 128.0f, 1.0f) << "brightness 1";
  }
}

TEST(DescribedTexture, TheCrowdsMoodsAreRoundPicturesEachOfItsOwn) {
  const char* moods[] = {"mood:smile", "mood:grin", "mood:laugh", "mood:sad", "mood:cry", "mood:frown"};
  std::vector<DescribedImage> images;
  for (const char* mood : moods) {
    SCOPED_TRACE(mood);
    ASSERT_TRUE(DescribePattern(mood).known);
    EXPECT_EQ(DescribePattern(mood).use, PatternUse::Picture) << "drawn flat in its own colours, on a screen";
    images.push_back(GenerateDescribedTexture(Described(mood, {{0.56f, 0.77f, 1, 1}, {0.12f, 0.16f, 0.27f, 1}})));
    const DescribedImage& image = images.back();
    EXPECT_FLOAT_EQ(Channel(image, 0, 0, 3), 0.0f) << "round: its corners stay clear";
    EXPECT_GT(Channel(image, image.width / 2, image.height / 2, 3), 250.0f);
  }
  for (size_t a = 0; a < images.size(); ++a)
    for (size_t b = a + 1; b < images.size(); ++b) {
      float gap = 0.0f;
      for (size_t i = 0; i < images[a].rgba.size(); ++i) gap += std::abs(images[a].rgba[i] - images[b].rgba[i]);
      EXPECT_GT(gap / static_cast<float>(images[a].rgba.size()), 0.5f) << moods[a] << " and " << moods[b] << " look alike";
    }
  EXPECT_FALSE(DescribePattern("mood:grumpy").known);
}

TEST(DescribedTexture, SurfacesRepeatWithoutASeam) {
  for (const char* pattern : {"stripes", "planks", "knit", "plaid", "floral", "waves", "sequins", "strands"}) {
    SCOPED_TRACE(pattern);
    const DescribedImage image = GenerateDescribedTexture(Described(pattern));
    // The last column runs on into the first as smoothly as neighbouring columns do.
    float inside = 0.0f;
    for (int x = 1; x < image.width; ++x) inside += ColumnGap(image, x - 1, x);
    inside /= static_cast<float>(image.width - 1);
    EXPECT_LT(ColumnGap(image, image.width - 1, 0), inside * 2.5f + 2.0f);
  }
}

TEST(DescribedTexture, MasksShareAPictureWhateverTheirColoursAndPicturesDoNot) {
  const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
  EXPECT_EQ(DescribedTextureKey(Described("stripes", {red})), DescribedTextureKey(Described("stripes", {blue, red})));
  EXPECT_NE(DescribedTextureKey(Described("stripes", {red})), DescribedTextureKey(Described("dots", {red})));
  EXPECT_NE(DescribedTextureKey(Described("icon:cap", {red})), DescribedTextureKey(Described("icon:cap", {blue})));
  // A description asking for fewer pixels than a pattern needs gets the pattern's own.
  Texture small = Described("stripes");
  small.width = small.height = 16;
  EXPECT_EQ(DescribedTextureKey(small), DescribedTextureKey(Described("stripes")));
  EXPECT_EQ(GenerateDescribedTexture(small).width, DescribePattern("stripes").size.x);
}

TEST(DescribedTexture, AMaterialsColourRecoloursTheBaseAndTheOthersFollow) {
  const glm::vec4 brown(0.5f, 0.25f, 0.1f, 1.0f), streak(0.7f, 0.45f, 0.3f, 1.0f);
  const Texture hair = Described("strands", {brown, streak});
  const auto info = DescribePattern("strands");

  const auto own = platform::MaskPalette(hair, info, std::nullopt);
  EXPECT_EQ(own[0], brown);
  EXPECT_EQ(own[1], streak);

  // The salon's blonde: the streaks stay the same step lighter.
  const glm::vec4 blonde(0.9f, 0.8f, 0.3f, 1.0f);
  const auto dyed = platform::MaskPalette(hair, info, blonde);
  EXPECT_EQ(dyed[0], blonde);
  EXPECT_NEAR(dyed[1].r, 1.0f, 1e-6f) << "clamped";
  EXPECT_NEAR(dyed[1].g, 1.0f, 1e-6f);
  EXPECT_NEAR(dyed[1].b, 0.5f, 1e-6f);

  // One colour given: the second is made to read against the base.
  const auto single = platform::MaskPalette(Described("stripes", {glm::vec4(0.1f, 0.1f, 0.3f, 1.0f)}), DescribePattern("stripes"), std::nullopt);
  EXPECT_GT(single[1].r + single[1].g + single[1].b, 0.5f * 3.0f * 0.5f) << "lighter on a dark base";
  // The material's alpha carries to every slot.
  for (const glm::vec4& c : platform::MaskPalette(hair, info, glm::vec4(blonde.r, blonde.g, blonde.b, 0.4f))) EXPECT_FLOAT_EQ(c.a, 0.4f);
}

TEST(DescribedTexture, AFaceIsPaintedOverTheSkin) {
  const glm::vec4 ink(0.17f, 0.17f, 0.17f, 1.0f), accent(0.4f, 0.7f, 1.0f, 1.0f), cheeks(1.0f, 0.7f, 0.8f, 1.0f);
  const Texture face = Described("face:smile", {ink, accent, cheeks});
  const auto info = DescribePattern("face:smile");
  // White (the emotion items' colour) stands for the default skin; any other colour is the skin.
  EXPECT_EQ(platform::MaskPalette(face, info, glm::vec4(1.0f))[0], platform::kDefaultSkin);
  const glm::vec4 tan(0.55f, 0.33f, 0.14f, 1.0f);
  const auto palette = platform::MaskPalette(face, info, tan);
  EXPECT_EQ(palette[0], tan);
  EXPECT_EQ(palette[1], ink);
  EXPECT_EQ(palette[2], accent);
  EXPECT_EQ(palette[3], cheeks);

  // The features sit at the front (u = 0.5, a little below the middle); the back is bare skin.
  const DescribedImage image = GenerateDescribedTexture(face);
  float frontInk = 0.0f;
  float backInk = 0.0f;
  for (int y = image.height / 4; y < image.height / 2; ++y)
    for (int dx = -image.width / 12; dx < image.width / 12; ++dx) {
      frontInk += Channel(image, image.width / 2 + dx, y, 0);
      backInk += Channel(image, (image.width + dx) % image.width, y, 0);
    }
  EXPECT_GT(frontInk, 5000.0f);
  EXPECT_EQ(backInk, 0.0f);
}

TEST(DescribedTexture, PicturesHoldTheirColoursOnAClearGround) {
  const glm::vec4 pink(1.0f, 0.31f, 0.55f, 1.0f), white(1.0f), tile(1.0f, 0.89f, 0.93f, 1.0f);
  const DescribedImage badge = GenerateDescribedTexture(Described("badge:good", {pink, white}));
  EXPECT_EQ(Channel(badge, 0, badge.height - 1, 3), 0.0f) << "the corner is clear";
  EXPECT_EQ(Channel(badge, badge.width / 2, badge.height * 56 / 100, 3), 255.0f) << "the rosette is solid";
  // An icon with a third colour lies on a tile of it.
  const DescribedImage icon = GenerateDescribedTexture(Described("icon:sneaker", {pink, white, tile}));
  EXPECT_NEAR(Channel(icon, 8, icon.height / 2, 1), tile.g * 255.0f, 2.0f);
  EXPECT_NEAR(Channel(icon, 8, icon.height / 2, 3), 255.0f, 1.0f);
}
