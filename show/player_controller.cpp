/*
 * Runs the player's character through a show: walking by joystick, buying at shelves, sitting in
 * salons, walking the catwalk, then being reset for another round. Update moves the player until
 * MoveToStage sets isPerforming_; from there the catwalk routine steers through the agent, and
 * ResetPlayer gives control back. Placing the player on the stage, at the start or in a seat
 * switches the agent off first. Bought items are put on and then judged, while the saved outfit
 * and effect come back through SetupPreset. An ad or a loading effect that ends later checks that
 * the player still exists.
 */
#include "show/player_controller.h"

#include <algorithm>
#include <cmath>

#include "catalog/game_config.h"
#include "character/body_mesh.h"
#include "character/custom_style_manager.h"
#include "character/player_effect.h"
#include "character/title_ladder.h"
#include "platform/assets/assets.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/attribution_manager.h"
#include "services/internet_connection_check.h"
#include "services/partner_event.h"
#include "show/camera_controller.h"
#include "show/feeling_manager.h"
#include "show/map_manager.h"
#include "show/salon_spot.h"
#include "show/scoring.h"
#include "show/shelf.h"
#include "show/show_ui.h"

namespace game {
namespace {

namespace log = platform::log;

constexpr float kCatwalkStep = 0.1f;     // the catwalk routine's beat
constexpr float kCatwalkNear = 0.2f;     // close enough to a catwalk place
constexpr double kPoseTime = 2.67;       // a picked end animation lasts this long
constexpr double kNoPoseTime = 1.0;      // the pause at the spot without one
constexpr float kSalonRefusal = 1.5f;    // seconds of shopping a salon seat needs
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

glm::vec4 Color(const char* html) {
  glm::vec4 c(1.0f);
  platform::ParseHtmlColor(html, c);
  return c;
}

ShowUi* Ui() { return platform::Engine::HasCurrent() ? ShowUi::Of(platform::engine()) : nullptr; }

// Takes the field, not its value, so the manager is read only once it is known to exist; without
// one the call is silent.
void PlaySound(const SoundInfor FeelingManager::*sound) {
  if (FeelingManager::ins) FeelingManager::ins->PlaySoundOneShot(FeelingManager::ins.get()->*sound);
}

DataManager* Data() { return GameManager::ins ? GameManager::ins->data : nullptr; }

bool Owned(const PlayerData& profile, int32_t itemId) {
  return std::find(profile.listItemOwned.begin(), profile.listItemOwned.end(), itemId) != profile.listItemOwned.end();
}

// Keeps the owned list free of duplicates: an id already in it is not added again.
void Own(PlayerData& profile, int32_t itemId) {
  if (!Owned(profile, itemId)) profile.listItemOwned.push_back(itemId);
}

// A direction on the floor, unit length, or zero when it has no floor part to speak of.
glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  const float length = glm::length(v);
  return length < 0.00001f ? glm::vec3(0.0f) : v / length;
}

// Leaves height out, so a place slightly above or below the player still counts as reached: from
// (0, 1, 0) to (3, 0, 4) is 5.
float FloorDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

// ---------------------------------------------------------------- life

void PlayerController::Awake() {
  // The first player stays for good and survives scene changes. A later copy destroys its own
  // object and returns before it can take over m_Instance.
  if (m_Instance) {
    platform::Destroy(&gameObject());
    return;
  }
  m_Instance = platform::Ref<PlayerController>(this);
  engine()->DontDestroyOnLoad(&gameObject());
}

void PlayerController::OnEnable() {
  OnMessageOf<Notification>(AdsManager::OnRewardedAdNotAvailable,
                            [this](const Notification& n) { OnRewardedAdNotAvailable(n); });
  if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->AddObserver(this, AdsManager::OnRewardedAdNotAvailable);
}

void PlayerController::OnDisable() {
  if (NotificationCenter* bus = NotificationCenter::Existing())
    bus->RemoveObserver(this, AdsManager::OnRewardedAdNotAvailable);
}

void PlayerController::OnRewardedAdNotAvailable(const Notification&) {
  if (ShowUi* ui = Ui()) ui->ShowMsg("No internet connection");
}

// ---------------------------------------------------------------- walking

void PlayerController::Update() {
  // During the performance the catwalk routine sets the walking speed of the body and the clothes;
  // reading the stick here as well would overwrite it.
  if (isPerforming_) return;
  const glm::vec2 stick = joystick ? joystick->direction() : glm::vec2(0.0f);
  const float m = std::sqrt(stick.x * stick.x + stick.y * stick.y);
  for (auto* item : {itemAdvancedShirt.get(), itemDress.get(), itemAdvancedSkirt.get()})
    if (item) item->speed = m;
  const float dt = static_cast<float>(platform::Time().deltaTime);
  if (anim) anim->SetFloat("Speed", m, motionSmoothTime, dt);

  glm::vec3 f(0.0f, 0.0f, 1.0f), r(1.0f, 0.0f, 0.0f);
  if (CameraController::ins)
    if (platform::SceneObject* holder = CameraController::ins->camHolder.get()) {
      f = Flat(holder->Forward());
      r = Flat(holder->Right());
    }
  // The stick is read relative to the camera holder: pushing up walks away from the view. Both
  // axes are flattened to unit length, so the stick's own length sets the pace: (0.3, 0.4) has
  // length 0.5 and walks at half of kMoveSpeed. Without a camera the world's axes serve.
  const glm::vec3 d = f * stick.y + r * stick.x;
  gameObject().Translate(d * dt * kMoveSpeed, platform::Space::World);
  // The limit is on the squared length, so a stick shorter than 0.00001 counts as at rest. Real
  // walking ends the turn to the camera without bringing back the facing saved by SetFacingCamera;
  // at rest the body keeps the way it faces.
  if (glm::dot(d, d) >= 1e-10f) facingCamera_ = false;
  if (glm::dot(d, d) >= 1e-10f)
    if (platform::SceneObject* body = model.get())
      body->SetWorldRotation(platform::RotateTowards(body->WorldRotation(), platform::LookRotation(d), rotationSpeed * dt));
}

// Switching on saves the present facing and leaves the turning to TurnToCamera; switching off puts
// the saved facing back at once. Repeated calls do nothing, so a half-turned body is never saved
// as the facing to return to. If the player has walked in between, Update has cleared the flag,
// and switching off leaves the walking direction alone.
void PlayerController::SetFacingCamera(bool face) {
  platform::SceneObject* body = model.get();
  if (face == facingCamera_ || !body) return;
  if (face) {
    facedBefore_ = body->WorldRotation();
  } else {
    body->SetWorldRotation(facedBefore_);
  }
  facingCamera_ = face;
}

// Turns one step per frame from LateUpdate. The height difference is dropped to keep the body
// upright, and a camera almost straight above gives no direction, so the body then stays as it is.
void PlayerController::TurnToCamera(float dt) {
  platform::SceneObject* body = model.get();
  const platform::Camera* camera = CameraController::ins ? CameraController::ins->cam.get() : nullptr;
  if (!facingCamera_ || !body || !camera) return;
  glm::vec3 toward = camera->gameObject().WorldPosition() - body->WorldPosition();
  toward.y = 0.0f;
  if (glm::dot(toward, toward) > 1e-6f)
    body->SetWorldRotation(
        platform::RotateTowards(body->WorldRotation(), platform::LookRotation(toward), kFaceCameraTurnSpeed * dt));
}

void PlayerController::LateUpdate() {
  TurnToCamera(static_cast<float>(platform::Time().deltaTime));
  const platform::Camera* camera = CameraController::ins ? CameraController::ins->cam.get() : nullptr;
  if (!camera) return;
  const glm::vec3 eye = camera->gameObject().WorldPosition();
  if (platform::WorldImage* back = backupCircle.get()) {
    platform::SceneObject& ring = back->gameObject();
    ring.LookAt(eye);
    // LookAt points the ring's forward axis at the camera, and the half turn shows its other side.
    // The main circle and the texts copy this rotation instead of aiming for themselves, so the
    // three stay parallel.
    ring.Rotate({0.0f, 180.0f, 0.0f}, platform::Space::Self);
    const glm::quat facing = ring.WorldRotation();
    if (platform::WorldImage* main = mainCircle.get()) main->gameObject().SetWorldRotation(facing);
    if (platform::SceneObject* texts = textHolder.get()) texts->SetWorldRotation(facing);
  }
  if (platform::SceneObject* verdict = rateRot.get()) {
    verdict->LookAt(eye);
    // Only the turn about the vertical axis is kept, so the verdict faces the camera without
    // tilting up or down at it.
    verdict->SetLocalEulerAngles({0.0f, verdict->LocalEulerAngles().y, 0.0f});
  }
}

// ---------------------------------------------------------------- shelves

void PlayerController::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject().tag != "Shelf") return;
  if (platform::WorldImage* back = backupCircle.get()) back->gameObject().SetActive(true);
  if (platform::WorldImage* main = mainCircle.get()) main->gameObject().SetActive(true);
}

