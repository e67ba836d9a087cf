// The authored first version of the game's item content. Every item belongs to a family
// (the name's prefix: "HeadPhone", "Trouser", "Swim" ...); a family cycles through styles,
// and a style fixes the item's shape, how it is worn, its texture pattern and how well it
// suits each theme. Each item then leans towards one of its style's best themes, which
// also picks its colours, and gets a small deterministic variation, so no two items of a
// style are quite the same. Currencies: the gift items are Event items; enough FREE items
// that every theme has a free one on the first shelf of each group; some ADS; the rest
// are sold for gold at a price that follows how good the item is.
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/content_files.h"
#include "app/content_stage_decor.h"
#include "app/content_styles.h"
#include "app/content_tables.h"
#include "app/content_tool.h"
#include "catalog/catalog_json.h"
#include "catalog/catalog_validate.h"
#include "catalog/content_rules.h"
#include "catalog/item_look.h"
#include "catalog/item_shapes.h"
#include "platform/assets/prefab.h"
#include "platform/system/json_reader.h"
#include "platform/system/text.h"

namespace content_tool {
namespace {

using game::Currency;
using game::ItemType;
using game::ThemePool;
using game::WearType;
using OrderedJson = nlohmann::ordered_json;

// FNV-1a over the bytes, then a mixing step. The result depends on nothing but the text, so each
// run and each platform gives an item the same style leanings, colours and price; changing a
// constant here rerolls all the content.
uint32_t Hash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (char c : text) {
    // The cast keeps a byte above 127 from being sign-extended where char is signed, which would
    // change the hash from one platform to another.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  // Spread the bits, so near names differ everywhere.
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

glm::vec4 Color(const char* html) {
  glm::vec4 c(1.0f);
  platform::ParseHtmlColor(html, c);
  return c;
}

bool WornOnTheBody(ItemType kind) {
  return kind == ItemType::Shirt || kind == ItemType::Skirt || kind == ItemType::FullDress;
}

// Near the skin tones the body comes in (light to deep peach).
bool LooksLikeSkin(const glm::vec4& c) {
  // Plain distance between the RGB parts, alpha left out. #F1C8A5 and #FFDBAC lie about 0.1 apart,
  // so the areas around the tones overlap and form one band rather than three separate spots.
  for (const char* skin : {"#F1C8A5", "#E0AC69", "#FFDBAC"})
    if (glm::length(glm::vec3(c) - glm::vec3(Color(skin))) < 0.2f) return true;
  return false;
}

// A pale grey or white, as the body's own plain top is.
bool LooksLikeVest(const glm::vec4& c) {
  // Bright enough and with hardly any hue. #BDBDBD passes (0.74, no spread), and so does a faint
  // pink such as #FFE3EE, whose channels spread over only 0.11.
  const float low = std::min({c.r, c.g, c.b}), high = std::max({c.r, c.g, c.b});
  return low > 0.55f && high - low < 0.12f;
}

// The palette's most saturated colour.
glm::vec4 Boldest(const std::array<const char*, 4>& palette) {
  glm::vec4 best(1.0f);
  float most = -1.0f;
  for (const char* html : palette) {
    const glm::vec4 c = Color(html);
    const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    // Saturation as in HSV, with black counted as 0 to avoid dividing by zero. As `most` starts
    // below 0, the first colour is always taken, and a later one must beat it strictly: a palette
    // of greys gives its first grey.
    const float saturation = high > 0.0f ? (high - low) / high : 0.0f;
    if (saturation > most) {
      most = saturation;
      best = c;
    }
  }
  return best;
}

// The style of a member and its turn among the items of that style, from its name
// ("Trouser12" -> Trouser, number 12).
struct StyleTurn {
  // Null when no family fits the name or the family names a style that the kind lacks;
  // GenerateKind reports both as an error.
  const Style* style = nullptr;
  size_t turn = 0;
};

// Members of a family are numbered from 1 and deal out its styles in rotation. With three styles,
// "Trouser12" gives 11 % 3 = 2, the third style, and 11 / 3 = 3, so it is the fourth item of that
// style (turn 3).
StyleTurn StyleOf(const KindContent& content, std::string_view name) {
  const Family* best = nullptr;
  for (const Family& f : content.families) {
    const std::string_view prefix = f.prefix;
    if (name.substr(0, prefix.size()) != prefix) continue;
    const std::string_view rest = name.substr(prefix.size());
    // Only digits may follow the prefix, so "HeadPhone3" never falls to a family called "Head".
    // This also guarantees that the stoi below has a number to read.
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    // Two families can both fit only if the longer prefix itself ends in digits; the longer one
    // wins then, whatever the order of the table.
    if (!best || prefix.size() > std::string_view(best->prefix).size()) best = &f;
  }
  if (!best) return {};
  const auto number = static_cast<size_t>(std::stoi(std::string(name.substr(std::string_view(best->prefix).size()))));
  const char* styleName = best->styles[(number - 1) % best->styles.size()];
  for (const Style& s : content.styles)
    if (std::string_view(s.name) == styleName) return {&s, (number - 1) / best->styles.size()};
  return {};
}

// The theme an item leans to: one of its style's three best, by the item's name.
int AccentTheme(const Profile& profile, uint32_t hash) {
  // Themes sorted by the style's score, best first. The sort is stable, so equal scores keep the
  // enum's order and the pick does not depend on the library. A style with fewer than three
  // scoring themes can lean to one it scores 0 in; that theme then gives the colours but no
  // points.
  std::array<int, game::kThemeCount> order{};
  for (int t = 0; t < game::kThemeCount; ++t) order[static_cast<size_t>(t)] = t;
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return profile[static_cast<size_t>(a)] > profile[static_cast<size_t>(b)]; });
  return order[hash % 3];
}

// Varies the style's profile for one item. A theme at 0 stays 0 and a positive one never drops
// below 1, so the style alone decides which themes an item covers, and the variation only shifts
// how well.
Profile Scores(const Style& style, int maxScore, uint32_t hash, int accent) {
  Profile scores{};
  for (int t = 0; t < game::kThemeCount; ++t) {
    int s = style.profile[static_cast<size_t>(t)];
    if (s > 0) {
      // Each theme reads the hash from three bits further on. One roll in five takes a point and
      // one adds a point. With a maximum of 5, a profile score of 4 that rolls 4 on the accent
      // theme becomes 4 + 1 + 1 = 6 and is clamped to 5.
      const uint32_t roll = (hash >> (t * 3)) % 5;
      s += roll == 0 ? -1 : (roll == 4 ? 1 : 0);
      if (t == accent) s += maxScore > 5 ? 2 : 1;
      s = std::clamp(s, 1, maxScore);
    }
    scores[static_cast<size_t>(t)] = s;
  }
  return scores;
}

// Gold follows how widely an item scores and how finely it is made: a quarter of the items
// are budget pieces, a quarter premium ones; tailored clothes cost a little more.
int Price(const KindContent& content, const Profile& scores, bool tailored, uint32_t hash) {
  int sum = 0;
  for (int s : scores) sum += s;
  // The share of the highest possible total, from 0 to 1, so kinds with different maximum scores
  // are priced on the same scale.
  const double quality = static_cast<double>(sum) / (game::kThemeCount * content.maxScore);
  constexpr double kTiers[] = {0.7, 1.0, 1.0, 1.6};
  const double tier = kTiers[(hash >> 20) % 4];
  const double price = content.basePrice * tier * (0.6 + 0.9 * quality) * (tailored ? 1.15 : 1.0);
  // Rounds to the nearest ten, and never below 30. A base price of 200 at quality 0.5, middle
  // tier, tailored: 200 * 1.05 * 1.15 = 241.5, which becomes 240.
  return std::max(30, static_cast<int>(price / 10.0 + 0.5) * 10);
}

// Item ids, not names: they are matched against the id GenerateKind works out from a member's
// place in its enum. An item given more than once counts once.
std::set<int32_t> GiftItems() {
  std::set<int32_t> ids;
  for (const auto& gift : game::content::kDailyGifts) ids.insert(gift.items.begin(), gift.items.end());
  for (const auto& gift : game::content::kOnlineGifts) ids.insert(gift.items.begin(), gift.items.end());
  return ids;
}

// Used both for the addresses stored in the records and for the keys of the address table. The two
// must agree letter for letter, or a record would point at an entry that is not there.
std::string Address(std::string_view kind, std::string_view name, std::string_view part) {
  return "Items/" + std::string(kind) + "/" + std::string(name) + "/" + std::string(part);
}

// Everything generated for one kind.
template <class T>
struct KindOutput {
  // Generate puts this on the heap and hands a pointer to the catalog to the view, so it must
  // neither move nor die before the checks have run.
  game::CatalogOf<T> catalog;
  game::IconCatalogOf<T> icons;
  game::ItemLookFile looks;
};

// FREE records so that each theme has one scoring above 0 among the records of `group`
// (0: all): the record covering most themes still without one, the plainest first.
template <class T>
void ChooseFree(std::vector<game::RecordOf<T>>& list, int32_t group, size_t limit) {
  // Themes still without a free record. Each round below takes the record that removes most of
  // them, which keeps the number of free items low without searching for the smallest possible
  // set.
  std::set<int> uncovered;
  for (int t = 0; t < game::kThemeCount; ++t) uncovered.insert(t);
  auto inGroup = [&](const game::RecordOf<T>& r) {
    return r.type != T::None && r.currency != Currency::Event && (group == 0 || r.typeGroupValue() == group);
  };
  // Records that are free already count first, so none is given away for a theme that is served.
  for (const auto& r : list)
    if (inGroup(r) && r.currency == Currency::FREE)
      for (const auto& m : r.mappingList)
        if (m.score > 0) uncovered.erase(static_cast<int>(m.theme));
  // A round either covers at least one more theme or ends the loop, so there are never more rounds
  // than themes. A smaller limit stops earlier: wings pass 1 and get a single pair, whatever it
  // leaves uncovered.
  for (size_t chosen = 0; !uncovered.empty() && chosen < limit; ++chosen) {
    game::RecordOf<T>* best = nullptr;
    int bestCover = 0, bestSum = 0;
    for (auto& r : list) {
      // Gold items are the only candidates, so a gift item never turns free.
      if (!inGroup(r) || r.currency != Currency::COIN) continue;
      int cover = 0, sum = 0;
      for (const auto& m : r.mappingList) {
        sum += m.score;
        if (m.score > 0 && uncovered.count(static_cast<int>(m.theme))) ++cover;
      }
      // A record that covers nothing new is never taken. Among equals the lower total wins: two
      // records covering five themes with totals of 18 and 14 give the one with 14. A full tie
      // keeps the earlier one.
      if (cover > bestCover || (cover == bestCover && cover > 0 && sum < bestSum)) {
        best = &r;
        bestCover = cover;
        bestSum = sum;
      }
    }
    if (!best) break;
    best->currency = Currency::FREE;
    best->price = 0;
    for (const auto& m : best->mappingList)
      if (m.score > 0) uncovered.erase(static_cast<int>(m.theme));
  }
}

// Builds the records, icons and looks of one kind in enum order, then hands out the currencies
// over the finished list. A member without a style or shape is reported and left out, and the loop
// goes on, so one run names all of them. `ok` is only ever cleared here, since the kinds share it.
template <class T>
KindOutput<T> GenerateKind(const std::set<int32_t>& gifts, const game::ItemShapes& shapes, std::ostream& err, bool& ok) {
  using Traits = game::KindTraits<T>;
  const KindContent& content = ContentOf<T>();
  const ItemType kind = Traits::kind;
  const std::string kindName(game::EnumName(kind));
  KindOutput<T> out;
  out.looks.kind = kind;
  auto& list = Traits::List(out.catalog);
  const ThemePool themeOrder[] = {ThemePool::Modern, ThemePool::School, ThemePool::Universe, ThemePool::Ancient,
                                  ThemePool::Summer, ThemePool::Sport,  ThemePool::Holiday,  ThemePool::Beach};
  for (size_t v = 0; v < game::EnumCount<T>(); ++v) {
    const T type = static_cast<T>(v);
    const std::string name(game::EnumName(type));
    game::RecordOf<T> record;
    record.type = type;
    // The id comes from the member's place in the enum: code 3 and place 12 give 312. Inserting or
    // reordering members therefore changes the ids that the gift lists refer to, and a place above
    // 99 would run into the ids of the next code.
    record.itemId = content.idCode * 100 + static_cast<int32_t>(v);
    typename Traits::IconRecord icon;
    icon.type = type;
    icon.icon = std::make_shared<platform::Sprite>();
    icon.icon->name = "Icon_" + name;
    auto iconTexture = std::make_shared<platform::Texture>();
    // "Nothing worn" is free and scores 0 in every theme. It gets a record and an icon so that it
    // can be listed, but no look and no addresses.
    if (type == T::None) {
      record.currency = Currency::FREE;
      for (ThemePool t : themeOrder) record.mappingList.emplace_back(t, 0);
      iconTexture->pattern = "icon:none";
      iconTexture->colors = {Color("#BDBDBD"), Color("#FFFFFF")};
      icon.icon->texture = iconTexture;
      list.push_back(std::move(record));
      Traits::Icons(out.icons).push_back(std::move(icon));
      continue;
    }
    const StyleTurn styled = StyleOf(content, name);
    const Style* style = styled.style;
    // The turn walks through the style's shapes and, separately, its patterns. With two shapes and
    // three patterns, turn 3 gives the second shape and the first pattern, so the pairs repeat
    // only after six turns.
    const char* shape = style && !style->shapes.empty() ? style->shapes[styled.turn % style->shapes.size()] : "";
    const char* pattern = style && !style->patterns.empty() ? style->patterns[styled.turn % style->patterns.size()] : "";
    if (!style || !shapes.IsShapeOf(kind, shape)) {
      err << kindName << " " << name << ": no style or shape for this member\n";
      ok = false;
      continue;
    }
    // The kind is part of the text, so members of different kinds that share a name still vary on
    // their own. All later choices take different bits or remainders of this one hash.
    const uint32_t hash = Hash(kindName + "/" + name);
    const int accent = AccentTheme(style->profile, hash);
    const Profile scores = Scores(*style, content.maxScore, hash, accent);
    for (ThemePool t : themeOrder) record.mappingList.emplace_back(t, scores[static_cast<size_t>(t)]);
    if constexpr (game::kHasTypeGroup<T>) {
      const std::string_view n = name;
      if constexpr (std::is_same_v<T, game::HatType>) {
        // These numbers are the groups that ChooseFree is called with further down. A new group
        // needs a call there too, or its shelf gets no free items picked for each theme.
        record.typeGroup = n.starts_with("HeadPhone") ? 1 : (n.starts_with("Hat") ? 2 : 3);
      } else {
        record.typeGroup = n.starts_with("Necklace") ? 1 : 2;
      }
    }
    // Needs the id set above. Only gold items carry a price; each step below that changes the
    // currency also sets the price to 0.
    record.currency = gifts.count(record.itemId) ? Currency::Event : Currency::COIN;
    record.price = record.currency == Currency::COIN ? Price(content, scores, style->tailored, hash) : 0;
    record.afDeco = Address(kindName, name, "Deco");
    record.afItem = Address(kindName, name, "Item");

    // The look.
    game::ItemLook look;
    look.name = name;
    look.type = name;
    look.itemId = record.itemId;
    look.typeGroup = record.typeGroupValue();
    look.wearType = style->wear;
    look.shape = shape;
    const auto& palette = kThemePalettes[static_cast<size_t>(accent)];
    const size_t first = hash % 4;
    // The step from the first colour is 1 to 3 places around a palette of four, so the two always
    // come from different places. First 3 with a step of 3 gives (3 + 3) % 4 = 2.
    const size_t second = (first + 1 + (hash >> 4) % 3) % 4;
    look.primary = Color(palette[first]);
    look.secondary = Color(palette[second]);
    // A garment the colour of skin would look like none: its other colour leads then.
    if (WornOnTheBody(kind) && LooksLikeSkin(look.primary)) std::swap(look.primary, look.secondary);
    // A top in two pale greys would read as the body's own vest: the palette's boldest colour
    // leads, trimmed with the paler of the two.
    if (kind == ItemType::Shirt && LooksLikeVest(look.primary) && LooksLikeVest(look.secondary)) {
      // The trim is settled before the main colour is overwritten, because it may take that
      // colour. Of #BDBDBD and #FFFFFF the white is kept, being the longer vector.
      look.secondary = glm::length(glm::vec3(look.primary)) > glm::length(glm::vec3(look.secondary)) ? look.primary
                                                                                                    : look.secondary;
      look.primary = Boldest(palette);
    }
    // From 0.95 to 1.05 in steps of a hundredth.
    look.size = 0.95f + static_cast<float>((hash >> 9) % 11) / 100.0f;
    auto material = std::make_shared<platform::Material>(name);
    material->setColor(look.primary);
    // Without a pattern the material keeps just its plain colour.
    if (*pattern) {
      auto texture = std::make_shared<platform::Texture>();
      texture->name = name + "_Tex";
      texture->pattern = pattern;
      texture->colors = {look.primary, look.secondary};
      if constexpr (std::is_same_v<T, game::EmotionType>) {
        // Faces do not use the theme colours: the material goes white and the texture gets fixed
        // colours, except for the eyes, which cycle with the enum place so that neighbours differ.
        material->setColor(glm::vec4(1.0f));
        texture->colors = {Color("#2B2B2B"), Color(kEyeColors[v % kEyeColors.size()]), Color("#F8A5C2")};
      }
      material->setMainTexture(texture);
    }
    if constexpr (std::is_same_v<T, game::HairType>) {
      const bool fantasy = accent == static_cast<int>(ThemePool::Universe) || accent == static_cast<int>(ThemePool::Holiday);
      // Hair replaces the palette colours chosen above, so this must come after them and before
      // the look is stored and the icon coloured. Only the Universe and Holiday accents get
      // fantasy colours.
      look.primary = Color(fantasy ? kFantasyHair[hash % kFantasyHair.size()] : kNaturalHair[hash % kNaturalHair.size()]);
      look.secondary = glm::mix(look.primary, glm::vec4(1.0f), 0.35f);
      look.secondary.a = 1.0f;
      material->setColor(look.primary);
      look.hairTexture = std::make_shared<platform::Texture>();
      look.hairTexture->name = name + "_Hair";
      look.hairTexture->pattern = pattern;
      look.hairTexture->colors = {look.primary, look.secondary};
      // Replaces the texture set above. The look and its material share this one texture, so a
      // change to it shows in both.
      material->setMainTexture(look.hairTexture);
    }
    if constexpr (std::is_same_v<T, game::ShoeType>) look.pair = game::ItemLook::Pair{};
    look.material = material;
    out.looks.looks.push_back(look);
    if constexpr (std::is_same_v<T, game::HairType>) {
      // The player's own Hair2 (GameConfig.hair2Sample), worn instead of the catalog's.
      if (type == game::HairType::Hair2) {
        // The copy shares material and texture with the original. Its name differs from its type,
        // and Generate goes by that to give it an "Item" address but no "Deco" one.
        game::ItemLook sample = look;
        sample.name = "Hair2Sample";
        out.looks.looks.push_back(sample);
      }
    }

    iconTexture->pattern = "icon:" + std::string(shape);
    // The palette colour opposite the first, mixed 70% towards white so that the item stands out
    // from it.
    glm::vec4 background = glm::mix(Color(palette[(first + 2) % 4]), glm::vec4(1.0f), 0.7f);
    background.a = 1.0f;
    iconTexture->colors = {look.primary, look.secondary, background};
    icon.icon->texture = iconTexture;
    list.push_back(std::move(record));
    Traits::Icons(out.icons).push_back(std::move(icon));
  }

  // Free records: every theme gets one on each group's first shelf; one free pair of wings.
  if constexpr (std::is_same_v<T, game::HatType>) {
    for (int32_t group : {1, 2, 3}) ChooseFree<T>(list, group, 8);
  } else if constexpr (std::is_same_v<T, game::NeckType>) {
    for (int32_t group : {1, 2}) ChooseFree<T>(list, group, 8);
  } else if constexpr (std::is_same_v<T, game::WingType>) {
    ChooseFree<T>(list, 0, 1);
  } else {
    ChooseFree<T>(list, 0, 8);
  }
  // A few more free pieces, the cheapest, so about one item in twelve costs nothing.
  {
    size_t free = 0;
    for (const auto& r : list) free += r.type != T::None && r.currency == Currency::FREE;
    // The list also holds the "nothing worn" record, hence the minus one: 37 records give 36 / 12
    // = 3. Those picked by ChooseFree count towards this, so often little or nothing is added.
    const size_t wanted = std::is_same_v<T, game::WingType> ? 1 : std::max<size_t>(2, (list.size() - 1) / 12);
    while (free < wanted) {
      game::RecordOf<T>* cheapest = nullptr;
      for (auto& r : list)
        if (r.currency == Currency::COIN && (!cheapest || r.price < cheapest->price)) cheapest = &r;
      if (!cheapest) break;
      cheapest->currency = Currency::FREE;
      cheapest->price = 0;
      ++free;
    }
  }
  // Some items are had for watching an ad instead of gold.
  size_t sold = 0;
  for (auto& r : list) {
    if (r.currency != Currency::COIN) continue;
    // Takes the 6th, 14th, 22nd and so on of the items still sold for gold, in list order. It must
    // run after the free items are settled, as each of those would shift the count. A kind with
    // five or fewer sold items gets none.
    if (sold++ % 8 == 5) {
      r.currency = Currency::ADS;
      r.price = 0;
    }
  }
  return out;
}

}  // namespace

