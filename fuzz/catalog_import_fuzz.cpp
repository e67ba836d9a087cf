// An import text of the content tool, into the shipped catalog of a kind: applied whole or
// refused whole, the catalog then exactly as it was. The kind goes by the text's size.
#include <vector>

#include "catalog/catalog_json.h"
#include "catalog/data_convert.h"
#include "fuzz/fuzz_support.h"
#include "platform/assets/assets.h"
#include "platform/system/json_reader.h"

namespace {

template <class T>
const game::CatalogOf<T>& Shipped() {
  // Built on the first call for a kind and kept for the process, so later inputs cost no file
  // read. Fail does not return, so only a catalog that was read gets stored.
  static const game::CatalogOf<T> catalog = [] {
    const auto file = platform::ResolveAssetsFolder() / "catalogs" / (std::string(game::KindTraits<T>::fileStem) + ".json");
    std::string text;
    std::string error;
    game::CatalogOf<T> read;
    if (platform::ReadTextFile(file, text, error) != platform::JsonFileRead::Read ||
        !game::CatalogFromText<T>(text, read, error))
      fuzz::Fail("the shipped catalogs cannot be read (set FS_ASSETS_DIR)");
    return read;
  }();
  return catalog;
}

template <class T>
void Import(std::string_view text) {
  // The import works on a copy: the shipped catalog stays the baseline for the comparisons below
  // and for later inputs.
  game::CatalogOf<T> catalog = Shipped<T>();
  const game::ImportReport report = game::DataConvert::Import<T>(text, catalog);
  const auto& before = game::KindTraits<T>::List(Shipped<T>());
  const auto& after = game::KindTraits<T>::List(catalog);
  if (!report.ok) {
    fuzz::Check(!report.error.empty(), "a refusal without a reason");
    fuzz::Check(after == before, "a refused import changed the catalog");
    return;
  }
  if (report.recordsUpdated == 0) {
    fuzz::Check(after == before, "an import that updated nothing changed the catalog");
    return;
  }
  for (const auto& record : after) fuzz::Check(record.price >= 0, "an import left a negative price");
  // Writing the updated catalog out and reading it back must give equal records, or saving an
  // import would lose data.
  game::CatalogOf<T> again;
  std::string error;
  fuzz::Check(game::CatalogFromText<T>(game::CatalogToText<T>(catalog), again, error), "an imported catalog no longer reads");
  fuzz::Check(game::KindTraits<T>::List(again) == after, "an imported catalog does not survive its own text");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCheckedLog();
  // Loads the catalogs before the first input, so an unreadable assets folder stops the run here
  // and not midway.
  game::ForEachKind([](auto tag) { (void)Shipped<typename decltype(tag)::Type>(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  size_t index = 0;
  game::ForEachKind([&](auto tag) {
    // The index advances at each kind visited, and the kind whose position equals the remainder
    // gets the text: 25 bytes give 25 % 11 = 3, the fourth kind.
    if (index++ == size % 11) Import<typename decltype(tag)::Type>(text);
  });
  return 0;
}