void PlayerController::OnTriggerStay(platform::Collider& other) {
  if (other.gameObject().tag != "Shelf") return;
  const float dt = static_cast<float>(platform::Time().deltaTime);
  // One timer serves all the shelves, so their buy areas must not overlap: inside two at once it
  // would gain dt twice a step and buy too early. The circle fills from the same dt, so it is half
  // full at half of kBuyTime.
  stayTime_ += dt;
  if (DataManager* data = Data(); data && !data->playerData.isDoneWearTuto)
    if (ShowUi* ui = Ui()) ui->TutorialWearStep();
  if (platform::WorldImage* main = mainCircle.get()) main->SetFillAmount(main->fillAmount() + dt / kBuyTime);
  if (stayTime_ > kBuyTime) {
    // From here it would take more than 99999 seconds, over 27 hours, of standing still to buy
    // again; OnTriggerExit sets the timer back to zero for the next visit.
    stayTime_ = -99999.0f;  // one purchase per visit
    if (platform::WorldImage* back = backupCircle.get()) back->gameObject().SetActive(false);
    if (platform::WorldImage* main = mainCircle.get()) main->gameObject().SetActive(false);
    if (Shelf* shelf = other.gameObject().GetComponent<Shelf>(); shelf && shelf->stocked()) ProcessBuyClothes(*shelf);
  }
}

