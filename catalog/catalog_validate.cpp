/*
 * Checks the catalogs and the assets they refer to, and appends each finding as a text line to one
 * shared list of problems. ValidateContent drives the run: it registers the decoders, loads the
 * catalogs through CheckLoader into a CatalogView, runs the three public checks on that view, then
 * checks templates, icons and the assets GameConfig uses. The public checks need nothing but a
 * view, so they can also judge catalogs that were not read by ValidateContent. The order matters:
 * decoders must be registered before the first load, and the sweep over the rest of the address
 * table comes last because it skips what is already loaded.
 */
#include "catalog/catalog_validate.h"

#include <map>
#include <optional>
#include <set>

#include "catalog/catalog_assets.h"
#include "catalog/catalog_json.h"
#include "catalog/content_rules.h"
#include "catalog/item.h"

namespace game {
namespace {

// Lines about all catalogs end up in one list, so the catalog class goes in front of the record's
// own label.
template <class T>
std::string Label(size_t index, T type) {
  return std::string(KindTraits<T>::catalogClass) + " " + RecordLabel(index, type);
}

// The score of the first mapping of `theme`, as Init would keep it.
template <class Record>
std::optional<int32_t> StoredScore(const Record& record, ThemePool theme) {
  for (const ThemeScoreMapping& m : record.mappingList)
    if (m.theme == theme) return m.score;
  // No mapping is kept apart from a stored 0 here; CheckFilling treats both alike through
  // value_or(0).
  return std::nullopt;
}

// The shelf group a hat or neck belongs in, by its family name.
template <class T>
int32_t ExpectedGroup(T type) {
  const std::string_view name = EnumName(type);
  // substr stops at the end of a shorter name, so a name shorter than the prefix just compares
  // unequal.
  auto starts = [&](std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; };
  if constexpr (std::is_same_v<T, HatType>) {
    // These numbers are the typeGroup values kShelfGroups selects by: headphoneShelfList takes
    // hats of group 1, muShelfList group 2 and noShelfList group 3. A new family needs a prefix
    // here as well as a shelf group there.
    if (starts("HeadPhone")) return 1;
    if (starts("Hat")) return 2;
    if (starts("Bow") || starts("Band")) return 3;
  } else if constexpr (std::is_same_v<T, NeckType>) {
    if (starts("Necklace")) return 1;
    if (starts("Scarf")) return 2;
  }
  // A name of no listed family is expected in group 0, which none of the hat or neck shelf groups
  // selects.
  return 0;
}

// Checks one catalog record by record, then looks for types without a record. `ids` is filled
// across the calls for all catalogs, so an item number used by a hat and again by a bag is found
// when the second catalog is checked.
template <class T>
void CheckCatalog(const CatalogOf<T>& catalog, std::map<int32_t, std::string>& ids, std::vector<std::string>& problems) {
  const auto& list = KindTraits<T>::List(catalog);
  const std::string catalogName(KindTraits<T>::catalogClass);
  // Returning here keeps list[0] below from reading past the end, and saves one "no record" line
  // for each type.
  if (list.empty()) {
    problems.push_back(catalogName + ": the list is empty; it needs the None record first");
    return;
  }
  // CheckFilling starts at index 1 on the strength of this rule; another record in first place
  // would never be counted for the shelves.
  if (list[0].type != T::None) problems.push_back(Label<T>(0, list[0].type) + ": the first record is not None");
  // Type to the index of its first record. emplace leaves an existing entry alone, so a third
  // record of a type is also reported against the first one.
  std::map<T, size_t> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& r = list[i];
    const std::string label = Label<T>(i, r.type);
    // A value outside the enumeration is not entered in `seen`, so two such records give two of
    // these lines and no repeat line.
    if (EnumName(r.type).empty()) {
      problems.push_back(label + ": the type is no member of its enumeration");
    } else if (auto [it, fresh] = seen.emplace(r.type, i); !fresh) {
      problems.push_back(label + ": repeats the type of " + RecordLabel(it->second, r.type) + "; lookups take the first");
    }
    int counts[kThemeCount] = {};
    for (const ThemeScoreMapping& m : r.mappingList) {
      const auto t = static_cast<int>(m.theme);
      // The range test must come before counts[t], which a stray theme value would index out of
      // bounds. The rest of that mapping is skipped, its score included.
      if (t < 0 || t >= kThemeCount) {
        problems.push_back(label + ": a mapping names no theme");
        continue;
      }
      // Testing for exactly 2 reports a theme once, even when it is listed three or four times.
      if (++counts[t] == 2) problems.push_back(label + ": lists the theme " + std::string(EnumName(m.theme)) + " twice");
      if (m.score < 0)
        problems.push_back(label + ": scores " + std::to_string(m.score) + " under " + std::string(EnumName(m.theme)) +
                           ", below 0");
    }
    for (int t = 0; t < kThemeCount; ++t)
      if (counts[t] == 0)
        problems.push_back(label + ": has no score for the theme " + std::string(EnumName(static_cast<ThemePool>(t))));
    if (EnumName(r.currency).empty()) problems.push_back(label + ": the currency is no Currency member");
    if (r.price < 0) problems.push_back(label + ": has the negative price " + std::to_string(r.price));
    // A COIN price of 0 gives this line alone; a price of -5 gives both this one and the negative
    // price line above. None is exempt, as it is not an item for sale.
    if (r.currency == Currency::COIN && r.price <= 0 && r.type != T::None)
      problems.push_back(label + ": is sold for gold but its price is " + std::to_string(r.price));
    if constexpr (kHasTypeGroup<T>) {
      // None is compared with its own group, so any typeGroup passes for it.
      const int32_t expected = r.type == T::None ? r.typeGroup : ExpectedGroup(r.type);
      if (r.typeGroup != expected)
        problems.push_back(label + ": is in typeGroup " + std::to_string(r.typeGroup) + ", its family belongs in " +
                           std::to_string(expected));
    }
    if (r.type != T::None && (r.afDeco.empty() || r.afItem.empty()))
      problems.push_back(label + ": lacks an asset reference (afDeco and afItem are both needed)");
    // The label is stored with the number so that a later clash can name the first holder. None
    // records take part too: their item numbers must be as unique as the others.
    if (auto [it, fresh] = ids.emplace(r.itemId, label); !fresh)
      problems.push_back(label + ": item number " + std::to_string(r.itemId) + " is also " + it->second);
  }
  // Walks the values 0 to EnumCount - 1, None included, which relies on the enumeration being
  // numbered from 0 without gaps.
  for (size_t v = 0; v < EnumCount<T>(); ++v) {
    const auto type = static_cast<T>(v);
    if (!seen.count(type)) problems.push_back(catalogName + ": no record for " + std::string(EnumName(type)));
  }
}

// Counts, theme by theme, the records that could go on the shelves of one group. For
// headphoneShelfList, each theme needs at least 5 hats of typeGroup 1 that are not Event items and
// score above 0, and one of them must be FREE.
template <class T>
void CheckFilling(const CatalogOf<T>& catalog, const content::ShelfGroup& group, std::vector<std::string>& problems) {
  const auto& list = KindTraits<T>::List(catalog);
  for (int t = 0; t < kThemeCount; ++t) {
    const auto theme = static_cast<ThemePool>(t);
    int available = 0;
    bool free = false;
    // Index 0 is the None record, which CheckCatalog requires there.
    for (size_t i = 1; i < list.size(); ++i) {
      const auto& r = list[i];
      if (r.currency == Currency::Event) continue;  // offered only once owned
      if constexpr (std::is_same_v<T, HairType>) {
        // Hair2 does not count, so the 11 shelves of hairShelfList need 11 other hairs in each
        // theme.
        if (r.type == HairType::Hair2) continue;
      }
      if (group.typeGroup != 0 && r.typeGroupValue() != group.typeGroup) continue;
      // A theme the record does not list counts as a score of 0 and rules the record out for that
      // theme.
      if (StoredScore(r, theme).value_or(0) <= 0) continue;
      ++available;
      free = free || r.currency == Currency::FREE;
    }
    const std::string where = std::string(KindTraits<T>::catalogClass) + " (" + std::string(group.shelfList) + ")";
    // The two conditions are tested separately: a theme with enough records but no FREE one still
    // fails, and a theme short of both gives two lines.
    if (available < group.count)
      problems.push_back(where + ": the theme " + std::string(EnumName(theme)) + " has " + std::to_string(available) +
                         " records on sale scoring above 0 for " + std::to_string(group.count) + " shelves");
    if (group.freeFirst && !free)
      problems.push_back(where + ": the theme " + std::string(EnumName(theme)) +
                         " has no FREE record scoring above 0 for the first shelf");
  }
}

// Pool size and item type are deduced from the array, so each pool is looked up in the catalog of
// its own kind.
template <class T, size_t N>
void CheckPool(const CatalogView& catalogs, std::string_view pool, const std::array<T, N>& types,
               std::vector<std::string>& problems) {
  const auto* catalog = catalogs.Get<T>();
  // CheckCatalogs has a line for a missing catalog; without this return each pool member would add
  // another.
  if (!catalog) return;
  for (T type : types)
    if (!FindRecord(KindTraits<T>::List(*catalog), type))
      problems.push_back("EnemyManager " + std::string(pool) + ": " + std::string(EnumName(type)) + " has no record in " +
                         std::string(KindTraits<T>::catalogClass));
}

// Loads for the checks; each address that fails is reported once, under the first label
// that needed it.
class CheckLoader {
 public:
  CheckLoader(platform::Assets& assets, std::vector<std::string>& problems) : assets_(assets), problems_(problems) {}

