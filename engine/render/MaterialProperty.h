#pragma once

#include <string>

#include "engine/scene/FieldVisitor.h"

namespace engine {

// Named material values as content lists them: {"name": "_Cutout", "value": 1}.
struct MaterialFloat {
    std::string name;
    float value = 0;

    void Visit(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("value", value);
    }
};

struct MaterialTexture {
    std::string name;
    std::string texture;

    void Visit(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("texture", texture);
    }
};

}  // namespace engine
