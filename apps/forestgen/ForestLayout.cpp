#include "apps/forestgen/ForestLayout.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace forestgen {
namespace {

// Sizes match the trunk colliders of the templates.
const std::vector<Species> kSpecies = {
    {"Oak", 0.42, 7.0, 12.1, 0.9, 1.35},
    {"Pine", 0.32, 9.0, 14.1, 0.9, 1.4},
    {"Birch", 0.26, 7.5, 12.4, 0.85, 1.2},
};
constexpr int kOak = 0;

// Points go into a home's store (20 at most); quality is what eating restores (hunger drops
// by 1 every 3.2 s, so an acorn keeps the squirrel fed for about 48 s), for poisonous food
// the harm (negative), and for a branch the nest repair.
const ItemKind kKinds[] = {
    {"Berry", 1, 8, 0.6, 20, 1},     {"Mushroom", 2, 12, 0.5, 40, 1}, {"Acorn", 3, 15, 0.5, 60, 1},
    {"BadFood", 0, -15, 0.7, 30, 1}, {"Branch", 0, 5, 0.6, 45, 0.8},
};

constexpr double kTreeCell = 11;     // one tree at most per cell of this size
constexpr double kGentle = 0.45;     // gradient where homes, bushes and food may lie
constexpr double kClimbable = 0.7;   // gradient where trees still grow
constexpr double kHomeSpacing = 45;  // between two homes
constexpr double kHomeClearing = 4;  // free of trunks around a home
constexpr int kHomeCount = 10;

double Yaw(ForestRandom& r) { return std::round(r.Range(0, 360)); }

}  // namespace

const std::vector<Species>& TreeSpecies() { return kSpecies; }
const ItemKind& KindOf(Item item) { return kKinds[static_cast<int>(item)]; }

const char* CreatureName(Creature c) {
    switch (c) {
        case Creature::Mouse: return "Mouse";
        case Creature::Snake: return "Snake";
        case Creature::Squirrel: return "Squirrel";
        case Creature::Wolf: return "Wolf";
        case Creature::Badger: return "Badger";
    }
    return "?";
}

// Discs already taken by trunks, homes, rocks and landmarks, on a coarse grid.
class ForestLayout::Occupancy {
public:
    void Add(Point2 p, double radius) { cells_[Key(p)].push_back({p, radius}); }
    bool Free(Point2 p, double radius) const {
        const int cx = Cell(p.x), cz = Cell(p.z);
        for (int dz = -2; dz <= 2; ++dz) {
            for (int dx = -2; dx <= 2; ++dx) {
                auto it = cells_.find({cx + dx, cz + dz});
                if (it == cells_.end()) continue;
                for (const Disc& d : it->second) {
                    if (Distance(d.centre, p) < d.radius + radius) return false;
                }
            }
        }
        return true;
    }

private:
    struct Disc {
        Point2 centre;
        double radius;
    };
    static constexpr double kCell = 24;
    static int Cell(double v) { return static_cast<int>(std::floor(v / kCell)); }
    static std::pair<int, int> Key(Point2 p) { return {Cell(p.x), Cell(p.z)}; }
    std::map<std::pair<int, int>, std::vector<Disc>> cells_;
};

ForestLayout::ForestLayout(std::uint64_t seed) : land_(seed) {
    ForestRandom root(seed);
    Occupancy taken;
    ForestRandom homes = root.Fork(10), decor = root.Fork(11), trees = root.Fork(12);
    ForestRandom summer = root.Fork(13), winter = root.Fork(14), gold = root.Fork(15), ice = root.Fork(16),
                 spawnsSummer = root.Fork(17), spawnsWinter = root.Fork(18), mates = root.Fork(19);
    PlaceHomes(homes, taken);
    taken.Add({0, 0}, 6);  // the squirrel's start
    PlaceDecor(decor, taken);
    // The landmarks stand in clearings: no trunk inside a region's volume, whose every
    // static collider would otherwise be a pair the physics tracks each step.
    for (const Landmark& l : land_.landmarks()) taken.Add(l.centre, l.radius * kRegionShare * 0.75);
    PlaceTrees(trees, taken);
    PlaceWater();
    PlaceItems(summer, Season::Summer, summerItems_);
    PlaceItems(winter, Season::Winter, winterItems_);
    PlaceGoldCorns(gold);
    PlaceIceCorns(ice);
    PlaceSpawns(spawnsSummer, Season::Summer, summerSpawns_);
    PlaceSpawns(spawnsWinter, Season::Winter, winterSpawns_);
    PlaceMates(mates);
}