  // Returns null on failure, after adding a line the first time only. `who` names the record or
  // setting that asked and appears in that line.
  platform::Object* Load(std::string_view address, const std::string& who) {
    const std::string key(address);
    if (failed_.count(key)) return nullptr;
    // Asking the table first separates an address that is not listed from a listed asset that
    // fails to load; only the second has an error text from LoadNow.
    if (!assets_.Resolve(address)) {
      problems_.push_back(who + ": the address '" + key + "' is not in addresses.json");
      failed_.insert(key);
      return nullptr;
    }
    std::string error;
    platform::Object* asset = assets_.LoadNow(key, &error);
    if (!asset) {
      problems_.push_back(who + ": '" + key + "' " + error);
      failed_.insert(key);
    }
    return asset;
  }
  template <class A>
  A* LoadAs(std::string_view address, const std::string& who, std::string_view expected) {
    platform::Object* asset = Load(address, who);
    // dynamic_cast of null gives null, so a failed load passes through here without a second line.
    auto* typed = dynamic_cast<A*>(asset);
    if (asset && !typed) {
      problems_.push_back(who + ": '" + std::string(address) + "' is no " + std::string(expected));
      // An asset of the wrong type counts as failed from here on: later requests for the address
      // get null without another line, whatever type they ask for.
      failed_.insert(std::string(address));
    }
    return typed;
  }
  // Every address of the table that nothing above loaded; one of a kind no decoder knows is
  // a problem when `allKinds` says every kind's decoder is there, else another layer's.
  void LoadTheRest(bool allKinds) {
    for (const auto& [address, entry] : assets_.addresses()) {
      if (assets_.Loaded(address)) continue;
      if (assets_.HasDecoder(entry.kind)) {
        // An address that failed earlier may come here again, but `failed_` makes Load return at
        // once, so it is not reported twice.
        Load(address, "addresses.json");
      } else if (allKinds) {
        problems_.push_back("addresses.json: '" + address + "' is of the kind '" + entry.kind + "', which nothing decodes");
      }
    }
  }

