// The shop's map layout: read whole or refused with a reason; what is read writes out to a
// form that reads back the same, and the checks on a layout never fail on what was read.
#include "fuzz/fuzz_support.h"
#include "show/map_layout.h"
#include "show/map_validate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCheckedLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::MapLayout layout;
  std::string error;
  const bool ok = game::ReadMapLayout(fuzz::Text(data, size), "shop.json", layout, error);
  fuzz::Check(ok == error.empty(), "a refusal without a reason, or a reason without a refusal");
  if (!ok) {
    fuzz::Check(layout.materials.empty() && layout.shop.shelves.empty(), "a refused layout changed the map");
    return 0;
  }
  (void)game::ValidateMapLayout(layout);
  const std::string written = game::WriteMapLayout(layout);
  game::MapLayout again;
  fuzz::Check(game::ReadMapLayout(written, "written", again, error), "a layout read does not read back once written");
  fuzz::Check(game::WriteMapLayout(again) == written, "a layout changed on its way out and back");
  return 0;
}
