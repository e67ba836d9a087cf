/*
 * Turns a MapLayout into scene objects in one pass. BuildMap empties the caller's result, lets a
 * Builder create the zones, hands the finished pointers, positions and settings to the map manager
 * and the camera when they are given, and then bakes the walkable mesh from the layout. The
 * Builder writes straight into the caller's MapBuild, whose material table is filled first because
 * the renderers look their materials up there by name. Theme pictures come through load callbacks,
 * which check that the manager still exists before they touch it.
 */
#include "show/map_builder.h"

#include <map>

#include "catalog/content_rules.h"
#include "platform/assets/assets.h"
#include "platform/engine/sprite.h"
#include "platform/system/log.h"
#include "platform/ui/world_ui.h"
#include "show/camera_controller.h"
#include "show/map_frame.h"
#include "show/map_manager.h"
#include "show/map_nav_source.h"
#include "show/shelf.h"
#include "show/wall.h"

namespace game {
namespace {

using platform::Material;
using platform::Renderer;
using platform::SceneObject;

// The material float that holds how much of a ring is drawn, in degrees; RadialCopy starts it at
// 360, a full ring.
constexpr std::string_view kArc = "_Arc2";
constexpr float kDiscThickness = 0.002f;
// A disc's size: its diameter across, next to nothing up.
glm::vec3 Disc(float diameter) { return {diameter, kDiscThickness, diameter}; }
// The heights of a stepping stone's discs over the floor: the base moves between the two of
// Shelf (0.001 while someone stands on it, 0.005 otherwise) and the ring lies between.
constexpr float kBaseHeight = 0.005f;
// With the base at 0.005 the ring lies under it and only its rim shows; with the base at 0.001 the
// ring is on top and shows whole. Keep this value strictly between the two.
constexpr float kRingHeight = 0.003f;
// The ring shows a little beyond the base.
constexpr float kRingScale = 1.1f;
// Marks on a circle lie flat on it, read from the aisle by someone looking down at the shelf:
// their forward (the way one reads them, world_ui.h) points down, their top to the shelf.
glm::quat Flat() {
  // The three columns are where local x, y and z end up: x to -x, y (the mark's top) to -z, z (its
  // forward) to -y. The x column is negated to keep the matrix a pure rotation, since x cross y
  // must give z; quat_cast has no way to express a mirrored one.
  return glm::quat_cast(glm::mat3(glm::vec3(-1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, -1.0f, 0.0f)));
}

// Keeps references to the engine, the layout and the result, so all three must outlive it.
// BuildMap uses one as a temporary for a single Build call.
class Builder {
 public:
  // Copies the materials by value, so a recolour during play changes this build's copies and
  // leaves the layout as it was. The pointers in the layout's table must not be null.
  Builder(platform::Engine& engine, const MapLayout& layout, MapBuild& out) : engine_(engine), layout_(layout), out_(out) {
    for (const auto& [name, material] : layout.materials) out.materials[name] = std::make_shared<Material>(*material);
  }

  // Gives null for a name that is not in the table, and callers pass that on or test it. The
  // pointer is shared: renderers that name the same material hold the same one.
  std::shared_ptr<Material> MaterialNamed(const std::string& name) const {
    auto it = out_.materials.find(name);
    return it == out_.materials.end() ? nullptr : it->second;
  }

  // Position and yaw are relative to the parent, so moving a zone or a shelf carries its children.
  // A yaw of 0 skips the rotation call and leaves a new object's rotation untouched.
  SceneObject* Object(std::string name, SceneObject* parent, const glm::vec3& position, float yaw = 0) {
    SceneObject* o = engine_.CreateObject(std::move(name), parent);
    o->transform.localPosition = position;
    if (yaw != 0) o->SetLocalEulerAngles({0.0f, yaw, 0.0f});
    return o;
  }

  // A layout made in code may name a material it lacks (one read from a file cannot): the
  // renderer then shows the renderer's default look.
  Renderer* Render(SceneObject& object, const std::string& mesh, const glm::vec3& size, const std::string& material) {
    auto* r = object.AddComponent<Renderer>();
    r->mesh = mesh;
    r->size = size;
    r->material = MaterialNamed(material);
    return r;
  }

