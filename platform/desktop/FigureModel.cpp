/*
 * Builds simple animal figures out of scaled primitive meshes. Named maps a mesh name to a
 * builder, and the builder returns a fresh list of parts, each with a mesh, a role, a position, a
 * rotation, a scale, a tint and a side. Figures face along positive z with y up, and the side is
 * -1 for parts at negative x, 1 for positive x and 0 for the rest. Reach measures a finished
 * figure along z.
 */
#include "platform/desktop/FigureModel.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The tint that turns the fur texture (about 0.65, 0.35, 0.16 on average) into this colour.
engine::Vector4 Coat(float r, float g, float b) { return {r / 0.65f, g / 0.35f, b / 0.16f, 1}; }

}  // namespace

// The name must match exactly, including case; anything else gives an empty result. The figure is
// built anew on each call and returned by value, so a caller can change its copy without touching
// others.
std::optional<FigureModel> FigureModel::Named(std::string_view mesh) {
    struct Entry {
        std::string_view name;
        FigureModel (*make)();
    };
    static constexpr Entry kFigures[] = {
        {"Squirrel", &Squirrel}, {"WildSquirrel", &WildSquirrel}, {"Mouse", &Mouse}, {"Snake", &Snake}, {"Wolf", &Wolf},
        {"Badger", &Badger},
    };
    for (const Entry& e : kFigures) {
        if (e.name == mesh) return e.make();
    }
    return std::nullopt;
}

// Takes the farthest end of any part from the origin along z, in front or behind, as the centre's
// distance plus half the z scale. For the squirrel the second tail part decides: 0.36 + 0.2 / 2 =
// 0.46, against 0.38 for the nose. Rotation is not taken into account. The 0.1 start keeps the
// result above zero even without parts.
float FigureModel::Reach() const {
    float reach = 0.1f;
    for (const Part& p : parts) reach = std::max(reach, std::fabs(p.position.z) + p.scale.z * 0.5f);
    return reach;
}

FigureModel FigureModel::Squirrel() {
    using R = Role;
    // The tints multiply the fur texture: 1 leaves it as it is, light goes above 1 to brighten it,
    // and dark brings it close to black. WildSquirrel tells the parts apart by the red value of
    // these three, so changing them means checking its thresholds.
    const engine::Vector4 fur{1, 1, 1, 1}, light{1.45f, 1.35f, 1.1f, 1}, dark{0.08f, 0.06f, 0.05f, 1};
    FigureModel m;
    // Neighbouring parts overlap so that no gaps show. Each membrane, for instance, spans 0.09 to
    // 0.31 from the middle while the body reaches 0.13, so its inner edge is hidden in the body.
    m.parts = {
        {"Sphere", R::Body, {0, 0.24f, 0}, {0, 0, 0}, {0.26f, 0.26f, 0.42f}, fur, 0},
        {"Sphere", R::Body, {0, 0.2f, 0.04f}, {0, 0, 0}, {0.2f, 0.18f, 0.34f}, light, 0},
        {"Sphere", R::Head, {0, 0.36f, 0.24f}, {0, 0, 0}, {0.2f, 0.19f, 0.22f}, fur, 0},
        {"Sphere", R::Head, {0, 0.34f, 0.35f}, {0, 0, 0}, {0.06f, 0.05f, 0.06f}, dark, 0},
        {"Sphere", R::Head, {-0.06f, 0.4f, 0.32f}, {0, 0, 0}, {0.04f, 0.04f, 0.03f}, dark, 0},
        {"Sphere", R::Head, {0.06f, 0.4f, 0.32f}, {0, 0, 0}, {0.04f, 0.04f, 0.03f}, dark, 0},
        {"Cone", R::Ear, {-0.06f, 0.44f, 0.22f}, {0, 0, -12}, {0.06f, 0.1f, 0.04f}, fur, -1},
        {"Cone", R::Ear, {0.06f, 0.44f, 0.22f}, {0, 0, 12}, {0.06f, 0.1f, 0.04f}, fur, 1},
        {"Capsule", R::FrontLeg, {-0.08f, 0.16f, 0.12f}, {0, 0, 0}, {0.06f, 0.08f, 0.06f}, fur, -1},
        {"Capsule", R::FrontLeg, {0.08f, 0.16f, 0.12f}, {0, 0, 0}, {0.06f, 0.08f, 0.06f}, fur, 1},
        {"Capsule", R::BackLeg, {-0.1f, 0.14f, -0.12f}, {0, 0, 0}, {0.08f, 0.08f, 0.08f}, fur, -1},
        {"Capsule", R::BackLeg, {0.1f, 0.14f, -0.12f}, {0, 0, 0}, {0.08f, 0.08f, 0.08f}, fur, 1},
        {"Sphere", R::Membrane, {-0.2f, 0.22f, 0}, {0, 0, 0}, {0.22f, 0.02f, 0.3f}, light, -1},
        {"Sphere", R::Membrane, {0.2f, 0.22f, 0}, {0, 0, 0}, {0.22f, 0.02f, 0.3f}, light, 1},
        {"Capsule", R::Tail, {0, 0.3f, -0.26f}, {-35, 0, 0}, {0.16f, 0.14f, 0.16f}, fur, 0},
        {"Capsule", R::Tail, {0, 0.52f, -0.36f}, {10, 0, 0}, {0.2f, 0.16f, 0.2f}, fur, 0},
        {"Sphere", R::Tail, {0, 0.7f, -0.3f}, {0, 0, 0}, {0.22f, 0.22f, 0.22f}, fur, 0},
    };
    return m;
}