void PlayerController::OnTriggerExit(platform::Collider& other) {
  if (other.gameObject().tag != "Shelf") return;
  stayTime_ = 0;
  if (platform::WorldImage* back = backupCircle.get()) back->gameObject().SetActive(false);
  if (platform::WorldImage* main = mainCircle.get()) {
    main->gameObject().SetActive(false);
    main->SetFillAmount(0.0f);
  }
}

// An item that is free or already owned goes on at once, at no cost. Otherwise the shelf's
// currency decides: an ad to watch, coins to pay, or no sale at all. Refusals for want of a
// connection or coins also call CheckShelfCircle, as a purchase does.
void PlayerController::ProcessBuyClothes(Shelf& shelf) {
  Item* item = shelf.itemTemplate.get();
  DataManager* data = Data();
  if (!item || !data) return;
  PlayerData& profile = data->playerData;
  MapManager* map = MapManager::ins.get();
  // The order matters: InstantJudge scores what the player has on, so the item must be worn before
  // it is judged.
  auto wear = [this, map](Item& worn) {
    ChooseClothesType(worn);
    InstantJudge(worn);
    if (map) map->CheckShelfCircle(worn.itemType);
  };

  // Ownership is looked at before the currency, so an Event item the player already has is worn
  // here and never reaches the switch.
  if (shelf.currency == Currency::FREE || Owned(profile, item->itemId)) {
    PlaySound(&FeelingManager::circleSound);
    wear(*item);
    return;
  }
  switch (shelf.currency) {
    case Currency::ADS: {
      if (!InternetConnectionCheck::DeviceReachable()) {
        PlaySound(&FeelingManager::wearFailSound);
        if (map) map->CheckShelfCircle(item->itemType);
        if (ShowUi* ui = Ui()) ui->ShowMsg("No internet connection");
        return;
      }
      // The ad may end long after this call has returned, so the callback looks up the item, the
      // player and the data afresh and gives nothing if one of them is gone. Ownership is granted
      // only inside the callback, and it is saved before the item goes on.
      platform::Ref<Item> paid(item);
      platform::Ref<PlayerController> self(this);
      AdsManager::ShowRewardedAd([paid, self] {
        Item* worn = paid.get();
        PlayerController* player = self.get();
        DataManager* owner = Data();
        if (!worn || !player || !owner) return;
        PlaySound(&FeelingManager::circleSound);
        Own(owner->playerData, worn->itemId);
        owner->SaveData();
        player->ChooseClothesType(*worn);
        player->InstantJudge(*worn);
        if (MapManager::ins) MapManager::ins->CheckShelfCircle(worn->itemType);
        const std::string id = std::to_string(worn->itemId);
        const std::string group(EnumName(worn->itemType));
        AnalyticsManager::LogEvent("unlock_item", {{"name", id}});
        AnalyticsManager::LogEvent("get_RW_item", {{"group_type", group}, {"name", id}});
        AttributionManager::SendPartnerEvent(PartnerEvent::rw_completed);
        AttributionManager::EventTracking(AttributionKeyEvent::rw_item_unlock, {{"group_type", group}, {"name", id}});
      });
      return;
    }
    case Currency::COIN: {
      // The exact price is enough: 250 coins buy an item that costs 250. The payment and the
      // ownership are both made before SaveData, so a single save holds the two together.
      if (profile.coin >= shelf.price) {
        PlaySound(&FeelingManager::circleSound);
        data->ChangeGold(-shelf.price);
        Own(profile, item->itemId);
        data->SaveData();
        AnalyticsManager::VirtualCurrencySpent("Coin", shelf.price, std::to_string(item->itemId));
        AnalyticsManager::LogEvent("buy_item");
        wear(*item);
        if (ShowUi* ui = Ui()) ui->SetGameplayGold(profile.coin);
      } else {
        PlaySound(&FeelingManager::wearFailSound);
        if (map) map->CheckShelfCircle(item->itemType);
        if (ShowUi* ui = Ui()) ui->ShowMsg("Not enough coin");
      }
      return;
    }
    case Currency::FREE:
    case Currency::Event:
      return;  // an Event item not owned is not for sale
  }
}

