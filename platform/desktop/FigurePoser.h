#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "platform/desktop/FigureModel.h"

namespace engine {
class Animator;
}

namespace platform {

// Poses a figure from its animator's parameters: a float named like "speed"/"move" makes it
// bob and swing its legs, "turn"/"horizontal" leans it, a bool named like "glide"/"fly"/"jump"
// spreads its limbs, "sleep"/"sit"/"dead" lowers it. Names match without regard to case.
class FigurePoser {
public:
    struct Motion {
        float speed = 0;   // 0..1
        float turn = 0;    // -1..1
        float spread = 0;  // 0..1
        float crouch = 0;  // 0..1
    };

    static Motion MotionFrom(const engine::Animator* animator);
    // Part transforms in the figure's space at game time `time`.
    static std::vector<engine::Matrix4> Pose(const FigureModel& model, const Motion& motion,
                                             float time);
};

}  // namespace platform
