#include "show/feeling_manager.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/object_pool.h"
#include "platform/engine/tween.h"
#include "platform/system/log.h"
#include "platform/ui/ui.h"
#include "show/show_ui.h"

namespace game {
namespace {

namespace log = platform::log;

constexpr int kMinCoins = 15;  // a gold flight draws its end from these, inclusive
constexpr int kMaxCoins = 24;
// Half-widths of a box around the spawn point: the first leg ends up to 125 units to either side
// and up to 50 above or below.
constexpr float kSpreadX = 125;  // how far the coins and stars scatter before they fly on
constexpr float kSpreadY = 50;
constexpr float kCoinFirstLegMin = 0.3f;
constexpr float kCoinFirstLegMax = 0.8f;
constexpr float kStarFirstLegMax = 0.7f;
constexpr float kSecondLegMin = 0.8f;
constexpr float kSecondLegMax = 1.2f;
constexpr float kFaceSpread = 300;
constexpr double kFaceLife = 2.0;
// Shorter than kFaceLife, so a face has faded out 0.1 s before it returns to the pool and does not
// vanish while still visible.
constexpr double kFaceFade = 1.9;
constexpr int kEffectsSortOrder = 100;  // above every screen

glm::vec4 Color(const char* html) {
  glm::vec4 c(1.0f);
  platform::ParseHtmlColor(html, c);
  return c;
}

// Moves the clip into shared ownership, so copies of the SoundInfor and the channel playing it can
// hold one clip without duplicating its data.
SoundInfor Sound(platform::AudioClip clip, float volume) {
  return SoundInfor{std::make_shared<const platform::AudioClip>(std::move(clip)), volume};
}

// Eight bars of a light, bouncy loop in C: C, A minor, F and G, two bars each; the melody's
// last bar leads back into its first.
constexpr const char* kTuneMelody =
    "E5:0.5 G5:0.5 C6 B5:0.5 G5:0.5 E5 "
    "D5:0.5 E5:0.5 G5:1.5 -:0.5 E5 "
    "C5:0.5 E5:0.5 A5 G5:0.5 E5:0.5 C5 "
    "D5:0.5 C5:0.5 A4:2 -:1 "
    "F5:0.5 A5:0.5 C6 A5:0.5 F5:0.5 A5 "
    "G5:0.5 F5:0.5 E5:1.5 -:0.5 C5 "
    "D5:0.5 G5:0.5 B5 A5:0.5 G5:0.5 F5 "
    "B4:0.5 D5:0.5 G5:2 -:1";
// With a bare note counted as one beat, four rows of eight notes make 32 beats, the same as the
// melody's eight bars of four. Keep both parts equally long when editing, so that they reach the
// loop point together; at 120 beats a minute that is after 16 seconds.
constexpr const char* kTuneBass =
    "C3 G3 C3 G3 C3 G3 E3 G3 "
    "A2 E3 A2 E3 A2 E3 C3 E3 "
    "F2 C3 F2 C3 F2 C3 A2 C3 "
    "G2 D3 G2 D3 G2 D3 B2 D3";
constexpr float kTuneBpm = 120;

// A screen image of the effects: anchored at the holder's centre, `size` units square, a
// disc when `round`.
std::unique_ptr<platform::SceneObject> EffectLook(std::string name, float size, const char* color, bool round) {
  auto look = std::make_unique<platform::SceneObject>(std::move(name));
  look->AddComponent<platform::RectLayout>()->Place(glm::vec2(0.5f), glm::vec2(size));
  auto* image = look->AddComponent<platform::Image>();
  image->color = Color(color);
  // A corner radius of half the side turns the square into a circle: size 90 gives radius 45.
  image->cornerRadius = round ? size * 0.5f : 0.0f;
  image->raycastTarget = false;  // effects never catch a touch meant for the screen below
  return look;
}

// A smaller image inside a look, `degrees` turned.
void Inlay(platform::SceneObject& look, std::string name, float size, const char* color, bool round, float degrees) {
  auto inlay = EffectLook(std::move(name), size, color, round);
  inlay->transform.localRotation = platform::RotationFromEuler({0.0f, 0.0f, degrees});
  look.AddChild(std::move(inlay));
}

std::shared_ptr<platform::Sprite> FacePicture(std::string name, const char* pattern, const char* face,
                                              const char* features) {
  // A picture in its own colours: no tint dims it.
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->name = std::move(name);
  sprite->texture = std::make_shared<platform::Texture>();
  sprite->texture->name = sprite->name;
  sprite->texture->pattern = pattern;
  sprite->texture->colors = {Color(face), Color(features)};
  return sprite;
}

// Shows `picture` on a face: its name as the image's picture and its tint, fully opaque.
void ShowPicture(platform::Image& image, const std::shared_ptr<platform::Sprite>& picture) {
  // The tint replaces the whole colour, alpha included, so the alpha is set after it. Without a
  // picture the image keeps the colour it has and only becomes opaque.
  if (picture) {
    image.SetPicture(picture);
    image.color = picture->tint;
  }
  image.color.a = 1.0f;
}

}  // namespace

// Both setup calls assign their fields unconditionally, so a sound or template put in place before
// this runs is overwritten; replacements have to come afterwards.
void FeelingManager::OnCreated() {
  BackgroundSound = gameObject().AddComponent<platform::AudioSource>();
  BackgroundSound->loop = true;
  SoundOne = gameObject().AddComponent<platform::AudioSource>();
  LoadDefaultSounds();
  MakeDefaultLooks();
}

void FeelingManager::LoadDefaultSounds() {
  clickSound = Sound(platform::ClickSound("click"), 0.8f);
  bgSound = Sound(platform::TuneSound("bg_music", kTuneMelody, kTuneBass, kTuneBpm), 0.45f);
  circleSound = Sound(platform::SparkleSound("circle", "G5", 4), 0.9f);
  timeUpSound = Sound(platform::HornSound("time_up", 0.9), 0.9f);
  photoSound = Sound(platform::ShutterSound("photo"), 0.8f);
  audienceSound = Sound(platform::ClapSound("audience", 10, 0.16, 16), 0.6f);
  clapSoundPerform = Sound(platform::ClapSound("clap_perform", 6, 0.2, 6), 0.8f);
  voteSound = Sound(platform::SparkleSound("vote", "C6", 3), 0.9f);
  drumSound = Sound(platform::DrumRollSound("drum", 1.5), 0.9f);
  clapSoundWin = Sound(platform::ClapSound("clap_win", 16, 0.15, 14), 0.9f);
  addGoldSound = Sound(platform::SparkleSound("add_gold", "E6", 2), 0.6f);
  wearFailSound = Sound(platform::BuzzSound("wear_fail"), 0.8f);
}

void FeelingManager::MakeDefaultLooks() {
  // A coin is a gold disc with a brighter face; a star two squares turned against each
  // other, an eight-pointed burst; a face a disc that takes its picture when it is shown.
  auto coin = EffectLook("GoldFx", 90, "#E0A100", true);
  Inlay(*coin, "Shine", 62, "#FFD84D", true, 0);
  auto starLook = EffectLook("StarFx", 80, "#FFC21A", false);
  Inlay(*starLook, "Points", 80, "#FFE14D", false, 45);
  auto face = EffectLook("EmotionFx", 120, "#FFD23F", true);
  gold = coin.get();
  star = starLook.get();
  emo = face.get();
  defaultLooks_.push_back(std::move(coin));
  defaultLooks_.push_back(std::move(starLook));
  defaultLooks_.push_back(std::move(face));

  fun1 = FacePicture("Face_Fun1", "mood:smile", "#FFD23F", "#2B2B2B");
  fun2 = FacePicture("Face_Fun2", "mood:grin", "#FFC83D", "#2B2B2B");
  fun3 = FacePicture("Face_Fun3", "mood:laugh", "#FFB347", "#2B2B2B");
  sad1 = FacePicture("Face_Sad1", "mood:sad", "#8EC5FF", "#1F2A44");
  sad2 = FacePicture("Face_Sad2", "mood:cry", "#7FB2FF", "#1F2A44");
  sad3 = FacePicture("Face_Sad3", "mood:frown", "#A3A8FF", "#1F2A44");
}

// Does nothing when the interface has sound switched off or the clip is empty; with no ShowUi
// present the sound counts as on. All short effects go through one channel, whose clip and volume
// are set anew on each call.
void FeelingManager::PlaySoundOneShot(const SoundInfor& infor) {
  const ShowUi* ui = ShowUi::Of(*engine());
  if (ui && !ui->IsSoundOn()) return;
  if (!infor.clip) return;
  platform::AudioSource* channel = SoundOne.get();
  if (!channel) return;
  channel->clip = infor.clip;
  channel->volume = infor.volume;
  channel->PlayOneShot(infor.clip);
}

void FeelingManager::PlayBackgroundSound(const SoundInfor& infor, bool loop) {
  // Switched off in the settings: it stays off for the run, a new show included.
  const ShowUi* ui = ShowUi::Of(*engine());
  if (ui && !ui->IsMusicOn()) return;
  platform::AudioSource* channel = BackgroundSound.get();
  if (!infor.clip || !channel || channel->isPlaying()) return;
  channel->clip = infor.clip;
  channel->volume = infor.volume;
  channel->loop = loop;
  channel->Play();
}

void FeelingManager::StopBgMusic() {
  if (platform::AudioSource* channel = BackgroundSound.get()) channel->Stop();
}

// Looks the holder up on each call and creates it only when the reference is empty; storing the
// new one in efxHolder lets later effects share it. The canvas is a child of the manager's own
// object.
platform::SceneObject* FeelingManager::EffectsHolder() {
  if (platform::SceneObject* holder = efxHolder.get()) return holder;
  log::Info("FeelingManager - no effects holder in the scene; making one over the screen");
  platform::SceneObject* canvas = engine()->CreateObject("EfxCanvas", &gameObject());
  canvas->AddComponent<platform::Canvas>()->sortOrder = kEffectsSortOrder;
  platform::SceneObject* holder = engine()->CreateObject("EfxHolder", canvas);
  holder->AddComponent<platform::RectLayout>()->Stretch();
  efxHolder = holder;
  return holder;
}

void FeelingManager::Fly(const platform::SceneObject& original, platform::SceneObject& holder,
                         const glm::vec3& start, const glm::vec3& end, float firstLegMax, bool chime) {
  platform::Engine& e = *engine();
  platform::SceneObject* piece = platform::ObjectPool::Of(e).Spawn(original, &holder, start);
  if (!piece) return;
  piece->transform.localScale = glm::vec3(kFxScale);
  platform::Random& random = e.random();
  const float dx = random.Range(-kSpreadX, kSpreadX);
  const float dy = random.Range(-kSpreadY, kSpreadY);
  const float firstLeg = random.Range(kCoinFirstLegMin, firstLegMax);
  const float secondLeg = random.Range(kSecondLegMin, kSecondLegMax);
  // Read back after the spawn, so the scatter is measured from where the piece really stands in
  // the holder. Both moves aim at depth 0, whatever z was passed in.
  const glm::vec3 here = piece->transform.localPosition;
  platform::Tweens& tweens = platform::Tweens::Of(e);
  tweens.Move(piece, glm::vec3(here.x + dx, here.y + dy, 0.0f), firstLeg).SetEase(platform::Ease::InQuad);
  // The second leg waits out the first and starts from wherever the first left it.
  platform::Ref<platform::SceneObject> flying(piece);
  platform::Ref<FeelingManager> self(this);
  tweens.Move(piece, glm::vec3(end.x, end.y, 0.0f), secondLeg)
      .SetDelay(firstLeg)
      .SetEase(platform::Ease::InQuad)
      .OnComplete([&e, flying, self, chime] {
        if (chime)
          if (FeelingManager* manager = self.get()) manager->PlaySoundOneShot(manager->addGoldSound);
        platform::ObjectPool::Of(e).Despawn(flying.get());
      });
}

void FeelingManager::GetGoldFx(const glm::vec3& start, const glm::vec3& end) {
  const platform::SceneObject* coin = gold.get();
  if (!coin) {
    log::Warning("FeelingManager - no coin template; the gold flight is left out");
    return;
  }
  platform::SceneObject* holder = EffectsHolder();
  platform::Random& random = engine()->random();
  for (int i = 0;; ++i) {
    // The limit is drawn afresh on each pass from index 15 on as well as before it. Below 15 no
    // draw can stop the loop; at 15 one draw in ten does, at 16 two in ten, and at 24 any draw
    // does. A flight therefore has 15 to 24 coins, with the lower counts likelier.
    if (i >= random.RangeInclusive(kMinCoins, kMaxCoins)) break;
    Fly(*coin, *holder, start, end, kCoinFirstLegMax, false);
  }
}

void FeelingManager::GetStarFx(const glm::vec3& start, const glm::vec3& end, int startCount) {
  if (startCount <= 0) return;
  const platform::SceneObject* starLook = star.get();
  if (!starLook) {
    log::Warning("FeelingManager - no star template; the star flight is left out");
    return;
  }
  platform::SceneObject* holder = EffectsHolder();
  for (int i = 0; i < startCount; ++i) Fly(*starLook, *holder, start, end, kStarFirstLegMax, true);
}

void FeelingManager::ShowEmotionFx(const glm::vec3& start, bool isFun) {
  if (!emo) {
    log::Warning("FeelingManager - no face template; the faces are left out");
    return;
  }
  StartRoutine(ie_EmotionFx(start, isFun));
}

platform::Routine FeelingManager::ie_EmotionFx(glm::vec3 start, bool isFun) {
  platform::Engine& e = *engine();
  // On a beat counted from the start, so a long frame does not push every later face back.
  const double begun = e.time().time;
  for (int i = 0; i < kFaceCount; ++i) {
    co_await platform::WaitSeconds(begun + kFaceInterval * (i + 1) - e.time().time);
    const platform::SceneObject* look = emo.get();
    if (!look) co_return;
    platform::SceneObject* face = platform::ObjectPool::Of(e).Spawn(*look, EffectsHolder(), start);
    if (!face) co_return;
    platform::Image* image = face->GetComponent<platform::Image>();
    if (image) image->color.a = 1.0f;
    const float r = e.random().Value();
    const int which = r < 0.33f ? 0 : r < 0.66f ? 1 : 2;
    const std::shared_ptr<platform::Sprite>& picture = isFun ? (which == 0 ? fun1 : which == 1 ? fun2 : fun3)
                                                             : (which == 0 ? sad1 : which == 1 ? sad2 : sad3);
    if (image) ShowPicture(*image, picture);
    // The draw that once scattered the faces picks the side and the place in its lane.
    const float spread = e.random().Range(-kFaceSpread, kFaceSpread) / kFaceSpread;
    const float halfWidth = 0.5f * platform::Ui::Of(e).canvasSize().x;
    const float x = (spread < 0.0f ? -1.0f : 1.0f) * (halfWidth - kFaceEdgeMargin - std::abs(spread) * kFaceLaneWidth);
    face->transform.localPosition = glm::vec3(x, start.y, start.z);
    platform::Tweens& tweens = platform::Tweens::Of(e);
    platform::Ref<platform::SceneObject> rising(face);
    tweens.Move(face, glm::vec3(x, kFaceRise, start.z), kFaceLife)
        .SetEase(platform::Ease::Linear)
        .OnComplete([&e, rising] { platform::ObjectPool::Of(e).Despawn(rising.get()); });
    if (image) tweens.Fade(image, 0.0f, kFaceFade).SetEase(platform::Ease::InQuint);
  }
}

}  // namespace game