// Reuses the squirrel's shape and replaces only the tints, so a change to Squirrel's parts shows
// up here as well.
FigureModel FigureModel::WildSquirrel() {
    FigureModel m = Squirrel();
    for (Part& p : m.parts) {
        // Red is 1.45 on light parts, 1 on fur and 0.08 on dark ones, so 1.2 and 0.5 separate
        // them. The else matters: the new light tint has red 0.62 / 0.65, about 0.95, and a second
        // independent test would recolour it as fur.
        if (p.tint.x > 1.2f)  // the light belly and membranes
            p.tint = Coat(0.62f, 0.56f, 0.5f);
        else if (p.tint.x > 0.5f)  // the fur; the eyes and nose stay dark
            p.tint = Coat(0.36f, 0.3f, 0.26f);
    }
    return m;
}

FigureModel FigureModel::Mouse() {
    using R = Role;
    // Coat divides by the texture's average, so tints above 1 are normal: pink's blue is 0.58 /
    // 0.16, about 3.6.
    const engine::Vector4 fur = Coat(0.42f, 0.39f, 0.37f), pink = Coat(0.85f, 0.58f, 0.58f),
                          dark = Coat(0.04f, 0.03f, 0.03f);
    FigureModel m;
    // The tail is a thin upright capsule turned 100 degrees about x, which lays it almost flat
    // behind the body.
    m.parts = {
        {"Sphere", R::Body, {0, 0.085f, 0}, {0, 0, 0}, {0.13f, 0.11f, 0.22f}, fur, 0},
        {"Sphere", R::Head, {0, 0.1f, 0.13f}, {0, 0, 0}, {0.09f, 0.08f, 0.11f}, fur, 0},
        {"Sphere", R::Head, {0, 0.095f, 0.19f}, {0, 0, 0}, {0.025f, 0.025f, 0.025f}, pink, 0},
        {"Sphere", R::Head, {-0.028f, 0.12f, 0.17f}, {0, 0, 0}, {0.018f, 0.018f, 0.018f}, dark, 0},
        {"Sphere", R::Head, {0.028f, 0.12f, 0.17f}, {0, 0, 0}, {0.018f, 0.018f, 0.018f}, dark, 0},
        {"Sphere", R::Ear, {-0.04f, 0.155f, 0.115f}, {0, 0, -15}, {0.06f, 0.06f, 0.015f}, pink, -1},
        {"Sphere", R::Ear, {0.04f, 0.155f, 0.115f}, {0, 0, 15}, {0.06f, 0.06f, 0.015f}, pink, 1},
        {"Capsule", R::FrontLeg, {-0.04f, 0.025f, 0.07f}, {0, 0, 0}, {0.025f, 0.025f, 0.025f}, fur, -1},
        {"Capsule", R::FrontLeg, {0.04f, 0.025f, 0.07f}, {0, 0, 0}, {0.025f, 0.025f, 0.025f}, fur, 1},
        {"Capsule", R::BackLeg, {-0.045f, 0.025f, -0.06f}, {0, 0, 0}, {0.03f, 0.025f, 0.03f}, fur, -1},
        {"Capsule", R::BackLeg, {0.045f, 0.025f, -0.06f}, {0, 0, 0}, {0.03f, 0.025f, 0.03f}, fur, 1},
        {"Capsule", R::Tail, {0, 0.05f, -0.21f}, {100, 0, 0}, {0.014f, 0.1f, 0.014f}, pink, 0},
    };
    return m;
}

