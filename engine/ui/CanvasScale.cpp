/*
 * Turns a screen size into a canvas scale factor, either a fixed number or a blend of the width
 * and height ratios, and reuses the last result until an input changes.
 */
#include "engine/ui/CanvasScale.h"

#include <cmath>

#include "engine/scene/FieldVisitor.h"

namespace engine {

void CanvasScale::Visit(FieldVisitor& v) {
    v.Field("scaleMode", scaleMode);
    v.Field("scaleFactor", scaleFactor);
    v.Field("designResolution", designResolution);
    v.Field("widthHeightBlend", widthHeightBlend);
}

float CanvasScale::ScaleFactorFor(const Vector2& screenSize) const {
    // The trailing 0 fills the result slot, which the comparison ignores.
    const Memo now{screenSize, designResolution, widthHeightBlend, scaleMode, scaleFactor, 0};
    if (!(now == memo_)) {
        memo_ = now;
        memo_.result = Compute(screenSize);
    }
    return memo_.result;
}

float CanvasScale::Compute(const Vector2& screenSize) const {
    if (scaleMode == ScaleMode::FixedPixels) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (designResolution.x <= 0 || designResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) {
        return 1;
    }
    float logWidth = std::log2(screenSize.x / designResolution.x);
    float logHeight = std::log2(screenSize.y / designResolution.y);
    float match = Scalar::ClampUnit(widthHeightBlend);
    // With design 800x600, screen 1600x600 and blend 0.5, the logs are 1 and 0, so the factor is
    // 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
