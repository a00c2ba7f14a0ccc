/*
 * Keeps a text showing an action's current key by comparing the bindings' change count with the
 * last one seen, and rewriting the text only when they differ.
 */
#include "game/interface/KeyLabel.h"

#include "engine/core/World.h"
#include "engine/input/KeyBindings.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"

void KeyLabel::Visit(engine::FieldVisitor& v) {
    v.Field("action", action);
    v.Field("label", label);
}

// Every label asks every frame, so the bindings are looked up once.
void KeyLabel::OnFrame() {
    if (!bindings_) bindings_ = &world().GetSystem<engine::KeyBindings>();
    if (bindings_->changes() != seenChanges_) Refresh();
}

void KeyLabel::Refresh() {
    auto& bindings = world().GetSystem<engine::KeyBindings>();
    // Recorded before the checks below, so a missing text or an unknown action is not tried again
    // on every frame, only after the next change.
    seenChanges_ = bindings.changes();
    if (!label) label = FindComponent<engine::Text>();
    if (!label || !bindings.Find(action)) return;
    label->text = "[" + bindings.KeyLabel(action) + "]";
}
