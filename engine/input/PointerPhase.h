/*
 * Numbers a pointer's phases explicitly; recordings hold a phase as one byte.
 */
#pragma once

namespace engine {

enum class PointerPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

}  // namespace engine