 private:
  platform::Assets& assets_;
  std::vector<std::string>& problems_;
  std::set<std::string> failed_;
};

// Loads both templates of each record and compares the Item on the afItem root with the record. A
// mismatch means the template and the catalog disagree about which item this is.
template <class T>
void CheckTemplates(CheckLoader& loader, const CatalogOf<T>& catalog, std::vector<std::string>& problems) {
  const auto& list = KindTraits<T>::List(catalog);
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& r = list[i];
    const std::string label = Label<T>(i, r.type);
    if (!r.afDeco.empty()) loader.LoadAs<platform::SceneObject>(r.afDeco.address, label + " afDeco", "object template");
    // An empty reference is no problem here: None may have none, and CheckCatalog reports it for
    // the other records.
    if (r.afItem.empty()) continue;
    platform::SceneObject* root = loader.LoadAs<platform::SceneObject>(r.afItem.address, label + " afItem", "object template");
    if (!root) continue;
    const Item* item = root->GetComponent<Item>();
    if (!item) {
      problems.push_back(label + ": the template '" + r.afItem.address + "' carries no Item on its root");
      continue;
    }
    // The kind is compared first, so TypeOf<T> is only asked of an Item that is of kind T.
    if (item->itemType != KindTraits<T>::kind || item->TypeOf<T>() != r.type)
      problems.push_back(label + ": the template's Item describes another item");
    if (item->itemId != r.itemId)
      problems.push_back(label + ": the template's item number " + std::to_string(item->itemId) + " differs from " +
                         std::to_string(r.itemId));
    if constexpr (std::is_same_v<T, ShoeType>) {
      // The root's child count is tested first, since GetChild(0) needs a child to exist.
      if (root->childCount() < 1 || root->GetChild(0)->childCount() < 2)
        problems.push_back(label + ": the shoe template lacks its pair (one child holding the left and the right shoe)");
    }
    if constexpr (std::is_same_v<T, EmotionType>) {
      if (r.type != T::None && !item->mate) problems.push_back(label + ": the face template has no material");
    }
    if constexpr (std::is_same_v<T, HairType>) {
      if (r.type != T::None && !item->hairTex) problems.push_back(label + ": the hair template has no hair texture");
    }
  }
}

}  // namespace

