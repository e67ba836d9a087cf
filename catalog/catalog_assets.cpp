#include "catalog/catalog_assets.h"

#include <mutex>

#include "catalog/catalog_json.h"
#include "catalog/item_look.h"
#include "platform/engine.h"

namespace game {
namespace {

// A looks file holds every look of a kind, so it is parsed once and kept while its bytes
// stay the same. Decoders run on the loader's worker and on tools' threads: locked.
class LookFiles {
 public:
  std::shared_ptr<const ItemLookFile> Get(const platform::AssetSource& source, std::string& error) {
    std::lock_guard lock(mutex_);
    const std::string key = source.file.string();
    if (auto it = files_.find(key); it != files_.end() && it->second.bytes == source.bytes) return it->second.parsed;
    auto parsed = std::make_shared<ItemLookFile>();
    if (!LooksFromText(source.bytes, *parsed, error)) return nullptr;
    files_.insert_or_assign(key, Entry{std::string(source.bytes), parsed});
    return parsed;
  }

 private:
  struct Entry {
    std::string bytes;
    std::shared_ptr<const ItemLookFile> parsed;
  };
  std::mutex mutex_;
  std::map<std::string, Entry> files_;
};

template <bool kWearable>
platform::AssetDecoder TemplateDecoder(std::shared_ptr<LookFiles> files) {
  return [files](const platform::AssetSource& source, std::string& error) -> std::shared_ptr<platform::Object> {
    auto file = files->Get(source, error);
    if (!file) return nullptr;
    const ItemLook* look = file->Find(source.entry);
    if (!look) {
      error = "no look named '" + std::string(source.entry) + "' in " + source.file.filename().string();
      return nullptr;
    }
    if constexpr (kWearable) {
      return std::shared_ptr<platform::Object>(BuildWearable(file->kind, *look, error));
    } else {
      return std::shared_ptr<platform::Object>(BuildDisplay(file->kind, *look, error));
    }
  };
}

}  // namespace

void RegisterCatalogDecoders(platform::Assets& assets) {
  ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    assets.RegisterDecoder(std::string(KindTraits<T>::catalogClass),
                           [](const platform::AssetSource& source, std::string& error) -> std::shared_ptr<platform::Object> {
                             auto catalog = std::make_shared<CatalogOf<T>>();
                             if (!CatalogFromText<T>(source.bytes, *catalog, error)) return nullptr;
                             return catalog;
                           });
    assets.RegisterDecoder(std::string(KindTraits<T>::iconCatalogClass),
                           [](const platform::AssetSource& source, std::string& error) -> std::shared_ptr<platform::Object> {
                             auto icons = std::make_shared<IconCatalogOf<T>>();
                             if (!IconCatalogFromText<T>(source.bytes, *icons, error)) return nullptr;
                             return icons;
                           });
  });
  auto files = std::make_shared<LookFiles>();
  assets.RegisterDecoder("ItemTemplate", TemplateDecoder<true>(files));
  assets.RegisterDecoder("ItemDeco", TemplateDecoder<false>(files));
}

platform::Assets& CatalogAssets() {
  platform::Assets& assets = platform::assets();
  if (!assets.HasDecoder("ItemTemplate")) RegisterCatalogDecoders(assets);
  return assets;
}

}  // namespace game
