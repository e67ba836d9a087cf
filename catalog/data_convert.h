#pragma once
// Copies the prices, currencies and theme scores that content authors keep in one JSON text
// per item kind into the matching catalog. An entry of the text,
//   {"name": "Hat3", "currency": "COIN", "cost": 150, "Modern": 3, "school": 1, ...},
// updates every record whose type member has exactly that name: currency (by exact member
// name), price, and a new mapping list Modern, Ancient, School, Universe, Summer, Sport,
// Holiday, Beach. Keys match regardless of letter case; a missing key reads as 0 (or an
// empty text); later entries win. Asset references, item numbers and typeGroup stay.
//
// The whole text is read (through the guarded JSON reader) and checked before anything
// changes: malformed JSON (named by its byte, never quoted), an entry
// that is not an object, a value of the wrong type, a number outside 32 bits or a negative
// cost refuses the text with an error and leaves the catalog as it was. A currency that
// names no member still becomes FREE, with a warning naming the entry; so does an entry
// that names no record, and one that repeats an earlier entry's name.
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_records.h"

namespace game {

struct ImportReport {
  bool ok = false;  // false: the catalog is unchanged, `error` says why
  std::string error;
  std::vector<std::string> warnings;
  int entries = 0;
  int recordsUpdated = 0;
};

class DataConvert {
 public:
  // The catalog texts, set by the author.
  std::string jsonBagTxt, jsonHatTxt, jsonSkirtTxt, jsonShirtTxt, jsonDressTxt, jsonWingTxt, jsonHairTxt,
      jsonNeckTxt, jsonGlassTxt, jsonShoeTxt, jsonEmoTxt;
  // The catalogs they go into.
  ScriptableBag* scrBag = nullptr;
  ScriptableHat* scrHat = nullptr;
  ScriptableSkirt* scrSkirt = nullptr;
  ScriptableShirt* scrShirt = nullptr;
  ScriptableDress* scrDress = nullptr;
  ScriptableWing* scrWing = nullptr;
  ScriptableHair* scrHair = nullptr;
  ScriptableNeck* scrNeck = nullptr;
  ScriptableGlass* scrGlass = nullptr;
  ScriptableShoe* scrShoe = nullptr;
  ScriptableEmotion* scrEmo = nullptr;

  ImportReport ImportBagData();
  ImportReport ImportHatData();
  ImportReport ImportSkirtData();
  ImportReport ImportShirtData();
  ImportReport ImportDressData();
  ImportReport ImportWingData();
  ImportReport ImportHairData();
  ImportReport ImportNeckData();
  ImportReport ImportGlassData();
  ImportReport ImportShoeData();
  ImportReport ImportEmoData();

  // The import of one text into one catalog; logs its warnings and error ("DataConvert - ").
  // `source` names the text in the error (the tool passes the file).
  template <class T>
  static ImportReport Import(std::string_view text, CatalogOf<T>& catalog, std::string_view source = "the text");
};

}  // namespace game
