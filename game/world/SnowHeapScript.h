#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

// A snow heap over buried food or an ice acorn. Digging it away uncovers what it hides; the
// heap sinks into the ground for the digging time and is deleted.
class SnowHeapScript : public engine::Component {
public:
    // The item buried under this heap, set by Activate.
    engine::Ref<engine::SceneObject> buriedItem;

    // Hides and disables the heap until it covers something.
    void OnCreate() override;
    // The squirrel at the heap gets the dig action on the context button, and loses it on
    // leaving.
    void OnVolumeEnter(engine::Collider& other) override;
    void OnVolumeExit(engine::Collider& other) override;
    // Covers `item`: food is hidden, and the heap is shown and made solid in its place.
    void Activate(engine::SceneObject& item);
    // Digs the heap away: the context button is cleared, the buried item comes back, and the
    // heap sinks for PlayerManager::diggingSpeed seconds before it is deleted.
    void Deactivate();
    // The heap is being dug away.
    bool digging() const { return digging_; }

private:
    void Uncover();
    engine::Task Sink();
    bool MeshShown() const;
    // Shows the mesh and enables every collider, or hides and disables them.
    void SetShown(bool shown);
    // Hides and disables the heap and deletes its object.
    void Remove();

    bool digging_ = false;
};
