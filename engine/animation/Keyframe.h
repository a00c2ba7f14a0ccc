/*
 * Pairs a time with a value and visits both under fixed field names.
 */
#pragma once

#include "engine/scene/FieldVisitor.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;

    void Visit(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("value", value);
    }
};

}  // namespace engine
