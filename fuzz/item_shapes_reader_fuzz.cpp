// The shape table of the item looks: replaced whole or left as it was.
#include "catalog/catalog_records.h"
#include "catalog/item_shapes.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCheckedLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A new table for each input, so a refused text must leave it at size 0.
  game::ItemShapes shapes;
  std::string error;
  const bool ok = shapes.Read(fuzz::Text(data, size), error, "shapes.json");
  fuzz::Check(ok == error.empty(), "a refusal without a reason, or a reason without a refusal");
  if (!ok) {
    fuzz::Check(shapes.size() == 0, "a refused table changed the shapes");
    return 0;
  }
  // Checks that the two lookups agree: each name ShapesOf lists for a kind must be found by Find
  // under that same kind, with at least one part.
  game::ForEachKind([&](auto tag) {
    const game::ItemType kind = game::KindTraits<typename decltype(tag)::Type>::kind;
    for (std::string_view name : shapes.ShapesOf(kind)) {
      const game::ItemShape* shape = shapes.Find(kind, name);
      fuzz::Check(shape && !shape->parts.empty(), "a shape read has no parts");
    }
  });
  return 0;
}