// ---------------------------------------------------------------- the stage

void PlayerController::MoveToStage() {
  // A salon's seating or standing tween still running would carry the player off the stage.
  platform::Tweens& tweens = platform::Tweens::Of(*engine());
  tweens.Kill(&gameObject());
  if (platform::SceneObject* body = model.get()) tweens.Kill(body);
  // Stops the joystick at once, and it stays stopped after the catwalk ends, until ResetPlayer
  // clears the flag.
  isPerforming_ = true;
  // The agent is off while the position is written directly, and on again afterwards so that it
  // starts from the new place.
  if (agent) agent->SetEnabled(false);
  if (MapManager::ins) gameObject().SetWorldPosition(MapManager::ins->startCatwalkPos);
  if (platform::SceneObject* body = model.get()) body->SetWorldRotation(kIdentity);
  if (agent) agent->SetEnabled(true);
  if (anim) {
    anim->SetTrigger("StandTrigger");
    anim->SetFloat("Speed", 0.0f);
  }
}

// The handle is kept so that ResetPlayer can stop a walk that is still under way.
void PlayerController::DoCatwalk() { catwalkRou_ = StartRoutine(ie_DoCatwalk()); }

// Walks through phases once per beat: 0 goes to the performing spot, 1 starts the chosen pose, 5
// waits for it to end, and 2 goes to the end place, where the curtain opens and catwalkDone_ is
// set. The photo flashes run on timers of their own, from 2 to 6 seconds after the start, wherever
// the walk has got to.
platform::Routine PlayerController::ie_DoCatwalk() {
  RefreshAnim("");
  catwalkPhase_ = 0;
  Invoke([this] {
    if (ShowUi* ui = Ui()) ui->StartPhotoFlashes(*this);
  }, 2.0);
  Invoke([] {
    if (ShowUi* ui = Ui()) ui->StopPhotoFlashes();
  }, 6.0);
  while (true) {
    co_await platform::WaitSeconds(kCatwalkStep);
    // Looked up again on each beat, since the map may go away while the routine waits; without one
    // the routine ends and catwalkDone_ stays false.
    const MapManager* map = MapManager::ins.get();
    if (!map) co_return;
    float s = 0;
    // Gives the agent's pace as a share of its top speed, matching the 0 to 1 range of a stick:
    // moving at 1.5 with a top speed of 2 gives 0.75. A top speed of zero is left out to avoid
    // dividing by it.
    if (agent && agent->speed != 0) s = glm::length(agent->velocity()) / agent->speed;
    if (anim) anim->SetFloat("Speed", s, motionSmoothTime, kCatwalkStep);
    for (auto* item : {itemAdvancedShirt.get(), itemDress.get(), itemAdvancedSkirt.get()})
      if (item) item->speed = s;
    const glm::vec3 here = gameObject().WorldPosition();
    if (catwalkPhase_ == 0) {
      if (agent) agent->SetDestination(map->performPos);
      if (FloorDistance(here, map->performPos) < kCatwalkNear) catwalkPhase_ = 1;
    } else if (catwalkPhase_ == 1) {
      PlaySound(&FeelingManager::clapSoundPerform);
      ShowUi* ui = Ui();
      // The picker is locked before the choice is read, so the pose played is the one left
      // standing in it.
      if (ui) ui->LockAnimPicker();
      const std::string chosen = ui ? ui->ChosenAnim() : std::string();
      if (chosen.empty()) {
        Invoke([this] { catwalkPhase_ = 2; }, kNoPoseTime);
      } else {
        RefreshAnim(chosen);
        Invoke([this] {
          RefreshAnim("Move");
          catwalkPhase_ = 2;
        }, kPoseTime);
      }
      // No branch handles 5, so the beats during the pose do nothing but update the speed. Left at
      // 1, the next beat, 0.1 seconds later, would clap and start the pose again. The timers set
      // above move on to phase 2 later, so they are not undone here.
      catwalkPhase_ = 5;
    } else if (catwalkPhase_ == 2) {
      if (agent) agent->SetDestination(map->endCatwalkPos);
      if (FloorDistance(here, map->endCatwalkPos) < kCatwalkNear) {
        if (ShowUi* ui = Ui()) {
          ui->CloseCanvas(CanvasID::CanvasRatePerformance);
          ui->OpenCanvas(CanvasID::CanvasCurtain);
        }
        catwalkDone_ = true;
        co_return;
      }
    }
  }
}

