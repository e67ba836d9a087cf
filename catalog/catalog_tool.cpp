/*
 * Runs the import and validate commands over an assets folder, reporting through two streams and
 * returning 0 for success, 1 for failure and 2 for an unknown kind. Import reads the text and
 * picks the kind; ImportKind then applies the text to the current catalog in memory, checks the
 * result together with the other kinds' catalogs, and only then replaces the file. Validate writes
 * no content, it only prints the problems it gathers.
 */
#include "catalog/catalog_tool.h"

#include <fstream>
#include <ostream>

#include "catalog/catalog_assets.h"
#include "catalog/catalog_json.h"
#include "catalog/catalog_validate.h"
#include "catalog/data_convert.h"
#include "platform/system/json_reader.h"
#include "platform/system/paths.h"
#include "platform/system/text.h"

namespace game::content_tool {
namespace {

// The catalog file of a kind, through the address table.
std::optional<std::filesystem::path> CatalogFile(std::string_view address, const std::filesystem::path& assetsFolder,
                                                 std::ostream& err) {
  std::string table;
  // Reading the table here gives an unreadable one its own message; the lookup itself goes through
  // Assets, and the text is not used further.
  if (!ReadFile(assetsFolder / "addresses.json", table, err)) return std::nullopt;
  platform::Assets assets(nullptr, assetsFolder);
  auto entry = assets.Resolve(address);
  if (!entry) {
    err << "addresses.json: no entry for '" << address << "'\n";
    return std::nullopt;
  }
  return assetsFolder / entry->file;
}

// The catalog checks of validate over the catalogs of `assetsFolder` with `catalog` in place
// of the file of its kind.
template <class T>
std::vector<std::string> CheckCatalogsWith(const CatalogOf<T>& catalog, const std::filesystem::path& assetsFolder) {
  platform::Assets assets(nullptr, assetsFolder);
  RegisterCatalogDecoders(assets);
  std::vector<std::string> problems;
  CatalogView view;
  ForEachKind([&](auto tag) {
    using K = typename decltype(tag)::Type;
    std::string error;
    // dynamic_cast turns an object of another class into null, so the view is not handed a catalog
    // under the wrong kind.
    view.Set<K>(dynamic_cast<const CatalogOf<K>*>(assets.LoadNow(std::string(KindTraits<K>::catalogAddress), &error)));
  });
  // Has to follow the loop, which also sets the stored catalog of T; set earlier, the imported one
  // would be replaced by the old file's content.
  view.Set<T>(&catalog);
  CheckCatalogs(view, problems);
  CheckShelfFilling(view, problems);
  CheckGiftsAndPresets(view, problems);
  return problems;
}

template <class T>
int ImportKind(const std::string& text, std::string_view source, const std::filesystem::path& assetsFolder,
               std::ostream& out, std::ostream& err) {
  using Traits = KindTraits<T>;
  auto file = CatalogFile(Traits::catalogAddress, assetsFolder, err);
  if (!file) return 1;
  std::string current;
  if (!ReadFile(*file, current, err)) return 1;
  CatalogOf<T> catalog;
  std::string error;
  // The import starts from the records on disk, so a catalog file that does not parse stops it
  // here.
  if (!CatalogFromText<T>(current, catalog, error, file->string())) {
    err << file->string() << ": " << error << "\n";
    return 1;
  }
  const ImportReport report = DataConvert::Import<T>(text, catalog, source);
  // Warnings are printed even when the import fails, and do not stop it by themselves.
  for (const std::string& warning : report.warnings) err << "warning: " << warning << "\n";
  if (!report.ok) {
    err << "error: " << report.error << "\n";
    return 1;
  }
  // What validate would say of the catalogs the import leaves, before anything is written.
  if (const std::vector<std::string> problems = CheckCatalogsWith<T>(catalog, assetsFolder); !problems.empty()) {
    // The checks look at the kinds together, so a problem in another kind's file can also block
    // this import.
    for (const std::string& p : problems) err << p << "\n";
    err << "error: the imported catalog would not pass the content checks (" << problems.size() << " problem"
        << (problems.size() == 1 ? "" : "s") << "); " << file->string() << " is unchanged\n";
    return 1;
  }
  // The whole catalog is written out again, not just the updated records.
  if (!platform::ReplaceFile(*file, CatalogToText<T>(catalog))) {
    err << file->string() << ": cannot be written; it is unchanged\n";
    return 1;
  }
  out << file->string() << ": " << report.entries << " entries, " << report.recordsUpdated << " records updated\n";
  return 0;
}

}  // namespace

bool ReadFile(const std::filesystem::path& file, std::string& text, std::ostream& err) {
  std::string why;
  switch (platform::ReadTextFile(file, text, why)) {
    case platform::JsonFileRead::Read: return true;
    // A missing file gets its message here, while for a refused one the reader's own reason is
    // printed.
    case platform::JsonFileRead::Missing: err << file.string() << ": cannot be read\n"; return false;
    case platform::JsonFileRead::Refused: err << why << "\n"; return false;
  }
  return false;
}

int Import(const std::string& kind, const std::filesystem::path& textFile, const std::filesystem::path& assetsFolder,
           std::ostream& out, std::ostream& err) {
  std::string text;
  // Read before the kind is looked up, so an unreadable text file gives 1 even when the kind is
  // unknown too.
  if (!ReadFile(textFile, text, err)) return 1;
  // The kind by its ItemType name, its file name or its catalog class, in any letter case.
  const std::string wanted = platform::AsciiLower(kind);
  // ImportKind returns only 0 or 1, so -1 can stand for "no kind matched yet".
  int result = -1;
  ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    using Traits = KindTraits<T>;
    // ForEachKind cannot be stopped early; after a match the remaining kinds return here, which
    // keeps the result and prevents a second import.
    if (result != -1) return;
    // The file stems are lower case already and need no folding. "Dress", "FULLDRESS" and
    // "ScriptableDress" all select the full dress kind.
    if (wanted == platform::AsciiLower(EnumName(Traits::kind)) || wanted == Traits::fileStem ||
        wanted == platform::AsciiLower(Traits::catalogClass))
      result = ImportKind<T>(text, textFile.string(), assetsFolder, out, err);
  });
  if (result == -1) {
    err << "unknown kind '" << kind << "'; one of:";
    ForEachKind([&](auto tag) { err << " " << EnumName(KindTraits<typename decltype(tag)::Type>::kind); });
    err << "\n";
    return 2;
  }
  return result;
}

int Validate(const std::filesystem::path& assetsFolder, std::ostream& out, std::ostream& err,
             const std::vector<std::string>& more, const std::function<void(platform::Assets&)>& moreKinds) {
  std::vector<std::string> problems = ValidateContent(assetsFolder, moreKinds);
  // The caller's own findings count like the content's: two from ValidateContent and one in `more`
  // print three lines, then "3 problems", and return 1.
  problems.insert(problems.end(), more.begin(), more.end());
  for (const std::string& p : problems) err << p << "\n";
  if (!problems.empty()) {
    err << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << " in " << assetsFolder.string() << "\n";
    return 1;
  }
  out << assetsFolder.string() << ": all content is sound\n";
  return 0;
}

}  // namespace game::content_tool
