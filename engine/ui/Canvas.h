#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScale;
class Screen;

// The root of an interface. A screen-space canvas covers the screen: its object sits at the
// screen centre, in pixels, scaled by the scale factor, so that positions of objects below it
// are screen pixels and their sizes canvas units. World-space canvases (billboards) are drawn
// in the scene and take no pointer input.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenOverlay = 0, WorldSpace = 2 };

    RenderMode renderMode = RenderMode::ScreenOverlay;
    int drawOrder = 0;  // higher draws on top

    void Visit(FieldVisitor& v) override;
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    // No canvas above this one.
    bool isRootCanvas() const;
    bool isScreenSpace() const { return renderMode == RenderMode::ScreenOverlay; }
    Vector2 screenSize() const;
    // From the CanvasScale on this object; 1 without one.
    float scaleFactor() const;
    // The canvas's size in canvas units (screen pixels over the scale factor).
    Vector2 size() const;
    // Places a screen-space root canvas over the current screen (a nested or world-space
    // canvas is left where it is). Returns size().
    Vector2 ApplyScreenLayout();

private:
    // The CanvasScale on this object, looked up again when the world's structure changed.
    const CanvasScale* scaler() const;

    // No canvas above, looked up again when the world's structure changed.
    bool rootCanvas() const;

    mutable const CanvasScale* scaler_ = nullptr;
    mutable std::uint64_t scalerFoundAt_ = 0;  // the structure version then, plus one
    mutable bool root_ = true;
    mutable std::uint64_t rootFoundAt_ = 0;   // the structure version then, plus one
    mutable const Screen* screen_ = nullptr;  // the world's, which lives as long as the world
};

}  // namespace engine
