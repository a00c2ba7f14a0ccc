#include "game/interface/WindowStore.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"

namespace {

std::string EntryOf(const std::vector<std::string>& entries, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size())
        return {};
    return entries[static_cast<std::size_t>(index)];
}

}  // namespace

void WindowStore::Visit(engine::FieldVisitor& v) {
    v.Field("skinNames", skinNames);
    v.Field("skinCornPrices", skinCornPrices);
    v.Field("skinBodyTextures", skinBodyTextures);
    v.Field("skinWingsTextures", skinWingsTextures);
    v.Field("ace_JumpInc", ace_JumpInc);
    v.Field("gray_ExpMultiplierInc", gray_ExpMultiplierInc);
    v.Field("druid_SpawnFoodChanceInc", druid_SpawnFoodChanceInc);
    v.Field("druid_SpawnBranchChanceInc", druid_SpawnBranchChanceInc);
    v.Field("gold_IncreaseFoodQualityValue", gold_IncreaseFoodQualityValue);
    v.Field("storm_MoveSpeedInc", storm_MoveSpeedInc);
    v.Field("cyborg_attackDamageInc", cyborg_attackDamageInc);
    v.Field("cyborg_healthInc", cyborg_healthInc);
    v.Field("ice_freezeResist", ice_freezeResist);
    v.Field("curSkinSelected", curSkinSelected);
}

WindowStore* WindowStore::Current() {
    WindowManager* windows = Managers::windowManager.get();
    return windows ? dynamic_cast<WindowStore*>(windows->windowStore.get()) : nullptr;
}

void WindowStore::SetUpFirstRunSkins() {
    for (const std::string& name : skinNames)
        skinsState[name] = true;
}

void WindowStore::LoadSkinsState(const std::vector<std::string>& names,
                                 const std::vector<bool>& states) {
    const std::size_t pairs = std::min(names.size(), states.size());
    for (std::size_t i = 0; i < pairs; ++i)
        skinsState.try_emplace(names[i], states[i]);
    for (const std::string& name : skinNames)
        skinsState.try_emplace(name, true);
}

std::string WindowStore::BodyTexture(int skinIndex) const {
    return EntryOf(skinBodyTextures, skinIndex);
}

std::string WindowStore::WingsTexture(int skinIndex) const {
    return EntryOf(skinWingsTextures, skinIndex);
}
