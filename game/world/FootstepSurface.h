#pragma once

// What the squirrel's paws land on, for the sound of its steps.
enum class FootstepSurface { EARTH = 0, SNOW = 1, BARK = 2 };

// Bark on a trunk and on a hollow's wooden floor; snow on winter ground; earth otherwise.
constexpr FootstepSurface FootstepSurfaceOf(bool onTrunk, bool insideHouse, bool winter) {
    if (onTrunk || insideHouse) return FootstepSurface::BARK;
    return winter ? FootstepSurface::SNOW : FootstepSurface::EARTH;
}
