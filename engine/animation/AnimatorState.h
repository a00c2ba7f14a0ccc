#pragma once

#include <string>

#include "engine/scene/FieldVisitor.h"

namespace engine {

// One state of an animator's state machine: the clip it shows and how long one play of it
// lasts (0: the clip's own duration, read from the object's model). A looping state wraps
// its time; a state that does not loop holds its last pose.
struct AnimatorState {
    std::string name;
    std::string clip;
    float length = 1;  // seconds of one play
    bool loop = true;
    // Transitions from "Any" may leave this state (false for a state such as a death).
    bool interruptible = true;

    void Visit(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("clip", clip);
        v.Field("length", length);
        v.Field("loop", loop);
        v.Field("interruptible", interruptible);
    }
};

}  // namespace engine