// The seat is forgotten before the spot is told, so a second call finds nothing to leave. Calling
// it when not seated is harmless, which lets ResetPlayer do so each time.
void PlayerController::LeaveSeat() {
  platform::SceneObject* spotObject = seatedAt_.get();
  seatedAt_.reset();
  if (SalonSpot* spot = spotObject ? spotObject->GetComponent<SalonSpot>() : nullptr) spot->PlayerStoodUp(*this);
}

// Clothes and skin go back to bare first and SetupPreset comes after, as the other way round would
// strip the saved outfit again. The walk is stopped before the player is moved, so no late beat
// sends the agent back towards the stage.
void PlayerController::ResetPlayer() {
  LeaveSeat();  // seated when the last show's time ran out
  Undress();
  wornOutfit_ = {};
  for (const auto& mesh : {skinHeadMesh, skinBodyTopMesh, skinRightArmMesh, skinLeftArmMesh, skinRightLegMesh,
                           skinLeftLegMesh})
    if (BodyMesh* part = mesh.get()) part->SetMaterial(originSkinMat);
  SetupPreset();
  isPerforming_ = false;
  catwalkDone_ = false;
  if (catwalkRou_.running()) StopRoutine(catwalkRou_);
  catwalkRou_.reset();
  if (agent) agent->SetEnabled(false);
  if (MapManager::ins)
    if (const platform::SceneObject* start = MapManager::ins->initPos.get())
      gameObject().SetWorldPosition(start->WorldPosition());
  gameObject().transform.localRotation = kIdentity;
  if (platform::SceneObject* body = model.get()) body->SetWorldRotation(kIdentity);
  if (agent) agent->SetEnabled(true);
  if (anim) {
    anim->Play("Move");
    anim->SetFloat("Speed", 0.0f);
  }
}

// ---------------------------------------------------------------- hair and the salons