// The body is a row of overlapping spheres computed in a loop, front to back; the head parts are
// fixed and added after it.
FigureModel FigureModel::Snake() {
    using R = Role;
    const engine::Vector4 scales = Coat(0.3f, 0.46f, 0.16f), band = Coat(0.12f, 0.18f, 0.06f),
                          belly = Coat(0.8f, 0.75f, 0.42f), dark = Coat(0.03f, 0.03f, 0.02f),
                          red = Coat(0.8f, 0.08f, 0.06f);
    FigureModel m;
    constexpr int kLinks = 9;
    for (int i = 0; i < kLinks; ++i) {
        // Runs from 0 at the front link to 1 at the last. The cast is needed, as integer division
        // would give 0 for all but the last link, and kLinks must be at least 2 to avoid dividing
        // by zero.
        const float t = static_cast<float>(i) / (kLinks - 1);
        // Squaring t keeps the front thick and thins the tail quickly: 0.14 at the first link,
        // 0.1175 at the middle one and 0.05 at the last.
        const float width = 0.14f - 0.09f * t * t;
        // Centres run from z 0.42 to -0.58, 0.125 apart, and each link is 0.19 long, so they
        // overlap by 0.065. With six links the spacing would be 0.2 and gaps would open. The
        // height of 0.45 widths against a half height of 0.4 keeps every link just above the
        // ground. Links 1, 4 and 7 get the dark band.
        m.parts.push_back({"Sphere",
                           R::Segment,
                           {0, width * 0.45f, 0.42f - 1.0f * t},
                           {0, 0, 0},
                           {width, width * 0.8f, 0.19f},
                           i % 3 == 1 ? band : scales,
                           0});
    }
    // The head begins at z 0.475, inside the first link, which ends at 0.515, so moving either one
    // can open the neck. The red strip has the jaw's role and sticks out in front of the head, up
    // to 0.705.
    const std::vector<Part> head = {
        {"Sphere", R::Head, {0, 0.06f, 0.56f}, {0, 0, 0}, {0.12f, 0.075f, 0.17f}, scales, 0},
        {"Sphere", R::Jaw, {0, 0.035f, 0.55f}, {0, 0, 0}, {0.1f, 0.035f, 0.14f}, belly, 0},
        {"Sphere", R::Head, {-0.04f, 0.085f, 0.6f}, {0, 0, 0}, {0.022f, 0.022f, 0.022f}, dark, 0},
        {"Sphere", R::Head, {0.04f, 0.085f, 0.6f}, {0, 0, 0}, {0.022f, 0.022f, 0.022f}, dark, 0},
        {"Cube", R::Jaw, {0, 0.045f, 0.67f}, {0, 0, 0}, {0.012f, 0.006f, 0.07f}, red, 0},
    };
    m.parts.insert(m.parts.end(), head.begin(), head.end());
    return m;
}

FigureModel FigureModel::Wolf() {
    using R = Role;
    const engine::Vector4 fur = Coat(0.42f, 0.43f, 0.46f), light = Coat(0.72f, 0.72f, 0.74f),
                          dark = Coat(0.04f, 0.04f, 0.05f), mouth = Coat(0.5f, 0.14f, 0.14f);
    FigureModel m;
    // The jaw's top at 0.765 lies above the muzzle's underside at 0.74, so the two join without a
    // gap. The nose is centred on the muzzle's front end at z 0.9 and gives the figure its reach
    // of 0.9225.
    m.parts = {
        {"Sphere", R::Body, {0, 0.62f, -0.05f}, {0, 0, 0}, {0.4f, 0.4f, 0.95f}, fur, 0},
        {"Sphere", R::Body, {0, 0.63f, 0.3f}, {0, 0, 0}, {0.38f, 0.46f, 0.45f}, light, 0},
        {"Sphere", R::Head, {0, 0.86f, 0.58f}, {0, 0, 0}, {0.28f, 0.26f, 0.3f}, fur, 0},
        {"Sphere", R::Head, {0, 0.8f, 0.78f}, {0, 0, 0}, {0.14f, 0.12f, 0.24f}, light, 0},
        {"Sphere", R::Head, {0, 0.83f, 0.9f}, {0, 0, 0}, {0.055f, 0.045f, 0.045f}, dark, 0},
        {"Sphere", R::Jaw, {0, 0.74f, 0.75f}, {0, 0, 0}, {0.11f, 0.05f, 0.2f}, mouth, 0},
        {"Sphere", R::Head, {-0.07f, 0.9f, 0.7f}, {0, 0, 0}, {0.035f, 0.035f, 0.03f}, dark, 0},
        {"Sphere", R::Head, {0.07f, 0.9f, 0.7f}, {0, 0, 0}, {0.035f, 0.035f, 0.03f}, dark, 0},
        {"Cone", R::Ear, {-0.09f, 0.97f, 0.54f}, {0, 0, -10}, {0.09f, 0.15f, 0.05f}, fur, -1},
        {"Cone", R::Ear, {0.09f, 0.97f, 0.54f}, {0, 0, 10}, {0.09f, 0.15f, 0.05f}, fur, 1},
        {"Capsule", R::FrontLeg, {-0.12f, 0.24f, 0.32f}, {0, 0, 0}, {0.1f, 0.24f, 0.1f}, fur, -1},
        {"Capsule", R::FrontLeg, {0.12f, 0.24f, 0.32f}, {0, 0, 0}, {0.1f, 0.24f, 0.1f}, fur, 1},
        {"Capsule", R::BackLeg, {-0.13f, 0.24f, -0.36f}, {0, 0, 0}, {0.12f, 0.24f, 0.12f}, fur, -1},
        {"Capsule", R::BackLeg, {0.13f, 0.24f, -0.36f}, {0, 0, 0}, {0.12f, 0.24f, 0.12f}, fur, 1},
        {"Capsule", R::Tail, {0, 0.56f, -0.62f}, {130, 0, 0}, {0.11f, 0.24f, 0.11f}, fur, 0},
    };
    return m;
}

