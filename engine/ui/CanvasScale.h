#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// How big a canvas's units are on screen. FollowScreen matches the reference
// resolution: `widthHeightBlend` 0 follows the width, 1 the height, values between blend
// the two on a logarithmic scale (so 0.5 on a screen twice as wide and as tall scales by 2).
class CanvasScale : public Component {
public:
    enum class ScaleMode { FixedPixels = 0, FollowScreen = 1 };

    ScaleMode scaleMode = ScaleMode::FixedPixels;
    float scaleFactor = 1;  // FixedPixels
    Vector2 designResolution{800, 600};
    float widthHeightBlend = 0;

    void Visit(FieldVisitor& v) override;

    float ScaleFactorFor(const Vector2& screenSize) const;

private:
    float Compute(const Vector2& screenSize) const;

    // The last answer and what it was worked out from: the layout asks every frame.
    struct Memo {
        Vector2 screen{-1};
        Vector2 design{0};
        float blend = 0;
        ScaleMode mode = ScaleMode::FixedPixels;
        float factor = 0;
        float result = 1;
        bool operator==(const Memo& o) const {
            return screen == o.screen && design == o.design && blend == o.blend && mode == o.mode && factor == o.factor;
        }
    };
    mutable Memo memo_;
};

}  // namespace engine
