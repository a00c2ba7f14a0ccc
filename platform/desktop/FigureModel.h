#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace platform {

// A figure built from primitive meshes, each part drawn as an instance of its mesh with the
// renderer's material tinted by the part's colour. Roles say how the poser moves a part.
struct FigureModel {
    enum class Role { Body, Head, Tail, FrontLeg, BackLeg, Ear, Detail, Membrane };
    struct Part {
        std::string mesh;
        Role role = Role::Body;
        engine::Vector3 position{0};  // of the part's pivot, in the figure's space
        engine::Vector3 rotation{0};  // Euler degrees
        engine::Vector3 scale{1};
        engine::Vector4 tint{1};
        float side = 0;  // -1 left, +1 right, 0 centre
    };
    std::vector<Part> parts;

    // The squirrel: about 0.7 long, standing on the origin, facing +Z.
    static FigureModel Squirrel();
};

}  // namespace platform
