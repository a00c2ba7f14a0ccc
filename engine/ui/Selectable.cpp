/*
 * Stores a control's own switch and combines it with the canvas groups above.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Visit(FieldVisitor& v) {
    v.Field("interactable", interactable);
}

bool Selectable::IsInteractable() const {
    // Both must agree; a group's refusal leaves the control's own flag as it was.
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

RectTransform* Selectable::rectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace engine
