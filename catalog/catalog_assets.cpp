/*
 * Teaches the asset loader to turn catalog files, icon catalogs and looks files into objects. Each
 * item kind gets a catalog decoder and an icon decoder, while the wearable and display decoders
 * share one LookFiles cache. A template request goes from the parsed looks file to the look named
 * by the entry, then to the shape table in the same folder, and last to the builder.
 */
#include "catalog/catalog_assets.h"

#include <filesystem>
#include <mutex>

#include "catalog/catalog_json.h"
#include "catalog/item_look.h"
#include "platform/engine/engine.h"
#include "platform/system/json_reader.h"

namespace game {
namespace {

// A looks file holds every look of a kind, so it is parsed once and kept while its bytes
// stay the same; the shapes they name are read once per folder. Decoders run on the
// loader's worker and on tools' threads: locked.
class LookFiles {
 public:
  // The shape table beside a looks file.
  const ItemShapes* Shapes(const platform::AssetSource& source, std::string& error) {
    std::lock_guard lock(mutex_);
    const std::filesystem::path file = source.file.parent_path() / ItemShapes::kFileName;
    auto it = shapes_.find(file.string());
    if (it == shapes_.end()) {
      auto table = std::make_unique<ItemShapes>();
      std::string why;
      std::string text;
      switch (platform::ReadTextFile(file, text, why)) {
        case platform::JsonFileRead::Missing: why = file.string() + " is missing"; break;
        case platform::JsonFileRead::Refused: break;  // the reason names the file
        case platform::JsonFileRead::Read:
          // The path is put in front only when the reason does not already start with it, so it is
          // not named twice.
          if (!table->Read(text, why, file.string()) && !why.starts_with(file.string()))
            why = file.string() + ": " + why;
          break;
      }
      // A non-empty reason is the one sign of failure here: the table is dropped but its entry is
      // still stored. Later calls for that folder get the same error without reading the file
      // again.
      if (!why.empty()) table.reset();
      it = shapes_.emplace(file.string(), ShapeEntry{std::move(table), why}).first;
    }
    if (!it->second.table) error = it->second.error;
    // The raw pointer outlives the lock because entries are never erased or replaced, and the
    // decoders keep the cache itself alive.
    return it->second.table.get();
  }

  std::shared_ptr<const ItemLookFile> Get(const platform::AssetSource& source, std::string& error) {
    std::lock_guard lock(mutex_);
    const std::string key = source.file.string();
    // A hit needs the same path and identical bytes; a file whose contents changed is parsed again
    // and replaces its entry. A failed parse stores nothing.
    if (auto it = files_.find(key); it != files_.end() && it->second.bytes == source.bytes) return it->second.parsed;
    auto parsed = std::make_shared<ItemLookFile>();
    if (!LooksFromText(source.bytes, *parsed, error, source.file.string())) return nullptr;
    files_.insert_or_assign(key, Entry{std::string(source.bytes), parsed});
    return parsed;
  }

 private:
  struct Entry {
    std::string bytes;
    std::shared_ptr<const ItemLookFile> parsed;
  };
  struct ShapeEntry {
    std::unique_ptr<ItemShapes> table;
    std::string error;
  };
  std::mutex mutex_;
  std::map<std::string, Entry> files_;
  std::map<std::string, ShapeEntry> shapes_;
};

// Both variants differ only in the builder chosen at compile time. The lambda holds the cache by
// shared_ptr, so it lives as long as either decoder does.
template <bool kWearable>
platform::AssetDecoder TemplateDecoder(std::shared_ptr<LookFiles> files) {
  return [files](const platform::AssetSource& source, std::string& error) -> std::shared_ptr<platform::Object> {
    // Holding this pointer keeps the parsed looks alive through the build, even if another thread
    // replaces the cache entry meanwhile.
    auto file = files->Get(source, error);
    if (!file) return nullptr;
    const ItemLook* look = file->Find(source.entry);
    if (!look) {
      error = "no look named '" + std::string(source.entry) + "' in " + source.file.filename().string();
      return nullptr;
    }
    const ItemShapes* shapes = files->Shapes(source, error);
    if (!shapes) return nullptr;
    if constexpr (kWearable) {
      return std::shared_ptr<platform::Object>(BuildWearable(file->kind, *look, *shapes, error));
    } else {
      return std::shared_ptr<platform::Object>(BuildDisplay(file->kind, *look, *shapes, error));
    }
  };
}

}  // namespace

void RegisterCatalogDecoders(platform::Assets& assets) {
  // The tag carries only a type. Its traits give the decoder names, and the readers expect the
  // same names in each file's "class" field.
  ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    assets.RegisterDecoder(std::string(KindTraits<T>::catalogClass),
                           [](const platform::AssetSource& source, std::string& error) -> std::shared_ptr<platform::Object> {
                             auto catalog = std::make_shared<CatalogOf<T>>();
                             if (!CatalogFromText<T>(source.bytes, *catalog, error, source.file.string()))
                               return nullptr;
                             return catalog;
                           });
    assets.RegisterDecoder(std::string(KindTraits<T>::iconCatalogClass),
                           [](const platform::AssetSource& source, std::string& error) -> std::shared_ptr<platform::Object> {
                             auto icons = std::make_shared<IconCatalogOf<T>>();
                             if (!IconCatalogFromText<T>(source.bytes, *icons, error, source.file.string()))
                               return nullptr;
                             return icons;
                           });
  });
  auto files = std::make_shared<LookFiles>();
  assets.RegisterDecoder("ItemTemplate", TemplateDecoder<true>(files));
  assets.RegisterDecoder("ItemDeco", TemplateDecoder<false>(files));
}

platform::Assets& CatalogAssets() {
  platform::Assets& assets = platform::assets();
  // One name stands for the whole set, as all decoders are registered together; repeated calls on
  // the same loader then register nothing.
  if (!assets.HasDecoder("ItemTemplate")) RegisterCatalogDecoders(assets);
  return assets;
}

}  // namespace game
