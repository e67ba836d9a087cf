// The shape table's parts (taper, cut, colours of their own, bones), the templates built
// from a look, and the shelf's copy fitted to the room a shelf keeps.
#include "catalog/item_look.h"

#include <gtest/gtest.h>

#include <string>

#include "catalog/item.h"
#include "catalog/wear_points.h"
#include "platform/animation/bone_follower.h"
#include "platform/engine/renderer.h"

namespace {

using game::ItemType;

// The coat draws on the form "sleeves" and adds two parts, which makes three in all. Between them
// they use each optional key: taper and bone on the sleeve, arc on the body, color and gloss on
// the button. The cap is the plain case with one part and no form. A test below replaces a piece
// of this text by exact match, so the spacing of the Crown entry matters.
constexpr const char* kShapes = R"({"forms": {"sleeves": [
    {"name": "SleeveL", "mesh": "cylinder", "size": [0.12, 0.25, 0.12], "offset": [-0.2, 0.07, 0], "rotation": [0, 0, 0],
     "slot": 0, "taper": 1.1, "bone": "UpperArmL"}]},
  "shapes": [
    {"kind": "Shirt", "name": "coat", "forms": ["sleeves"], "parts": [
      {"name": "Body", "mesh": "capsule", "size": [0.34, 0.47, 0.24], "offset": [0, 0, 0], "rotation": [0, 0, 0], "slot": 0,
       "arc": 330},
      {"name": "Button", "mesh": "sphere", "size": [0.02, 0.02, 0.01], "offset": [0, 0, 0.12], "rotation": [0, 0, 0],
       "slot": 1, "color": "#E2B547", "gloss": 0.8}]},
    {"kind": "Hat", "name": "cap", "parts": [
      {"name": "Crown", "mesh": "sphere", "size": [0.3, 0.2, 0.3], "offset": [0, 0.06, 0], "rotation": [0, 0, 0], "slot": 0}]}]})";

// The check is an EXPECT because gtest's ASSERT macros can only be used in functions that return
// void. If reading fails, the caller gets the table anyway and the error text is in the failure
// message.
game::ItemShapes Shapes() {
  game::ItemShapes shapes;
  std::string error;
  EXPECT_TRUE(shapes.Read(kShapes, error)) << error;
  return shapes;
}

game::ItemLook Look(const char* name, const char* shape, game::WearType wear) {
  game::ItemLook look;
  look.name = name;
  look.type = name;
  look.shape = shape;
  look.wearType = wear;
  look.primary = {0.2f, 0.3f, 0.8f, 1.0f};
  look.secondary = {1.0f, 1.0f, 1.0f, 1.0f};
  return look;
}

// Looks only at direct children and returns the first with that name, or null. A worn item's parts
// hang directly under its root, while a shelf copy has them one level lower, under "Fit".
const platform::SceneObject* Child(const platform::SceneObject& root, const std::string& name) {
  for (size_t i = 0; i < root.childCount(); ++i)
    if (root.GetChild(i)->name == name) return root.GetChild(i);
  return nullptr;
}

}  // namespace

TEST(ItemShapes, APartsFormsComeFirstAndItsOwnKeysAreRead) {
  const game::ItemShapes shapes = Shapes();
  const game::ItemShape* coat = shapes.Find(ItemType::Shirt, "coat");
  ASSERT_NE(coat, nullptr);
  ASSERT_EQ(coat->parts.size(), 3u);
  EXPECT_EQ(coat->parts[0].name, "SleeveL") << "the form's parts, then the shape's own";
  EXPECT_FLOAT_EQ(coat->parts[0].taper, 1.1f);
  // bone and color are optional, so each is asserted to be set before its value is read. A part
  // that leaves color out takes the colour of its slot.
  ASSERT_TRUE(coat->parts[0].bone);
  EXPECT_EQ(*coat->parts[0].bone, platform::BodySegment::UpperArmL);
  EXPECT_FLOAT_EQ(coat->parts[1].arc, 330.0f);
  ASSERT_TRUE(coat->parts[2].color);
  EXPECT_FLOAT_EQ(coat->parts[2].gloss, 0.8f);
  EXPECT_FALSE(coat->parts[1].color) << "the slot's colour";
}

TEST(ItemShapes, AFaultyPartIsRefusedSayingWhatIsWrongAndTheTableIsKept) {
  struct Case {
    const char* part;  // put in for the Crown's "slot": 0
    const char* says;
  };
  // Each entry breaks one rule and is otherwise valid. The numbers lie just outside their ranges:
  // 5 against a taper limit of 4, and 0 against a smallest arc of 1. The last one shows that an
  // unknown key is an error and is not skipped.
  const Case cases[] = {
      {R"("slot": 0, "taper": 5)", "\"taper\" is not a number from 0 to 4"},
      {R"("slot": 0, "arc": 0)", "\"arc\" is not a number of degrees from 1 to 360"},
      {R"("slot": 0, "color": "red")", "\"color\" is not a \"#RRGGBB\" colour"},
      {R"("slot": 0, "bone": "Tail")", "\"bone\" names no bone of the body"},
      {R"("slot": 0, "shine": 1)", "has the unknown key \"shine\""},
  };
  for (const Case& c : cases) {
    game::ItemShapes shapes = Shapes();
    std::string text = kShapes;
    const std::string crown = R"("offset": [0, 0.06, 0], "rotation": [0, 0, 0], "slot": 0)";
    // Only the Crown has the offset 0.06, so the match cannot land on another part, though "slot":
    // 0 occurs elsewhere as well. If the text were not found, replace would throw
    // std::out_of_range instead of testing an unchanged table.
    text.replace(text.find(crown), crown.size(), std::string(R"("offset": [0, 0.06, 0], "rotation": [0, 0, 0], )") + c.part);
    std::string error;
    EXPECT_FALSE(shapes.Read(text, error)) << c.part;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // The cap was read by the earlier, valid Read. Finding it now shows that a refused text does
    // not clear or half replace what the table held.
    EXPECT_NE(shapes.Find(ItemType::Hat, "cap"), nullptr) << "the table stays as it was";
  }
  game::ItemShapes shapes;
  std::string error;
  // The text defines no forms at all, so the name "nothing" cannot be resolved and the shape is
  // refused.
  EXPECT_FALSE(shapes.Read(R"({"shapes": [{"kind": "Hat", "name": "h", "forms": ["nothing"]}]})", error));
  EXPECT_NE(error.find("names no form"), std::string::npos) << error;
}

