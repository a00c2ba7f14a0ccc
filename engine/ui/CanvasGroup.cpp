/*
 * Works out how the groups on an object and its ancestors combine. The three queries share one
 * walk up the hierarchy and differ in their callbacks: alphas multiply along the walk, while the
 * two permission checks stop at the first group that refuses. Without an applicable group the
 * results are 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
namespace {

// Calls `visit` on every enabled group that applies to `object`, nearest first; stops when
// `visit` returns false or after a group that ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            // A disabled group is skipped entirely, so its ignoreParentGroups does not end the
            // walk either.
            if (!g->enabled())
                continue;
            if (!visit(*g))
                return;
            // Only noted here, so that other groups on the same object still count before the walk
            // ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop)
            return;
    }
}

}  // namespace

void CanvasGroup::Visit(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

bool CanvasGroup::SetAnimatedFloat(std::string_view property, float value) {
    if (property != "alpha")
        return false;
    alpha = value;
    return true;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float result = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Two groups of 0.5 give 0.25.
        result *= g.alpha;
        return true;
    });
    return result;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.blocksRaycasts;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.interactable;
        return allowed;
    });
    return allowed;
}

}  // namespace engine
