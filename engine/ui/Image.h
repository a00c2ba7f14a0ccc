#pragma once

#include <string>

#include "engine/ui/UiVisual.h"

namespace engine {

// A sprite in a rectangle. A filled image shows the part `fillAmount` (0..1) of it.
class Image : public UiVisual {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

    std::string sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;

    void Visit(FieldVisitor& v) override;
    bool SetAnimatedFloat(std::string_view property, float value) override;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

}  // namespace engine
