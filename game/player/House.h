#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class MeshView;
}  // namespace engine

class ItemScript;

// A home: a hollow with its food store and nest. The outside object carries this component
// and the entrance trigger; the interior holds the heap, the nest and the family figures.
class House : public engine::Component {
public:
    int houseId = 0;
    bool playerVisited = false;
    engine::Ref<engine::SceneObject> houseExit;
    engine::Ref<engine::SceneObject> houseEnter;
    int curFood = 0;
    int maxFood = 20;
    bool haveNest = false;
    int curNest = 0;
    int completeNest = 20;
    int nestDurability = 0;
    engine::Ref<engine::SceneObject> wifeObj;

    void Visit(engine::FieldVisitor& v) override;

    void OnVolumeEnter(engine::Collider& other) override;
    void OnVolumeExit(engine::Collider& other) override;

    // The home's part of entering: visited, nest wear, the player put inside, the display.
    void Enter();
    // The home's part of leaving: the player put outside.
    void Exit();
    // One wear step; a step that brings the nest to 0 or below loses it.
    void WearNest(int wear);

    // Drops the carried item into this home.
    void ItemDrop();
    // Eats one bite from the store.
    void EatFromHeap();
    // Refreshes everything the home shows.
    void HouseStateUpdate();

    // The interior's parts, for homes built in code rather than loaded from a scene.
    void SetInterior(engine::SceneObject* heap, engine::MeshView* nestRenderer, engine::SceneObject* kid);

    bool IsFamilyHome() const;
    // The share of the capacity stored (curFood / maxFood).
    float FoodFill() const;
    // The store holds at least PlayerManager::foodForChild of its capacity.
    bool HoldsShareForChild() const;
    engine::SceneObject* foodHeap() const { return foodHeapObj.get(); }
    engine::MeshView* nest() const { return nestMesh.get(); }
    engine::SceneObject* kid() const { return kidObj.get(); }

private:
    ItemScript* CarriedItem() const;
    void StoreFood(ItemScript& item);
    void AddBranch(ItemScript& item);
    void FinishNest();
    void AfterDrop(ItemScript& item, int value2);
    bool FullEnoughToEat(int multiplier) const;
    void PlayEatAnimation() const;
    void UpdateNestDisplay() const;
    // The nest's shape follows its durability: full at 100, low and narrow near 0.
    void ScaleNest() const;
    void UpdateFoodDisplay() const;
    void UpdateFamilyDisplay() const;
    void UpdateChildState() const;
    void SetMateChildAction(bool enabled) const;

    engine::Ref<engine::SceneObject> foodHeapObj;
    engine::Ref<engine::MeshView> nestMesh;
    mutable std::optional<engine::Vector3> nestFullScale_;  // the content's scale, at durability 100
    engine::Ref<engine::SceneObject> kidObj;
};
