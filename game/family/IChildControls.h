#pragma once

#include "engine/core/Ref.h"
#include "game/core/ImplementationLookup.h"

namespace engine {
class Image;
class SceneObject;
class World;
}  // namespace engine

// The HUD's controls of the child as the child's parts use them. The interface's WindowGame
// implements it.
class IChildControls {
public:
    enum class ChildButton { CALL, UNCALL, EAT };

    // The world's controls; null while it has none. The pointer is valid until the HUD's
    // object is destroyed: look it up at each use.
    static IChildControls* Of(engine::World& world) { return ImplementationLookup<IChildControls>::Of(world); }

    // The HUD's nest bar is the scene's billboard over the child.
    virtual void BindChildBarInside(const engine::Ref<engine::SceneObject>& bar, const engine::Ref<engine::Image>& fill,
                                    const engine::Ref<engine::Image>& fillAnim) = 0;
    virtual void ShowChildBarOutside(bool shown) = 0;
    virtual void ShowChildButton(ChildButton button, bool shown) = 0;
    // The button exists and its object is active.
    virtual bool ChildButtonShown(ChildButton button) const = 0;

protected:
    ~IChildControls() = default;
};
