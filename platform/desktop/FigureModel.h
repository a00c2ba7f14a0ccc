#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace platform {

// A figure built from primitive meshes, each part drawn as an instance of its mesh with the
// renderer's material tinted by the part's colour. Roles say how the poser moves a part.
struct FigureModel {
    // Jaw opens in a bite; Segment is a link of a legless body that waves as it moves.
    enum class Role { Body, Head, Tail, FrontLeg, BackLeg, Ear, Detail, Membrane, Jaw, Segment };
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

    // The figure a mesh name stands for ("Squirrel", "WildSquirrel", "Mouse", "Snake", "Wolf",
    // "Badger"), if any.
    static std::optional<FigureModel> Named(std::string_view mesh);

    // All stand on the origin facing +Z. The squirrel: about 0.7 long.
    static FigureModel Squirrel();
    // A wild squirrel: the squirrel's shape in a greyer coat.
    static FigureModel WildSquirrel();
    // About 0.4 long with its tail.
    static FigureModel Mouse();
    // About 1.3 long, low to the ground.
    static FigureModel Snake();
    // About 1.6 long, 0.9 high at the shoulder.
    static FigureModel Wolf();
    // About 1 long, stocky and low.
    static FigureModel Badger();

    // Half the figure's length along Z: poses scale their reach by it.
    float Reach() const;
};

}  // namespace platform
