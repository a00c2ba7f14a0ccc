#pragma once

#include <string_view>

#include "engine/animation/IAnimatable.h"
#include "engine/core/Component.h"

namespace engine {

class SceneObject;

// Opacity and input switches for a whole branch of an interface. Groups multiply down the
// hierarchy until a group that ignores its parents.
class UiGroup : public Component, public IAnimatable {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;
    bool ignoreParentGroups = false;

    void Visit(FieldVisitor& v) override;
    bool SetAnimatedFloat(std::string_view property, float value) override;

    // The product of the alphas of the enabled groups on `object` and above it.
    static float EffectiveAlpha(const SceneObject& object);
    // False when an enabled group on `object` or above it blocks pointer hits.
    static bool AllowsRaycasts(const SceneObject& object);
    // False when an enabled group on `object` or above it is not interactable.
    static bool AllowsInteraction(const SceneObject& object);
};

}  // namespace engine