  // Makes a renderer and no collider. A non-empty `material` replaces the piece's own, which is
  // how one shelf gets a trim of its own while sharing the model.
  Renderer* Piece(const LayoutPiece& piece, SceneObject* parent, const std::string& material = {}) {
    SceneObject* o = Object(piece.name, parent, piece.center, piece.yaw);
    return Render(*o, piece.mesh, piece.size, material.empty() ? piece.material : material);
  }

  void Pieces(const std::vector<LayoutPiece>& pieces, SceneObject* parent) {
    for (const LayoutPiece& piece : pieces) Piece(piece, parent);
  }

  // The box's own yaw is not applied, because a collider turns with its object. ReadBox therefore
  // accepts a yaw only for the door's opening, which is used as a frame and not as a collider.
  platform::BoxCollider* Collider(SceneObject& object, const LayoutBox& box, bool trigger) {
    auto* c = object.AddComponent<platform::BoxCollider>();
    c->center = box.center;
    c->size = box.size;
    c->isTrigger = trigger;
    c->SetStatic(true);
    return c;
  }

  // Floors, walls, pieces and signs are placed relative to the zone object, so hiding or moving
  // the zone takes them along. The zone itself gets no turn, and BuildStage relies on that.
  SceneObject* Zone(const char* name, const LayoutZone& zone) {
    SceneObject* z = Object(name, out_.root, zone.position);
    for (const LayoutFloor& floor : zone.floors) {
      SceneObject* f = Object(floor.name, z, floor.center);
      Render(*f, "box", floor.size, floor.material);
    }
    for (const LayoutWall& wall : zone.walls) {
      SceneObject* w = Object(wall.name, z, wall.center, wall.yaw);
      w->layer = kWallLayer;
      Renderer* render = Render(*w, "box", wall.size, wall.material);
      Collider(*w, wall.collider, false);
      // The Wall needs the renderer it is to hide, so Render has to run before this line.
      w->AddComponent<Wall>()->render = render;
      out_.walls.push_back(w);
    }
    Pieces(zone.pieces, z);
    for (const LayoutSign& sign : zone.signs) {
      SceneObject* s = Object(sign.name, z, sign.position, sign.yaw);
      auto* text = s->AddComponent<platform::WorldText>();
      text->text = sign.text;
      text->size = sign.size;
      text->color = sign.color;
    }
    return z;
  }

  // The buy circle of a shelf or the step of a salon: a base disc and a ring over it.
  SceneObject* SteppingStone(SceneObject* parent, const LayoutCircle& circle, const std::string& base,
                             const std::shared_ptr<Material>& ring, Renderer*& baseOut, Renderer*& ringOut) {
    // The base and ring renderers go back through the reference parameters. With a radius of 1 the
    // base is 2 across and the ring 2.2, leaving a rim 0.1 wide around the base.
    SceneObject* stone = Object("SteppingStone", parent, circle.center);
    SceneObject* b = Object("BackupCircle", stone, {0.0f, kBaseHeight, 0.0f});
    baseOut = Render(*b, "disc", Disc(2.0f * circle.radius), base);
    SceneObject* a = Object("ActiveCircle", stone, {0.0f, kRingHeight, 0.0f});
    ringOut = Render(*a, "disc", Disc(2.0f * circle.radius * kRingScale), {});
    // Set by pointer because the radial copy belongs to one spot and is not in the table that
    // Render searches by name.
    ringOut->material = ring;
    return stone;
  }

  // A radial material of its own: a copy of the layout's ring, full.
  std::shared_ptr<Material> RadialCopy(const std::string& ring) const {
    // Each caller gets a separate copy, so a changing arc on one spot does not show on the others.
    // When the layout lacks the material, a new one is made from the name, so the caller still
    // gets a material to set the arc on.
    const auto base = MaterialNamed(ring);
    auto copy = base ? std::make_shared<Material>(*base) : std::make_shared<Material>(ring);
    copy->SetFloat(kArc, 360.0f);
    return copy;
  }

  // A mark's picture (its described pattern in its colour and white), made once for every
  // shelf's circle.
  std::shared_ptr<platform::Sprite> MarkPicture(const char* name, const LayoutMark& mark) {
    // The lookup adds an empty entry on first use, and filling `made` fills that entry in place.
    // Only the name is the key: a second mark under the same name gets the first one's picture,
    // which holds here because the shelves share one model.
    std::shared_ptr<platform::Sprite>& made = markPictures_[name];
    if (made) return made;
    made = std::make_shared<platform::Sprite>();
    made->name = name;
    made->texture = std::make_shared<platform::Texture>();
    made->texture->name = name;
    made->texture->pattern = mark.picture;
    made->texture->colors = {mark.color, glm::vec4(1.0f)};
    return made;
  }

  SceneObject* FlatMark(const char* name, SceneObject* stone, const LayoutMark& mark) {
    SceneObject* o = Object(name, stone, mark.position);
    o->transform.localRotation = Flat();
    return o;
  }

  // `placed.group` must be a valid index into kShelfGroups; BuildShop tests it before calling.
  // `index` counts within the group, so the first shelf of skirtShelfList is named
  // "Shelf_skirtShelfList_0".
  Shelf* BuildShelf(const LayoutShelf& placed, size_t index, SceneObject* shop) {
    const LayoutShelfModel& model = layout_.shelf;
    const std::string list(content::kShelfGroups[placed.group].shelfList);
    SceneObject* o = Object("Shelf_" + list + "_" + std::to_string(index), shop, placed.position, placed.yaw);
    o->tag = "Shelf";
    o->layer = kWallLayer;
    Collider(*o, model.trigger, true);
    Renderer* body = Piece(model.body, o);
    Piece(model.trim, o, placed.trim);
    Pieces(model.pieces, o);
    SceneObject* hold = Object("ItemHold", o, model.itemHold);

    auto* shelf = o->AddComponent<Shelf>();
    shelf->cubeDeco = body;
    shelf->itemHold = hold;
    // The same pointer goes to the ring's renderer below through SteppingStone, so setting the arc
    // on the shelf's radialMat changes the ring that is drawn.
    shelf->radialMat = RadialCopy(model.ring);
    shelf->whiteCircle = MaterialNamed(model.whiteCircle);
    shelf->pinkCircle = MaterialNamed(model.pinkCircle);
    Renderer* base = nullptr;
    Renderer* ring = nullptr;
    SceneObject* stone = SteppingStone(o, model.circle, model.whiteCircle, shelf->radialMat, base, ring);
    shelf->steppingStone = stone;
    shelf->backupCircle = base;
    shelf->activeCircle = ring;

    SceneObject* gold = FlatMark("GoldIcon", stone, model.goldIcon);
    auto* coin = gold->AddComponent<platform::WorldImage>();
    coin->round = true;
    coin->size = glm::vec2(model.goldIcon.size);
    coin->color = model.goldIcon.color;
    gold->SetActive(false);
    SceneObject* ad = FlatMark("AdIcon", stone, model.adIcon);
    auto* play = ad->AddComponent<platform::WorldImage>();
    // Without a picture the mark is a round disc in its own colour. With one it is drawn
    // unrounded, and its colour goes into the picture's texture instead of the image.
    play->round = model.adIcon.picture.empty();
    play->size = glm::vec2(model.adIcon.size);
    if (model.adIcon.picture.empty()) {
      play->color = model.adIcon.color;
    } else {
      play->sprite = MarkPicture("AdIcon", model.adIcon);
    }
    ad->SetActive(false);
    SceneObject* price = FlatMark("PriceText", stone, model.price);
    auto* text = price->AddComponent<platform::WorldText>();
    text->size = model.price.size;
    text->color = model.price.color;
    shelf->goldIcon = gold;
    shelf->adIcon = ad;
    shelf->priceTxt = text;
    // Nothing to sell until a record is put on it and the circles are tested.
    stone->SetActive(false);
    return shelf;
  }

  // Builds only the objects and returns pointers to them; no salon component is added here.
  // radialMat is made before SteppingStone so that the ring and the returned struct share it.
  SalonSpotObjects BuildSalon(const char* name, const LayoutSalon& salon, SceneObject* shop) {
    SalonSpotObjects spot;
    spot.spot = Object(name, shop, salon.position, salon.yaw);
    spot.spot->layer = kWallLayer;
    spot.trigger = Collider(*spot.spot, salon.trigger, true);
    spot.radialMat = RadialCopy(salon.ring);
    spot.steppingStone = SteppingStone(spot.spot, salon.circle, salon.base, spot.radialMat, spot.backupCircle, spot.ring);
    spot.cubeDeco = Piece(salon.deco, spot.spot);
    Pieces(salon.pieces, spot.spot);
    return spot;
  }

  void BuildShop() {
    const ShopLayout& shop = layout_.shop;
    SceneObject* zone = Zone("Shop", shop);
    out_.shopZone = zone;

    // The frame stands on the floor in the middle of the opening; the door hangs from it at
    // its closed place, its panel filling the opening.
    const LayoutBox& opening = shop.door.opening;
    // The opening is given by its centre, so half its height is taken off to reach the floor: a
    // centre at y 1.5 with height 3 puts the frame at y 0.
    out_.doorFrame = Object("DoorFrame", zone, opening.center - glm::vec3(0.0f, 0.5f * opening.size.y, 0.0f), opening.yaw);
    out_.door = Object("Door", out_.doorFrame, MapManager::kDoorClosed);
    // The door's closed place is shifted sideways by kDoorClosed.x, and the opposite shift here
    // brings the panel back to the middle of the frame. Half the panel's height lifts it so that
    // its lower edge is level with the door's origin.
    SceneObject* panel = Object("Panel", out_.door, glm::vec3(-MapManager::kDoorClosed.x, 0.5f * shop.door.panelSize.y, 0.0f));
    Render(*panel, "box", shop.door.panelSize, shop.door.panelMaterial);

    out_.initPos = Object("InitPos", zone, shop.initPos.position);
    out_.initPos->SetLocalEulerAngles(shop.initPos.rotation);

    // Running counts for each group, used only to number the shelves' names; groups may be mixed
    // in the layout's list.
    std::array<size_t, content::kShelfGroups.size()> perGroup{};
    for (const LayoutShelf& placed : shop.shelves) {
      // The file reader cannot produce such a group, but a layout made in code can. The test
      // protects both arrays indexed by group below.
      if (placed.group >= perGroup.size()) {
        platform::log::Error("MapBuilder - a shelf names no shelf list; it is left out");
        continue;
      }
      out_.shelves[placed.group].push_back(BuildShelf(placed, perGroup[placed.group]++, zone));
    }

    out_.cabin = Object("Cabin", zone, shop.cabin.position, shop.cabin.yaw);
    Pieces(shop.cabin.pieces, out_.cabin);
    out_.hairSalon = BuildSalon("HairSalon", shop.hairSalon, zone);
    out_.skinSalon = BuildSalon("SkinSalon", shop.skinSalon, zone);
  }

  // The places are stored in world space, unlike the podium's, which stay objects under their
  // zone. Adding the zone's position is enough because a zone has no turn: a zone at z 50 with a
  // place at z 5 gives 55.
  void BuildStage() {
    const StageLayout& stage = layout_.stage;
    out_.stageZone = Zone("Stage", stage);
    out_.performPos = stage.position + stage.performPos;
    out_.startCatwalkPos = stage.position + stage.startCatwalkPos;
    out_.endCatwalkPos = stage.position + stage.endCatwalkPos;
    for (const glm::vec3& place : stage.waitingPos) out_.waitingPos.push_back(stage.position + place);
  }

  void BuildCeremony() {
    const CeremonyLayout& ceremony = layout_.ceremony;
    SceneObject* zone = Zone("Ceremony", ceremony);
    out_.ceremonyZone = zone;
    static const char* const kPlaces[] = {"PodiumFirst", "PodiumSecond", "PodiumThird"};
    // kPlaces needs one name for each podium entry, in the order first, second, third.
    for (size_t i = 0; i < ceremony.podium.size(); ++i) {
      SceneObject* place = Object(kPlaces[i], zone, ceremony.podium[i].position);
      place->SetLocalEulerAngles(ceremony.podium[i].rotation);
      out_.podiumPlaces[i] = place;
    }
    // The panel is a child of the hinge object, so turning or moving the hinge carries the
    // curtain; the hinge is what the result keeps.
    for (size_t i = 0; i < ceremony.curtains.size(); ++i) {
      const LayoutCurtain& curtain = ceremony.curtains[i];
      SceneObject* hinge = Object(curtain.name, zone, curtain.hinge);
      Piece(curtain.panel, hinge);
      out_.curtains[i] = hinge;
    }
  }

  // The root comes first because Zone hangs each zone under it. The stage and the ceremony are
  // hidden only after all three zones are complete.
  void Build() {
    out_.root = engine_.CreateObject("Map");
    BuildShop();
    BuildStage();
    BuildCeremony();
    out_.stageZone->SetActive(false);
    out_.ceremonyZone->SetActive(false);
  }