void CheckCatalogs(const CatalogView& catalogs, std::vector<std::string>& problems) {
  // Declared outside the loop because the item numbers must be unique over all catalogs, not just
  // within each.
  std::map<int32_t, std::string> ids;
  ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    if (const auto* catalog = catalogs.Get<T>()) {
      CheckCatalog<T>(*catalog, ids, problems);
    } else {
      problems.push_back(std::string(KindTraits<T>::catalogClass) + ": the catalog is missing");
    }
  });
}

void CheckShelfFilling(const CatalogView& catalogs, std::vector<std::string>& problems) {
  for (const content::ShelfGroup& group : content::kShelfGroups) {
    // Turns the group's run-time kind into the record type CheckFilling is compiled for. Hat is
    // visited three times and Neck twice, once per shelf group.
    VisitKind(group.kind, [&](auto tag) {
      using T = typename decltype(tag)::Type;
      if (const auto* catalog = catalogs.Get<T>()) CheckFilling<T>(*catalog, group, problems);
    });
  }
}

// Compares gifts and Event records in both directions: a gift may name only existing Event items,
// and an Event item must occur in some gift. The rivals' pools are looked up afterwards.
void CheckGiftsAndPresets(const CatalogView& catalogs, std::vector<std::string>& problems) {
  // Item number to label and currency, over all catalogs. With a duplicate number the first record
  // stays, the same one CheckCatalogs names as the holder.
  std::map<int32_t, std::pair<std::string, Currency>> records;
  ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    if (const auto* catalog = catalogs.Get<T>()) {
      const auto& list = KindTraits<T>::List(*catalog);
      for (size_t i = 0; i < list.size(); ++i)
        records.emplace(list[i].itemId, std::pair{Label<T>(i, list[i].type), list[i].currency});
    }
  });
  std::set<int32_t> gifts;
  auto checkGift = [&](const content::Gift& gift, const std::string& which) {
    for (int32_t id : gift.items) {
      gifts.insert(id);
      auto it = records.find(id);
      if (it == records.end()) {
        problems.push_back(which + " names the item " + std::to_string(id) + ", which no record has");
      } else if (it->second.second != Currency::Event) {
        problems.push_back(it->second.first + ": is handed out by " + which + " but is not an Event item");
      }
    }
  };
  // Days are reported from 0, as in the table's index, while online gifts are reported from 1:
  // item 308 belongs to day 0 and item 526 to online gift 1.
  for (size_t d = 0; d < content::kDailyGifts.size(); ++d)
    checkGift(content::kDailyGifts[d], "the daily gift of day " + std::to_string(d));
  for (size_t g = 0; g < content::kOnlineGifts.size(); ++g)
    checkGift(content::kOnlineGifts[g], "online gift " + std::to_string(g + 1));
  // Runs after both gift tables have been walked; earlier, Event items handed out by a later gift
  // would be reported wrongly.
  for (const auto& [id, record] : records)
    if (record.second == Currency::Event && !gifts.count(id))
      problems.push_back(record.first + ": is an Event item but no gift hands it out, so it can never be had");
  CheckPool(catalogs, "presetEmo", content::kPresetEmo, problems);
  CheckPool(catalogs, "presetShirt", content::kPresetShirt, problems);
  CheckPool(catalogs, "presetSkirt", content::kPresetSkirt, problems);
  CheckPool(catalogs, "presetHair", content::kPresetHair, problems);
  CheckPool(catalogs, "presetShoe", content::kPresetShoe, problems);
}

