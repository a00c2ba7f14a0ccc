#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// The skin store: the skin catalogue with its effect values, the ownership map and the worn
// skin. Its window (paging, selecting, buying) comes with the interface.
class WindowStore : public engine::Component {
public:
    // The catalogue, indexed by skin index.
    std::vector<std::string> skinNames;
    std::vector<int> skinCornPrices;
    std::vector<std::string> skinBodyTextures;
    std::vector<std::string> skinWingsTextures;

    // Effect values applied by PlayerManager::Equip.
    float ace_JumpInc = 7;
    float gray_ExpMultiplierInc = 0.15f;
    float druid_SpawnFoodChanceInc = 0.05f;
    float druid_SpawnBranchChanceInc = 0.05f;
    int gold_IncreaseFoodQualityValue = 2;
    float storm_MoveSpeedInc = 3;
    float cyborg_attackDamageInc = 3;
    int cyborg_healthInc = 100;
    float ice_freezeResist = 0.5f;

    int curSkinShowed = 0;
    int curSkinSelected = 7;
    // Ownership by skin name: true = owned.
    std::map<std::string, bool> skinsState;

    void Visit(engine::FieldVisitor& v) override;

    // The store of the window manager, if the interface has one.
    static WindowStore* Current();

    // First run: every catalogue skin is owned.
    void SetUpFirstRunSkins();
    // From a save: each saved pair once (the first wins), then every catalogue skin the save
    // lacks as owned. Pairs beyond the shorter of the two arrays are ignored.
    void LoadSkinsState(const std::vector<std::string>& names, const std::vector<bool>& states);
    // The body and wings textures of a skin; empty for an index outside the catalogue.
    std::string BodyTexture(int skinIndex) const;
    std::string WingsTexture(int skinIndex) const;
};
