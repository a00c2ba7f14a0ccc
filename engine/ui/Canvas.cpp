/*
 * Fits an interface root to the screen and keeps it registered for pointer input while it is
 * active. Layout reads the screen size, gets a factor from the scaler on the same object, then
 * writes the transform only for a screen-space root. The walk up the parents and the scaler lookup
 * are cached against the world's structure version.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/CanvasScale.h"
#include "engine/ui/UiInputSystem.h"

namespace engine {

void Canvas::Visit(FieldVisitor& v) {
    v.Field("renderMode", renderMode);
    v.Field("drawOrder", drawOrder);
}

// A canvas brings the pointer input with it.
void Canvas::OnCreate() {
    world().GetSystem<UiInputSystem>();
    ApplyScreenLayout();
}

void Canvas::OnActivate() { world().GetSystem<UiInputSystem>().AddCanvas(*this); }

void Canvas::OnDeactivate() {
    if (UiInputSystem* input = world().FindSystem<UiInputSystem>()) input->RemoveCanvas(*this);
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->sceneObject().FindComponent<Canvas>()) return false;
    }
    return true;
}

bool Canvas::rootCanvas() const {
    // The added one keeps 0 free to mean never looked up: at structure version 0 this is 1, which
    // still differs from the initial rootFoundAt_.
    const std::uint64_t now = world().structureVersion() + 1;
    if (rootFoundAt_ != now) {
        root_ = isRootCanvas();
        rootFoundAt_ = now;
    }
    return root_;
}

Vector2 Canvas::screenSize() const {
    if (!screen_) screen_ = &world().GetSystem<Screen>();
    return {static_cast<float>(screen_->width()), static_cast<float>(screen_->height())};
}

const CanvasScale* Canvas::scaler() const {
    const std::uint64_t now = world().structureVersion() + 1;
    if (scalerFoundAt_ != now) {
        scaler_ = FindComponent<CanvasScale>();
        scalerFoundAt_ = now;
    }
    return scaler_;
}

float Canvas::scaleFactor() const {
    const CanvasScale* found = scaler();
    return found ? found->ScaleFactorFor(screenSize()) : 1.0f;
}

Vector2 Canvas::size() const { return screenSize() / scaleFactor(); }

Vector2 Canvas::ApplyScreenLayout() {
    const Vector2 screen = screenSize();
    const CanvasScale* found = scaler();
    const float s = found ? found->ScaleFactorFor(screen) : 1.0f;
    if (!isScreenSpace() || !rootCanvas()) return screen / s;
    Vector2 half = screen * 0.5f;
    Transform& t = transform();
    Vector3 position(half.x, half.y, 0);
    // Each setter runs only on a difference, so repeating the layout on an unchanged screen writes
    // nothing. At 1920x1080 with factor 2 the position is (960, 540, 0) and the returned size
    // 960x540.
    if (t.position() != position) t.SetPosition(position);
    if (t.scale() != Vector3(s)) t.SetScale(Vector3(s));
    if (t.localRotation() != Quat::identity) t.SetLocalRotation(Quat::identity);
    return screen / s;
}

}  // namespace engine