TEST(ItemLooks, AWornPartWithABoneKeepsToItAndTheRestHangsAsModelled) {
  const game::ItemShapes shapes = Shapes();
  std::string error;
  const game::ItemLook look = Look("Coat1", "coat", game::WearType::AdvancedType);
  auto worn = game::BuildWearable(ItemType::Shirt, look, shapes, error);
  ASSERT_NE(worn, nullptr) << error;
  const platform::SceneObject* sleeve = Child(*worn, "SleeveL");
  ASSERT_NE(sleeve, nullptr);
  const auto* follower = sleeve->GetComponent<platform::BoneFollower>();
  ASSERT_NE(follower, nullptr);
  EXPECT_EQ(follower->segment, platform::BodySegment::UpperArmL);
  // At rest it is where the shape put it: the same point, seen from the arm.
  const game::WearPoint& at = game::WearPointOf(ItemType::Shirt, game::WearType::AdvancedType);
  EXPECT_EQ(at.name, "AdvancedShirt");
  // Both sides give the sleeve's place in the body's rest pose, reached by different routes. This
  // one goes from the upper arm through the follower's offset, the next from the shirt's wear
  // point through the part's own local position. If they differed, the sleeve would jump when the
  // follower first moved it. The tolerance only allows for float rounding.
  const glm::vec3 inBody = platform::RestPositionInBody(platform::BodySegment::UpperArmL) + follower->localPosition;
  const glm::vec3 modelled = platform::RestPositionInBody(at.bone) + at.position + sleeve->transform.localPosition;
  EXPECT_LT(glm::length(inBody - modelled), 1e-5f);
  // The body part names no bone, so it gets no follower and moves with the item's root.
  EXPECT_EQ(Child(*worn, "Body")->GetComponent<platform::BoneFollower>(), nullptr);
  // The cut body and the button's colour of its own are materials of their own.
  const auto* body = Child(*worn, "Body")->GetComponent<platform::Renderer>();
  EXPECT_FLOAT_EQ(body->material->GetFloat("_Arc2"), 330.0f);
  // The arc is set on a material that belongs to this part. Set on the item's shared mate, it
  // would cut the other parts drawn with that material too.
  EXPECT_NE(body->material, worn->GetComponent<game::Item>()->mate);
  const auto* button = Child(*worn, "Button")->GetComponent<platform::Renderer>();
  // Comparing the colour as HTML text avoids testing floats that were converted from bytes.
  EXPECT_EQ(platform::ToHtmlColor(button->material->color()), "#E2B547");
  EXPECT_FLOAT_EQ(Child(*worn, "SleeveL")->GetComponent<platform::Renderer>()->taper, 1.1f);
}

TEST(ItemLooks, AShelfShowsEveryItemFittedToTheRoomItKeeps) {
  const game::ItemShapes shapes = Shapes();
  // The coat has a part with a bone and the cap has none, so the check that no follower is added
  // means something for the coat.
  for (const auto& [kind, shape] : {std::pair{ItemType::Shirt, "coat"}, std::pair{ItemType::Hat, "cap"}}) {
    SCOPED_TRACE(shape);
    std::string error;
    auto shown = game::BuildDisplay(kind, Look("Item1", shape, game::WearType::ModelType), shapes, error);
    ASSERT_NE(shown, nullptr) << error;
    const platform::SceneObject* fit = Child(*shown, "Fit");
    ASSERT_NE(fit, nullptr);
    // Grown or shrunk until one side fills its room, none past it, centred on the root.
    glm::vec3 lo(1e9f), hi(-1e9f);
    // lo and hi start far outside any real position, so the first part sets both. With the cap's
    // single part they stay equal, and the middle is that part's own centre.
    for (const platform::Renderer* r : shown->GetComponentsInChildren<platform::Renderer>(true)) {
      EXPECT_EQ(r->owner()->GetComponent<platform::BoneFollower>(), nullptr) << "a shelf's copy follows no body";
      // The parts hang under Fit, which hangs under the root, so the three local matrices are
      // multiplied from the outermost inwards. Column 3 of the result is the translation, the
      // part's centre after fitting.
      const glm::mat4 m = shown->transform.LocalMatrix() * fit->transform.LocalMatrix() * r->owner()->transform.LocalMatrix();
      const glm::vec3 c(m[3]);
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    // The cap is modelled 0.3 wide, so a scale above 1.3 shows it more than 0.39 wide.
    if (kind == ItemType::Hat) EXPECT_GT(fit->transform.localScale.x, 1.3f) << "a cap grows to be seen";
    const glm::vec3 middle = 0.5f * (lo + hi);
    EXPECT_LT(std::abs(middle.x), 0.5f * game::kDisplayRoom.x);
    // The middle is measured from kDisplayRise in height but from 0 sideways, as the shelf copy
    // stands raised above its root.
    EXPECT_LT(std::abs(middle.y - game::kDisplayRise), 0.5f * game::kDisplayRoom.y);
  }
}
