// The changing cabin: a mark per slot from the theme score of what is worn, half a second
// after each entry; the way back to shopping; the clock running out inside.
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include <gtest/gtest.h>

#include "catalog/game_config.h"
#include "platform/engine/renderer.h"
#include "show/map_manager.h"
#include "tests/screens/shopping_screens_fixture.h"

namespace {

using game::CanvasCabin;
using game::CanvasGameplay;
using game::CanvasID;
using Slot = CanvasCabin::Slot;
using Mark = CanvasCabin::Mark;

// A type of kind T with `score` under some theme, and that theme.
template <class T>
std::optional<std::pair<T, game::ThemePool>> ScoredType(const game::GameConfig& config, int score) {
  // The first match in catalog order wins. A missing catalog and a score no record has both come
  // back as nullopt, which callers must check before using the type.
  const auto* catalog = config.CatalogField<T>();
  if (!catalog) return std::nullopt;
  for (const auto& record : game::KindTraits<T>::List(*catalog)) {
    // None means an empty slot, so a score found there could not test the mark of a worn item.
    if (record.type == T::None) continue;
    for (const auto& [theme, s] : record.mappingDict)
      if (s == score) return std::make_pair(record.type, theme);
  }
  return std::nullopt;
}

class CanvasCabinTest : public testsupport::ShoppingScreensFixture {
 protected:
  // Into the cabin the way a player goes, and the half second until the marks are up.
  void EnterCabin() {
    // A failed ASSERT ends only this helper, not the test that called it.
    ASSERT_EQ(Press(CanvasGameplay::kCabinButtonPath), platform::PressOutcome::Pressed);
    // Just past the half second, so the marks are up but hardly any shopping time is used.
    RunSeconds(0.55);
  }
  // Looks for all three marks rather than stopping at the first, so two shown together or none at
  // all fail the test. Empty is returned when none is found, which lets the caller go on; it is
  // then not proof of an empty slot.
  Mark ShownMark(Slot slot) const {
    std::optional<Mark> shown;
    for (Mark mark : {Mark::Perfect, Mark::NotBad, Mark::Empty}) {
      if (!Shown(CanvasCabin::MarkPath(slot, mark))) continue;
      EXPECT_FALSE(shown) << "two marks on " << CanvasCabin::kSlotNames[static_cast<size_t>(slot)];
      shown = mark;
    }
    EXPECT_TRUE(shown) << "no mark on " << CanvasCabin::kSlotNames[static_cast<size_t>(slot)];
    return shown.value_or(Mark::Empty);
  }
  bool GroupShown(Slot slot) const { return Shown(CanvasCabin::GroupPath(slot)); }
  int GroupsShown() const {
    int n = 0;
    for (size_t i = 0; i < CanvasCabin::kSlotCount; ++i) n += GroupShown(static_cast<Slot>(i));
    return n;
  }
};

// What one slot wears and the mark it must get.
struct MarkCase {
  const char* name;
  Slot slot;
  int score;
  Mark expected;
  // Puts a type scored `score` into the slot; the theme it has that score under, if any.
  std::function<std::optional<game::ThemePool>(const game::GameConfig&, game::Character&, int)> wear;
};
// GoogleTest finds this by name and type to print a parameter; the struct has no stream operator,
// so it would print raw bytes otherwise.
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

// Dresses the character and hands back the theme under which that item has the score, since the
// mark depends on both. With no such item the slot is left as it was.
template <class T>
std::optional<game::ThemePool> Wear(const game::GameConfig& config, game::Character& character, int score) {
  auto scored = ScoredType<T>(config, score);
  if (!scored) return std::nullopt;
  character.SlotOf<T>() = scored->first;
  return scored->second;
}

class CabinMarkTest : public CanvasCabinTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(CabinMarkTest, TheWornItemsThemeScoreDecidesTheMark) {
  const MarkCase& c = GetParam();
  // The item is put on first because it decides the theme, and both are set before shopping
  // starts.
  const auto theme = c.wear(*config, *player, c.score);
  ASSERT_TRUE(theme) << "the catalogs hold a record scored " << c.score;
  Theme(*theme);
  StartShopping();
  EnterCabin();
  EXPECT_EQ(ShownMark(c.slot), c.expected);
  // A full dress and a top with a skirt exclude each other. Of the eleven slots, nine groups show
  // with a dress and ten without.
  const bool dress = c.slot == Slot::Dress;
  for (size_t i = 0; i < CanvasCabin::kSlotCount; ++i) {
    const auto slot = static_cast<Slot>(i);
    if (slot == c.slot) continue;
    if (dress && (slot == Slot::Shirt || slot == Slot::Skirt)) {
      EXPECT_FALSE(GroupShown(slot)) << "a full dress stands for the top and the bottom";
      continue;
    }
    if (!dress && slot == Slot::Dress) {
      EXPECT_FALSE(GroupShown(slot)) << "no dress, no dress group";
      continue;
    }
    EXPECT_TRUE(GroupShown(slot)) << CanvasCabin::kSlotNames[i];
    // Nothing else is worn, so a mark other than Empty here would come from the tested item
    // leaking into another slot.
    EXPECT_EQ(ShownMark(slot), Mark::Empty) << CanvasCabin::kSlotNames[i];
  }
}

// The scores sit at the limits: 2 and 3 for a single item, 7 and 8 for a full dress, which stands
// for more than one. An emotion at 0 is still NotBad, because Empty is kept for a slot with
// nothing in it. The names become test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Slots, CabinMarkTest,
    ::testing::Values(MarkCase{"HatAtThreeIsPerfect", Slot::Hat, 3, Mark::Perfect, Wear<game::HatType>},
                      MarkCase{"HatAtTwoIsNotBad", Slot::Hat, 2, Mark::NotBad, Wear<game::HatType>},
                      MarkCase{"DressAtSevenIsNotBad", Slot::Dress, 7, Mark::NotBad, Wear<game::FullDressType>},
                      MarkCase{"DressAtEightIsPerfect", Slot::Dress, 8, Mark::Perfect, Wear<game::FullDressType>},
                      MarkCase{"SkirtAtThreeIsPerfect", Slot::Skirt, 3, Mark::Perfect, Wear<game::SkirtType>},
                      MarkCase{"EmotionAtZeroIsNotBad", Slot::Emotion, 0, Mark::NotBad, Wear<game::EmotionType>},
                      MarkCase{"BagAtFiveIsPerfect", Slot::Bag, 5, Mark::Perfect, Wear<game::BagType>}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

TEST_F(CanvasCabinTest, TheMarksComeHalfASecondAfterEachEntryAndGoAtOnceOnLeaving) {
  // Scores of 4 and 1 give Perfect and then NotBad, so an old mark kept from the first visit would
  // be noticed.
  const auto hat = ScoredType<game::HatType>(*config, 4);
  const auto weakHat = ScoredType<game::HatType>(*config, 1);
  ASSERT_TRUE(hat && weakHat);
  player->hatType = hat->first;
  Theme(hat->second);
  StartShopping();
  ASSERT_EQ(Press(CanvasGameplay::kCabinButtonPath), platform::PressOutcome::Pressed);
  // 0.45 and then 0.1 more fall on either side of the half second: no groups at 0.45, ten of them
  // at 0.55.
  RunSeconds(0.45);
  EXPECT_EQ(GroupsShown(), 0);
  RunSeconds(0.1);
  EXPECT_EQ(GroupsShown(), 10) << "ten slots: the dress group stands aside";
  EXPECT_EQ(ShownMark(Slot::Hat), Mark::Perfect);

  ASSERT_EQ(Press(CanvasCabin::kExitPath), platform::PressOutcome::Pressed);
  EXPECT_EQ(GroupsShown(), 0);
  // Only the group's own flag tells this. One left active would show as soon as the cabin opened
  // again, before its half second was over.
  for (const auto& group : {cabin->groupHat, cabin->groupShirt, cabin->groupEmotion})
    EXPECT_FALSE(group->activeSelf()) << "hidden with the screen, not only under it";

  // A new look, a new visit: the marks are drawn afresh, again half a second in.
  player->hatType = weakHat->first;
  Theme(weakHat->second);
  ASSERT_EQ(Press(CanvasGameplay::kCabinButtonPath), platform::PressOutcome::Pressed);
  RunSeconds(0.45);
  EXPECT_EQ(GroupsShown(), 0);
  RunSeconds(0.1);
  EXPECT_EQ(ShownMark(Slot::Hat), Mark::NotBad);
}

// Beside each mark a picture of what is worn there: the item's own icon (the inventory's),
// or the slot's icon, faded, when nothing is.
TEST_F(CanvasCabinTest, EachSlotShowsAPictureOfWhatIsWornBesideItsMark) {
  const auto hat = ScoredType<game::HatType>(*config, 3);
  const auto bag = ScoredType<game::BagType>(*config, 3);
  ASSERT_TRUE(hat && bag);
  player->hatType = hat->first;
  player->bagType = bag->first;
  StartShopping();
  EnterCabin();
  auto icon = [&](Slot slot) {
    auto* o = platform::FindObjectByPath(engine, CanvasCabin::IconPath(slot));
    return o ? o->GetComponent<platform::Image>() : nullptr;
  };
  for (const auto& [slot, name] : {std::pair{Slot::Hat, game::EnumName(hat->first)}, std::pair{Slot::Bag, game::EnumName(bag->first)}}) {
    const platform::Image* shown = icon(slot);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->picture, nullptr) << name;
    EXPECT_EQ(shown->picture->name, "Icon_" + std::string(name));
    EXPECT_EQ(shown->color.a, 1.0f);
  }
  const platform::Image* glasses = icon(Slot::Glass);
  ASSERT_NE(glasses, nullptr);
  EXPECT_EQ(glasses->picture, config->glassIcon) << "an empty slot shows what it is for";
  EXPECT_LT(glasses->color.a, 1.0f) << "faded";
  EXPECT_GE(glasses->color.a, 0.5f) << "yet plain to read";

  // Taking the hat off and coming back: the picture follows what is worn now.
  ASSERT_EQ(Press(CanvasCabin::kExitPath), platform::PressOutcome::Pressed);
  player->hatType = game::HatType::None;
  ASSERT_EQ(Press(CanvasGameplay::kCabinButtonPath), platform::PressOutcome::Pressed);
  RunSeconds(0.55);
  EXPECT_EQ(icon(Slot::Hat)->picture, config->hatIcon);
  EXPECT_LT(icon(Slot::Hat)->color.a, 1.0f);
}

// While the cabin is open a curtain stands right behind the player across the whole view,
// and a drape at each side, clear of the character: the shop does not show behind the
// panels. Leaving takes it away at once.
TEST_F(CanvasCabinTest, ACurtainStandsBehindThePlayerWhileTheCabinIsOpen) {
  // The shipped views: over the shop from behind, and the cabin's from the front.
  rig->mainCamStat = {{0.0f, 3.5f, -5.0f}, {20.8f, 0.0f, 0.0f}};
  rig->mainCamCabinStat = {{0.0f, 1.2f, -3.0f}, {6.4f, 0.0f, 0.0f}};
  rig->SetCamMainPos();
  StartShopping();
  EXPECT_FALSE(rig->backdropShown());
  EnterCabin();
  RunSeconds(game::CameraController::kViewTime);  // the camera has glided in
  ASSERT_TRUE(rig->backdropShown());
  const platform::SceneObject& eye = rig->cam->gameObject();
  const platform::SceneObject* body = player->model ? player->model.get() : &player->gameObject();
  // Turns a world point into camera terms: x is how far it lies to the right, y how far ahead. A
  // point 4 straight ahead gives (0, 4).
  auto inView = [&](const glm::vec3& at) {
    const glm::vec3 d = at - eye.WorldPosition();
    return glm::vec2(glm::dot(d, eye.Right()), glm::dot(d, eye.Forward()));
  };
  const glm::vec2 me = inView(body->WorldPosition());
  // At depth d the view is 2 * d * tanHalf high. With a 60 degree field and d = 4 that is 2 * 4 *
  // 0.577, about 4.6.
  const float tanHalf = std::tan(glm::radians(0.5f * rig->cam->fieldOfView));
  const platform::SceneObject* back = engine.FindObject("CloseViewBackdrop/Back");
  ASSERT_NE(back, nullptr);
  const glm::vec2 curtain = inView(back->WorldPosition());
  EXPECT_NEAR(curtain.y - me.y, game::CameraController::kBackdropBehind, 1e-3f) << "right behind the player";
  // Turned a quarter, so its height is size.x: it covers the view at its distance, even a
  // landscape window's.
  const glm::vec3 size = back->GetComponent<platform::Renderer>()->size;
  EXPECT_GE(size.x, 2.0f * curtain.y * tanHalf);
  // The width needed is the height times 1.99, the width-to-height ratio allowed for: about 9.2
  // where the height is 4.6.
  EXPECT_GE(size.y, 2.0f * 1.99f * curtain.y * tanHalf);
  for (const char* side : {"CloseViewBackdrop/DrapeLeft", "CloseViewBackdrop/DrapeRight"}) {
    const platform::SceneObject* drape = engine.FindObject(side);
    ASSERT_NE(drape, nullptr) << side;
    const glm::vec2 at = inView(drape->WorldPosition());
    const float wide = drape->GetComponent<platform::Renderer>()->size.y;
    EXPECT_LT(at.y, me.y) << side << " nearer than the player";
    // From the drape's centre to the player, less half the drape's width, is the free gap at the
    // side: a centre 2 away and a width of 1 leave 1.5.
    EXPECT_NEAR(std::abs(at.x - me.x) - 0.5f * wide, game::CameraController::kDrapesApart, 1e-3f)
        << side << " leaves the player and a wide brim clear";
  }
  ASSERT_EQ(Press(CanvasCabin::kExitPath), platform::PressOutcome::Pressed);
  EXPECT_FALSE(rig->backdropShown());
}

// Settings stands well away from DONE, so a hurried tap on DONE never opens it.
TEST_F(CanvasCabinTest, SettingsIsNotBesideDone) {
  StartShopping();
  EnterCabin();
  const platform::Ui& ui = platform::Ui::Of(engine);
  const auto done = ui.Layout(*platform::FindObjectByPath(engine, CanvasCabin::kExitPath));
  const auto settings = ui.Layout(*platform::FindObjectByPath(engine, CanvasCabin::kSettingButtonPath));
  ASSERT_TRUE(done && settings);
  // The gap between the facing edges must exceed a quarter of the screen height, more than 250 on
  // a screen 1000 high.
  EXPECT_GT(done->bounds.min.y - settings->bounds.max.y, 0.25f * ui.screenSize().y);
}

TEST_F(CanvasCabinTest, TheMarksStandInSideColumnsAndLeaveTheCharacterInView) {
  player->dressType = game::FullDressType::None;
  StartShopping();
  EnterCabin();
  const platform::Ui& ui = platform::Ui::Of(engine);
  const glm::vec2 screen = ui.screenSize();
  auto box = [&](const std::string& path) {
    const auto geometry = ui.Layout(*platform::FindObjectByPath(engine, path));
    EXPECT_TRUE(geometry) << path;
    return geometry ? geometry->bounds : platform::ScreenRect{};
  };
  auto overlap = [](const platform::ScreenRect& a, const platform::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  };
  // Starts with the fixed parts of the screen and gains each group once it is checked, so a later
  // group is compared with the ones before it and no pair is tested twice. The hidden dress group
  // is measured too and needs its own place.
  std::vector<platform::ScreenRect> taken = {box(std::string(CanvasCabin::kPath) + "/TopBar"),
                                             box(CanvasCabin::kExitPath)};
  for (size_t i = 0; i < CanvasCabin::kSlotCount; ++i) {
    const auto slot = static_cast<Slot>(i);
    const platform::ScreenRect group = box(CanvasCabin::GroupPath(slot));
    EXPECT_GE(group.min.x, 0.0f);
    EXPECT_LE(group.max.x, screen.x);
    // Narrow columns: the middle half of the screen is the character's, arms and wings too.
    EXPECT_TRUE(group.max.x < 0.25f * screen.x || group.min.x > 0.75f * screen.x)
        << CanvasCabin::kSlotNames[i] << " keeps out of the middle, where the character stands";
    for (const auto& other : taken) EXPECT_FALSE(overlap(group, other)) << CanvasCabin::kSlotNames[i];
    taken.push_back(group);
  }
}

TEST_F(CanvasCabinTest, LeavingBeforeTheHalfSecondDrawsNoMarks) {
  StartShopping();
  ASSERT_EQ(Press(CanvasGameplay::kCabinButtonPath), platform::PressOutcome::Pressed);
  // Leaves at 0.2 and then waits 1.0, well beyond the moment the marks were due; a delayed draw
  // not stopped on leaving would show up by then.
  RunSeconds(0.2);
  ASSERT_EQ(Press(CanvasCabin::kExitPath), platform::PressOutcome::Pressed);
  RunSeconds(1.0);
  EXPECT_EQ(GroupsShown(), 0);
  EXPECT_FALSE(cabin->groupHat->activeSelf());
}

TEST_F(CanvasCabinTest, AScoreMissingForTheThemeShowsTheLowestMarkAndTheRestStillCome) {
  auto& hats = config->scriptableHat->listHat;
  // Takes a hat other than the first record, with at least two themes, so that erasing one leaves
  // the others and only this theme's score is missing.
  auto it = std::find_if(hats.begin() + 1, hats.end(), [](const auto& r) { return r.mappingDict.size() > 1; });
  ASSERT_NE(it, hats.end());
  // A copy, since the map entry it comes from is erased next.
  const game::ThemePool theme = it->mappingDict.begin()->first;
  it->mappingDict.erase(theme);
  player->hatType = it->type;
  const auto bag = ScoredType<game::BagType>(*config, 3);
  ASSERT_TRUE(bag);
  player->bagType = bag->first;
  Theme(theme);
  StartShopping();
  EnterCabin();
  // A hat is worn, so the mark is NotBad, as for a score of 0, and not Empty.
  EXPECT_EQ(ShownMark(Slot::Hat), Mark::NotBad);
  EXPECT_EQ(logs.Count(platform::log::Level::Error, "has no score for the theme"), 1);
  EXPECT_EQ(GroupsShown(), 10);
  // The bag scores 3 under a theme that need not be this one, so either NotBad or Perfect will do.
  EXPECT_NE(ShownMark(Slot::Bag), Mark::Empty) << "the slots after it are still marked";
}

TEST_F(CanvasCabinTest, TheCabinShowsTheGoldTheThemeAndTheSameClock) {
  data->playerData.coin = 1200;
  Theme(game::ThemePool::Universe);
  StartShopping();
  RunSeconds(10.0);
  const std::string leftAt = TextAt(CanvasGameplay::kTimerPath);
  EnterCabin();
  EXPECT_EQ(TextAt(CanvasCabin::kGoldPath), "1200");
  EXPECT_EQ(TextAt(CanvasCabin::kThemeNamePath), "Universe");
  // Of the 60 seconds, 10 went in the shop and about 0.57 on the way in, leaving some 49.4,
  // written without the fraction. Another 20 leave 29.4.
  EXPECT_EQ(TextAt(CanvasCabin::kTimerPath), "49");
  RunSeconds(20.0);
  EXPECT_EQ(TextAt(CanvasCabin::kTimerPath), "29");
  EXPECT_EQ(TextAt(CanvasGameplay::kTimerPath), leftAt) << "the hidden screen's text waits for its return";
  EXPECT_NEAR(gameplay->currentTime, 29.4f, 0.05f);
}

TEST_F(CanvasCabinTest, LeavingTheCabinGoesBackToShoppingOnTheSameClock) {
  StartShopping();
  RunSeconds(5.0);
  EnterCabin();
  EXPECT_TRUE(rival->isActive) << "the rivals shop on while the player looks";
  const float left = gameplay->currentTime;
  const int clicks = Sounds(feeling->clickSound);
  ASSERT_EQ(Press(CanvasCabin::kExitPath), platform::PressOutcome::Pressed);
  EXPECT_EQ(Sounds(feeling->clickSound), clicks + 1);
  EXPECT_EQ(rig->view(), game::CameraController::View::Shopping);
  EXPECT_TRUE(rival->isActive) << "the rivals go on";
  EXPECT_TRUE(JoysticksShown());
  EXPECT_FALSE(Open(CanvasID::CanvasCabin));
  EXPECT_TRUE(Open(CanvasID::CanvasGameplay));
  // The press itself takes one frame, 1/60 second or about 0.017, and a restarted clock would be
  // far from that.
  EXPECT_NEAR(gameplay->currentTime, left - 1.0f / 60.0f, 0.01f) << "not started again";
  EXPECT_EQ(Events("checkpoint_06"), 0) << "only in the first show";

  // 0.9 and then 0.2 more put the checks on either side of the one-second delay.
  RunSeconds(0.9);
  EXPECT_EQ(InterCalls(), 0);
  RunSeconds(0.2);
  EXPECT_EQ(InterCalls(), 1) << "an interstitial a second after leaving";
}

TEST_F(CanvasCabinTest, TheFirstShowCountsItsFirstCabinVisit) {
  // A playTime of 1 is what makes this the first show; with the fixture's own value the event is
  // not sent.
  data->playerData.playTime = 1;
  StartShopping();
  RunSeconds(30.1);  // the cabin opens half a minute in
  EnterCabin();
  ASSERT_EQ(Press(CanvasCabin::kExitPath), platform::PressOutcome::Pressed);
  EXPECT_EQ(Events("checkpoint_06"), 1);
}

TEST_F(CanvasCabinTest, TimeRunningOutInTheCabinStopsShoppingWithoutTheMessage) {
  StartShopping();
  RunSeconds(50.0);
  EnterCabin();
  // After 50 seconds and the way in, about 9.4 remain, so a limit of 10 is enough for the clock to
  // reach zero.
  ASSERT_TRUE(RunUntil([&] { return gameplay->shoppingOver(); }, 10.0));
  EXPECT_EQ(Sounds(feeling->timeUpSound), 1);
  EXPECT_EQ(Message(), "") << "no \"TIMES UP!\" over the cabin";
  EXPECT_EQ(TextAt(CanvasCabin::kTimerPath), "0");
  EXPECT_EQ(Events("level_podium"), 1);

  // Leaving in the second before the stage changes nothing; the stage closes the cabin.
  ASSERT_EQ(Press(CanvasCabin::kExitPath), platform::PressOutcome::Pressed);
  EXPECT_TRUE(Open(CanvasID::CanvasCabin));
  EXPECT_FALSE(Open(CanvasID::CanvasGameplay));
  RunSeconds(1.0);
  EXPECT_FALSE(Open(CanvasID::CanvasCabin));
  EXPECT_EQ(GroupsShown(), 0);
  // The ignored exit must not start the one-second wait for an interstitial either.
  EXPECT_EQ(InterCalls(), 0);
  EXPECT_EQ(rig->view(), game::CameraController::View::Stage);
}

}  // namespace
