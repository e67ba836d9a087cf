/*
 * Keeps one catalog pointer per item kind and lets generic code reach the right one from the
 * kind's type enumeration at compile time. CatalogField<T>() returns a reference to the pointer,
 * so the same call serves to read a slot and to fill it; on a const object it returns a copy.
 * AllLoaded tells whether no slot is null any more.
 */
#pragma once
// The eleven catalog fields that ScriptableData fetches and GameConfig takes over, with the
// same names in both.
#include "catalog/catalog_records.h"

namespace game {

// The pointers do not own their catalogs: nothing here deletes them, and copying the struct copies
// only the pointers.
struct CatalogSlots {
  ScriptableHat* scriptableHat = nullptr;
  ScriptableShirt* scriptableShirt = nullptr;
  ScriptableShoe* scriptableShoe = nullptr;
  ScriptableSkirt* scriptableSkirt = nullptr;
  ScriptableHair* scriptableHair = nullptr;
  ScriptableEmotion* scriptableEmotion = nullptr;
  ScriptableDress* scriptableFullDress = nullptr;
  ScriptableWing* scriptableWing = nullptr;
  ScriptableNeck* scriptableNeck = nullptr;
  ScriptableGlass* scriptableGlass = nullptr;
  ScriptableBag* scriptableBag = nullptr;

  // The field of the kind whose type enumeration is T.
  template <class T>
  CatalogOf<T>*& CatalogField();
  template <class T>
  CatalogOf<T>* CatalogField() const {
    // The cast saves a second set of specializations; the pointer is only read, so the const
    // object is not changed.
    return const_cast<CatalogSlots*>(this)->CatalogField<T>();
  }

  bool AllLoaded() const {
    return scriptableHat && scriptableShirt && scriptableShoe && scriptableSkirt && scriptableHair &&
           scriptableEmotion && scriptableFullDress && scriptableWing && scriptableNeck && scriptableGlass &&
           scriptableBag;
  }
};

// The primary template has no body, so each kind needs its specialization here. A full
// specialization is not implicitly inline; without the keyword, two sources including this header
// would both define it.
template <>
inline ScriptableHat*& CatalogSlots::CatalogField<HatType>() { return scriptableHat; }
template <>
inline ScriptableShirt*& CatalogSlots::CatalogField<ShirtType>() { return scriptableShirt; }
template <>
inline ScriptableShoe*& CatalogSlots::CatalogField<ShoeType>() { return scriptableShoe; }
template <>
inline ScriptableSkirt*& CatalogSlots::CatalogField<SkirtType>() { return scriptableSkirt; }
template <>
inline ScriptableHair*& CatalogSlots::CatalogField<HairType>() { return scriptableHair; }
template <>
inline ScriptableEmotion*& CatalogSlots::CatalogField<EmotionType>() { return scriptableEmotion; }
// This slot is named after the enumeration, while its class is ScriptableDress.
template <>
inline ScriptableDress*& CatalogSlots::CatalogField<FullDressType>() { return scriptableFullDress; }
template <>
inline ScriptableWing*& CatalogSlots::CatalogField<WingType>() { return scriptableWing; }
template <>
inline ScriptableNeck*& CatalogSlots::CatalogField<NeckType>() { return scriptableNeck; }
template <>
inline ScriptableGlass*& CatalogSlots::CatalogField<GlassType>() { return scriptableGlass; }
template <>
inline ScriptableBag*& CatalogSlots::CatalogField<BagType>() { return scriptableBag; }

}  // namespace game
