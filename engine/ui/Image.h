#pragma once

#include <string>

#include "engine/ui/UiVisual.h"

namespace engine {

// A sprite in a rectangle. A filled image shows the part `fillFraction` (0..1) of it.
class Image : public UiVisual {
public:
    enum class Drawing { Stretched = 0, NineSlice = 1, Repeated = 2, Partial = 3 };

    std::string sprite;
    Drawing type = Drawing::Stretched;
    bool preserveAspect = false;

    // Reading throws ContentError for a sprite SpriteCatalog does not know.
    void Visit(FieldVisitor& v) override;
    bool SetAnimatedFloat(std::string_view property, float value) override;

    float fillFraction() const { return fillAmount_; }
    void SetFillFraction(float amount);

private:
    float fillAmount_ = 1;
};

}  // namespace engine