bool ForestLayout::FindSpot(ForestRandom& random, Point2 around, double radius, double clearance, double maxGradient,
                            const Occupancy& taken, Point2& out) const {
    for (int attempt = 0; attempt < 400; ++attempt) {
        Point2 p{around.x + random.Range(-radius, radius), around.z + random.Range(-radius, radius)};
        if (Distance(p, around) > radius || !land_.Inside(p.x, p.z, 70)) continue;
        if (land_.InLake(p.x, p.z, 4) || land_.DistanceToStream(p.x, p.z) < 7) continue;
        if (land_.GradientAt(p.x, p.z) > maxGradient || !taken.Free(p, clearance)) continue;
        out = p;
        return true;
    }
    return false;
}

Point2 ForestLayout::FindSpotNear(ForestRandom& random, Point2 around, double radius, double clearance,
                                  double maxGradient, const Occupancy& taken) const {
    // Widen the search until a spot turns up; past the map's size, ask less of it. Every
    // seed gives a forest.
    Point2 p;
    for (int relax = 0; relax < 4; ++relax) {
        for (double r = radius; r < ForestLand::kHalfSize * 3; r *= 1.5) {
            if (FindSpot(random, around, r, clearance, maxGradient, taken, p)) return p;
        }
        clearance *= 0.5;
        maxGradient *= 2;
    }
    return around;
}

void ForestLayout::PlaceHomes(ForestRandom& random, Occupancy& taken) {
    const Point2 lake = land_.lakeCentre();
    const double lakeR = land_.lakeRadius();
    const double corner = ForestLand::kHalfSize - 110;
    const Point2 streamMiddle = land_.stream()[land_.stream().size() / 2];
    struct Wish {
        Point2 around;
        double radius;
        const char* where;
    };
    // The first home is near the start; the others are spread over the map, some near the
    // water, some in quiet corners.
    const Wish wishes[kHomeCount] = {
        {{3, 26}, 6, "start"},  // in sight when the squirrel first looks ahead
        {{lake.x - lakeR - 14, lake.z}, 10, "water"},
        {{lake.x, lake.z + lakeR + 14}, 10, "water"},
        {{streamMiddle.x + 16, streamMiddle.z + 16}, 14, "water"},
        {{corner, corner}, 40, "corner"},
        {{-corner, corner}, 40, "corner"},
        {{-corner, -corner}, 40, "corner"},
        {{corner, -corner + 40}, 40, "corner"},
        {{-180, -60}, 40, "woods"},
        {{140, -300}, 40, "woods"},
    };
    int id = 0;
    for (const Wish& w : wishes) {
        const Point2 p = FindSpotNear(random, w.around, w.radius, kHomeSpacing - kHomeClearing, 0.3, taken);
        taken.Add(p, kHomeClearing);
        HomePlan h;
        h.houseId = id++;
        // The trunk sinks a little where the ground falls away under it.
        double low = land_.HeightAt(p.x, p.z);
        for (double dx : {-0.7, 0.7})
            for (double dz : {-0.7, 0.7}) low = std::min(low, land_.HeightAt(p.x + dx, p.z + dz));
        h.position = {p.x, std::round(low * 100) / 100, p.z};
        h.yaw = Yaw(random);
        if (h.houseId == 0)  // the first home shows the squirrel its door
            h.yaw = std::round(std::atan2(p.x, p.z) * 57.29577951308232);
        h.maxFood = 20 + 10 * random.Int(0, 3);
        h.where = w.where;
        homes_.push_back(h);
    }
}