std::vector<std::string> ValidateContent(const std::filesystem::path& assetsFolder,
                                         const std::function<void(platform::Assets&)>& moreKinds) {
  std::vector<std::string> problems;
  std::error_code ec;
  // The error_code overload keeps a file system error from throwing; it ends up as the same line
  // as a missing table. Without the table every address would fail, so this one line stands for
  // all.
  if (!std::filesystem::exists(assetsFolder / "addresses.json", ec)) {
    problems.push_back((assetsFolder / "addresses.json").string() + ": the address table is missing");
    return problems;
  }
  platform::Assets assets(nullptr, assetsFolder);
  RegisterCatalogDecoders(assets);
  if (moreKinds) moreKinds(assets);
  // Both the loader and the checks write to `problems`, so the lines come out in the order of the
  // steps.
  CheckLoader loader(assets, problems);

  CatalogView view;
  ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    const std::string catalogName(KindTraits<T>::catalogClass);
    const std::string iconName(KindTraits<T>::iconCatalogClass);
    const auto* catalog = loader.LoadAs<const CatalogOf<T>>(KindTraits<T>::catalogAddress, catalogName, catalogName);
    // Set even when null: CheckCatalogs turns the gap into its "missing" line and the other checks
    // pass over it.
    view.Set<T>(catalog);
    const auto* icons = loader.LoadAs<const IconCatalogOf<T>>(KindTraits<T>::iconAddress, iconName, iconName);
    // Tested after both loads, so a broken catalog does not hide a broken icon catalog.
    if (!catalog || !icons) return;
    for (const auto& record : KindTraits<T>::List(*catalog)) {
      bool found = false;
      // An icon entry of the right type whose icon is unset does not count. None needs an icon
      // like any other record.
      for (const auto& icon : KindTraits<T>::Icons(*icons)) found = found || (icon.type == record.type && icon.icon);
      if (!found) problems.push_back(iconName + ": no icon for " + std::string(EnumName(record.type)));
    }
  });
  CheckCatalogs(view, problems);
  CheckShelfFilling(view, problems);
  CheckGiftsAndPresets(view, problems);
  ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    if (const auto* catalog = view.Get<T>()) CheckTemplates<T>(loader, *catalog, problems);
  });
  loader.LoadAs<platform::SceneObject>(content::kClassroomAddress, "GameConfig classroomRef", "object template");
  loader.LoadAs<platform::SceneObject>(content::kBeachAddress, "GameConfig beachRef", "object template");
  loader.LoadAs<platform::Material>(content::kBaseTopAddress, "GameConfig baseTop", "material");
  loader.LoadAs<platform::Material>(content::kBaseBotAddress, "GameConfig baseBot", "material");
  loader.LoadAs<platform::Material>(content::kBaseHeadAddress, "GameConfig baseHead", "material");
  // The position in the array is read as an ItemType value to name the kind, so the addresses must
  // stay in the order of that enumeration.
  for (size_t i = 0; i < content::kKindIconAddresses.size(); ++i)
    loader.LoadAs<platform::Sprite>(content::kKindIconAddresses[i],
                                    "GameConfig icon of " + std::string(EnumName(static_cast<ItemType>(i))), "sprite");
  loader.LoadAs<platform::Sprite>(content::kPerfectBackgroundAddress, "GameConfig perBg", "sprite");
  loader.LoadAs<platform::Sprite>(content::kGoodBackgroundAddress, "GameConfig nbBg", "sprite");
  if (auto* sample = loader.LoadAs<platform::SceneObject>(content::kHair2SampleAddress, "GameConfig hair2Sample",
                                                          "object template");
      sample && !sample->GetComponent<Item>())
    problems.push_back("GameConfig hair2Sample: '" + std::string(content::kHair2SampleAddress) + "' carries no Item");
  // Having `moreKinds` is taken to mean that every layer's decoders are registered, so an
  // undecodable kind becomes a problem.
  loader.LoadTheRest(static_cast<bool>(moreKinds));
  return problems;
}

}  // namespace game
