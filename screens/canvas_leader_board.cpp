/*
 * Builds the results screen, fills it from the map's candidate list and leads on to the end
 * screen. The list is taken as already ranked: index 0 is first place and nothing is sorted here.
 * OnOpen runs Setup and then starts the countdown; the countdown and the button both end in
 * ShowEnd, which closes this screen and opens the next. Setup also writes to the player and the
 * profile, adding stars on each run, so it is not a plain redraw.
 */
#include "screens/canvas_leader_board.h"

#include <string>

#include "catalog/game_config.h"
#include "catalog/remote_config_data.h"
#include "platform/engine/material.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "services/ads_manager.h"
#include "show/feeling_manager.h"
#include "show/map_manager.h"
#include "show/player_controller.h"

namespace game {
namespace {

namespace log = platform::log;
using platform::SceneObject;

// Rows are 168 apart and 150 high, leaving 18 between them. Row 0 sits 100 below the board's top
// and row 5 at 100 + 5 * 168 = 940, which fits the board's height of 1040; more rows need a taller
// board.
constexpr float kRowHeight = 150.0f;
constexpr float kRowPitch = 168.0f;

// Starts as opaque white, which is what comes back if the parser leaves the colour untouched.
glm::vec4 Html(const char* text) {
  glm::vec4 color(1.0f);
  platform::ParseHtmlColor(text, color);
  return color;
}

// The record the game reads its place rewards from: the scene's, else the built-in one.
const RemoteConfigData& Rewards() {
  const GameManager* gm = GameManager::ins.get();
  // Any link of the chain may be missing, so each is tested before the next is followed.
  if (gm && gm->config && gm->config->rmtConfig) return *gm->config->rmtConfig;
  log::Warning("CanvasLeaderBoard - no remote configuration in the scene; paying the built-in rewards");
  return AdsManager::SharedRemoteConfig();
}

void SetText(const platform::Ref<platform::Text>& ref, const std::string& text) {
  if (platform::Text* t = ref.get()) t->text = text;
}

void SetColor(const platform::Ref<platform::Text>& ref, const glm::vec4& color) {
  if (platform::Text* t = ref.get()) t->color = color;
}

// Gives null past the end of the list, which lets Setup walk through more candidates than there
// are rows. The pointer is into the list, so the list must not grow while it is in use.
template <class List>
const platform::Ref<platform::Text>* Row(const List& list, size_t i) {
  return i < list.size() ? &list[i] : nullptr;
}

// Appends one text to each of the four lists, so the rows have to be built in order from 0 for a
// list index to equal the row number. The place label is written here once; Setup changes its
// colour but not its text.
void BuildRow(CanvasLeaderBoard& board, SceneObject* parent, int i) {
  SceneObject* row = ui_kit::Panel(parent, "Row" + std::to_string(i), {0.5f, 1.0f}, {920.0f, kRowHeight},
                                   ui_kit::kWhite, 1.0f, {0.0f, -100.0f - kRowPitch * static_cast<float>(i)});
  const glm::vec4 black = Html(CanvasLeaderBoard::kTextColor);
  board.placeList.emplace_back(
      ui_kit::TextAt(row, "Place", CanvasLeaderBoard::PlaceName(static_cast<size_t>(i)), 54.0f, black, {0.09f, 0.5f}, {140.0f, 120.0f}));
  platform::Text* name = ui_kit::TextAt(row, "Name", "", 54.0f, black, {0.40f, 0.5f}, {380.0f, 120.0f});
  name->alignment = platform::TextAlignment::MiddleLeft;
  board.nameList.emplace_back(name);
  ui_kit::Icon(row, "StarIcon", "icon:star", {ui_kit::kGold, ui_kit::kWhite}, {0.66f, 0.5f}, {64.0f, 64.0f});
  board.startList.emplace_back(
      ui_kit::TextAt(row, "Stars", "0", 56.0f, ui_kit::kPlum, {0.74f, 0.5f}, {100.0f, 120.0f}));
  ui_kit::Picture(row, "CoinIcon", "", {0.83f, 0.5f}, {56.0f, 56.0f}, {}, ui_kit::kGold)->cornerRadius = 28.0f;
  board.coinList.emplace_back(
      ui_kit::TextAt(row, "Gold", "0", 56.0f, ui_kit::kPlum, {0.925f, 0.5f}, {130.0f, 120.0f}));
}

}  // namespace

// Index 1 becomes "2" with "nd", and index 5 becomes "6" with "th".
std::string CanvasLeaderBoard::PlaceName(size_t index) {
  static constexpr const char* kSuffixes[] = {"st", "nd", "rd"};
  return std::to_string(index + 1) + (index < 3 ? kSuffixes[index] : "th");
}

CanvasLeaderBoard* CanvasLeaderBoard::Build(SceneObject* parent) {
  SceneObject* root = ui_kit::Screen(parent, kPath);
  auto* screen = root->AddComponent<CanvasLeaderBoard>();
  ui_kit::TextAt(root, "Title", "RESULTS", 110.0f, ui_kit::kHotPink, {0.5f, 0.89f}, {900.0f, 160.0f});
  SceneObject* board = ui_kit::Panel(root, "Board", {0.5f, 0.52f}, {980.0f, 1040.0f}, ui_kit::kBlush, 0.95f);
  for (int i = 0; i < kRowCount; ++i) BuildRow(*screen, board, i);
  platform::Ref<CanvasLeaderBoard> self(screen);
  ui_kit::Button(root, "BtnNext", "NEXT", {0.5f, 0.13f}, {480.0f, 150.0f}, ui_kit::kPink, [self] {
    if (CanvasLeaderBoard* s = self.get()) s->OnClickNext();
  }, {}, 60.0f)->keyboardRole = platform::KeyboardRole::Confirm;

  screen->id = CanvasID::CanvasLeaderBoard;
  UIManager::RegisterBuilt(CanvasID::CanvasLeaderBoard, screen);
  return screen;
}

// The rows are filled and the stars paid before the countdown begins, so leaving early by the
// button loses nothing.
void CanvasLeaderBoard::OnOpen() {
  UICanvas::OnOpen();
  Setup();
  // Opened again while open: one countdown, from now.
  CancelInvoke(autoClose_);
  autoClose_ = Invoke([this] { ShowEnd(); }, kAutoCloseTime);
}

// Works in two passes. The first puts every row back to black and empties those without a
// candidate; the second writes the results and marks the player. The reset is needed because the
// screen is reused and the pink may be left on another row from the show before.
void CanvasLeaderBoard::Setup() {
  const MapManager* map = MapManager::ins.get();
  if (!map) {
    log::Error("CanvasLeaderBoard - no map with the ranked candidates");
    return;
  }
  const std::vector<Candidate>& candidates = map->candidateList;
  if (candidates.size() > static_cast<size_t>(kRowCount))
    log::Warning("CanvasLeaderBoard - " + std::to_string(candidates.size()) + " candidates for " +
                 std::to_string(kRowCount) + " rows; those past the last row are not shown");
  const RemoteConfigData& rewards = Rewards();
  const glm::vec4 black = Html(kTextColor);
  const glm::vec4 pink = Html(kPlayerColor);
  // Goes over the rows, not the candidates, so rows beyond a short list are cleared too. Their
  // place label stays.
  for (size_t i = 0; i < static_cast<size_t>(kRowCount); ++i) {
    for (const auto* list : {&nameList, &placeList})
      if (const auto* text = Row(*list, i)) SetColor(*text, black);
    if (i >= candidates.size()) {
      // Fewer contestants than rows: the row stands empty rather than show last show's.
      for (const auto* list : {&nameList, &startList, &coinList})
        if (const auto* text = Row(*list, i)) SetText(*text, "");
    }
  }
  // Goes over all the candidates, even past the last row. With 8 candidates and the player at
  // index 6, no text is written for the player, yet the reward for place 7 is still handed over.
  for (size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& candidate = candidates[i];
    // Rewards count places from 1, the list from 0.
    const int reward = rewards.PlaceReward(static_cast<int>(i) + 1);
    if (const auto* text = Row(nameList, i)) SetText(*text, candidate.name);
    if (const auto* text = Row(startList, i)) SetText(*text, std::to_string(candidate.score));
    if (const auto* text = Row(coinList, i)) SetText(*text, std::to_string(reward));
    // The player is recognised by name alone; for the other candidates the work ends here.
    if (candidate.name != Candidate::kPlayerName) continue;
    // The player is paid for the place even past the last row.
    if (PlayerController* player = PlayerController::ins()) {
      // The gold is only noted on the player here, while the stars go into the profile and are
      // saved below. A missing player or profile is logged and does not hold up the other.
      player->reward = reward;
      player->starGet = candidate.score;
    } else {
      log::Error("CanvasLeaderBoard - no player to hand the reward of place " + std::to_string(i + 1));
    }
    if (DataManager* data = GameManager::ins ? GameManager::ins->data : nullptr) {
      data->AddStars(candidate.score);
      data->SaveData();
    } else {
      log::Error("CanvasLeaderBoard - no profile to add the player's stars to");
    }
    // Coloured in this pass because the first one has finished with black by now.
    for (const auto* list : {&nameList, &placeList})
      if (const auto* text = Row(*list, i)) SetColor(*text, pink);
  }
}

void CanvasLeaderBoard::OnClickNext() {
  if (FeelingManager* feel = FeelingManager::ins.get()) feel->PlaySoundOneShot(feel->clickSound);
  ShowEnd();
}

void CanvasLeaderBoard::ShowEnd() {
  // Closing drops the pending countdown, so the end screen opens once.
  OnClose();
  // The board is already closed at this point, so without a manager no other screen takes its
  // place.
  if (UIManager* manager = UIManager::ins.get())
    manager->OpenCanvas(CanvasID::CanvasEnd);
  else
    log::Error("CanvasLeaderBoard - no screen manager to open the end screen with");
}

}  // namespace game