// Everything is made in memory and checked across all kinds before the first write. The address
// table is written last, so a write that fails midway leaves the old table in place. Returns 0 on
// success and 1 on any failure.
int Generate(const std::filesystem::path& assetsFolder, std::ostream& out, std::ostream& err) {
  const std::set<int32_t> gifts = GiftItems();
  // The shapes are authored by hand beside the looks; every style must name one of them.
  game::ItemShapes shapes;
  {
    const std::filesystem::path file = assetsFolder / "looks" / game::ItemShapes::kFileName;
    std::string text;
    std::string why;
    const platform::JsonFileRead read = platform::ReadTextFile(file, text, why);
    if (read == platform::JsonFileRead::Missing) why = file.string() + ": cannot be read";
    // From here on a non-empty `why` means failure. The file's name is put in front unless the
    // reader has already done so, to avoid printing it twice.
    if (read == platform::JsonFileRead::Read && !shapes.Read(text, why, file.string()) && !why.starts_with(file.string()))
      why = file.string() + ": " + why;
    if (!why.empty()) {
      err << why << "\nnothing written\n";
      return 1;
    }
  }
  bool ok = true;
  nlohmann::json table = nlohmann::json::object();
  // Entries of other kinds stay; everything this tool makes is rewritten.
  {
    nlohmann::json existing;
    std::string why;
    switch (platform::ReadJsonFile(assetsFolder / "addresses.json", existing, why)) {
      case platform::JsonFileRead::Read:
        if (existing.is_object()) table = std::move(existing);
        break;
      // A table that cannot be used does not stop the run: it starts from an empty one, and rows
      // made by other commands are then gone until those run again.
      case platform::JsonFileRead::Refused: err << why << "; it is written afresh\n"; break;
      case platform::JsonFileRead::Missing: break;
    }
  }
  std::set<std::string> ownKinds = {"ItemTemplate", "ItemDeco"};
  game::ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    ownKinds.insert(std::string(game::KindTraits<T>::catalogClass));
    ownKinds.insert(std::string(game::KindTraits<T>::iconCatalogClass));
  });
  for (auto it = table.begin(); it != table.end();) {
    const auto kind = it->is_object() ? it->value("kind", std::string()) : std::string();
    // Dropping the old rows first keeps a removed or renamed item from leaving an address behind.
    // Rows of kind "Sprite", "Prefab" or "Material" are not in the set; those written below
    // replace their old row by having the same address.
    it = ownKinds.count(kind) ? table.erase(it) : std::next(it);
  }

  game::CatalogView view;
  // Filled while the kinds are generated and run only after the checks, so a bad catalog leaves
  // the files on disk untouched.
  std::vector<std::function<bool()>> writes;
  // Kept alive until the checks and writes are done.
  std::vector<std::shared_ptr<void>> keep;
  game::ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    using Traits = game::KindTraits<T>;
    auto output = std::make_shared<KindOutput<T>>(GenerateKind<T>(gifts, shapes, err, ok));
    keep.push_back(output);
    view.Set<T>(&output->catalog);
    const std::string stem(Traits::fileStem);
    const std::string kindName(game::EnumName(Traits::kind));
    table[std::string(Traits::catalogAddress)] = {{"file", "catalogs/" + stem + ".json"},
                                                  {"kind", std::string(Traits::catalogClass)}};
    table[std::string(Traits::iconAddress)] = {{"file", "icons/" + stem + ".json"},
                                               {"kind", std::string(Traits::iconCatalogClass)}};
    for (const auto& look : output->looks.looks) {
      const std::string file = "looks/" + stem + ".json";
      // The second look of Hair2 fails this test and gets only the address below.
      if (look.name == look.type)
        table[Address(kindName, look.name, "Deco")] = {{"file", file}, {"kind", "ItemDeco"}, {"entry", look.name}};
      table[Address(kindName, look.name, "Item")] = {{"file", file}, {"kind", "ItemTemplate"}, {"entry", look.name}};
    }
    // `output` and `stem` are captured by value because they end with this call, long before the
    // write runs; the folder and the stream outlive it.
    writes.push_back([&assetsFolder, &err, output, stem] {
      return WriteText(assetsFolder / "catalogs" / (stem + ".json"), game::CatalogToText<T>(output->catalog), err) &&
             WriteText(assetsFolder / "icons" / (stem + ".json"), game::IconCatalogToText<T>(output->icons), err) &&
             WriteText(assetsFolder / "looks" / (stem + ".json"), game::LooksToText(output->looks), err);
    });
  });
  std::vector<std::string> problems;
  // These run once all kinds are in the view, since gifts and presets can refer to items of more
  // than one kind.
  game::CheckCatalogs(view, problems);
  game::CheckShelfFilling(view, problems);
  game::CheckGiftsAndPresets(view, problems);
  for (const std::string& p : problems) err << p << "\n";
  if (!ok || !problems.empty()) {
    err << "nothing written\n";
    return 1;
  }
  for (auto& write : writes)
    if (!write()) return 1;

  table[std::string(game::content::kClassroomAddress)] = {{"file", "decors/classroom.json"}, {"kind", "Prefab"}};
  table[std::string(game::content::kBeachAddress)] = {{"file", "decors/beach.json"}, {"kind", "Prefab"}};
  table[std::string(game::content::kBaseTopAddress)] = {{"file", "materials/base_top.json"}, {"kind", "Material"}};
  table[std::string(game::content::kBaseBotAddress)] = {{"file", "materials/base_bot.json"}, {"kind", "Material"}};
  table[std::string(game::content::kBaseHeadAddress)] = {{"file", "materials/base_head.json"}, {"kind", "Material"}};
  // The same tone as the first one in LooksLikeSkin; if the body's colour changes, that list has
  // to follow.
  const OrderedJson skin = {{"name", "BaseSkin"}, {"color", "#F1C8A5"}};
  OrderedJson head = {{"name", "BaseHead"},
                      {"color", "#FFFFFF"},
                      {"texture", {{"pattern", "face:neutral"}, {"colors", {"#2B2B2B", "#5A7FCF", "#EE9AA2"}}}}};
  OrderedJson top = skin;
  // Overwriting a key of an ordered object keeps its place, so "name" stays first in the file.
  top["name"] = "BaseTop";
  OrderedJson bot = skin;
  bot["name"] = "BaseBot";
  if (!WriteText(assetsFolder / "decors" / "classroom.json", Classroom().dump(2) + "\n", err) ||
      !WriteText(assetsFolder / "decors" / "beach.json", Beach().dump(2) + "\n", err) ||
      !WriteText(assetsFolder / "materials" / "base_top.json", top.dump(2) + "\n", err) ||
      !WriteText(assetsFolder / "materials" / "base_bot.json", bot.dump(2) + "\n", err) ||
      !WriteText(assetsFolder / "materials" / "base_head.json", head.dump(2) + "\n", err))
    return 1;

  // The kinds' icons and the verdict backgrounds of the instant judge.
  const char* const kKindShapes[] = {"top_hat", "skirt_short", "painted_top", "sneaker", "face", "hair_long",
                                     "dress_a_line", "sunglasses", "handbag", "angel_wings", "scarf"};
  // One index serves the address, the enum name and the shape, so both lists must follow the order
  // of ItemType and be equally long.
  for (size_t i = 0; i < game::content::kKindIconAddresses.size(); ++i) {
    platform::Sprite icon;
    icon.name = "Icon_" + std::string(game::EnumName(static_cast<ItemType>(i)));
    icon.texture = std::make_shared<platform::Texture>();
    icon.texture->pattern = std::string("icon:") + kKindShapes[i];
    icon.texture->colors = {Color("#FF4F8B"), Color("#FFFFFF"), Color("#FFE3EE")};
    const std::string file = "ui/kind_" + platform::AsciiLower(game::EnumName(static_cast<ItemType>(i))) + ".json";
    table[std::string(game::content::kKindIconAddresses[i])] = {{"file", file}, {"kind", "Sprite"}};
    if (!WriteText(assetsFolder / file, platform::SpriteToJson(icon).dump(2) + "\n", err)) return 1;
  }
  const std::pair<std::string_view, const char*> verdicts[] = {{game::content::kPerfectBackgroundAddress, "perfect"},
                                                               {game::content::kGoodBackgroundAddress, "good"}};
  for (const auto& [address, name] : verdicts) {
    platform::Sprite background;
    background.name = std::string("Verdict_") + name;
    background.texture = std::make_shared<platform::Texture>();
    background.texture->pattern = std::string("badge:") + name;
    background.texture->colors = std::string_view(name) == "perfect"
                                     ? std::vector<glm::vec4>{Color("#FF4F8B"), Color("#FFD23F")}
                                     : std::vector<glm::vec4>{Color("#62B6FF"), Color("#FFFFFF")};
    const std::string file = std::string("ui/verdict_") + name + ".json";
    table[std::string(address)] = {{"file", file}, {"kind", "Sprite"}};
    if (!WriteText(assetsFolder / file, platform::SpriteToJson(background).dump(2) + "\n", err)) return 1;
  }

  // Is handed the table, so it must run before the table is turned into text.
  if (!GenerateStyleContent(assetsFolder, table, err)) return 1;

  // One entry a line, sorted by address.
  std::string text = "{";
  bool firstEntry = true;
  // The order by address comes from the json object itself, which keeps its keys sorted; an
  // ordered_json here would lose it.
  for (const auto& [address, row] : table.items()) {
    text += firstEntry ? "\n  " : ",\n  ";
    firstEntry = false;
    // The address goes through json as well, so that it is quoted and escaped like any other
    // string.
    text += nlohmann::json(address).dump() + ": " + row.dump();
  }
  text += "\n}\n";
  if (!WriteText(assetsFolder / "addresses.json", text, err)) return 1;
  out << "content written to " << assetsFolder.string() << " (" << table.size() << " addresses)\n";
  return 0;
}

}  // namespace content_tool
