// A looks file of the game data: read or refused with the look named; every look read
// builds its two templates (or says why not) over the shipped shapes, and the file is
// written and read back to the same text.
#include "catalog/item_look.h"
#include "catalog/item_shapes.h"
#include "fuzz/fuzz_support.h"
#include "platform/assets/assets.h"
#include "platform/system/json_reader.h"

namespace {

const game::ItemShapes& Shapes() {
  static const game::ItemShapes shapes = [] {
    const auto file = platform::ResolveAssetsFolder() / "looks" / game::ItemShapes::kFileName;
    std::string text;
    std::string error;
    game::ItemShapes read;
    if (platform::ReadTextFile(file, text, error) != platform::JsonFileRead::Read || !read.Read(text, error))
      fuzz::Fail("the shipped shapes cannot be read (set FS_ASSETS_DIR)");
    return read;
  }();
  return shapes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCheckedLog();
  (void)Shapes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::ItemLookFile file;
  std::string error;
  const bool ok = game::LooksFromText(fuzz::Text(data, size), file, error, "looks.json");
  fuzz::Check(ok == error.empty(), "a refusal without a reason, or a reason without a refusal");
  if (!ok) return 0;
  for (const game::ItemLook& look : file.looks) {
    std::string why;
    auto wearable = game::BuildWearable(file.kind, look, Shapes(), why);
    fuzz::Check(wearable || !why.empty(), "a wearable template was refused without a reason");
    why.clear();
    auto display = game::BuildDisplay(file.kind, look, Shapes(), why);
    fuzz::Check(display || !why.empty(), "a display template was refused without a reason");
  }
  const std::string written = game::LooksToText(file);
  game::ItemLookFile again;
  fuzz::Check(game::LooksFromText(written, again, error), "a looks file's own text is refused");
  fuzz::Check(game::LooksToText(again) == written, "a looks file does not survive its own text");
  return 0;
}
