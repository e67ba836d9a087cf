/*
 * Loads the style list by address, then the template of each effect style it names, and answers
 * lookups against the list. Results arrive in callbacks, and pending_ counts the requests still
 * open: it rises before Load is called and falls first thing in the callback, so a callback that
 * runs inside Load still balances. Lookups return pointers into styleList, which hold only until
 * another list replaces it.
 */
#include "character/custom_style_manager.h"

#include <algorithm>

#include "character/style_assets.h"
#include "platform/system/log.h"

namespace game {
namespace {

namespace log = platform::log;

}  // namespace

void CustomStyleManager::StartLoading(const std::string& address) {
  ++pending_;
  platform::Ref<CustomStyleManager> self(this);
  // The callback reaches the manager through the Ref, so an answer that comes after the manager is
  // gone is dropped.
  StyleAssets().Load(address, [self, address](platform::Object* loaded) {
    if (CustomStyleManager* manager = self.get()) manager->OnListLoaded(loaded, address);
  });
}

void CustomStyleManager::OnListLoaded(platform::Object* loaded, const std::string& address) {
  --pending_;
  const auto* list = dynamic_cast<const StyleListAsset*>(loaded);
  if (!list) {
    log::Error("CustomStyleManager - the style list '" + address + "' did not load; " +
               std::to_string(styleList.size()) + " styles are on offer");
    return;
  }
  styleList = list->styles;
  platform::Ref<CustomStyleManager> self(this);
  for (const StyleData& style : styleList) {
    if (style.type != StyleType::Effect || style.effectTemplate.empty()) continue;
    ++pending_;
    StyleAssets().Load(style.effectTemplate, [self, id = style.styleId](platform::Object* effect) {
      CustomStyleManager* manager = self.get();
      if (!manager) return;
      --manager->pending_;
      // The template is not stored here: EffectTemplate asks the loader for it by address later. A
      // failure still lowers the count, so loading() cannot stay true because of one bad effect.
      if (!dynamic_cast<platform::SceneObject*>(effect))
        log::Warning("CustomStyleManager - the effect of style " + std::to_string(id) + " did not load; it is not worn");
    });
  }
}

const StyleData* CustomStyleManager::GetStyleData(int id) const {
  for (const StyleData& style : styleList)
    if (style.styleId == id) return &style;
  return nullptr;
}

const StyleData* CustomStyleManager::Find(const StyleData& remembered) const {
  for (const StyleData& style : styleList)
    if (IsSameStyle(style, remembered)) return &style;
  return nullptr;
}

const platform::SceneObject* CustomStyleManager::EffectTemplate(const StyleData& style) const {
  const StyleData* record = Find(style);
  // The address comes from the list's record, so an outdated one in a remembered copy is not used.
  if (!record || record->type != StyleType::Effect || record->effectTemplate.empty()) return nullptr;
  return StyleAssets().Loaded<platform::SceneObject>(record->effectTemplate);
}

void CustomStyleManager::WithEffectTemplate(const StyleData& style,
                                            std::function<void(const platform::SceneObject*)> done) {
  const StyleData* record = Find(style);
  if (!record || record->type != StyleType::Effect || record->effectTemplate.empty()) {
    // With nothing to load, done runs before this method returns.
    done(nullptr);
    return;
  }
  StyleAssets().Load(record->effectTemplate, [done = std::move(done)](platform::Object* loaded) {
    done(dynamic_cast<const platform::SceneObject*>(loaded));
  });
}

bool IsSameStyle(const StyleData& a, const StyleData& b) {
  // Id 3 as a Title and id 3 as an Effect differ, and two records with id 0 do not match even each
  // other.
  return a.styleId > 0 && a.styleId == b.styleId && a.type == b.type;
}

bool OwnsStyle(const PlayerData& profile, int32_t styleId) {
  return std::find(profile.listStyleOwned.begin(), profile.listStyleOwned.end(), styleId) !=
         profile.listStyleOwned.end();
}

void OwnStyle(PlayerData& profile, int32_t styleId) { profile.listStyleOwned.push_back(styleId); }

}  // namespace game
