/*
 * Keeps the player's consent answer as an integer in the preference store and lets a routine wait
 * for it. ShowConsentFlowUI shows the panel and looks for the key every half second;
 * SetConsentSetting writes the key, which is what ends that wait. The presence of the key says
 * that an answer was given, its value says which one.
 */
#include "services/consent_flow.h"

#include <stdexcept>

#include "platform/system/log.h"
#include "platform/system/prefs.h"
#include "platform/system/settings.h"

namespace game {
namespace {

namespace log = platform::log;

platform::PreferenceStore* Prefs() {
  if (!platform::Engine::HasCurrent()) return nullptr;
  platform::PreferenceStore* prefs = platform::engine().Get<platform::PreferenceStore>();
  if (!prefs) log::Error("ConsentFlow - no preference store");
  return prefs;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search goes on after the inserted text, so a replacement that contains the placeholder is
  // not expanded again. An empty `from` would match everywhere, so it must not be passed.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

const ConsentFlowSettings& ConsentFlowSettings::Instance() {
  // Built once, at the first call: a setting changed later is not seen, and a first call without
  // an engine leaves the address empty from then on.
  static const ConsentFlowSettings settings = [] {
    ConsentFlowSettings s;
    if (platform::Engine::HasCurrent())
      if (const platform::Settings* values = platform::engine().Get<platform::Settings>())
        s.PolicyUrl = values->GetString("consent.policy_url");
    return s;
  }();
  return settings;
}

std::string ConsentFlowSettings::Fill(std::string_view text) {
  std::string out(text);
  ReplaceAll(out, "{app_name}", kAppName);
  ReplaceAll(out, "{privacy_policy}", kPrivacyPolicyLink);
  return out;
}

bool ConsentFlow::HasConsentSetting() {
  log::Info("ConsentFlow - HasConsentSetting");
  platform::PreferenceStore* prefs = Prefs();
  return prefs && prefs->HasKey(consentKey);
}

bool ConsentFlow::GetConsentSetting() {
  log::Info("ConsentFlow - GetConsentSetting");
  platform::PreferenceStore* prefs = Prefs();
  // A missing answer reads as false, just like a refusal; only HasConsentSetting tells the two
  // apart.
  return prefs && prefs->GetInt(consentKey, 0) != 0;
}

void ConsentFlow::SetConsentSetting(bool agree) {
  log::Info("ConsentFlow - SetConsentSetting");
  if (platform::PreferenceStore* prefs = Prefs()) {
    // A refusal is stored as 0 and not by removing the key, so it counts as an answer and the
    // player is not asked again.
    prefs->SetInt(consentKey, agree ? 1 : 0);
    prefs->Save();
  }
  // The answer is already saved here, so it is kept even when there is no instance or panel to
  // hide.
  if (HasInstance())
    if (platform::SceneObject* panel = Instance()->consentFlowUi.get()) panel->SetActive(false);
}

bool ConsentFlow::isPrivacyAgree() {
  log::Info("ConsentFlow - HasPrivacySetting");
  return true;
}

platform::Routine ConsentFlow::ShowConsentFlowUI() {
  log::Info("ConsentFlow - ShowConsentFlowUI");
  isPrivacyAgree();
  if (!HasConsentSetting()) {
    platform::SceneObject* panel = Instance()->consentFlowUi.get();
    if (!panel) {
      log::Error("ConsentFlow - the scene has no consent panel; the player cannot be asked");
      co_return;
    }
    panel->SetActive(true);
    co_await platform::WaitSeconds(0.5);
  }
  while (!HasConsentSetting()) co_await platform::WaitSeconds(0.5);
}

platform::Routine ConsentFlow::Loader() {
  throw std::logic_error("ConsentFlow - Loader is not implemented");
  co_return;
}

}  // namespace game