FigureModel FigureModel::Badger() {
    using R = Role;
    const engine::Vector4 fur = Coat(0.3f, 0.29f, 0.29f), white = Coat(0.88f, 0.88f, 0.85f),
                          dark = Coat(0.03f, 0.03f, 0.03f), mouth = Coat(0.5f, 0.14f, 0.14f);
    FigureModel m;
    // The two long dark spheres are sunk into the white head and show as stripes. Their inner
    // edges lie 0.055 - 0.025 = 0.03 from the middle, which leaves a white strip 0.06 wide between
    // them; widening them closes it.
    m.parts = {
        {"Sphere", R::Body, {0, 0.28f, 0}, {0, 0, 0}, {0.44f, 0.32f, 0.8f}, fur, 0},
        {"Sphere", R::Head, {0, 0.3f, 0.42f}, {0, 0, 0}, {0.22f, 0.2f, 0.28f}, white, 0},
        {"Sphere", R::Head, {-0.055f, 0.335f, 0.45f}, {0, 0, 0}, {0.05f, 0.11f, 0.26f}, dark, 0},
        {"Sphere", R::Head, {0.055f, 0.335f, 0.45f}, {0, 0, 0}, {0.05f, 0.11f, 0.26f}, dark, 0},
        {"Sphere", R::Head, {0, 0.27f, 0.57f}, {0, 0, 0}, {0.1f, 0.09f, 0.12f}, white, 0},
        {"Sphere", R::Head, {0, 0.28f, 0.63f}, {0, 0, 0}, {0.04f, 0.035f, 0.03f}, dark, 0},
        {"Sphere", R::Jaw, {0, 0.225f, 0.53f}, {0, 0, 0}, {0.09f, 0.05f, 0.12f}, mouth, 0},
        {"Sphere", R::Ear, {-0.08f, 0.39f, 0.36f}, {0, 0, 0}, {0.05f, 0.05f, 0.03f}, fur, -1},
        {"Sphere", R::Ear, {0.08f, 0.39f, 0.36f}, {0, 0, 0}, {0.05f, 0.05f, 0.03f}, fur, 1},
        {"Capsule", R::FrontLeg, {-0.14f, 0.09f, 0.24f}, {0, 0, 0}, {0.09f, 0.09f, 0.09f}, dark, -1},
        {"Capsule", R::FrontLeg, {0.14f, 0.09f, 0.24f}, {0, 0, 0}, {0.09f, 0.09f, 0.09f}, dark, 1},
        {"Capsule", R::BackLeg, {-0.15f, 0.09f, -0.24f}, {0, 0, 0}, {0.1f, 0.09f, 0.1f}, dark, -1},
        {"Capsule", R::BackLeg, {0.15f, 0.09f, -0.24f}, {0, 0, 0}, {0.1f, 0.09f, 0.1f}, dark, 1},
        {"Capsule", R::Tail, {0, 0.3f, -0.42f}, {120, 0, 0}, {0.07f, 0.07f, 0.07f}, fur, 0},
    };
    return m;
}

}  // namespace platform
