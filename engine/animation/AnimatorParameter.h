#pragma once

#include <string>

#include "engine/scene/FieldVisitor.h"

namespace engine {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

// One parameter an animator declares in content, with its starting value.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;

    void Visit(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("type", type);
        v.Field("defaultFloat", defaultFloat);
        v.Field("defaultInt", defaultInt);
        v.Field("defaultBool", defaultBool);
    }
};

}  // namespace engine