void ForestLayout::PlaceDecor(ForestRandom& random, Occupancy& taken) {
    auto put = [&](const char* tpl, std::string name, Point2 p, double scale, double clearance) {
        taken.Add(p, clearance);
        Point3 at = OnGround(p.x, p.z);
        at.y = std::round((at.y - 0.15 * scale) * 100) / 100;
        decor_.push_back({tpl, std::move(name), at, Yaw(random), std::round(scale * 100) / 100});
    };
    // Landmark pieces.
    const Landmark& giant = land_.landmark("dead_giant");
    put("FallenGiant", "Landmark_dead_giant", giant.centre, 1, 9);
    {
        // It lies east to west, resting on the lowest ground along its length.
        DecorPlan& log = decor_.back();
        log.yaw = 90;
        double low = log.position.y;
        for (double along = -8; along <= 8; along += 2)
            low = std::min(low, land_.HeightAt(giant.centre.x + along, giant.centre.z) - 0.3);
        log.position.y = std::round(low * 100) / 100;
    }
    const Landmark& actor = land_.landmark("dead_actor");
    put("DeadTree", "Landmark_dead_actor", actor.centre, 1.3, 3);
    const Landmark& lair = land_.landmark("snake_lair");
    for (int i = 0; i < 14; ++i) {
        Point2 p{lair.centre.x + random.Range(-14, 14), lair.centre.z + random.Range(-14, 14)};
        if (taken.Free(p, 2)) put("Boulder", "Landmark_snake_lair", p, random.Range(1.6, 3.2), 2.5);
    }
    const Landmark& valley = land_.landmark("amanita_valley");
    for (int i = 0; i < 10; ++i) {
        Point2 p{valley.centre.x + random.Range(-30, 30), valley.centre.z + random.Range(-30, 30)};
        if (taken.Free(p, 1.5)) put("GiantAmanita", "Landmark_amanita_valley", p, random.Range(1.5, 2.8), 2);
    }
    // Rocks scattered over the forest.
    for (int i = 0; i < 60; ++i) {
        Point2 p{random.Range(-440, 440), random.Range(-440, 440)};
        if (!land_.InLake(p.x, p.z, 2) && land_.DistanceToStream(p.x, p.z) > 5 && taken.Free(p, 2))
            put("Boulder", "Rock", p, random.Range(0.7, 1.8), 2);
    }
    // Bushes at clearings: the berries grow on them.
    for (int i = 0; i < 400 && std::count_if(decor_.begin(), decor_.end(),
                                             [](const DecorPlan& d) { return d.templateName == "Bush"; }) < 45;
         ++i) {
        Point2 p{random.Range(-430, 430), random.Range(-430, 430)};
        if (land_.Openness(p.x, p.z) < 0.6 || land_.GradientAt(p.x, p.z) > kGentle) continue;
        if (!land_.InLake(p.x, p.z, 3) && land_.DistanceToStream(p.x, p.z) > 5 && taken.Free(p, 3))
            put("Bush", "Bush", p, random.Range(0.8, 1.3), 2.5);
    }
}

void ForestLayout::PlaceTrees(ForestRandom& random, Occupancy& taken) {
    const int cells = static_cast<int>((ForestLand::kHalfSize - 40) * 2 / kTreeCell);
    const double first = -(ForestLand::kHalfSize - 40);
    for (int cz = 0; cz < cells; ++cz) {
        for (int cx = 0; cx < cells; ++cx) {
            const double x = first + (cx + random.Range(0.1, 0.9)) * kTreeCell;
            const double z = first + (cz + random.Range(0.1, 0.9)) * kTreeCell;
            const double open = land_.Openness(x, z);
            const bool grows = random.Chance(0.75 - 0.65 * open);
            const int species = random.Int(0, 9) < 4 ? kOak : (random.Chance(0.55) ? 1 : 2);
            const double scale = random.Range(kSpecies[species].minScale, kSpecies[species].maxScale);
            const double yaw = Yaw(random);
            if (!grows || land_.InLake(x, z, 3) || land_.DistanceToStream(x, z) < 4) continue;
            // Crowns of neighbours stay apart, so that their volumes never touch.
            if (land_.GradientAt(x, z) > kClimbable || !taken.Free({x, z}, 4.5)) continue;
            taken.Add({x, z}, 2.5);
            TreePlan t;
            t.species = species;
            // A trunk stands on the lowest ground under it, so that no side floats.
            const double r = kSpecies[species].trunkRadius * scale;
            double low = land_.HeightAt(x, z);
            for (double dx : {-r, r})
                for (double dz : {-r, r}) low = std::min(low, land_.HeightAt(x + dx, z + dz));
            t.position = {std::round(x * 100) / 100, std::round((low - 0.05) * 100) / 100, std::round(z * 100) / 100};
            t.yaw = yaw;
            t.scale = std::round(scale * 100) / 100;
            trees_.push_back(t);
        }
    }
}

