#pragma once

#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace engine {

// A test of one parameter: If / IfNot for bools and triggers, the comparisons for numbers.
struct AnimatorCondition {
    enum class Mode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;

    void Visit(FieldVisitor& v) {
        v.Field("parameter", parameter);
        v.Field("mode", mode);
        v.Field("threshold", threshold);
    }
};

// A move between two states, taken when every condition holds (and, with an exit time, once
// that fraction of the state's length has played). `from` "Any" leaves any interruptible
// state other than `to`. Triggers among the conditions are consumed when it is taken. The
// shown pose fades from the old state's to the new one's over `duration` seconds.
struct AnimatorTransition {
    static constexpr const char* kAnyState = "Any";

    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;

    void Visit(FieldVisitor& v) {
        v.Field("from", from);
        v.Field("to", to);
        v.Field("conditions", conditions);
        v.Field("hasExitTime", hasExitTime);
        v.Field("exitTime", exitTime);
        v.Field("duration", duration);
    }
};

}  // namespace engine
