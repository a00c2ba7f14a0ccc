#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "platform/desktop/FigureModel.h"

namespace engine {
class Animator;
}

namespace platform {

// Poses a figure from its animator. An animator with states poses by its current state's
// clip: "idle", "walk" and "run" set the gait, "bite"/"attack", "lunge", "hurt" and
// "death"/"die" play through the state's time. Otherwise the parameters do: a float named
// like "speed"/"move" makes it bob and swing its legs, "turn"/"horizontal" leans it, a bool
// named like "glide"/"fly"/"jump" spreads its limbs, "sleep"/"sit"/"dead" lowers it. Names
// match without regard to case.
class FigurePoser {
public:
    enum class Action { None, Bite, Lunge, Hurt, Death };
    struct Motion {
        float speed = 0;   // 0..1
        float turn = 0;    // -1..1
        float spread = 0;  // 0..1
        float crouch = 0;  // 0..1
        Action action = Action::None;
        float actionTime = 0;  // 0..1 through the action
    };

    static Motion MotionFrom(const engine::Animator* animator);
    // Part transforms in the figure's space at game time `time`.
    static std::vector<engine::Matrix4> Pose(const FigureModel& model, const Motion& motion, float time);
};

}  // namespace platform
