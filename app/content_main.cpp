// fashionshow-content: the tool of the people who make the game's content.
//   fashionshow-content import KIND TEXT.json [ASSETS_DIR]   apply a catalog text to the catalog of KIND
//   fashionshow-content validate [ASSETS_DIR]                check every data file the game ships
//   fashionshow-content generate ASSETS_DIR                  write the authored first version of the content
//   fashionshow-content map ASSETS_DIR                       write the authored map and its theme pictures
//   fashionshow-content wardrobe --out DIR [--cell WxH] [--columns N] [--shuffle SEED] [--turn DEG] [--kinds K,..]
//                                [--wearing TYPE,..] [--head] [--cell-files] [ASSETS_DIR]
//                                                            picture every item worn, one numbered cell each
// ASSETS_DIR defaults to the game's assets folder (FS_ASSETS_DIR, else the shipped one).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/content_map.h"
#include "app/content_tool.h"
#include "catalog/catalog_tool.h"
#include "character/style_assets.h"
#include "character/style_validate.h"
#include "platform/assets/assets.h"
#include "platform/system/log.h"
#include "show/map_validate.h"

namespace {

int Usage() {
  std::cerr << "usage:\n"
               "  fashionshow-content import KIND TEXT.json [ASSETS_DIR]\n"
               "  fashionshow-content validate [ASSETS_DIR]\n"
               "  fashionshow-content generate ASSETS_DIR\n"
               "  fashionshow-content map ASSETS_DIR\n"
               "  fashionshow-content wardrobe --out DIR [--cell WxH] [--columns N] [--shuffle SEED] [--turn DEG] "
               "[--kinds Hat,Shirt,...] [--wearing Hair7,...] [--head] [--cell-files] [ASSETS_DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  // The tool reports problems itself, one line each.
  platform::log::SetStderr(false);
  const std::string& command = args[0];
  if (command == "import" && (args.size() == 3 || args.size() == 4)) {
    const std::filesystem::path folder = args.size() == 4 ? std::filesystem::path(args[3]) : platform::ResolveAssetsFolder();
    return game::content_tool::Import(args[1], args[2], folder, std::cout, std::cerr);
  }
  if (command == "validate" && args.size() <= 2) {
    const std::filesystem::path folder = args.size() == 2 ? std::filesystem::path(args[1]) : platform::ResolveAssetsFolder();
    // The catalogs' checks cannot see the show or the styles; theirs join them for one verdict.
    std::vector<std::string> more = game::ValidateStyles(folder);
    for (std::string& p : game::ValidateMapFile(folder)) more.push_back(std::move(p));
    return game::content_tool::Validate(folder, std::cout, std::cerr, more, game::RegisterStyleDecoders);
  }
  if (command == "generate" && args.size() == 2) return content_tool::Generate(args[1], std::cout, std::cerr);
  if (command == "map" && args.size() == 2) return content_tool::GenerateMap(args[1], std::cout, std::cerr);
  if (command == "wardrobe") {
    content_tool::WardrobeOptions options;
    std::filesystem::path folder = platform::ResolveAssetsFolder();
    for (size_t i = 1; i < args.size(); ++i) {
      const std::string& arg = args[i];
      const bool more = i + 1 < args.size();
      if (arg == "--out" && more) {
        options.out = args[++i];
      } else if (arg == "--cell" && more) {
        if (std::sscanf(args[++i].c_str(), "%dx%d", &options.cell.x, &options.cell.y) != 2 || options.cell.x < 32 ||
            options.cell.y < 32 || options.cell.x > 2048 || options.cell.y > 2048)
          return Usage();
      } else if (arg == "--columns" && more) {
        options.columns = std::atoi(args[++i].c_str());
        if (options.columns < 1 || options.columns > 100) return Usage();
      } else if (arg == "--shuffle" && more) {
        options.shuffle = static_cast<uint32_t>(std::strtoul(args[++i].c_str(), nullptr, 10));
      } else if ((arg == "--kinds" || arg == "--wearing") && more) {
        std::vector<std::string>& list = arg == "--kinds" ? options.kinds : options.wearing;
        for (size_t from = 0, to = 0; from <= args[i + 1].size(); from = to + 1) {
          to = std::min(args[i + 1].find(',', from), args[i + 1].size());
          if (to > from) list.push_back(args[i + 1].substr(from, to - from));
        }
        ++i;
      } else if (arg == "--head") {
        options.headOnly = true;
      } else if (arg == "--cell-files") {
        options.cellFiles = true;
      } else if (arg == "--turn" && more) {
        options.turn = std::strtof(args[++i].c_str(), nullptr);
      } else if (!arg.starts_with("--") && i + 1 == args.size()) {
        folder = arg;
      } else {
        return Usage();
      }
    }
    if (options.out.empty()) return Usage();
#ifdef FS_WITH_WINDOW
    return content_tool::Wardrobe(folder, options, std::cout, std::cerr);
#else
    std::cerr << "fashionshow-content was built without the window; the wardrobe needs it\n";
    return 1;
#endif
  }
  return Usage();
}
