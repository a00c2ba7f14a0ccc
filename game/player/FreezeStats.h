#pragma once

#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"

// The squirrel's warmth and the frost decals that show the cold.
struct FreezeStats {
    float curFreeze = 1000;
    float maxFreeze = 1000;
    // Cold timer outdoors, in seconds.
    float freezeIncInterval = 1;
    // Added to curFreeze per cold tick outdoors; scenes make it negative so that warmth falls.
    float freezeIncValue = 1;
    int healthLostValue = 1;
    float warmIncValue = 1;
    std::vector<std::string> freezeBodyTextures;
    std::vector<std::string> freezeWingsTextures;
    // Coldness thresholds of the frost stages.
    std::vector<float> freezeTextureEnableValues{0, 0.1f, 0.3f, 0.7f, 0.9f};
    int curFreezeTextureIndex = 0;
    float freezeForDrink = 100;
    float freezeForDigging = 100;

    void Visit(engine::FieldVisitor& v) {
        v.Field("curFreeze", curFreeze);
        v.Field("maxFreeze", maxFreeze);
        v.Field("freezeIncInterval", freezeIncInterval);
        v.Field("freezeIncValue", freezeIncValue);
        v.Field("healthLostValue", healthLostValue);
        v.Field("warmIncValue", warmIncValue);
        v.Field("freezeBodyTextures", freezeBodyTextures);
        v.Field("freezeWingsTextures", freezeWingsTextures);
        v.Field("freezeTextureEnableValues", freezeTextureEnableValues);
        v.Field("curFreezeTextureIndex", curFreezeTextureIndex);
        v.Field("freezeForDrink", freezeForDrink);
        v.Field("freezeForDigging", freezeForDigging);
    }
};