void ForestLayout::PlaceWater() {
    const Point2 c = land_.lakeCentre();
    const double r = land_.lakeRadius();
    // The lake's volume: the square inside its open water, from a metre down to just above.
    water_.push_back({"Lake", {c.x, land_.waterLevel() - 0.6, c.z}, 0, {r * 1.5, 1.6, r * 1.5}});
    const auto& s = land_.stream();
    for (std::size_t i = 1; i < s.size(); ++i) {
        const Point2 a = s[i - 1], b = s[i];
        const double dx = b.x - a.x, dz = b.z - a.z;
        const double length = std::sqrt(dx * dx + dz * dz);
        const Point2 mid{(a.x + b.x) / 2, (a.z + b.z) / 2};
        const double bed = std::min({land_.HeightAt(a.x, a.z), land_.HeightAt(mid.x, mid.z), land_.HeightAt(b.x, b.z)});
        // Yaw turning local +z onto the segment, by the integer-degree table of the scene.
        double yaw = std::atan2(dx, dz) * 57.29577951308232;
        yaw = std::round(yaw);
        water_.push_back(
            {"Stream",
             {std::round(mid.x * 100) / 100, std::round((bed + 0.5) * 100) / 100, std::round(mid.z * 100) / 100},
             yaw,
             {4, 2.5, std::round(length + 2)}});
    }
}

void ForestLayout::PlaceItems(ForestRandom& random, Season season, std::vector<ItemPlan>& out) {
    const bool winter = season == Season::Winter;
    auto ok = [&](double x, double z) {
        return land_.Inside(x, z, 60) && !land_.InLake(x, z, 2) && land_.DistanceToStream(x, z) > 4 &&
               land_.GradientAt(x, z) < kGentle;
    };
    auto put = [&](Item item, double x, double z, bool buried) {
        out.push_back({item, {std::round(x * 100) / 100, 0, std::round(z * 100) / 100}, Yaw(random), buried});
        ItemPlan& p = out.back();
        p.position.y = std::round(land_.HeightAt(p.position.x, p.position.z) * 1000) / 1000;
    };
    // Acorns under oaks, branches under any tree.
    const int acornTarget = winter ? 60 : 130, branchTarget = winter ? 40 : 70;
    int acorns = 0, branches = 0;
    for (const TreePlan& t : trees_) {
        if (t.species == kOak && acorns < acornTarget && random.Chance(0.45)) {
            const double x = t.position.x + random.Range(-3.5, 3.5), z = t.position.z + random.Range(-3.5, 3.5);
            if (ok(x, z) && Distance({x, z}, {t.position.x, t.position.z}) > 1.2) {
                put(Item::Acorn, x, z, winter && random.Chance(0.35));
                ++acorns;
            }
        }
        if (branches < branchTarget && random.Chance(0.12)) {
            const double x = t.position.x + random.Range(-4, 4), z = t.position.z + random.Range(-4, 4);
            if (ok(x, z) && Distance({x, z}, {t.position.x, t.position.z}) > 1.2) {
                put(Item::Branch, x, z, false);
                ++branches;
            }
        }
    }
    // Mushrooms in damp shade.
    const int mushroomTarget = winter ? 30 : 90;
    for (int n = 0, tries = 0; n < mushroomTarget && tries < 20000; ++tries) {
        const double x = random.Range(-440, 440), z = random.Range(-440, 440);
        if (land_.Dampness(x, z) < 0.45 || land_.Openness(x, z) > 0.6 || !ok(x, z)) continue;
        put(Item::Mushroom, x, z, winter && random.Chance(0.35));
        ++n;
    }
    // Berries on the bushes at clearings: summer only.
    if (!winter) {
        for (const DecorPlan& d : decor_) {
            if (d.templateName != "Bush") continue;
            const int count = random.Int(1, 3);
            for (int i = 0; i < count; ++i) {
                const double x = d.position.x + random.Range(-1.6, 1.6), z = d.position.z + random.Range(-1.6, 1.6);
                if (ok(x, z)) put(Item::Berry, x, z, false);
            }
        }
    }
    // Bad mushrooms fill the amanita valley, and a few grow elsewhere.
    const Landmark& valley = land_.landmark("amanita_valley");
    for (int n = 0, tries = 0; n < (winter ? 10 : 28) && tries < 5000; ++tries) {
        const double x = valley.centre.x + random.Range(-40, 40), z = valley.centre.z + random.Range(-40, 40);
        if (ok(x, z)) {
            put(Item::BadFood, x, z, false);
            ++n;
        }
    }
    for (int n = 0, tries = 0; n < (winter ? 4 : 10) && tries < 5000; ++tries) {
        const double x = random.Range(-420, 420), z = random.Range(-420, 420);
        if (land_.Dampness(x, z) > 0.3 && ok(x, z)) {
            put(Item::BadFood, x, z, false);
            ++n;
        }
    }
}

