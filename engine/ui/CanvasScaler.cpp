/*
 * Computes the canvas scale afresh on each call, either as a fixed factor or by blending the width
 * and height ratios on a logarithmic scale.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/scene/FieldVisitor.h"

namespace engine {

void CanvasScaler::Visit(FieldVisitor& v) {
    v.Field("uiScaleMode", uiScaleMode);
    v.Field("scaleFactor", scaleFactor);
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ScaleFactorFor(const Vector2& screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Zero or negative sizes would break the divisions and logarithms below, so they give a
    // neutral 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 ||
        screenSize.y <= 0) {
        return 1;
    }
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    float match = Mathf::Clamp01(matchWidthOrHeight);
    // Ratios of 2 and 4 have logs 1 and 2; a match of 0.5 gives 2^1.5, about 2.83.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
