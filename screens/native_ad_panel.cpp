/*
 * Builds the ad card as a hidden tree and hands its parts to the handler, which fills and shows
 * them. Control comes back the other way through two clear tap areas, each of which reports its
 * own object to the handler's OnAdTapped. Drawing and tapping are kept apart: the visible pieces
 * carry the look, the clear areas on top take the taps.
 */
#include "screens/native_ad_panel.h"

#include "platform/engine/engine.h"
#include "screens/ui_kit.h"
#include "services/native_ad_handler.h"

namespace game::native_ad_panel {
namespace {

namespace kit = ui_kit;
using platform::SceneObject;

// A clear area that takes taps on a part of the ad.
platform::Image* ClickArea(SceneObject* parent, const char* name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
  SceneObject* area = kit::Box(parent, name, anchor, size, offset);
  auto* image = area->AddComponent<platform::Image>();
  image->color = glm::vec4(0.0f);
  auto* button = area->AddComponent<platform::Button>();
  // Looks the handler up at the moment of the tap and holds the area by Ref, so a tap after either
  // has gone does nothing. It goes to NativeAdHandler::ins, not to the handler passed to Build.
  button->onClick.AddListener([part = platform::Ref<SceneObject>(area)] {
    NativeAdHandler* handler = NativeAdHandler::ins.get();
    if (handler && part) handler->OnAdTapped(*part.get());
  });
  return image;
}

}  // namespace

SceneObject* Build(SceneObject* screen, glm::vec2 anchor, glm::vec2 offset, NativeAdHandler* handler) {
  SceneObject* panel = kit::Panel(screen, kName, anchor, kSize, kit::kWhite, 0.97f, offset);
  // The card's own background takes no touches; within the ad, the two areas made by ClickArea do
  // that.
  panel->GetComponent<platform::Image>()->raycastTarget = false;

  platform::Text* loading = kit::Label(panel, "Loading", "Loading ad\u2026", 42.0f, kit::kGrey);

  SceneObject* ad = kit::Box(panel, "Ad", {0.5f, 0.5f}, kSize);
  platform::Image* icon = kit::Picture(ad, "Icon", "", {0.0f, 0.5f}, {140.0f, 140.0f}, {110.0f, -12.0f}, kit::kBlush);
  icon->cornerRadius = 30.0f;
  // The icon is 140 wide and centred at 110, so it ends at 180 from the left edge; the text lines,
  // 480 wide and centred at 440, start at 200.
  platform::Text* headline =
      kit::TextAt(ad, "Headline", "", 50.0f, kit::kInk, {0.0f, 0.5f}, {480.0f, 70.0f}, {440.0f, 30.0f});
  headline->alignment = platform::TextAlignment::MiddleLeft;
  platform::Text* advertiser =
      kit::TextAt(ad, "Advertiser", "", 38.0f, kit::kGrey, {0.0f, 0.5f}, {480.0f, 56.0f}, {440.0f, -34.0f});
  advertiser->alignment = platform::TextAlignment::MiddleLeft;
  platform::Image* choices = kit::Picture(ad, "AdChoice", "", {1.0f, 1.0f}, {44.0f, 44.0f}, {-30.0f, -30.0f});
  SceneObject* cta = kit::Panel(ad, "Cta", {1.0f, 0.5f}, {250.0f, 96.0f}, kit::kHotPink, 1.0f, {-170.0f, -10.0f});
  cta->GetComponent<platform::Image>()->raycastTarget = false;
  platform::Text* ctaText = kit::Label(cta, "Text", "", 40.0f, kit::kWhite);
  platform::Image* adverRaw = ClickArea(ad, "AdverRaw", {0.0f, 0.5f}, {660.0f, 180.0f}, {360.0f, 0.0f});
  // Uses the same anchor, size and offset as Cta above, so that the whole visible button can be
  // tapped. Move or resize the two together.
  platform::Image* ctaRaw = ClickArea(ad, "CtaRaw", {1.0f, 0.5f}, {250.0f, 96.0f}, {-170.0f, -10.0f});
  // Off while the placeholder stays on, so a panel shown before an ad has loaded reads as loading.
  ad->SetActive(false);

  // Native ads are always marked as ads.
  SceneObject* label = kit::Panel(panel, "Loaded", {0.0f, 1.0f}, {64.0f, 34.0f}, kit::kGold, 1.0f, {46.0f, -22.0f});
  label->GetComponent<platform::Image>()->raycastTarget = false;
  label->GetComponent<platform::Image>()->cornerRadius = 12.0f;
  kit::Label(label, "Label", "Ad", 28.0f, kit::kPlum);
  label->SetActive(false);

  panel->SetActive(false);
  // Without a handler the card is still built and returned, but nothing is wired and it stays
  // hidden until the caller shows it.
  if (handler) {
    handler->nativeAdParentObject = panel;
    handler->nativeAdObject = ad;
    handler->AdLoading = &loading->gameObject();
    handler->AdLoaded = label;
    handler->AdIconTexture = icon;
    handler->AdHeadline = headline;
    handler->AdAdvertiser = advertiser;
    handler->AdChoice = choices;
    handler->ctaTxt = ctaText;
    handler->AdverRaw = adverRaw;
    handler->CtaRaw = ctaRaw;
  }
  return panel;
}

}  // namespace game::native_ad_panel
