#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace forestgen {

struct Point2 {
    double x = 0;
    double z = 0;
};

double Distance(Point2 a, Point2 b);

// How a landmark shapes the ground around its centre.
enum class LandShape {
    Flat,       // no change (the dead tree, the fallen giant, the wolf path)
    Swamp,      // low and flat, damp
    Hill,       // one round hill
    TwinHills,  // two hills side by side
    Valley,     // a wide hollow
    Bowl,       // a small deep hollow
    Cliff,      // a plateau ending in a steep wall
    Ridge,      // a long steep ridge climbing to a summit
    Lake,       // the lake's basin with an island
    Rocks,      // a rocky knoll
};

// One of the twelve landmarks the explorable regions are named after.
struct Landmark {
    std::string key;        // object names: "Region_<key>", "Landmark_<key>"
    std::string achieveId;  // the explorer achievement of its region
    LandShape shape = LandShape::Flat;
    Point2 centre;
    double radius = 40;  // of its region
};

// The ground of the forest: a square heightfield about 1 km across, shaped by noise and the
// landmarks, with a lake and a stream. Heights are kept as the scene stores them (rounded to
// centimetres) and interpolated over the same triangles as the terrain collider, so that a
// point put on HeightAt lies on the collider.
class ForestLand {
public:
    static constexpr int kSamples = 257;
    static constexpr double kSpacing = 4;
    static constexpr double kHalfSize = (kSamples - 1) * kSpacing / 2;

    ForestLand(std::uint64_t seed);

    const std::vector<Landmark>& landmarks() const { return landmarks_; }
    const Landmark& landmark(const std::string& key) const;

    // The collider's grid: origin (world corner) and heights above origin.y.
    double originY() const { return originY_; }
    const std::vector<float>& heights() const { return heights_; }

    double HeightAt(double x, double z) const;
    // The ground's rise per metre along its steepest direction (0 flat, 1 at 45 degrees).
    double GradientAt(double x, double z) const;
    bool Inside(double x, double z, double margin) const;

    // Water: the lake's surface height and shape, the stream's course.
    double waterLevel() const { return waterLevel_; }
    Point2 lakeCentre() const { return lake_.centre; }
    double lakeRadius() const { return lake_.radius; }
    Point2 islandCentre() const { return island_; }
    const std::vector<Point2>& stream() const { return stream_; }
    double DistanceToStream(double x, double z) const;
    bool InLake(double x, double z, double margin) const;
    // Near water or in the swamp: where mushrooms grow. 0 dry .. 1 wet.
    double Dampness(double x, double z) const;
    // Open land: 0 dense woods .. 1 meadow.
    double Openness(double x, double z) const;

private:
    double Natural(double x, double z) const;
    double Shaped(double x, double z) const;
    double Noise(double x, double z, double wavelength, std::uint64_t salt) const;

    std::uint64_t seed_;
    std::vector<Landmark> landmarks_;
    Landmark lake_;
    Point2 island_;
    std::vector<Point2> stream_;
    double waterLevel_ = 0;  // world height
    double lakeBottom_ = 0;  // natural-height units, before the shift
    double shift_ = 0;       // added to shaped heights to make world heights
    double originY_ = 0;
    std::vector<float> heights_;
};

}  // namespace forestgen
