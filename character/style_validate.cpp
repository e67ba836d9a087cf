#include "character/style_validate.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "catalog/catalog_assets.h"
#include "character/player_effect.h"
#include "character/star_track.h"
#include "character/style_assets.h"
#include "character/title_ladder.h"
#include "platform/assets/assets.h"

namespace game {
namespace {

// Names a style by its index and the text a reader would know it by, as in "CustomStyleManager
// styleList[1] (Sunny Day)". The brackets are dropped when that text is empty.
std::string Label(size_t index, const StyleData& style) {
  std::string label = "CustomStyleManager styleList[" + std::to_string(index) + "]";
  const std::string& shown = style.type == StyleType::Title ? style.titTxt : style.name;
  if (!shown.empty()) label += " (" + shown + ")";
  return label;
}

// The size is tested first, so the character reads after it stay in range. "#F1C8A5" passes;
// "#FFF" and "F1C8A5" do not. The cast matters because isxdigit is undefined for negative char
// values.
bool IsHtmlColor(const std::string& text) {
  return text.size() == 7 && text[0] == '#' &&
         std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

template <class T>
void CheckPiece(const CatalogView& catalogs, T type, const char* field, const std::string& label,
                std::vector<std::string>& problems) {
  // May be null when the catalog did not load. The record lookup is then skipped, but a missing
  // piece is still reported.
  const auto* catalog = catalogs.Get<T>();
  if (type == T::None) {
    problems.push_back(label + ": the pack has no " + field);
  } else if (catalog && !FindRecord(KindTraits<T>::List(*catalog), type)) {
    // A value outside the enumeration has no name, so its number is shown instead, such as "value
    // 99".
    const std::string_view name = EnumName(type);
    problems.push_back(label + ": " + field + " " +
                       (name.empty() ? "value " + std::to_string(static_cast<int32_t>(type)) : std::string(name)) +
                       " has no record in " + std::string(KindTraits<T>::catalogClass));
  }
}

// An asset of the style, loaded for the check; a failure is reported and gives none.
template <class A>
const A* LoadStyleAsset(platform::Assets* assets, const std::string& address, const std::string& who,
                        const char* expected, std::vector<std::string>& problems) {
  // Without an asset store nothing is reported, not even an empty address.
  if (!assets) return nullptr;
  if (address.empty()) {
    problems.push_back(who + " is missing");
    return nullptr;
  }
  // Asked before loading, so an unlisted address gets its own message and is not mixed up with a
  // listed asset that fails to load.
  if (!assets->Resolve(address)) {
    problems.push_back(who + ": the address '" + address + "' is not in addresses.json");
    return nullptr;
  }
  std::string error;
  platform::Object* loaded = assets->Loaded(address);
  if (!loaded) loaded = assets->LoadNow(address, &error);
  // The cast gives null both for a failed load and for an asset of another type; `loaded` tells
  // them apart, choosing between the load error and "is no sprite".
  const auto* typed = dynamic_cast<const A*>(loaded);
  if (!typed) problems.push_back(who + ": '" + address + "' " + (loaded ? std::string("is no ") + expected : error));
  return typed;
}

}  // namespace

void CheckStyles(const std::vector<StyleData>& styles, const CatalogView& catalogs, platform::Assets* assets,
                 std::vector<std::string>& problems) {
  if (styles.empty()) {
    problems.push_back("CustomStyleManager: the style list is empty");
    return;
  }
  // Maps each id to the index that used it first. emplace keeps the old entry, so with ids 1, 2,
  // 2, 2 the last two styles both point back to styleList[1].
  std::map<int32_t, size_t> ids;
  int32_t lowest = styles.front().styleId;
  // Highest star count among the Event styles passed so far; styles of other currencies neither
  // change it nor are compared with it.
  int32_t lastOnTrack = 0;
  for (size_t i = 0; i < styles.size(); ++i) {
    const StyleData& s = styles[i];
    const std::string label = Label(i, s);
    lowest = std::min(lowest, s.styleId);
    if (s.styleId < 1) problems.push_back(label + ": the id " + std::to_string(s.styleId) + " is below 1");
    if (auto [it, fresh] = ids.emplace(s.styleId, i); !fresh)
      problems.push_back(label + ": repeats the id " + std::to_string(s.styleId) + " of styleList[" +
                         std::to_string(it->second) + "]");
    if (EnumName(s.type).empty()) problems.push_back(label + ": the type is no StyleType member");
    if (EnumName(s.currency).empty()) problems.push_back(label + ": the currency is no Currency member");

    if (s.currency == Currency::Event) {
      if (!TrackIndex(s.starRequired)) {
        problems.push_back(label + ": is claimed with " + std::to_string(s.starRequired) +
                           " stars, which is no value of the star track");
      } else if (s.starRequired <= lastOnTrack) {
        problems.push_back(label + ": its " + std::to_string(s.starRequired) +
                           " stars come after a card of as many or more; the track's cards go up in stars");
      }
      // Taking the maximum keeps one high card from hiding later ones: with track values 5, 75,
      // 30, 50 in list order, both 30 and 50 are reported, as the mark stays at 75. A count off
      // the track raises the mark too.
      lastOnTrack = std::max(lastOnTrack, s.starRequired);
    }

    // There is no default case: a type outside the enumeration was reported above and gets no
    // checks of its own.
    switch (s.type) {
      case StyleType::Title: {
        const TitleRung* rung = TitleForStars(s.starRequired);
        if (s.titTxt.empty()) problems.push_back(label + ": the title has no text");
        // TitleForStars returns the highest rung reached, not an exact match, so the equality is
        // needed: 60 stars reach the rung of 50 and are reported, and 3 stars reach none.
        if (!rung || rung->fromStars != s.starRequired) {
          problems.push_back(label + ": the title's " + std::to_string(s.starRequired) +
                             " stars are no rung of the title ladder");
        } else if (s.titTxt != rung->text) {
          problems.push_back(label + ": the ladder calls the rung of " + std::to_string(s.starRequired) + " stars \"" +
                             rung->text + "\"");
        }
        if (s.currency != Currency::Event)
          problems.push_back(label + ": a title is only shown on the star track, so its currency must be Event");
        break;
      }
      case StyleType::OutfitPack:
        if (!IsHtmlColor(s.skinColorCode))
          problems.push_back(label + ": the skin colour \"" + s.skinColorCode + "\" is not \"#\" and six hexadecimal digits");
        CheckPiece(catalogs, s.emoType, "emoType", label, problems);
        CheckPiece(catalogs, s.shirtType, "shirtType", label, problems);
        CheckPiece(catalogs, s.skirtType, "skirtType", label, problems);
        CheckPiece(catalogs, s.hairType, "hairType", label, problems);
        CheckPiece(catalogs, s.shoeType, "shoeType", label, problems);
        break;
      case StyleType::Effect:
        // A null effect is not reported again here: either LoadStyleAsset has already said why, or
        // there is no asset store.
        if (const auto* effect = LoadStyleAsset<platform::SceneObject>(assets, s.effectTemplate, label + " effectTemplate",
                                                                        "object template", problems);
            effect && !effect->GetComponent<PlayerEffect>())
          problems.push_back(label + ": the template '" + s.effectTemplate + "' carries no PlayerEffect on its root");
        break;
    }
    if (s.type == StyleType::OutfitPack || s.type == StyleType::Effect) {
      if (s.name.empty()) problems.push_back(label + ": has no name to show under its icon");
      // Called only for the problems it may add; the sprite itself is not used.
      LoadStyleAsset<platform::Sprite>(assets, s.icon, label + " icon", "sprite", problems);
    }
  }
  // Only the start is checked, so gaps are allowed: ids 1, 2, 4 pass, while a list starting at 2
  // is reported.
  if (lowest != 1) problems.push_back("CustomStyleManager: the ids start at " + std::to_string(lowest) + ", not at 1");
}

std::vector<std::string> ValidateStyles(const std::filesystem::path& assetsFolder) {
  std::vector<std::string> problems;
  platform::Assets assets(nullptr, assetsFolder);
  RegisterCatalogDecoders(assets);
  RegisterStyleDecoders(assets);
  std::string error;
  // A failed load and an asset of another type both end as null; an empty `error` marks the second
  // case below.
  const auto* list = dynamic_cast<const StyleListAsset*>(assets.LoadNow(kStyleListAddress, &error));
  if (!list) {
    problems.push_back(std::string("CustomStyleManager: '") + kStyleListAddress + "' " +
                       (error.empty() ? "is no style list" : error));
    return problems;
  }
  // Kinds whose catalog fails to load are set to null, which CheckPiece takes as "do not look up".
  CatalogView view;
  ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    // A catalog that does not load is the catalogs' check's to report.
    view.Set<T>(dynamic_cast<const CatalogOf<T>*>(assets.LoadNow(std::string(KindTraits<T>::catalogAddress), &error)));
  });
  CheckStyles(list->styles, view, &assets, problems);
  return problems;
}

}  // namespace game
