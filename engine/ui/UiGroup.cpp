/*
 * Works out the opacity and input switches that groups give an object. The three static queries
 * share one walk up the hierarchy and differ only in what they gather from each group; results are
 * not kept, so a query costs a climb through the parents.
 */
#include "engine/ui/UiGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
namespace {

// Calls `visit` on every enabled group that applies to `object`, nearest first; stops when
// `visit` returns false or after a group that ignores its parents.
template <class F>
void ForEachGroup(const SceneObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (UiGroup* g : t->sceneObject().FindComponents<UiGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            // The flag takes effect after the whole object is done, so a second group beside this
            // one still counts.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

void UiGroup::Visit(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksPointer", blocksPointer);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

bool UiGroup::SetAnimatedFloat(std::string_view property, float value) {
    if (property != "alpha") return false;
    alpha = value;
    return true;
}

float UiGroup::EffectiveAlpha(const SceneObject& object) {
    float result = 1;
    ForEachGroup(object, [&](const UiGroup& g) {
        // Alphas 0.5 on the object and 0.5 on its parent give 0.25, or 0.5 if the nearer group
        // ignores its parents.
        result *= g.alpha;
        return true;
    });
    return result;
}

bool UiGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const UiGroup& g) {
        // One refusal settles the answer, and returning it ends the walk.
        allowed = g.blocksPointer;
        return allowed;
    });
    return allowed;
}

bool UiGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const UiGroup& g) {
        allowed = g.interactable;
        return allowed;
    });
    return allowed;
}

}  // namespace engine