void ForestLayout::PlaceGoldCorns(ForestRandom& random) {
    auto put = [&](Point3 p, const char* where) {
        goldCorns_.push_back(
            {{std::round(p.x * 100) / 100, std::round(p.y * 100) / 100, std::round(p.z * 100) / 100}, false, where});
    };
    // In the crowns of the tallest trees, on the top of the trunk, where a climbing squirrel comes out.
    std::vector<const TreePlan*> tall;
    for (const TreePlan& t : trees_) tall.push_back(&t);
    std::stable_sort(tall.begin(), tall.end(), [](const TreePlan* a, const TreePlan* b) {
        return kSpecies[a->species].crownTop * a->scale > kSpecies[b->species].crownTop * b->scale;
    });
    for (int i = 0; i < 14 && i < static_cast<int>(tall.size()); ++i) {
        const TreePlan& t = *tall[static_cast<std::size_t>(i * 7 % tall.size())];
        put({t.position.x, t.position.y + kSpecies[t.species].trunkHeight * t.scale + 0.3, t.position.z}, "treetop");
    }
    // Along the top of the wolf cliff, the road to heaven and on the twin hills.
    auto onLandmark = [&](const char* key, int count, double spread, const char* where) {
        const Landmark& l = land_.landmark(key);
        std::vector<Point3> found;
        for (int tries = 0; static_cast<int>(found.size()) < count && tries < 4000; ++tries) {
            double x = l.centre.x + random.Range(-spread, spread), z = l.centre.z + random.Range(-spread, spread);
            Point3 p = OnGround(x, z);
            // Only high ground counts: the upper part of the landmark.
            if (p.y < land_.HeightAt(l.centre.x, l.centre.z) + 3) continue;
            p.y += 0.3;
            found.push_back(p);
        }
        for (const Point3& p : found) put(p, where);
    };
    onLandmark("wolf_cliff", 5, 50, "cliff");
    onLandmark("road_to_heaven", 4, 60, "ridge");
    onLandmark("twin_hill", 3, 40, "hills");
    // The lake's island.
    const Point2 island = land_.islandCentre();
    while (goldCorns_.size() < 30) {
        const double x = island.x + random.Range(-3, 3), z = island.z + random.Range(-3, 3);
        Point3 p = OnGround(x, z);
        if (p.y < land_.waterLevel() + 0.2) continue;
        p.y += 0.3;
        put(p, "island");
    }
}

