#pragma once
// A test with the shipped catalogs, a GameManager whose config is them, the bare materials
// and a character built from the prefab standing at the origin.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "catalog/catalog_records.h"
#include "character/character.h"
#include "character/character_body.h"
#include "profile/game_manager.h"
#include "tests/support/catalog_fixture.h"

namespace testsupport {

class CharacterFixture : public CatalogFixture {
 protected:
  CharacterFixture() {
    manager = engine.CreateObject("GameManager")->AddComponent<game::GameManager>();
    manager->config = config;
    config->LoadDefaultResources();
    engine.Step(1.0 / 60);  // the bare materials arrive
    character = NewCharacter("Character");
  }

  game::Character* NewCharacter(const std::string& name) {
    platform::SceneObject* root = engine.CreateObject(name);
    auto* made = root->AddComponent<game::Character>();
    bodies.push_back(game::BuildCharacterBody(*root));
    game::AssignCharacterBody(*made, bodies.back());
    return made;
  }

  // The record of `type`, its assets loaded.
  template <class T>
  const game::RecordOf<T>& Loaded(T type) {
    const game::RecordOf<T>* record = config->GetData(type);
    EXPECT_NE(record, nullptr) << game::EnumName(type);
    if (!record) throw std::runtime_error("no record");
    EXPECT_TRUE(LoadAll({record})) << game::EnumName(type);
    return *record;
  }
  template <class T>
  const game::Item& TemplateOf(T type) {
    return *Loaded(type).GetItem();
  }

  // The live children of an attachment point (removed ones go only at the end of a frame).
  static std::vector<platform::SceneObject*> Worn(const platform::Ref<platform::SceneObject>& holder) {
    std::vector<platform::SceneObject*> out;
    if (platform::SceneObject* h = holder.get())
      for (size_t i = 0; i < h->childCount(); ++i)
        if (!h->GetChild(i)->destroyPending()) out.push_back(h->GetChild(i));
    return out;
  }

  game::GameManager* manager = nullptr;
  game::Character* character = nullptr;
  std::vector<game::CharacterBody> bodies;
};

}  // namespace testsupport
