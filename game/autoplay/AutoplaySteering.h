#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavRoute.h"

namespace engine {
class NavigationSystem;
}

// Turns "go there" into the squirrel's stick: it asks the navigation mesh for a path when the
// target changes (and every half second), follows its corners and eases the axes so that the
// squirrel turns and runs smoothly. The squirrel turns with "Horizontal" and runs forward
// with "Vertical". It notices when the squirrel makes no headway and tries backing up, a
// side-step and a new path, in that order; after `giveUpSeconds` on one target it reports
// failure. It never jumps: a jump throws the squirrel far out of the forest.
class AutoplaySteering {
public:
    struct Body {
        engine::Vector3 position{0};
        engine::Vector3 forward{0, 0, 1};
        bool onTrunk = false;
    };
    struct Output {
        float horizontal = 0;
        float vertical = 0;
    };

    static constexpr int kRepathFrames = 30;
    static constexpr int kProgressFrames = 60;

    // A new target (or the same one moved by more than a metre) restarts the path and the
    // give-up clock. `direct` steers in a straight line, for places the mesh does not cover.
    void SetTarget(const engine::Vector3& target, float arriveRadius, bool direct = false);
    void Clear();
    bool hasTarget() const { return hasTarget_; }
    const engine::Vector3& target() const { return target_; }

    // One frame: the axes for `body` heading to the target; `navigation` may be null.
    Output Steer(const Body& body, const engine::NavigationSystem* navigation, float frameSeconds);
    // Eases the axes back to rest (no target).
    Output Rest();

    bool arrived() const { return arrived_; }
    bool gaveUp() const { return gaveUp_; }
    float giveUpSeconds = 25;
    // Path queries made since construction (the cost report reads it).
    std::int64_t pathQueries() const { return pathQueries_; }
    int stuckCount() const { return stuckCount_; }
    // Frames left of turning away from a trunk it is stuck on.
    int turningAway() const { return turnAwayFrames_; }
    const std::vector<engine::Vector3>& corners() const { return corners_; }

    // Heading error in degrees (positive: the target lies to the right) of `to` seen from a
    // body at `from` facing `forward`, measured in the horizontal plane.
    static float HeadingError(const engine::Vector3& from, const engine::Vector3& forward, const engine::Vector3& to);
    // Moves `current` toward `wanted` by at most `step`.
    static float Ease(float current, float wanted, float step);

private:
    void Repath(const engine::Vector3& from, const engine::NavigationSystem* navigation);
    engine::Vector3 NextCorner(const engine::Vector3& from);
    void TrunkDescent(const Body& body, float frameSeconds);
    bool TargetAbove(const Body& body) const;

    engine::Vector3 target_{0};
    float arriveRadius_ = 1;
    bool direct_ = false;
    bool hasTarget_ = false;
    bool arrived_ = false;
    bool gaveUp_ = false;
    std::vector<engine::Vector3> corners_;
    std::size_t corner_ = 0;
    engine::NavRoute path_;
    int framesSincePath_ = 0;
    int framesOnTarget_ = 0;
    int framesSinceCheck_ = 0;
    float bestDistance_ = 0;
    int stuckCount_ = 0;
    int sideStepFrames_ = 0;
    int backUpFrames_ = 0;
    float sideStepSign_ = 1;
    int framesDescending_ = 0;
    float descentFrom_ = 0;
    int turnAwayFrames_ = 0;
    float horizontal_ = 0;
    float vertical_ = 0;
    std::int64_t pathQueries_ = 0;
};
