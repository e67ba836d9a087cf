// A catalog or icon catalog file of the game data: read (strictly) or refused with the
// record named; what is read is written and read back to the same text. The file's class
// picks the kind, as the address table would; other texts go to a kind by their size.
#include "catalog/catalog_json.h"
#include "fuzz/fuzz_support.h"

namespace {

template <class T>
void Catalog(std::string_view text) {
  game::CatalogOf<T> catalog;
  std::string error;
  const bool ok = game::CatalogFromText<T>(text, catalog, error, "catalog.json");
  fuzz::Check(ok == error.empty(), "a refusal without a reason, or a reason without a refusal");
  if (!ok) return;
  const std::string written = game::CatalogToText<T>(catalog);
  game::CatalogOf<T> again;
  fuzz::Check(game::CatalogFromText<T>(written, again, error), "a catalog's own text is refused");
  fuzz::Check(game::CatalogToText<T>(again) == written, "a catalog does not survive its own text");
}

template <class T>
void Icons(std::string_view text) {
  game::IconCatalogOf<T> icons;
  std::string error;
  const bool ok = game::IconCatalogFromText<T>(text, icons, error, "icons.json");
  fuzz::Check(ok == error.empty(), "a refusal without a reason, or a reason without a refusal");
  if (!ok) return;
  const std::string written = game::IconCatalogToText<T>(icons);
  game::IconCatalogOf<T> again;
  fuzz::Check(game::IconCatalogFromText<T>(written, again, error), "an icon catalog's own text is refused");
  fuzz::Check(game::IconCatalogToText<T>(again) == written, "an icon catalog does not survive its own text");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCheckedLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  auto names = [&](std::string_view cls) { return text.find("\"" + std::string(cls) + "\"") != std::string_view::npos; };
  bool named = false;
  game::ForEachKind([&](auto tag) {
    using Traits = game::KindTraits<typename decltype(tag)::Type>;
    named = named || names(Traits::catalogClass) || names(Traits::iconCatalogClass);
  });
  size_t index = 0;
  const size_t pick = size % 22;
  game::ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    using Traits = game::KindTraits<T>;
    if (named ? names(Traits::catalogClass) : pick == index) Catalog<T>(text);
    if (named ? names(Traits::iconCatalogClass) : pick == index + 1) Icons<T>(text);
    index += 2;
  });
  return 0;
}
