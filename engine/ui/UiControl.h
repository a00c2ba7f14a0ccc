#pragma once

#include "engine/core/Component.h"

namespace engine {

class UiRect;

// A control the player can use while it and every canvas group above it are interactable.
class UiControl : public Component {
public:
    bool interactable = true;

    void Visit(FieldVisitor& v) override;

    bool IsInteractable() const;
    // Active, enabled and interactable.
    bool IsUsable() const { return activeAndEnabled() && IsInteractable(); }
    // The rectangle on this object, owned by it; null when there is none. Valid until that
    // rectangle is removed or the object destroyed.
    UiRect* uiRect() const;

protected:
    UiControl() = default;
};

}  // namespace engine
