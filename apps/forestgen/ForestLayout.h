#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/forestgen/ForestLand.h"
#include "apps/forestgen/ForestRandom.h"

namespace forestgen {

struct Point3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

enum class Season { Summer, Winter };

// An explorable region's volume is a square box kRegionShare times its landmark's radius
// wide.
inline constexpr double kRegionShare = 1.2;

// A tree species: its template and the sizes the generator needs to place things on it.
struct Species {
    const char* templateName;
    double trunkRadius;  // at scale 1, as in the template's collider
    double trunkHeight;
    double crownTop;  // height of the top of the crown's volume
    double minScale;
    double maxScale;
};
const std::vector<Species>& TreeSpecies();

struct TreePlan {
    int species = 0;  // index into TreeSpecies()
    Point3 position;
    double yaw = 0;
    double scale = 1;
};

struct HomePlan {
    int houseId = 0;
    Point3 position;
    double yaw = 0;
    int maxFood = 20;
    std::string where;  // why it is there: "start", "water", "corner", "woods"
};

// The food and branch kinds, with the values their items are tuned with.
struct ItemKind {
    const char* templateName;
    int points;
    int quality;
    double spawnChance;
    double spawnInterval;
    double pickScale;
};
enum class Item { Berry, Mushroom, Acorn, BadFood, Branch };
const ItemKind& KindOf(Item item);

struct ItemPlan {
    Item item = Item::Acorn;
    Point3 position;
    double yaw = 0;
    bool buried = false;  // winter: under a snow heap of its own
};

struct CornPlan {
    Point3 position;
    bool buried = false;
    std::string where;
};

// Things that shape the look and block the way but carry no behaviour.
struct DecorPlan {
    std::string templateName;
    std::string name;
    Point3 position;
    double yaw = 0;
    double scale = 1;
};

struct WaterPlan {
    std::string name;
    Point3 centre;  // of the volume
    double yaw = 0;
    Point3 size;  // of the trigger volume
};

enum class Creature { Mouse, Snake, Squirrel, Wolf, Badger };
const char* CreatureName(Creature c);

struct SpawnPlan {
    Creature creature = Creature::Mouse;
    Point3 position;
    std::vector<Point3> waypoints;
};

// Everything the generator places, for one seed and both seasons. The summer and winter
// scenes share the land, trees, rocks and homes; food, collectibles and creatures differ.
class ForestLayout {
public:
    explicit ForestLayout(std::uint64_t seed);

    const ForestLand& land() const { return land_; }
    const std::vector<TreePlan>& trees() const { return trees_; }
    const std::vector<HomePlan>& homes() const { return homes_; }
    const std::vector<DecorPlan>& decor() const { return decor_; }
    const std::vector<WaterPlan>& water() const { return water_; }
    const std::vector<ItemPlan>& items(Season s) const { return s == Season::Summer ? summerItems_ : winterItems_; }
    const std::vector<CornPlan>& goldCorns() const { return goldCorns_; }
    const std::vector<CornPlan>& iceCorns() const { return iceCorns_; }
    const std::vector<SpawnPlan>& spawns(Season s) const { return s == Season::Summer ? summerSpawns_ : winterSpawns_; }
    const std::vector<Point3>& mateCandidates() const { return mates_; }

    Point3 OnGround(double x, double z) const { return {x, land_.HeightAt(x, z), z}; }
    // Creature spawn places and waypoints are moved onto the baked mesh with this.
    template <class Snap>
    void SnapSpawns(Season s, Snap snap) {
        for (SpawnPlan& p : s == Season::Summer ? summerSpawns_ : winterSpawns_) {
            p.position = snap(p.position);
            for (Point3& w : p.waypoints) w = snap(w);
        }
    }

private:
    class Occupancy;

    void PlaceHomes(ForestRandom& random, Occupancy& taken);
    void PlaceDecor(ForestRandom& random, Occupancy& taken);
    void PlaceTrees(ForestRandom& random, Occupancy& taken);
    void PlaceWater();
    void PlaceItems(ForestRandom& random, Season season, std::vector<ItemPlan>& out);
    void PlaceGoldCorns(ForestRandom& random);
    void PlaceIceCorns(ForestRandom& random);
    void PlaceSpawns(ForestRandom& random, Season season, std::vector<SpawnPlan>& out);
    void PlaceMates(ForestRandom& random);
    // A dry, gentle, free spot within `radius` of `around`; false after enough tries.
    bool FindSpot(ForestRandom& random, Point2 around, double radius, double clearance, double maxGradient,
                  const Occupancy& taken, Point2& out) const;
    // FindSpot in ever wider circles, then with less clearance and steeper ground allowed.
    Point2 FindSpotNear(ForestRandom& random, Point2 around, double radius, double clearance, double maxGradient,
                        const Occupancy& taken) const;

    ForestLand land_;
    std::vector<TreePlan> trees_;
    std::vector<HomePlan> homes_;
    std::vector<DecorPlan> decor_;
    std::vector<WaterPlan> water_;
    std::vector<ItemPlan> summerItems_, winterItems_;
    std::vector<CornPlan> goldCorns_, iceCorns_;
    std::vector<SpawnPlan> summerSpawns_, winterSpawns_;
    std::vector<Point3> mates_;
};

}  // namespace forestgen
