/*
 * Shapes the forest's ground from seeded noise and a table of landmarks, samples it once into a
 * grid, and answers questions about height, slope, water and vegetation from the result. The
 * constructor fixes the landmarks, the lake and the stream first, because the shaping function
 * reads them, and only then fills the grid. Shaping works in natural heights; a single shift turns
 * these into world heights, and the grid stores them above a separate origin. After construction
 * nothing changes, so queries can come in any order.
 */
#include "apps/forestgen/ForestLand.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "apps/forestgen/ForestRandom.h"

namespace forestgen {
namespace {

struct LandmarkSpec {
    const char* key;
    const char* achieveId;
    LandShape shape;
    Point2 anchor;  // moved by up to kJitter metres by the seed
    double radius;
};

// The twelve landmarks and their explorer achievements.
const LandmarkSpec kLandmarks[] = {
    {"swamp", "achievement_explorer_swamp", LandShape::Swamp, {-300, 260}, 70},
    {"wolf_path", "achievement_explorer_wolf_path", LandShape::Flat, {260, 300}, 45},
    {"dead_giant", "achievement_explorer_dead_giant", LandShape::Flat, {-140, -300}, 35},
    {"dead_actor", "achievement_explorer_dead_actor", LandShape::Flat, {110, -160}, 30},
    {"wolf_cliff", "achievement_explorer_wolf_cliff", LandShape::Cliff, {360, -40}, 55},
    {"little_hill", "achievement_explorer_little_hill", LandShape::Hill, {-110, 120}, 40},
    {"amanita_valley", "achievement_explorer_amanita_valley", LandShape::Valley, {-340, -150}, 60},
    {"water", "achievement_explorer_water", LandShape::Lake, {150, 110}, 60},
    {"road_to_heaven", "achievement_explorer_road_to_heaven", LandShape::Ridge, {320, -330}, 70},
    {"mushroom_hollow", "achievement_explorer_mushroom_hollow", LandShape::Bowl, {-290, -370}, 30},
    {"twin_hill", "achievement_explorer_twin_hill", LandShape::TwinHills, {10, 370}, 60},
    {"snake_lair", "achievement_explorer_snake_lair", LandShape::Rocks, {-400, 10}, 35},
};
// Applied to x and z separately, so a centre can end up about 28 m from its anchor.
constexpr double kJitter = 20;
constexpr double kStartClearing = 18;  // flat ground around the squirrel's start at the origin
constexpr double kStartHeight = -0.6;  // world height of the start clearing

// Eased step from 0 at e0 to 1 at e1, level at both ends: Smooth(0, 10, 2.5) is 0.156. The edges
// must differ, or it divides by zero. Callers use 1 - Smooth for an effect that fades with
// distance.
double Smooth(double e0, double e1, double x) {
    double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
double Lerp(double a, double b, double t) { return a + (b - a) * t; }
double Square(double x) { return x * x; }

// Projects p onto the line through a and b and clamps to the segment, so past an end the distance
// is to that end. A segment of no length counts as the point a.
double SegmentDistance(Point2 p, Point2 a, Point2 b) {
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double len2 = dx * dx + dz * dz;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return Distance(p, {a.x + dx * t, a.z + dz * t});
}

}  // namespace

double Distance(Point2 a, Point2 b) { return std::sqrt(Square(a.x - b.x) + Square(a.z - b.z)); }

ForestLand::ForestLand(std::uint64_t seed) : seed_(seed) {
    // All draws below come from this one generator, so adding, removing or reordering a draw or a
    // landmark changes everything drawn after it.
    ForestRandom random = ForestRandom(seed).Fork(1);
    for (const LandmarkSpec& s : kLandmarks) {
        Landmark l;
        l.key = s.key;
        l.achieveId = s.achieveId;
        l.shape = s.shape;
        // Braces evaluate left to right, which fixes x as the first draw and z as the second.
        l.centre = {s.anchor.x + random.Range(-kJitter, kJitter), s.anchor.z + random.Range(-kJitter, kJitter)};
        l.radius = s.radius;
        landmarks_.push_back(l);
        if (l.shape == LandShape::Lake) lake_ = l;
    }
    island_ = {lake_.centre.x + random.Range(-12, 12), lake_.centre.z + random.Range(-12, 12)};
    // Natural needs only the seed and can be called this early. Shaped reads lakeBottom_, so it
    // has to wait.
    lakeBottom_ = Natural(lake_.centre.x, lake_.centre.z) - 4;

    // The stream leaves the lake towards the swamp in a few wandering segments.
    const Landmark& swamp = landmark("swamp");
    Point2 from = lake_.centre, to = swamp.centre;
    const double dx = to.x - from.x, dz = to.z - from.z, len = std::sqrt(dx * dx + dz * dz);
    // The course begins inside the lake, at 0.9 of its radius, and ends halfway between the
    // swamp's edge and its centre.
    Point2 start{from.x + dx / len * lake_.radius * 0.9, from.z + dz / len * lake_.radius * 0.9};
    Point2 end{to.x - dx / len * swamp.radius * 0.5, to.z - dz / len * swamp.radius * 0.5};
    constexpr int kStreamPoints = 12;
    for (int i = 0; i <= kStreamPoints; ++i) {
        double t = static_cast<double>(i) / kStreamPoints;
        // The two ends do not wander, so the stream stays joined to the lake and the swamp.
        double wander = (i == 0 || i == kStreamPoints) ? 0 : random.Range(-25, 25);
        // (-dz, dx) / len is the unit vector across the course, so wander moves a point sideways
        // only.
        stream_.push_back({Lerp(start.x, end.x, t) - dz / len * wander, Lerp(start.z, end.z, t) + dx / len * wander});
    }

    // At the origin Shaped returns Natural(0, 0), so this puts the clearing at kStartHeight: a
    // natural height of 5 gives a shift of -5.6.
    shift_ = kStartHeight - Shaped(0, 0);
    heights_.resize(static_cast<std::size_t>(kSamples) * kSamples);
    double lowest = 1e9;
    std::vector<double> world(heights_.size());
    for (int zi = 0; zi < kSamples; ++zi) {
        for (int xi = 0; xi < kSamples; ++xi) {
            // Index 0 lies at -512 m, 128 at the origin and 256 at +512 m. Rows run along x, one
            // row for each z.
            double h = Shaped(xi * kSpacing - kHalfSize, zi * kSpacing - kHalfSize) + shift_;
            world[static_cast<std::size_t>(zi) * kSamples + xi] = h;
            lowest = std::min(lowest, h);
        }
    }
    // A whole number at least a metre under the lowest sample, which keeps stored heights
    // positive: a lowest of -7.3 gives an origin of -9 and is stored as 1.7.
    originY_ = std::floor(lowest) - 1;
    for (std::size_t i = 0; i < world.size(); ++i)
        heights_[i] = static_cast<float>(std::round((world[i] - originY_) * 100) / 100);
    // Three metres above the lake's bottom, shifted to world height like the ground.
    waterLevel_ = std::round((lakeBottom_ + 3 + shift_) * 100) / 100;
}

// Throws std::out_of_range for an unknown key. The reference points into this object and must not
// outlive it.
const Landmark& ForestLand::landmark(const std::string& key) const {
    for (const Landmark& l : landmarks_) {
        if (l.key == key) return l;
    }
    throw std::out_of_range("no landmark " + key);
}

double ForestLand::Noise(double x, double z, double wavelength, std::uint64_t salt) const {
    // The offset keeps lattice coordinates positive over the map: x = -512 at wavelength 25 gives
    // 979.52, so cell 979 and fraction 0.52.
    const double u = x / wavelength + 1000, v = z / wavelength + 1000;
    const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
    // Easing the fractions levels the slope at lattice lines, where plain interpolation would
    // leave creases.
    const double fu = Smooth(0, 1, u - i), fv = Smooth(0, 1, v - j);
    // Each use has its own salt, which makes its pattern independent of the others. Salts below 31
    // also keep neighbouring seeds apart: seed 1 with salt 21 gives 52, while seed 2 starts at 62.
    const std::uint64_t s = seed_ * 31 + salt;
    const double a = LatticeValue(s, i, j), b = LatticeValue(s, i + 1, j);
    const double c = LatticeValue(s, i, j + 1), d = LatticeValue(s, i + 1, j + 1);
    return Lerp(Lerp(a, b, fu), Lerp(c, d, fu), fv) * 2 - 1;
}

double ForestLand::Natural(double x, double z) const {
    return Noise(x, z, 300, 1) * 12 + Noise(x, z, 140, 2) * 6 + Noise(x, z, 60, 3) * 2.2 + Noise(x, z, 25, 4) * 0.6;
}

// Landmarks apply in table order, and swamp and lake pull the ground to a level of their own
// instead of adding to it, so order matters where regions overlap. The stream, the start clearing
// and the border hills follow. The result lacks shift_.
double ForestLand::Shaped(double x, double z) const {
    const Point2 p{x, z};
    double h = Natural(x, z);
    for (const Landmark& l : landmarks_) {
        const double d = Distance(p, l.centre);
        const double r = l.radius;
        switch (l.shape) {
            case LandShape::Flat: break;
            case LandShape::Swamp:
                // Full strength within 0.6 of the radius, gone at 1.2: for 70 m, from 42 m to 84
                // m.
                h = Lerp(h, Natural(l.centre.x, l.centre.z) - 2 + Noise(x, z, 12, 9) * 0.25,
                         1 - Smooth(r * 0.6, r * 1.2, d));
                break;
            case LandShape::Hill: h += 9 * (1 - Smooth(0, r, d)); break;
            case LandShape::TwinHills: {
                // With a radius of 60 the summits stand 33 m west and east of the centre, the
                // western one higher.
                const Point2 a{l.centre.x - r * 0.55, l.centre.z}, b{l.centre.x + r * 0.55, l.centre.z};
                h += 13 * (1 - Smooth(0, r * 0.6, Distance(p, a)));
                h += 11 * (1 - Smooth(0, r * 0.55, Distance(p, b)));
                break;
            }
            case LandShape::Valley: h -= 7 * (1 - Smooth(r * 0.3, r * 1.3, d)); break;
            case LandShape::Bowl: h -= 5 * (1 - Smooth(r * 0.2, r, d)); break;
            case LandShape::Cliff: {
                // A plateau to the east whose western edge drops 16 m over a few metres.
                const double mask = 1 - Smooth(r, r * 1.8, d);
                // The noise moves the edge several metres either way, so the wall winds instead of
                // running straight.
                const double edge = Smooth(-3, 3, x - l.centre.x + Noise(x, z, 30, 7) * 6);
                h += 16 * edge * mask;
                break;
            }
            case LandShape::Ridge: {
                // A narrow crest climbing from the south-west end to a summit at the north-east.
                const Point2 a{l.centre.x - r * 0.8, l.centre.z + r * 0.5},
                    b{l.centre.x + r * 0.6, l.centre.z - r * 0.4};
                const double across = SegmentDistance(p, a, b);
                const double dx = b.x - a.x, dz = b.z - a.z;
                const double along = std::clamp(((x - a.x) * dx + (z - a.z) * dz) / (dx * dx + dz * dz), 0.0, 1.0);
                // Height grows evenly along the crest, 15 m at its middle, and falls off to
                // nothing 16 m to the side.
                h += 30 * along * (1 - Smooth(2, 16, across));
                break;
            }
            case LandShape::Lake: {
                // The island rises 5 m from the bottom, which is 2 m above the water.
                const double bottom = lakeBottom_ + (1 - Smooth(0, 10, Distance(p, island_))) * 5;
                // The shore stands 0.4 m above the water level, which is 3 m over the bottom.
                const double rim = lakeBottom_ + 3.4;
                // For a 60 m lake: basin up to 48 m, bank up to 60 m, then surrounding ground
                // raised to at least the rim, an effect that fades out by 96 m.
                if (d < r * 0.8)
                    h = bottom;
                else if (d < r)
                    h = Lerp(bottom, rim, Smooth(r * 0.8, r, d));
                else
                    h = Lerp(std::max(h, rim), h, Smooth(r, r * 1.6, d));
                break;
            }
            case LandShape::Rocks: h += 4 * (1 - Smooth(0, r * 0.7, d)); break;
        }
    }
    // The stream's channel: a metre deep and a few metres wide.
    double ds = DistanceToStream(x, z);
    // The cut has already faded to nothing at 7 m, so the test for 8 only saves work.
    if (ds < 8) h -= 1.2 * (1 - Smooth(1.5, 7, ds));
    // Flat ground where the squirrel starts.
    h = Lerp(Natural(0, 0), h, Smooth(kStartClearing * 0.6, kStartClearing, Distance(p, {0, 0})));
    // Hills close the forest in at its borders.
    const double border = std::max(std::abs(x), std::abs(z));
    // The larger coordinate makes the rise follow the square map: it starts 452 m out and is
    // complete at 507 m.
    h += 25 * Smooth(kHalfSize - 60, kHalfSize - 5, border);
    return h;
}

bool ForestLand::Inside(double x, double z, double margin) const {
    return std::abs(x) <= kHalfSize - margin && std::abs(z) <= kHalfSize - margin;
}

double ForestLand::HeightAt(double x, double z) const {
    // The collider's interpolation, in its float arithmetic.
    const float lx = static_cast<float>(x + kHalfSize), lz = static_cast<float>(z + kHalfSize);
    const float spacing = static_cast<float>(kSpacing);
    // Points outside the map take the height of its nearest edge.
    float u = std::clamp(lx / spacing, 0.0f, static_cast<float>(kSamples - 1));
    float v = std::clamp(lz / spacing, 0.0f, static_cast<float>(kSamples - 1));
    // Keeps i + 1 inside the grid: at the far edge u is 256, so i becomes 255 and the fraction 1.
    int i = std::min(static_cast<int>(u), kSamples - 2);
    int j = std::min(static_cast<int>(v), kSamples - 2);
    float fu = u - static_cast<float>(i), fv = v - static_cast<float>(j);
    auto h = [&](int a, int b) { return heights_[static_cast<std::size_t>(b) * kSamples + a]; };
    // Each cell is split along the diagonal from (i + 1, j) to (i, j + 1). Near corner 1, x
    // neighbour 2 and z neighbour 3 with fractions 0.25 and 0.5 give 1 + 0.25 + 1 = 2.25.
    float local = fu + fv <= 1.0f ? h(i, j) + (h(i + 1, j) - h(i, j)) * fu + (h(i, j + 1) - h(i, j)) * fv
                                  : h(i + 1, j + 1) + (h(i, j + 1) - h(i + 1, j + 1)) * (1 - fu) +
                                        (h(i + 1, j) - h(i + 1, j + 1)) * (1 - fv);
    return originY_ + static_cast<double>(local);
}

double ForestLand::GradientAt(double x, double z) const {
    // Samples half a cell to each side, so the slope is an average over 4 m: a 1 m rise along x
    // alone gives 0.25.
    const double e = kSpacing / 2;
    const double gx = (HeightAt(x + e, z) - HeightAt(x - e, z)) / (2 * e);
    const double gz = (HeightAt(x, z + e) - HeightAt(x, z - e)) / (2 * e);
    return std::sqrt(gx * gx + gz * gz);
}

double ForestLand::DistanceToStream(double x, double z) const {
    double best = 1e9;
    for (std::size_t i = 1; i < stream_.size(); ++i)
        best = std::min(best, SegmentDistance({x, z}, stream_[i - 1], stream_[i]));
    return best;
}

bool ForestLand::InLake(double x, double z, double margin) const {
    // A negative margin shrinks the circle: -20 on a 60 m lake accepts points within 40 m of the
    // centre.
    return Distance({x, z}, lake_.centre) < lake_.radius + margin;
}

double ForestLand::Dampness(double x, double z) const {
    const Landmark& swamp = landmark("swamp");
    const Landmark& hollow = landmark("mushroom_hollow");
    double wet = 1 - Smooth(lake_.radius, lake_.radius + 50, Distance({x, z}, lake_.centre));
    // The wettest source wins; adding them up could pass 1.
    wet = std::max(wet, 1 - Smooth(4, 30, DistanceToStream(x, z)));
    wet = std::max(wet, 1 - Smooth(swamp.radius, swamp.radius * 1.6, Distance({x, z}, swamp.centre)));
    wet = std::max(wet, 1 - Smooth(hollow.radius * 0.5, hollow.radius * 1.5, Distance({x, z}, hollow.centre)));
    return wet;
}

double ForestLand::Openness(double x, double z) const {
    const double open = Smooth(0.15, 0.55, Noise(x, z, 110, 21) * 0.5 + 0.5);
    // The squirrel starts in a glade with the woods close around it.
    const double fromStart = Distance({x, z}, {0, 0});
    // A ceiling of 0.15 within 18 m of the start, which rises with distance and no longer limits
    // anything by 90 m.
    return std::min(open, 0.15 + Smooth(kStartClearing, kStartClearing * 5, fromStart));
}

}  // namespace forestgen