void PlayerController::WearClothes(HairType type) {
  // Going by index relies on Destroy leaving the child list alone for now; if children left it at
  // once, the loop would skip every second one.
  if (platform::SceneObject* holder = hairHolder.get())
    for (size_t i = 0; i < holder->childCount(); ++i) platform::Destroy(holder->GetChild(i));
  const GameConfig* config = Config();
  platform::SceneObject* copy = config ? config->EnumToItem(type) : nullptr;
  if (!copy) {
    // The old hair is on its way out: keep nothing that points at it.
    hairType = HairType::None;
    hairItem = nullptr;
    currentHair = nullptr;
    return;
  }
  hairItem = copy->GetComponent<Item>();
  currentHair = copy->GetComponentInChildren<platform::Renderer>(true);
  hairType = type;
  copy->AttachTo(hairHolder.get());
}

// Sits the player 0.125 below the desk's origin along its own up axis: an upright desk at height 1
// gives 0.875.
void PlayerController::SitDown(platform::SceneObject& desk) {
  Seat(desk, desk.WorldPosition() - 0.125f * desk.Up(), CanvasID::CanvasHairSalon);
}

void PlayerController::EnterSkinCapsule(platform::SceneObject& capsule) {
  Seat(capsule, capsule.WorldPosition(), CanvasID::CanvasSkinSalon);
}

void PlayerController::Seat(platform::SceneObject& spot, const glm::vec3& seatPosition, CanvasID screen) {
  ShowUi* ui = Ui();
  // Getting to the seat alone takes the 1 second tween, so with under 1.5 seconds of shopping left
  // the salon would hardly open. The refusal comes before anything is changed, so the player
  // simply keeps walking.
  if (ui && ui->ShoppingTimeLeft() < kSalonRefusal) return;
  seatedAt_ = &spot;
  // The agent would work against the tween, so it stays off for the whole visit. StandUp switches
  // it on again once the player is clear of the seat; MoveToStage and ResetPlayer do so if time
  // runs out first.
  if (agent) agent->SetEnabled(false);
  platform::Tweens& tweens = platform::Tweens::Of(*engine());
  const bool hairSalon = screen == CanvasID::CanvasHairSalon;
  tweens.MoveWorld(&gameObject(), seatPosition, 1.0).OnComplete([this, screen, hairSalon] {
    if (anim) anim->Play(hairSalon ? "Sit" : "Capsule");
    if (ShowUi* shown = Ui()) shown->OpenCanvas(screen);
  });
  if (platform::SceneObject* body = model.get()) {
    // The half turn seats the player facing against the spot's forward axis.
    const glm::quat facing = spot.WorldRotation() * platform::RotationFromEuler({0.0f, 180.0f, 0.0f});
    const glm::quat parent = body->parent() ? body->parent()->WorldRotation() : kIdentity;
    // The tween works in the parent's space, so the parent's rotation is taken out of the wanted
    // one: to face 180 degrees under a parent turned by 90, the body itself turns to 90.
    tweens.Rotate(body, glm::inverse(parent) * facing, 1.0);
  }
  if (CameraController::ins) {
    if (hairSalon) {
      CameraController::ins->SetCamHairSalon(spot);
    } else {
      CameraController::ins->SetCamSkinSalon(spot);
    }
  }
  if (ui) {
    ui->SetJoysticksShown(false);
    ui->HideGameplay();
    ui->CloseCanvas(CanvasID::CanvasCabin);
  }
}

// Steps half a unit out along the way the body faces, which after sitting down is away from the
// seat. The joystick and the agent come back only when this half-second move ends, so the player
// cannot steer against it.
void PlayerController::StandUp() {
  glm::vec3 target = gameObject().WorldPosition();
  if (const platform::SceneObject* body = model.get()) target = body->WorldPosition() + 0.5f * body->Forward();
  platform::Tweens::Of(*engine()).MoveWorld(&gameObject(), target, 0.5).OnComplete([this] {
    if (ShowUi* ui = Ui()) ui->SetJoysticksShown(true);
    if (agent) agent->SetEnabled(true);
    LeaveSeat();  // where the agent has put the player on the floor
  });
  if (anim) anim->SetTrigger("StandTrigger");
  RefreshAnim("");
}

// ---------------------------------------------------------------- scoring

