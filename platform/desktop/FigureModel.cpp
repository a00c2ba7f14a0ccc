#include "platform/desktop/FigureModel.h"

namespace platform {

FigureModel FigureModel::Squirrel() {
    using R = Role;
    const engine::Vector4 fur{1, 1, 1, 1}, light{1.45f, 1.35f, 1.1f, 1},
        dark{0.08f, 0.06f, 0.05f, 1};
    FigureModel m;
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

}  // namespace platform
