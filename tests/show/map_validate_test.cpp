// The map's checks: the shipped map passes them all, and each broken copy of it is refused
// with a line that names what is wrong.
#include <functional>

#include <gtest/gtest.h>

#include "platform/assets/assets.h"
#include "platform/navigation/navigation.h"
#include "show/map_nav_source.h"
#include "show/map_validate.h"
#include "tests/support/log_capture.h"
#include "tests/support/shipped_map.h"

namespace {

using game::MapLayout;

// Shared by all tests here and const for that reason; a test that needs a fault copies it first.
const MapLayout& Shipped() { return testsupport::ShippedMapLayout(); }

// Gives one text to search and to print on failure. The newline after each problem keeps a
// searched phrase from matching across two of them.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

// Returns the index of the list's first shelf in the layout. It returns 0 as well when the list
// has none, so a caller must name a list that has shelves. ShelfGroupOf's result is dereferenced
// at once, so the name must be a known one. Cases that move shelf a + 1 take the next entry,
// whatever its list.
size_t FirstOf(const MapLayout& layout, const char* list) {
  const size_t group = *game::ShelfGroupOf(list);
  for (size_t i = 0; i < layout.shop.shelves.size(); ++i)
    if (layout.shop.shelves[i].group == group) return i;
  return 0;
}

TEST(MapValidateTest, TheShippedMapIsSound) {
  testsupport::LogCapture quiet;
  const auto problems = game::ValidateMapFile(platform::ResolveAssetsFolder());
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(MapValidateTest, AMissingOrUnreadableFileIsOneLine) {
  // The size is asserted, not expected, because the next line reads problems[0]. One line only:
  // with no layout read, the other checks have nothing to report on.
  const auto problems = game::ValidateMapFile("/nonexistent");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("map/shop.json"), std::string::npos) << problems[0];
}

// The game checks the map it builds on the mesh it baked: the verdict is the tool's.
TEST(MapValidateTest, TheMeshTheGameBakedGivesTheToolsVerdict) {
  testsupport::LogCapture quiet;
  const platform::Assets addresses(nullptr, platform::ResolveAssetsFolder());
  MapLayout offStage = Shipped();
  offStage.stage.performPos = {999.0f, 0.0f, 999.0f};
  MapLayout noFloor = Shipped();
  noFloor.stage.floors.clear();
  // The list's type is written out because the addresses differ in type, one pointing to a const
  // layout and two to plain ones, and could not be deduced. Pointers also spare copying whole
  // layouts.
  for (const MapLayout* layout : std::initializer_list<const MapLayout*>{&Shipped(), &offStage, &noFloor}) {
    platform::NavMesh baked;
    // Each layout gets a new mesh baked from its own source; a mesh from another layout would
    // judge the wrong floor.
    baked.Bake(game::MapNavSource(*layout));
    // Compares the full lists of problems, so wording and order must agree too, not just whether
    // the map passes.
    EXPECT_EQ(game::ValidateMapLayout(*layout, &addresses, &baked), game::ValidateMapLayout(*layout, &addresses));
  }
  // Two empty lists would also be equal, so this checks that the baked mesh really does expose the
  // misplaced spot.
  platform::NavMesh baked;
  baked.Bake(game::MapNavSource(offStage));
  EXPECT_NE(Joined(game::ValidateMapLayout(offStage, &addresses, &baked)).find("stage.performPos"), std::string::npos);
}

struct Broken {
  const char* what;
  // Edits the layout after it was read, not its JSON, so the fault reaches the map's checks
  // without passing the reader.
  std::function<void(MapLayout&)> change;
  // Looked for anywhere in the joined problems; a fault may raise other lines beside this one, and
  // those are not checked.
  const char* says;
};

void PrintTo(const Broken& broken, std::ostream* os) { *os << broken.what; }

class MapValidateBrokenTest : public ::testing::TestWithParam<Broken> {};

// No mesh is handed over here, unlike in the test above, so these cases cover the call as made
// without one.
TEST_P(MapValidateBrokenTest, IsRefused) {
  testsupport::LogCapture quiet;
  MapLayout layout = Shipped();
  GetParam().change(layout);
  const platform::Assets addresses(nullptr, platform::ResolveAssetsFolder());
  const auto problems = game::ValidateMapLayout(layout, &addresses);
  EXPECT_NE(Joined(problems).find(GetParam().says), std::string::npos) << Joined(problems);
}

// Each case breaks one thing on a copy of the sound map. Where a distance decides, the numbers lie
// clearly on the wrong side: a rival 0.5 from the player's waiting spot is under the required 1.1,
// and a podium place raised to a height of 3 has no floor at its feet.
const Broken kBroken[] = {
    {"a list short of shelves",
     [](MapLayout& m) {
       // Walks backwards and removes the list's last shelf, turning 12 into 11 and leaving the
       // indices of the shelves before it alone. The break must follow the erase, which makes the
       // iterator invalid.
       const size_t group = *game::ShelfGroupOf("skirtShelfList");
       for (auto it = m.shop.shelves.end(); it != m.shop.shelves.begin();)
         if ((--it)->group == group) {
           m.shop.shelves.erase(it);
           break;
         }
     },
     "skirtShelfList holds 11 shelves; the map fills 12"},
    {"two shelves on one place",
     [](MapLayout& m) {
       // The second shelf is placed from the first one's position, not shifted from its own, so
       // the gap is 0.5 however the map spaces its shelves.
       const size_t a = FirstOf(m, "bagShelfList");
       m.shop.shelves[a + 1].position = m.shop.shelves[a].position + glm::vec3(0.5f, 0.0f, 0.0f);
     },
     "overlap"},
    {"circles a step apart",
     [](MapLayout& m) {
       // Apart enough that the areas keep clear, too close for a character between them.
       const size_t a = FirstOf(m, "wingShelfList");
       m.shop.shelves[a + 1].position = m.shop.shelves[a].position + glm::vec3(0.0f, 0.0f, 1.05f);
     },
     "closer than a character's width"},
    {"a shelf facing its wall",
     [](MapLayout& m) { m.shop.shelves[FirstOf(m, "dressShelfList")].yaw = 0.0f; },
     "(dressShelfList)'s circle ("},
    {"the door walled up",
     [](MapLayout& m) {
       // Copying a real wall keeps its remaining fields valid, so only the place can be at fault.
       // The yaw is set to 0 because the copied wall may be turned, and the size is meant along
       // the plain axes.
       game::LayoutWall wall = m.shop.walls.front();
       wall.name = "Bricks";
       wall.center = m.shop.door.opening.center;
       wall.size = m.shop.door.opening.size;
       wall.yaw = 0.0f;
       m.shop.walls.push_back(wall);
     },
     "(Bricks) stands across the door's opening"},
    {"the door walled up leaves the shop out of reach",
     [](MapLayout& m) {
       // The same blocked door, judged by what follows from it: the circles can no longer be
       // walked to. The extra 0.2 in x reaches 0.1 past the opening on either side, leaving no
       // slit to pass through.
       game::LayoutWall wall = m.shop.walls.front();
       wall.center = m.shop.door.opening.center;
       wall.size = m.shop.door.opening.size + glm::vec3(0.2f, 0.0f, 0.0f);
       wall.yaw = 0.0f;
       m.shop.walls.push_back(wall);
     },
     "'s circle cannot be reached from initPos"},
    {"a door wider than its opening", [](MapLayout& m) { m.shop.door.panelSize.x = 5.0f; }, "does not fit its opening"},
    {"an opening at the end of a wall",
     [](MapLayout& m) {
       // Picks the wall by name, so the case depends on the shipped map calling it WallFrontLeft;
       // were it renamed, nothing would be removed and the expected line would not appear.
       std::erase_if(m.shop.walls, [](const game::LayoutWall& w) { return w.name == "WallFrontLeft"; });
     },
     "the door's opening has no wall at its left side"},
    {"initPos near the forecourt's edge", [](MapLayout& m) { m.shop.initPos.position.x = -3.5f; },
     "the rivals' wandering area at a = -9, b = -6"},
    {"initPos turned towards the shop",
     [](MapLayout& m) { m.shop.initPos.rotation = {0.0f, 90.0f, 0.0f}; },
     "the rivals' wandering area around initPos crosses shop.walls[3] (WallFrontLeft)"},
    {"a theme listed twice", [](MapLayout& m) { m.themes[1].theme = game::ThemePool::Modern; },
     "themes lists Modern more than once"},
    {"a theme left out", [](MapLayout& m) { m.themes.pop_back(); }, "themes does not list Beach"},
    {"a picture that is no picture", [](MapLayout& m) { m.themes[0].sprite = "Decor/Beach"; },
     "which is a Prefab, not a Sprite"},
    {"a picture nowhere", [](MapLayout& m) { m.randomThemeImg = "Icons/Themes/Nowhere"; },
     "randomThemeImg names the address 'Icons/Themes/Nowhere', which is not in the address table"},
    {"the performing spot off the runway", [](MapLayout& m) { m.stage.performPos.x = 2.0f; }, "stage.performPos"},
    {"a podium place in the air", [](MapLayout& m) { m.ceremony.podium[2].position.y = 3.0f; },
     "ceremony.podium[2] (37.65, 3, 0) is not on the walkable floor"},
    {"a salon on the shelves",
     [](MapLayout& m) {
       // Puts the salon exactly on a shelf, turned by half a circle from it. Both positions belong
       // to the shop, so no conversion is needed.
       const auto& shelf = m.shop.shelves[FirstOf(m, "noShelfList")];
       m.shop.hairSalon.position = shelf.position;
       m.shop.hairSalon.yaw = shelf.yaw + 180.0f;
     },
     "and shop.hairSalon overlap"},
    {"a circle outside its area", [](MapLayout& m) { m.shelf.trigger.size.x = 0.5f; },
     "shelf.circle is not inside shelf.trigger"},
    {"a body one walks through", [](MapLayout& m) { m.shelf.body.obstacle = false; }, "shelf.body is not an obstacle"},
    {"a seat in the backdrop",
     [](MapLayout& m) {
       // The pushed copy only makes room; the next statement replaces it whole with the stray
       // seat, whose last value marks it as an obstacle.
       m.stage.pieces.push_back(m.stage.pieces.back());
       m.stage.pieces.back() = {"LostSeat", "box", {6.0f, 0.25f, -4.0f}, {0.5f, 0.5f, 0.5f}, 0.0f, "Seat", true};
     },
     "(LostSeat) stands in the classroom backdrop"},
    {"a shelf among the audience",
     [](MapLayout& m) {
       // Shelf positions count from the shop's origin. Adding the stage's position and taking away
       // the shop's turns the spot (10, 0, 4) on the stage into the shop's terms.
       auto& shelf = m.shop.shelves[FirstOf(m, "glassShelfList")];
       shelf.position = m.stage.position + glm::vec3(10.0f, 0.0f, 4.0f) - m.shop.position;
       shelf.yaw = 0.0f;
     },
     "(glassShelfList)'s circle is not on the shop's floor"},
    {"two rivals waiting on one spot", [](MapLayout& m) { m.stage.waitingPos[1] = m.stage.waitingPos[0]; },
     "stage.waitingPos[1] is closer than 1.1 to stage.waitingPos[0]"},
    {"a rival waiting where the player waits",
     [](MapLayout& m) { m.stage.waitingPos[3] = m.stage.startCatwalkPos + glm::vec3(0.5f, 0.0f, 0.0f); },
     "stage.waitingPos[3] is closer than 1.1 to stage.startCatwalkPos"},
    {"a rival waiting off the stage", [](MapLayout& m) { m.stage.waitingPos[2] = {0.0f, 0.45f, 40.0f}; },
     "stage.waitingPos[2] is not on the stage's floor"},
    {"the ceremony against the shop", [](MapLayout& m) { m.ceremony.position = {25.0f, 0.0f, 10.0f}; },
     "the floors of the shop and the ceremony are less than 1 apart"},
    {"a stage with no floor", [](MapLayout& m) { m.stage.floors.clear(); }, "stage has no floor"},
    {"nothing walkable at all",
     [](MapLayout& m) {
       // All three zones must lose their floors for the bake itself to fail; with only the stage's
       // gone, as in the case before, the complaint is about the stage.
       m.shop.floors.clear();
       m.stage.floors.clear();
       m.ceremony.floors.clear();
     },
     "the walkable mesh does not bake: "},
};

INSTANTIATE_TEST_SUITE_P(Layouts, MapValidateBrokenTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& info) {
                           // Builds the test's name from the case's description, so "a theme left
                           // out" becomes a_theme_left_out; descriptions must stay distinct once
                           // their signs are underscores.
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace
