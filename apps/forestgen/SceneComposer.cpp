/*
 * Turns a forest layout into the JSON object list of one season's scene. Compose puts the rig's
 * objects first, then adds one object per kind of content, mostly a named group whose children
 * come from the layout's plans. Components that belong to behaviour are fetched from the slots
 * functions and merged in, and the season picks templates, materials and which groups appear.
 * Numbers taken from the layout pass through Num and Vec, which keep the file short. Spawns and
 * Snowfall also draw new ids, because other components must refer to what they create.
 */
#include "apps/forestgen/SceneComposer.h"

#include <cmath>

#include "apps/forestgen/ForestSlots.h"

namespace forestgen {
namespace {

using Json = nlohmann::json;

Json At(const Point3& p) { return Vec(p.x, p.y, p.z); }
Json Yawed(double yaw) { return Vec(0, yaw, 0); }

// A yaw of 0 and a scale of 1 are left out, so such an instance has just a template and a
// position. Callers add a name, overrides or children to the result as they need.
Json Instance(const std::string& tpl, const Point3& p, double yaw, double scale = 1) {
    Json o = {{"template", tpl}, {"position", At(p)}};
    if (yaw != 0) o["rotation"] = Yawed(yaw);
    if (scale != 1) o["scale"] = Vec(scale, scale, scale);
    return o;
}

Json Group(const std::string& name, Json children) { return {{"name", name}, {"children", std::move(children)}}; }

// A flat round surface of the given radius, `up` above its parent.
Json Surface(const char* name, double up, double radius, const char* material) {
    // The radius goes straight into the x and z scale, which relies on the Disc mesh having a
    // radius of 1.
    return {{"name", name},
            {"position", Vec(0, up, 0)},
            {"scale", Vec(radius, 1, radius)},
            {"components", Json::array({{{"type", "MeshView"}, {"mesh", "Disc"}, {"material", material}}})}};
}

void AppendAll(Json& list, const Json& more) {
    for (const Json& e : more) list.push_back(e);
}

}  // namespace

// Rounds to three decimals and writes whole results as integers: 1.23456 becomes 1.235, while
// 2.0004 becomes 2 rather than 2.0. A tiny negative such as -0.0002 comes out as 0, not -0.0. The
// 1e9 bound keeps the cast to a 64-bit integer within range.
Json Num(double v) {
    const double r = std::round(v * 1000) / 1000;
    if (r == std::floor(r) && std::abs(r) < 1e9) return static_cast<std::int64_t>(r);
    return r;
}

Json Vec(double x, double y, double z) { return Json::array({Num(x), Num(y), Num(z)}); }

// nextId_ is read from the member because the parameter has been moved from by then; inputs_ must
// therefore stay declared before nextId_. The starting id has to lie beyond those used in the rig,
// or new ids would clash with them.
SceneComposer::SceneComposer(const ForestLayout& layout, Season season, SceneInputs inputs)
    : layout_(layout), season_(season), inputs_(std::move(inputs)), nextId_(inputs_.nextId) {}

// The layout's spawn places are written as they stand, so any SnapSpawns call for this season has
// to come before. In winter Snowfall asks for its id ahead of the creature places, so swapping the
// calls renumbers the scene.
Json SceneComposer::Compose() {
    Json objects = Json::array();
    AppendAll(objects, inputs_.rig);
    objects.push_back(Terrain());
    objects.push_back(NavMesh());
    objects.push_back(Trees());
    objects.push_back(Houses());
    objects.push_back(HomeImages());
    objects.push_back(Decor());
    objects.push_back(Water());
    objects.push_back(Regions());
    objects.push_back(Items());
    if (season_ == Season::Summer) {
        objects.push_back(GoldCorns());
        objects.push_back(MateCandidates());
    } else {
        objects.push_back(IceCorns());
        objects.push_back(Snowfall());
    }
    objects.push_back(Spawns());
    AppendAll(objects, slots::ChildObjects(season_));
    AppendAll(objects, slots::QuestObjects(season_));
    return {{"objects", std::move(objects)}};
}

Json SceneComposer::Terrain() const {
    const ForestLand& land = layout_.land();
    Json heights = Json::array();
    // The collider's width and depth are both kSamples, so this list must hold kSamples times
    // kSamples values in the order the land keeps them.
    for (float h : land.heights()) heights.push_back(Num(static_cast<double>(h)));
    // The object is set back by half the land's size in x and z, which centres the ground on the
    // world's origin. Both seasons share the heights and differ in the material alone.
    return {{"name", "Terrain"},
            {"layer", 8},
            {"position", Vec(-ForestLand::kHalfSize, land.originY(), -ForestLand::kHalfSize)},
            {"components", Json::array({{{"type", "TerrainCollider"},
                                         {"width", ForestLand::kSamples},
                                         {"depth", ForestLand::kSamples},
                                         {"spacing", Num(ForestLand::kSpacing)},
                                         {"heights", std::move(heights)}},
                                        {{"type", "MeshView"},
                                         {"mesh", "Heightfield"},
                                         {"material", season_ == Season::Summer ? "ForestGround" : "SnowGround"}}})}};
}

Json SceneComposer::NavMesh() const {
    // Just the file's name goes into the scene; the mesh itself has to be written separately, for
    // the same season.
    return {{"name", "NavMesh"},
            {"components", Json::array({{{"type", "NavMeshAsset"}, {"file", inputs_.navMeshFile}}})}};
}

Json SceneComposer::Trees() const {
    // The suffix is added to whatever species a tree has, so a new entry in TreeSpecies() needs a
    // template with the Winter ending too.
    const char* suffix = season_ == Season::Summer ? "" : "Winter";
    Json list = Json::array();
    for (const TreePlan& t : layout_.trees()) {
        list.push_back(Instance(std::string(TreeSpecies()[static_cast<std::size_t>(t.species)].templateName) + suffix,
                                t.position, t.yaw, t.scale));
    }
    return Group("Trees", std::move(list));
}

Json SceneComposer::Houses() const {
    Json list = Json::array();
    for (const HomePlan& h : layout_.homes()) {
        Json o = Instance("Hollow", h.position, h.yaw);
        // The id in the name is the same one the HUD marker uses: home 3 gives "House3" here and
        // "HomeImage3" in HomeImages.
        o["name"] = "House" + std::to_string(h.houseId);
        o["overrides"] = {{"House", {{"houseId", h.houseId}, {"maxFood", h.maxFood}}}};
        Json children = slots::HomeFamilyObjects(h, season_);
        if (season_ == Season::Winter) {
            // Snow over the hollow tree's crown (the template's trunk is scaled 1.6, 1.3, 1.6).
            children.push_back(
                {{"name", "SnowCrown"},
                 {"scale", Vec(1.7, 1.36, 1.7)},
                 {"components",
                  Json::array({{{"type", "MeshView"}, {"mesh", "TreeCrown"}, {"material", "SnowyCrown"}}})}});
        }
        if (!children.empty()) o["children"] = std::move(children);
        list.push_back(std::move(o));
    }
    return Group("Houses", std::move(list));
}

Json SceneComposer::HomeImages() {
    // The HUD's home markers: one per home, in the order of the homes under "Houses",
    // hidden until the quest that shows them.
    Json markers = Json::array();
    for (const HomePlan& h : layout_.homes()) {
        markers.push_back({{"name", "HomeImage" + std::to_string(h.houseId)},
                           {"components", Json::array({{{"type", "UiRect"},
                                                        {"anchorLow", Json::array({0, 0})},
                                                        {"anchorHigh", Json::array({0, 0})},
                                                        {"sizeOffset", Json::array({48, 48})}},
                                                       {{"type", "Image"},
                                                        {"enabled", false},
                                                        {"sprite", "icon_home"},
                                                        {"color", Json::array({1, 0.85, 0.3, 1})}}})}});
    }
    return {{"name", "HomeImages"},
            {"components", Json::array({{{"type", "Canvas"}, {"drawOrder", 1}},
                                        {{"type", "UiRect"}},
                                        {{"type", "CanvasScale"},
                                         {"scaleMode", 1},
                                         {"designResolution", Json::array({1280, 720})},
                                         {"widthHeightBlend", 0.5}}})},
            {"children", std::move(markers)}};
}

Json SceneComposer::Decor() const {
    const bool winter = season_ == Season::Winter;
    Json list = Json::array();
    for (const DecorPlan& d : layout_.decor()) {
        // Bush is the one decor template with a winter version; rocks and the like keep their
        // summer template. The plan's own name is set afterwards, since many pieces can share a
        // template.
        Json o =
            Instance(d.templateName + (winter && d.templateName == "Bush" ? "Winter" : ""), d.position, d.yaw, d.scale);
        o["name"] = d.name;
        list.push_back(std::move(o));
    }
    return Group("Landmarks", std::move(list));
}

Json SceneComposer::Water() const {
    const ForestLand& land = layout_.land();
    const bool winter = season_ == Season::Winter;
    Json list = Json::array();
    for (const WaterPlan& w : layout_.water()) {
        const bool lake = w.name == "Lake";
        // Only the lake freezes. Streams fall through to the code below and keep their trigger and
        // water in winter.
        if (lake && winter) {
            // The frozen lake: ice to walk on, no water to drink.
            const double r = land.lakeRadius();
            // The box is 0.5 thick and centred 0.25 below the water level, so its top is exactly
            // at that level. With water at 4, the centre is at 3.75 and the top at 4.0; the
            // visible disc, 0.26 above the centre, lies at 4.01, just clear of the box.
            list.push_back({{"name", "Ice"},
                            {"layer", 8},
                            {"position", Vec(w.centre.x, land.waterLevel() - 0.25, w.centre.z)},
                            {"components", Json::array({{{"type", "BoxCollider"}, {"size", Vec(r * 2, 0.5, r * 2)}}})},
                            {"children", Json::array({Surface("IceSurface", 0.26, r, "Ice")})}});
            continue;
        }
        Json components = Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", At(w.size)}}});
        AppendAll(components, slots::WaterComponents());
        Json o = {{"name", w.name}, {"layer", 4}, {"position", At(w.centre)}, {"components", components}};
        if (w.yaw != 0) o["rotation"] = Yawed(w.yaw);
        if (lake) {
            // The disc's height is relative to the volume's centre, so it ends up at the water
            // level wherever the volume sits: level 4 and centre 2.5 give an offset of 1.5.
            o["children"] =
                Json::array({Surface("LakeSurface", land.waterLevel() - w.centre.y, land.lakeRadius(), "Water")});
        } else {
            // As a child the plane turns with the volume's yaw and covers its full width and
            // length; a volume 30 long gives a scale of 3.
            o["children"] = Json::array(
                {{{"name", "StreamSurface"},
                  {"position", Vec(0, -0.2, 0)},
                  {"scale", Vec(w.size.x / 10, 1, w.size.z / 10)},  // the plane is 10 x 10
                  {"components", Json::array({{{"type", "MeshView"}, {"mesh", "Plane"}, {"material", "Water"}}})}}});
        }
        list.push_back(std::move(o));
    }
    return Group("Water", std::move(list));
}

Json SceneComposer::Regions() const {
    const ForestLand& land = layout_.land();
    Json list = Json::array();
    for (const Landmark& l : land.landmarks()) {
        const double ground = land.HeightAt(l.centre.x, l.centre.z);
        // The box is 40 high but centred 10 above the ground, so it reaches from 10 below the
        // landmark's ground to 30 above it, which allows for slopes inside the region. A radius of
        // 20 gives a box 24 wide.
        Json components = Json::array({{{"type", "BoxCollider"},
                                        {"isTrigger", true},
                                        {"size", Vec(l.radius * kRegionShare, 40, l.radius * kRegionShare)}}});
        AppendAll(components, slots::RegionComponents(l));
        list.push_back({{"name", "Region_" + l.key},
                        {"layer", 2},
                        {"position", Vec(l.centre.x, ground + 10, l.centre.z)},
                        {"components", std::move(components)}});
    }
    return Group("Regions", std::move(list));
}

Json SceneComposer::Items() const {
    Json list = Json::array();
    // Counts buried items alone, so the cache names run on without gaps.
    int buried = 0;
    for (const ItemPlan& p : layout_.items(season_)) {
        const ItemKind& k = KindOf(p.item);
        Json item = Instance(k.templateName, p.position, p.yaw);
        // The tuning is written out for each item, buried or not, and so replaces whatever the
        // template holds. Chances are rounded to three decimals by Num; one below 0.0005 would
        // become 0.
        item["overrides"] = {{"ItemScript",
                              {{"points", k.points},
                               {"quality", k.quality},
                               {"spawnChance", Num(k.spawnChance)},
                               {"spawnInterval", Num(k.spawnInterval)},
                               {"pickScale", Num(k.pickScale)},
                               {"isBurried", p.buried}}}};
        if (!p.buried) {
            list.push_back(std::move(item));
            continue;
        }
        // A buried item shares a parent with its own heap, where the heap looks for it.
        item["position"] = Vec(0, 0, 0);
        // The parent takes over the world position and has no rotation, so item and heap each
        // carry the yaw themselves.
        list.push_back({{"name", "Cache" + std::to_string(buried++)},
                        {"position", At(p.position)},
                        {"children", Json::array({std::move(item), Instance("SnowHeap", {}, p.yaw)})}});
    }
    return Group("SlotToDrop", std::move(list));
}

Json SceneComposer::GoldCorns() const {
    Json list = Json::array();
    for (const CornPlan& c : layout_.goldCorns()) {
        Json o = Instance("GoldCorn", c.position, 0);
        // An empty list adds no "components" key at all, leaving the instance with what its
        // template defines.
        if (Json extras = slots::GoldCornExtras(); !extras.empty()) o["components"] = std::move(extras);
        list.push_back(std::move(o));
    }
    return Group("GoldCorns", std::move(list));
}

Json SceneComposer::IceCorns() const {
    Json list = Json::array();
    int cache = 0;
    for (const CornPlan& c : layout_.iceCorns()) {
        // A buried corn starts at the origin because its parent below carries the position; a free
        // one is placed directly.
        Json corn = Instance("IceCorn", c.buried ? Point3{} : c.position, 0);
        if (Json extras = slots::IceCornExtras(); !extras.empty()) corn["components"] = std::move(extras);
        if (!c.buried) {
            list.push_back(std::move(corn));
            continue;
        }
        // Buried: the heap beside it, under a parent of their own, covers it.
        corn["overrides"] = {{"IceCornScript", {{"isBurried", true}}}};
        list.push_back({{"name", "IceCache" + std::to_string(cache++)},
                        {"position", At(c.position)},
                        {"children", Json::array({std::move(corn), Instance("SnowHeap", {}, 0)})}});
    }
    return Group("IceCorns", std::move(list));
}

// Each place holds two things side by side: a parent object for the waypoints and the creature
// itself. The id drawn here is given to that parent and passed to CreatureObject, which is how the
// creature finds its patrol.
Json SceneComposer::Spawns() {
    Json list = Json::array();
    for (const SpawnPlan& s : layout_.spawns(season_)) {
        const std::string kind = CreatureName(s.creature);
        const std::int64_t parentId = NewId();
        Json waypoints = Json::array();
        for (std::size_t i = 0; i < s.waypoints.size(); ++i) {
            const Point3& at = s.waypoints[i];
            // Waypoints are world positions in the layout but children here, so the place's
            // position is subtracted. This is enough because the place has no rotation or scale: a
            // place at (10, 2, 5) and a waypoint at (13, 2.5, 1) give (3, 0.5, -4).
            Json w = {{"name", "WayPoint"},
                      {"position", Vec(at.x - s.position.x, at.y - s.position.y, at.z - s.position.z)}};
            Json components = slots::WaypointComponents();
            if (!components.empty()) w["components"] = components;
            waypoints.push_back(std::move(w));
        }
        Json place = {
            {"name", kind + "Spawn"},
            {"position", At(s.position)},
            {"children", Json::array({{{"id", parentId}, {"name", kind + "WayPoints"}, {"children", waypoints}}})}};
        Json creature = slots::CreatureObject(s.creature, parentId);
        // A null from the slot leaves the place with its waypoints and no creature.
        if (!creature.is_null()) place["children"].push_back(std::move(creature));
        list.push_back(std::move(place));
    }
    return Group("Creatures", std::move(list));
}

Json SceneComposer::MateCandidates() const {
    Json list = Json::array();
    for (const Point3& p : layout_.mateCandidates()) {
        Json place = {{"name", "WifePlace"}, {"position", At(p)}};
        Json figure = slots::MateCandidateObject();
        // The place is written even without a figure, so the group has one entry per candidate
        // position.
        if (!figure.is_null()) place["children"] = Json::array({std::move(figure)});
        list.push_back(std::move(place));
    }
    return Group("wifes", std::move(list));
}

Json SceneComposer::Snowfall() {
    // The id is drawn first because two components on this object need it: the particle system
    // owns it and the snowflake script refers to it. The camera id passed along must be the one
    // the camera has in this scene, after any renumbering.
    const std::int64_t particleId = NewId();
    Json components = Json::array({{{"type", "ParticleSystem"},
                                    {"id", particleId},
                                    {"effect", "snowfall"},
                                    {"duration", 5},
                                    {"loop", true},
                                    {"playOnAwake", true}}});
    AppendAll(components, slots::SnowfallComponents(inputs_.cameraId, particleId));
    return {{"name", "Snowflakes"}, {"position", Vec(0, 5, 10)}, {"components", std::move(components)}};
}

}  // namespace forestgen
