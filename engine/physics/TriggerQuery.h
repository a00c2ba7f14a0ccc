#pragma once

namespace engine {

// Whether a query (ray, overlap) reports trigger colliders.
enum class TriggerQuery {
    UseGlobal,  // the physics world's queriesSeeVolumes setting (default: true)
    Ignore,     // never report triggers
    Collide,    // always report triggers
};

}  // namespace engine