void PlayerController::CalculateScore() {
  const GameConfig* config = Config();
  const ThemePool theme = MapManager::ins ? MapManager::ins->currentTheme.theme : ThemePool::Modern;
  const int32_t stars = config ? BaseStars(OutfitSum(*config, *this, theme)) : 0;
  // Adds a random 1 to 5 to the outfit's stars, so equal outfits can end apart: a base of 10 gives
  // 11 to 15. Without a config the base is 0 and only the random part remains.
  totalScore = stars + engine()->random().RangeInclusive(1, 5);
}

// Shows the verdict over the player, rising from height 1 to 1.5 while it fades out over 2
// seconds. Both old tweens are stopped first, or a verdict still on its way would go on lifting
// and fading the new one.
void PlayerController::InstantJudge(const Item& item) {
  rateUpTween.Kill();
  rateFadeTween.Kill();
  platform::CanvasGroup* group = rateGroup.get();
  if (!group) return;
  group->gameObject().transform.localPosition = {0.0f, 1.0f, 0.0f};
  group->alpha = 1.0f;
  const GameConfig* config = Config();
  if (config) {
    if (platform::WorldImage* icon = rateicon.get()) icon->sprite = config->KindIcon(item.itemType);
    const ThemePool theme = MapManager::ins ? MapManager::ins->currentTheme.theme : ThemePool::Modern;
    const int32_t s = WornScore(*config, *this, item.itemType, theme);
    // A full dress is measured against a mark of its own; other kinds share kPerfectScore.
    // Reaching the mark exactly already counts as perfect.
    const int32_t a = item.itemType == ItemType::FullDress ? kPerfectDressScore : kPerfectScore;
    const bool perfect = s >= a;
    if (platform::WorldText* text = rateTxt.get()) text->text = perfect ? "PERFECT" : "GOOD";
    if (platform::WorldImage* bg = rateBg.get()) bg->sprite = perfect ? config->perBg : config->nbBg;
  }
  platform::Tweens& tweens = platform::Tweens::Of(*engine());
  glm::vec3 up = group->gameObject().transform.localPosition;
  up.y = 1.5f;
  rateUpTween = tweens.Move(&group->gameObject(), up, 2.0);
  rateFadeTween = tweens.Fade(group, 0.0f, 2.0).SetEase(platform::Ease::Linear);
}

// ---------------------------------------------------------------- styles and the title

void PlayerController::WearPlayerPreset(const StyleData* data) {
  glm::vec4 skin(0.0f);  // a colour that does not read is transparent black
  // Pieces of an earlier pack still on their way would land over this one.
  for (platform::RoutineHandle& routine : presetRoutines_)
    if (routine.running()) StopRoutine(routine);
  presetRoutines_.clear();
  wornOutfit_ = {};
  // No style, or one that is only a title, starts no pieces and falls back to the default skin
  // colour.
  if (data && data->type != StyleType::Title) {
    platform::Ref<Character> self(this);
    presetRoutines_.push_back(StartRoutine(ie_WearPreset(self, data->emoType)));
    presetRoutines_.push_back(StartRoutine(ie_WearPreset(self, data->shirtType)));
    presetRoutines_.push_back(StartRoutine(ie_WearPreset(self, data->skirtType)));
    presetRoutines_.push_back(StartRoutine(ie_WearPreset(self, data->shoeType)));
    presetRoutines_.push_back(StartRoutine(ie_WearPreset(self, data->hairType)));
    platform::ParseHtmlColor(data->skinColorCode, skin);
    // Only an outfit pack is remembered as worn; other styles put their pieces on but leave
    // wornOutfit_ empty.
    if (data->type == StyleType::OutfitPack) wornOutfit_ = *data;
  } else {
    skin = Color(kDefaultSkin);
  }
  SetSkinColor(skin);
}

void PlayerController::SetSkinColor(const glm::vec4& color) {
  // Without the tintable material nothing changes. The parts are given it again each time, because
  // ResetPlayer and TakeOffPreset put the original one back on them.
  if (!skinMaterial) return;
  skinMaterial->setColor(color);
  for (const auto& mesh : {skinBodyTopMesh, skinHeadMesh, skinLeftArmMesh, skinRightArmMesh, skinLeftLegMesh,
                           skinRightLegMesh})
    if (BodyMesh* part = mesh.get()) part->SetMaterial(skinMaterial);
  SetSkinTone(skinMaterial);  // and wherever else the body is bare
}

