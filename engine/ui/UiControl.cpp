/*
 * Combines a control's own switch with those of the groups above it. The groups are walked afresh
 * on each query, so a changed group takes effect at once.
 */
#include "engine/ui/UiControl.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"

namespace engine {

void UiControl::Visit(FieldVisitor& v) { v.Field("interactable", interactable); }

bool UiControl::IsInteractable() const { return interactable && UiGroup::AllowsInteraction(sceneObject()); }

UiRect* UiControl::uiRect() const { return FindComponent<UiRect>(); }

}  // namespace engine
