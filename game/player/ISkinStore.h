#pragma once

#include <string>
#include <vector>

#include "game/core/ImplementationLookup.h"

// What a worn skin adds to the squirrel, per skin.
struct SkinEffects {
    float jumpInc = 0;                 // ace
    float expMultiplierInc = 0;        // gray
    float spawnFoodChanceInc = 0;      // druid
    float spawnBranchChanceInc = 0;    // druid
    int increaseFoodQualityValue = 0;  // gold
    float moveSpeedInc = 0;            // storm
    float attackDamageInc = 0;         // cyborg
    int healthInc = 0;                 // cyborg
    float freezeResist = 0;            // ice
};

// Skin ownership as the save lists it: names[i] is owned when states[i].
struct SkinOwnership {
    std::vector<std::string> names;
    std::vector<bool> states;
};

// What the player's parts ask of the skin store: the worn skin, ownership, the skins'
// effects and textures. The interface's store window implements it.
class ISkinStore {
public:
    // The world's store; null while it has none. The pointer is valid until the store's
    // object is destroyed: look it up at each use.
    static ISkinStore* Of(engine::World& world) { return ImplementationLookup<ISkinStore>::Of(world); }

    virtual int SelectedSkin() const = 0;
    virtual void SelectSkin(int skinIndex) = 0;
    // Ownership in the store's order.
    virtual SkinOwnership Ownership() const = 0;
    // Replaces ownership with a save's: each saved pair once (the first wins), then every
    // catalogue skin the save lacks as owned.
    virtual void RestoreOwnership(const SkinOwnership& saved) = 0;
    // First run: every catalogue skin is owned.
    virtual void SetUpFirstRunSkins() = 0;
    virtual SkinEffects Effects() const = 0;
    // Empty for an index outside the catalogue.
    virtual std::string BodyTexture(int skinIndex) const = 0;
    virtual std::string WingsTexture(int skinIndex) const = 0;

protected:
    ~ISkinStore() = default;
};
