/*
 * Keeps a native ad on the start screen's panel, from the service's initialisation to the last
 * refresh. Start takes the unit from the remote record and launches a routine that waits for the
 * service, then makes the first request. Each request gets a new loader, whose answers hop to the
 * main thread and end in one of two handlers. Both handlers schedule the next request, so success
 * and failure alike keep the cycle going, with nextRequest_ as the single timer between them.
 */
#include "services/native_ad_handler.h"

#include "catalog/remote_config_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite.h"
#include "platform/system/log.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"

namespace game {
namespace {

namespace log = platform::log;

// A reference that no longer resolves is passed over, so a panel without some of its widgets still
// works.
void Show(const platform::Ref<platform::SceneObject>& object, bool shown) {
  if (platform::SceneObject* o = object.get()) o->SetActive(shown);
}

// No texture gives no sprite. The name is copied before the texture is moved away, since the
// pointer is empty afterwards.
std::shared_ptr<platform::Sprite> SpriteOf(std::shared_ptr<platform::Texture> texture) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->name = texture->name;
  sprite->texture = std::move(texture);
  return sprite;
}

// An ad without this picture clears the image, so nothing of the previous ad stays. The colour
// becomes opaque white, replacing any earlier tint.
void ShowPicture(const platform::Ref<platform::Image>& image, std::shared_ptr<platform::Texture> texture) {
  if (platform::Image* i = image.get()) {
    i->SetPicture(SpriteOf(std::move(texture)));
    i->color = glm::vec4(1.0f);
  }
}

void Write(const platform::Ref<platform::Text>& text, std::string value) {
  if (platform::Text* t = text.get()) t->text = std::move(value);
}

// Null for a missing widget, which the registration below counts as a failure.
template <class W>
platform::SceneObject* ObjectOf(const platform::Ref<W>& widget) {
  W* w = widget.get();
  return w ? &w->gameObject() : nullptr;
}

}  // namespace

platform::NativeAdService* NativeAdHandler::Service() const {
  return engine() ? engine()->Get<platform::NativeAdService>() : nullptr;
}

void NativeAdHandler::Start() {
  const RemoteConfigData& remote = remoteConfigData ? *remoteConfigData : AdsManager::SharedRemoteConfig();
  AndroidNativeAdUnitId = remote.native_ad_unit_id;
  NativeAdUnitId = remote.native_ad_unit_id;
  Show(nativeAdObject, false);
  Show(AdLoaded, false);
  Show(AdLoading, true);

  platform::NativeAdService* service = Service();
  if (!service) {
    log::Warning("NativeAdHandler - no native-ad service; the panel keeps its placeholder");
    return;
  }
  // Answered on the service's thread: only handed over from there.
  service->Initialize([hop = hop_, self = platform::Ref<NativeAdHandler>(this)] {
    hop.Post([self] {
      // Resolved only here, on the main thread, because the handler may have been destroyed since
      // the service answered.
      if (NativeAdHandler* handler = self.get()) {
        log::Info("init native lalala");
        handler->isInitSdk = true;
      }
    });
  });
  // The flag is read once: a record that changes later neither starts this routine nor stops it.
  if (remote.enable_native_ad) StartRoutine(ie_RequestNativeAd());
}

platform::Routine NativeAdHandler::ie_RequestNativeAd() {
  // If the service never reports initialisation, the routine stays here and sends no request.
  co_await platform::WaitUntil([this] { return isInitSdk; });
  log::Info("finish waiting now init");
  RequestNativeAd();
}

void NativeAdHandler::RequestNativeAd() {
  platform::NativeAdService* service = Service();
  if (!service) return;
  // An empty unit is a request no service answers with an ad; it is not sent.
  if (NativeAdUnitId.empty()) {
    log::Warning("NativeAdHandler - no native ad unit in the remote record; no native ad is asked for");
    return;
  }
  adLoader = service->CreateLoader(NativeAdUnitId);
  const platform::Ref<NativeAdHandler> self(this);
  platform::NativeAdLoaderHandlers handlers;
  handlers.loaded = [hop = hop_, self](std::shared_ptr<platform::NativeAd> ad) {
    hop.Post([self, ad = std::move(ad)]() mutable {
      if (NativeAdHandler* handler = self.get()) handler->HandleNativeAdLoaded(std::move(ad));
    });
  };
  handlers.failedToLoad = [hop = hop_, self](const platform::NativeAdError& error) {
    hop.Post([self, error] {
      if (NativeAdHandler* handler = self.get()) handler->HandleAdFailedToLoad(error);
    });
  };
  // The handlers go in before the load starts, so that an answer finds them in place.
  adLoader->SetHandlers(std::move(handlers));
  adLoader->LoadAd();
}

