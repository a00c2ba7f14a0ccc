#pragma once

#include <string>

#include "engine/scene/FieldVisitor.h"

namespace engine {

// A sound asset: its name (the file under content/sounds without extension) and its length in
// seconds, which content writes next to the name.
struct AudioClip {
    std::string name;
    float length = 0;

    bool empty() const { return name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;

    void Visit(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("length", length);
    }
};

}  // namespace engine
