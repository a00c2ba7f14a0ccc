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
    UiRect* uiRect() const;

protected:
    UiControl() = default;
};

}  // namespace engine