 private:
  platform::Engine& engine_;
  const MapLayout& layout_;
  MapBuild& out_;
  std::map<std::string, std::shared_ptr<platform::Sprite>, std::less<>> markPictures_;
};

// Finds the manager's list by the exact name used in kShelfGroups, odd spellings such as
// "shoeShelkList" included. FillMapManager uses the result directly, so a group added to that
// table needs a row here too.
MapManager::ShelfList* ListNamed(MapManager& map, std::string_view name) {
  const std::pair<std::string_view, MapManager::ShelfList*> lists[] = {
      {"skirtShelfList", &map.skirtShelfList},         {"shoeShelkList", &map.shoeShelkList},
      {"shirtShelfList", &map.shirtShelfList},         {"headphoneShelfList", &map.headphoneShelfList},
      {"muShelfList", &map.muShelfList},               {"noShelfList", &map.noShelfList},
      {"hairShelfList", &map.hairShelfList},           {"emotionShelfList", &map.emotionShelfList},
      {"dressShelfList", &map.dressShelfList},         {"bagShelfList", &map.bagShelfList},
      {"wingShelfList", &map.wingShelfList},           {"necklaceShelfList", &map.necklaceShelfList},
      {"scarfShelfList", &map.scarfShelfList},         {"glassShelfList", &map.glassShelfList},
  };
  for (const auto& [n, list] : lists)
    if (n == name) return list;
  return nullptr;
}

// The theme pictures arrive a frame or so later; whatever of the map manager is still there
// then takes them.
void LoadSprite(platform::Engine& engine, const std::string& address,
                std::function<void(std::shared_ptr<platform::Sprite>)> take) {
  platform::Assets& assets = platform::Assets::Of(engine);
  // `take` runs only when a picture arrived, so on a failed load the target field keeps its value.
  // The callback refers to `assets`, which must live until the load ends.
  assets.Load(address, [&assets, address, take = std::move(take)](platform::Object* loaded) {
    if (!loaded) return;  // the loader has said why
    auto sprite = assets.LoadedShared<platform::Sprite>(address);
    if (!sprite) {
      platform::log::Warning("MapBuilder - '" + address + "' is not a picture");
      return;
    }
    take(std::move(sprite));
  });
}

void FillMapManager(platform::Engine& engine, const MapLayout& layout, const MapBuild& build, MapManager& map) {
  for (size_t g = 0; g < build.shelves.size(); ++g) {
    MapManager::ShelfList* list = ListNamed(map, content::kShelfGroups[g].shelfList);
    // Emptied first, so a second build does not leave the earlier map's shelves in the manager.
    list->clear();
    for (Shelf* shelf : build.shelves[g]) list->emplace_back(shelf);
  }
  map.shopZone = build.shopZone;
  map.stageZone = build.stageZone;
  map.ceremonyZone = build.ceremonyZone;
  map.door = build.door;
  map.initPos = build.initPos;
  map.performPos = build.performPos;
  map.startCatwalkPos = build.startCatwalkPos;
  map.endCatwalkPos = build.endCatwalkPos;
  map.waitingPos = build.waitingPos;
  map.podiumPlaces.clear();
  for (SceneObject* place : build.podiumPlaces) map.podiumPlaces.emplace_back(place);

  map.listTheme.clear();
  // The themes are usable before their pictures: the sprite starts as null and the loads below
  // fill it in.
  for (const LayoutTheme& theme : layout.themes) map.listTheme.push_back(ThemeData{theme.theme, nullptr, theme.tints, theme.light});
  platform::Ref<MapManager> self(&map);
  // Starts after listTheme is complete, because a callback finds its entry by index. It tests the
  // manager and the index again, since either may have changed before the picture arrives.
  for (size_t i = 0; i < layout.themes.size(); ++i) {
    LoadSprite(engine, layout.themes[i].sprite, [self, i](std::shared_ptr<platform::Sprite> sprite) {
      MapManager* m = self.get();
      if (!m || i >= m->listTheme.size()) return;
      m->listTheme[i].sprite = sprite;
      // currentTheme is a separate copy, so a theme chosen before its picture came has to be given
      // the picture here as well.
      if (m->currentTheme.theme == m->listTheme[i].theme && !m->currentTheme.sprite) m->currentTheme.sprite = sprite;
    });
  }
  LoadSprite(engine, layout.randomThemeImg, [self](std::shared_ptr<platform::Sprite> sprite) {
    if (MapManager* m = self.get()) m->randomThemeImg = std::move(sprite);
  });
}

void FillCamera(const CameraLayout& settings, CameraController& camera) {
  camera.mainCamStat = settings.mainCamStat;
  camera.mainCamCabinStat = settings.mainCamCabinStat;
  camera.mainCamSalonStat = settings.mainCamSalonStat;
  camera.mainCamSkinSalonStat = settings.mainCamSkinSalonStat;
  camera.preStageCamHolderStat = settings.preStageCamHolderStat;
  camera.stageCamHolderStat = settings.stageCamHolderStat;
  camera.preCeremonyCamHolderStat = settings.preCeremonyCamHolderStat;
  camera.preCeremonyMainCamStat = settings.preCeremonyMainCamStat;
  camera.ceremonyCamHolderStat = settings.ceremonyCamHolderStat;
  camera.ceremonyMainCamStat = settings.ceremonyMainCamStat;
  // The settings are copied even when there is no holder; only moving it to its starting pose is
  // skipped.
  if (SceneObject* holder = camera.camHolder.get()) {
    holder->SetWorldPosition(settings.holderStart.pos);
    holder->SetEulerAngles(settings.holderStart.rot);
  }
}

}  // namespace

size_t MapBuild::shelfCount() const {
  size_t n = 0;
  for (const auto& list : shelves) n += list.size();
  return n;
}

bool BuildMap(platform::Engine& engine, const MapLayout& layout, MapBuild& out, MapTargets targets) {
  // Drops whatever an earlier build left in `out`. This clears pointers and does not destroy scene
  // objects.
  out = MapBuild{};
  Builder(engine, layout, out).Build();
  if (targets.map) FillMapManager(engine, layout, out, *targets.map);
  if (targets.camera) FillCamera(layout.camera, *targets.camera);
  // The mesh source is computed from the layout and not from the scene, so hidden zones make no
  // difference to it.
  out.navSource = MapNavSource(layout);
  out.navBaked = platform::NavMesh::Of(engine).Bake(out.navSource);
  if (!out.navBaked) platform::log::Error("MapBuilder - the map's walkable mesh did not bake; nobody can walk it");
  return out.navBaked;
}

}  // namespace game
