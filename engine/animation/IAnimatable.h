#pragma once

#include <string_view>

namespace engine {

// A component whose float properties animation clips can drive ("alpha", "color.a",
// "fillFraction", ...). Returns false for a property it does not have. A clip player keeps
// a pointer to the component between frames, until the world's structure changes.
class IAnimatable {
public:
    virtual bool SetAnimatedFloat(std::string_view property, float value) = 0;

protected:
    ~IAnimatable() = default;
};

}  // namespace engine