void PlayerController::TakeOffPreset() {
  // Pieces still on their way are stopped before the undressing, or they would land on the bare
  // body afterwards.
  for (platform::RoutineHandle& routine : presetRoutines_)
    if (routine.running()) StopRoutine(routine);
  presetRoutines_.clear();
  WearClothes(ShoeType::None);
  WearClothes(ShirtType::None, nullptr);
  WearClothes(SkirtType::None, nullptr);
  WearClothes(EmotionType::None);
  WearClothes(HairType::None);
  for (const auto& mesh : {skinHeadMesh, skinBodyTopMesh, skinRightArmMesh, skinLeftArmMesh, skinRightLegMesh,
                           skinLeftLegMesh})
    if (BodyMesh* part = mesh.get()) part->SetMaterial(originSkinMat);
  SetSkinTone(nullptr);  // the bare parts and the face untinted too
  wornOutfit_ = {};
}

// Takes off the present effect and puts on a copy of the template; null only takes off. It also
// clears wornEffect_, so a caller that knows the style must set it after this call.
void PlayerController::WearEffect(const platform::SceneObject* effectTemplate) {
  ++effectRequest_;  // an effect asked for earlier and still loading must not replace this one
  wornEffect_ = {};
  for (auto& hold : {effectBackHold, effectTopHold})
    if (platform::SceneObject* h = hold.get())
      for (size_t i = 0; i < h->childCount(); ++i) platform::Destroy(h->GetChild(i));
  if (!effectTemplate) return;
  platform::SceneObject* copy = engine()->Instantiate(*effectTemplate);
  const PlayerEffect* effect = copy->GetComponent<PlayerEffect>();
  if (!effect) {
    log::Warning("PlayerController - the effect '" + effectTemplate->name + "' is no player effect; not worn");
    platform::Destroy(copy);
    return;
  }
  copy->AttachTo(effect->isTop ? effectTopHold.get() : effectBackHold.get());
  copy->transform.localPosition = glm::vec3(0.0f);
  copy->transform.localRotation = kIdentity;
  copy->transform.localScale = glm::vec3(1.0f);
}

void PlayerController::WearEffectStyle(const StyleData& style) {
  CustomStyleManager* styles = CustomStyleManager::ins.get();
  if (!styles || !styles->Find(style)) {
    log::Warning("PlayerController - the style list has no effect " + std::to_string(style.styleId) + "; none is worn");
    return;
  }
  // Marks this request as the newest. If this one is number 5 and another effect is asked for
  // before it loads, the counter stands at 6, and the callback holding 5 gives up.
  const long long request = ++effectRequest_;
  // Worn from now on, for whoever asks, though the template may come a frame later.
  wornEffect_ = style;
  platform::Ref<PlayerController> self(this);
  styles->WithEffectTemplate(style, [self, request, style](const platform::SceneObject* effectTemplate) {
    PlayerController* player = self.get();
    if (!player || player->effectRequest_ != request) return;
    if (!effectTemplate) {
      log::Warning("PlayerController - the effect of style " + std::to_string(style.styleId) + " did not load; none is worn");
      player->wornEffect_ = {};
      return;
    }
    player->WearEffect(effectTemplate);
    // Set a second time because WearEffect has just cleared it.
    player->wornEffect_ = style;
  });
}

void PlayerController::SetupTitle() {
  DataManager* data = Data();
  platform::WorldText* text = titTxt.get();
  if (!data || !text) return;
  // Cleared first, so a star count that has earned no title shows none instead of an old one.
  text->text.clear();
  if (const TitleRung* title = TitleForStars(data->playerData.starEarn)) {
    text->text = title->text;
    text->color = Color(title->color);
  }
}

// The outfit pack and the effect are put back independently. With no pack saved, the skin keeps
// the material it already has.
void PlayerController::SetupPreset() {
  DataManager* data = Data();
  if (!data) return;
  const PlayerData& profile = data->playerData;
  if (profile.HasOutfitPack()) WearPlayerPreset(&profile.curOutfit);
  // The saved record's asset references are not trusted across a restart: the list's
  // record of the same style names the template.
  if (profile.HasEffect()) WearEffectStyle(profile.curEffect);
}

}  // namespace game