// Works on the existing loader, whose handlers are still set: the answer takes the usual path and
// schedules the next request itself.
void NativeAdHandler::ReloadAd() {
  if (!adLoader) {
    log::Info("NativeAdHandler - no native ad has been asked for in this run; nothing to reload");
    return;
  }
  // The reload is the next request: a refresh or retry still waiting would be a second chain.
  CancelInvoke(nextRequest_);
  nextRequest_ = {};
  adLoader->LoadAd();
}

// Cancelling first leaves at most one request waiting, whichever handler asks.
void NativeAdHandler::ScheduleRequest(double seconds) {
  CancelInvoke(nextRequest_);
  nextRequest_ = Invoke([this] { RequestNativeAd(); }, seconds);
}

void NativeAdHandler::HandleNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad) {
  if (!ad) return;
  log::Info("Native ad loaded.");
  nativeAd = ad;
  isShowNative = true;
  // Back to 2, which the next failure doubles before use, so its retry comes after 4 seconds.
  retryDelay = kFirstRetryDelay;
  log::Info("is this null: " + ad->ToString());

  ShowPicture(AdIconTexture, ad->GetIconTexture());
  Write(AdHeadline, ad->GetHeadlineText());
  Write(AdAdvertiser, ad->GetAdvertiserText());
  ShowPicture(AdChoice, ad->GetAdChoicesLogoTexture());
  Write(ctaTxt, ad->GetCallToActionText());

  // A missing widget counts as not registered and the service is not asked.
  const auto registered = [&](platform::NativeAdPart part, platform::SceneObject* object) {
    return object && ad->Register(part, *object);
  };
  using Part = platform::NativeAdPart;
  if (!registered(Part::Icon, ObjectOf(AdIconTexture))) log::Warning("error registering icon");
  if (!registered(Part::Headline, ObjectOf(AdHeadline))) log::Warning("error registering headline");
  if (!registered(Part::Body, ObjectOf(AdAdvertiser))) log::Warning("error registering description");
  registered(Part::Icon, ObjectOf(AdIconTexture));
  registered(Part::AdChoicesLogo, ObjectOf(AdChoice));
  registered(Part::Advertiser, ObjectOf(AdverRaw));
  registered(Part::CallToAction, ObjectOf(CtaRaw));

  // The refresh goes through RequestNativeAd, so it makes a new loader instead of reusing this
  // one.
  ScheduleRequest(kRefreshSeconds);
  log::Info("Active loaded: " + ad->GetHeadlineText());
  // Only the inner objects change here. nativeAdParentObject is left alone, because the screens
  // decide whether the panel as a whole is visible.
  Show(nativeAdObject, true);
  Show(AdLoaded, true);
  Show(AdLoading, false);
  AnalyticsManager::OnNativeAdLoadSuccess(NativeAdUnitId);
}

void NativeAdHandler::HandleAdFailedToLoad(const platform::NativeAdError& error) {
  log::Warning("Native ad failed to load: " + error.message);
  // Doubled before it is used: from 2 the waits are 4, 8, 16 and 32 seconds, and at 32 the test
  // fails, so later retries stay at 32.
  if (retryDelay < kMaxRetryDelay) retryDelay *= 2;
  ScheduleRequest(retryDelay);
  AnalyticsManager::OnNativeAdLoadFailed(NativeAdUnitId, error.code, error.message);
}

void NativeAdHandler::OnAdTapped(const platform::SceneObject& part) {
  if (nativeAd) nativeAd->ReportClick(part);
}

void NativeAdHandler::SetPanelShown(bool shown) {
  if (NativeAdHandler* handler = ins.get()) Show(handler->nativeAdParentObject, shown);
}

// Can only show, never hide: before the first ad has loaded the panel is left as it is.
void NativeAdHandler::ShowPanelIfLoaded() {
  if (NativeAdHandler* handler = ins.get(); handler && handler->isShowNative) Show(handler->nativeAdParentObject, true);
}

// Closes the hop, then gives the loader an empty set of handlers, so that it no longer holds the
// callbacks made in RequestNativeAd.
void NativeAdHandler::OnDestroy() {
  hop_.Close();
  if (adLoader) adLoader->SetHandlers({});
}

}  // namespace game