void ForestLayout::PlaceIceCorns(ForestRandom& random) {
    // Eight in quiet places under snow heaps, the rest in the open where winter is hard.
    std::vector<Point2> heaps;
    Occupancy none;
    for (const HomePlan& h : homes_) {
        if (heaps.size() >= 8) break;
        Point2 p;
        if (FindSpot(random, {h.position.x, h.position.z}, 30, 0, kGentle, none, p) &&
            Distance(p, {h.position.x, h.position.z}) > 8)
            heaps.push_back(p);
    }
    for (const Point2& p : heaps)
        iceCorns_.push_back({OnGround(std::round(p.x * 100) / 100, std::round(p.z * 100) / 100), true, "heap"});
    const Point2 lake = land_.lakeCentre();
    while (iceCorns_.size() < 12) {
        // On the frozen lake: the ice is the floor.
        const double x = lake.x + random.Range(-30, 30), z = lake.z + random.Range(-30, 30);
        if (!land_.InLake(x, z, -20)) continue;
        iceCorns_.push_back(
            {{std::round(x * 100) / 100, land_.waterLevel() + 0.3, std::round(z * 100) / 100}, false, "ice"});
    }
    const char* hard[] = {"wolf_cliff", "road_to_heaven", "twin_hill", "little_hill"};
    for (int i = 0; iceCorns_.size() < 20; ++i) {
        const Landmark& l = land_.landmark(hard[i % 4]);
        const double x = l.centre.x + random.Range(-l.radius, l.radius) * 0.6;
        const double z = l.centre.z + random.Range(-l.radius, l.radius) * 0.6;
        Point3 p = OnGround(std::round(x * 100) / 100, std::round(z * 100) / 100);
        p.y += 0.3;
        iceCorns_.push_back({p, false, l.key});
    }
}

void ForestLayout::PlaceSpawns(ForestRandom& random, Season season, std::vector<SpawnPlan>& out) {
    struct Habitat {
        Creature creature;
        const char* landmark;  // nullptr: anywhere in the woods
        int count;
        double range;  // how far its waypoints wander
        bool winter;
    };
    const Habitat habitats[] = {
        {Creature::Mouse, nullptr, 8, 18, true},
        {Creature::Snake, "snake_lair", 3, 15, false},
        {Creature::Snake, "swamp", 2, 20, false},
        {Creature::Squirrel, nullptr, 4, 25, true},
        {Creature::Wolf, "wolf_path", 2, 45, true},
        {Creature::Wolf, "wolf_cliff", 1, 40, true},
        {Creature::Badger, "mushroom_hollow", 1, 20, true},
        {Creature::Badger, "amanita_valley", 1, 25, true},
    };
    Occupancy none;
    for (const Habitat& h : habitats) {
        if (season == Season::Winter && !h.winter) continue;
        for (int i = 0; i < h.count; ++i) {
            Point2 around{random.Range(-380, 380), random.Range(-380, 380)};
            double radius = 40;
            if (h.landmark) {
                around = land_.landmark(h.landmark).centre;
                radius = land_.landmark(h.landmark).radius;
            }
            // Creatures keep away from the start.
            if (Distance(around, {0, 0}) < 80) around = {around.x + 120, around.z};
            const Point2 p = FindSpotNear(random, around, radius, 0, kGentle, none);
            SpawnPlan s;
            s.creature = h.creature;
            s.position = OnGround(p.x, p.z);
            for (int w = 0; w < 4; ++w) {
                const Point2 q = FindSpotNear(random, p, h.range, 0, kGentle, none);
                s.waypoints.push_back(OnGround(q.x, q.z));
            }
            out.push_back(s);
        }
    }
}

void ForestLayout::PlaceMates(ForestRandom& random) {
    Occupancy none;
    for (int i = 0; i < 3; ++i) {
        const HomePlan& h = homes_[static_cast<std::size_t>(1 + i * 3)];
        const Point2 p = FindSpotNear(random, {h.position.x, h.position.z}, 20, 0, kGentle, none);
        mates_.push_back(OnGround(std::round(p.x * 100) / 100, std::round(p.z * 100) / 100));
    }
}

}  // namespace forestgen
