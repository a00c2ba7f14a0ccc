#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// A control the player can use while it and every canvas group above it are interactable.
class Selectable : public Component {
public:
    bool interactable = true;

    void Visit(FieldVisitor& v) override;

    bool IsInteractable() const;
    // Active, enabled and interactable.
    bool IsUsable() const { return isActiveAndEnabled() && IsInteractable(); }
    RectTransform* rectTransform() const;

protected:
    Selectable() = default;
};

}  // namespace engine
