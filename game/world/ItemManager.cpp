/*
 * Builds the lists of winter items and ice acorns when the winter scene loads, and moves their
 * flags to and from the save record. LoadData has to store the record first; the scene-loaded
 * notification then runs Load, which binds the lists, copies the flags onto the objects and raises
 * dataLoadComplete, on which the items wait. SaveData goes the other way and reads the flags off
 * the bound objects. Flags carry no names: an entry belongs to the object at the same position, so
 * the list order must match between saving and loading.
 */
#include "game/world/ItemManager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/world/IGameScreen.h"
#include "game/world/IceCornScript.h"
#include "game/world/ItemScript.h"
#include "game/world/SeasonManager.h"
#include "game/world/SnowHeapScript.h"
#include "game/world/WorldContext.h"

namespace {

// The objects that snow heaps under `root` keep hidden.
std::unordered_set<const engine::SceneObject*> HiddenByHeaps(const engine::SceneObject& root) {
    std::unordered_set<const engine::SceneObject*> hidden;
    for (const SnowHeapScript* heap : root.FindAllInChildren<SnowHeapScript>(true)) {
        if (const engine::SceneObject* covered = heap->buriedItem.get()) hidden.insert(covered);
    }
    return hidden;
}

// The components on the active objects under `objectName`, in hierarchy order, and on those a
// snow heap hides: a buried item keeps its place in the list whether or not its heap has
// covered it yet. Objects switched off otherwise are not in the list.
template <class T>
std::vector<engine::Ref<T>> ComponentsUnder(engine::World& world, const char* objectName) {
    std::vector<engine::Ref<T>> out;
    engine::SceneObject* root = world.Find(objectName);
    if (!root) return out;
    const std::unordered_set<const engine::SceneObject*> hidden = HiddenByHeaps(*root);
    // A component counts as hidden only if its own object is a heap's buriedItem; a child of the
    // buried object does not qualify.
    for (T* c : root->FindAllInChildren<T>(true)) {
        if (c->sceneObject().activeInTree() || hidden.contains(&c->sceneObject())) out.emplace_back(c);
    }
    return out;
}

// Copies saved flags onto the scene's objects by position. Lists of different lengths
// (the scene changed since the save) share their common prefix; the rest keep the scene's
// values.
template <class T, class Apply>
void ApplyByPosition(const std::vector<engine::Ref<T>>& objects, const std::optional<std::vector<bool>>& flags,
                     Apply apply) {
    if (!flags) return;
    if (flags->size() != objects.size()) {
        engine::Debug::Log("saved list of " + std::to_string(flags->size()) + " entries for " +
                           std::to_string(objects.size()) + " objects");
    }
    // With 3 saved flags and 5 objects n is 3: objects 0 to 2 take their flags, 3 and 4 keep the
    // scene's values.
    const std::size_t n = std::min(flags->size(), objects.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (T* o = objects[i].get()) apply(*o, (*flags)[i]);
    }
}

}  // namespace

bool ItemManager::LoadComplete(engine::World& world) {
    // False also while no item manager is registered, so callers can poll it from the start.
    return Managers::Of(world).itemManager && Managers::Of(world).itemManager->dataLoadComplete;
}

void ItemManager::Init() {
    subscription_ = world().scenes().SubscribeSceneLoaded(
        [this](const engine::Scene& scene, engine::LoadMode mode) { Load(scene, mode); });
}

void ItemManager::Load(const engine::Scene& scene, engine::LoadMode) {
    try {
        // Entry 1 is the winter scene; without a season manager no scene counts as winter.
        const bool winter =
            Managers::Of(world()).seasonManager && scene.name == Managers::Of(world()).seasonManager->seasonScenes[1];
        // Binding comes before ApplyRecord, which walks the lists filled here.
        if (winter) BindWinterObjects();
        if (haveData && winter && loadedData_) ApplyRecord(*loadedData_);
        GrantIceSkinWhenAllFound();
        if (scene.name == "Menu" && haveData && loadedData_) CountIceCornsFromRecord(*loadedData_);
        ShowIceCornCounter();
        // Raised last: ItemScript::WaitForLoad polls it, and an item released earlier could read
        // isExisted before its saved value is in.
        dataLoadComplete = true;
    } catch (const std::exception& e) {
        ReportLoadError(e.what());
    }
}

void ItemManager::BindWinterObjects() {
    items_ = ComponentsUnder<ItemScript>(world(), "SlotToDrop");
    iceCorns = ComponentsUnder<IceCornScript>(world(), "IceCorns");
    winterBound_ = true;
}

// Relies on a season manager being there, which Load ensures by calling this only for the winter
// scene. After a season change the items keep the scene's own isExisted, so food taken in an
// earlier winter can be back, while picked acorns stay picked.
void ItemManager::ApplyRecord(const SaveDataClass& record) {
    if (!Managers::Of(world()).seasonManager->isSeasonChanged) {
        ApplyByPosition(items_, record.isItemExists, [](ItemScript& item, bool exists) { item.isExisted = exists; });
    }
    ApplyByPosition(iceCorns, record.isIceCornPicked, [](IceCornScript& corn, bool picked) { corn.isPicked = picked; });
}

void ItemManager::GrantIceSkinWhenAllFound() {
    if (curIceCorns < maxIceCorns) return;
    IGameScreen* screen = IGameScreen::Of(world());
    if (screen && screen->ListsSkin("skin_ice")) screen->AwardSkin("skin_ice");
    WorldContext(world()).RaiseAchievement(AchievementsEvent::ICE_CORN);
}

void ItemManager::CountIceCornsFromRecord(const SaveDataClass& record) {
    // A record without acorn flags leaves the count as it is; flags {true, false, true} give 2.
    if (!record.isIceCornPicked) return;
    const auto& picked = *record.isIceCornPicked;
    curIceCorns = static_cast<int>(std::count(picked.begin(), picked.end(), true));
}

void ItemManager::ShowIceCornCounter() const {
    const IGameScreen* screen = IGameScreen::Of(world());
    engine::Text* counter = screen ? screen->MenuLabelText(IGameScreen::MenuLabel::ICE_CORN_AMOUNT) : nullptr;
    if (!counter) return;
    counter->text = " " + std::to_string(curIceCorns) + "/" + std::to_string(maxIceCorns);
}

void ItemManager::ReportLoadError(const char* what) const {
    const std::string line = std::string(what) + " itemManager Load()";
    engine::Debug::Log(line);
    const IGameScreen* screen = IGameScreen::Of(world());
    if (engine::Text* error = screen ? screen->MenuLabelText(IGameScreen::MenuLabel::ERROR) : nullptr)
        error->text += line;
}

void ItemManager::Visit(engine::FieldVisitor& v) { v.Field("maxIceCorns", maxIceCorns); }

void ItemManager::LoadData(const std::optional<SaveDataClass>& data) {
    loadedData_ = data;
    haveData = data.has_value();
    // Without a record curDigged keeps its present value.
    if (data) curDigged = data->curDigged;
}

std::optional<ItemManager::SaveDataClass> ItemManager::SaveData() {
    if (!WorldContext(world()).InWinterScene()) return loadedData_;
    SaveDataClass record = BuildWinterRecord();
    // Kept as the loaded record too, so a later save outside winter hands on this winter's state
    // instead of the older one.
    loadedData_ = record;
    return record;
}

ItemManager::SaveDataClass ItemManager::BuildWinterRecord() const {
    // Until the winter scene's objects are bound the loaded flags are kept, not wiped.
    SaveDataClass record = loadedData_.value_or(SaveDataClass{});
    record.curDigged = curDigged;
    if (!winterBound_) return record;
    std::vector<bool> exists, picked;
    // Each list entry yields a flag even when its object is gone, or later flags would shift to
    // the wrong objects. A vanished item counts as existing, a vanished acorn as not picked.
    for (const auto& item : items_) exists.push_back(!item || item->isExisted);
    for (const auto& corn : iceCorns) picked.push_back(corn && corn->isPicked);
    record.isItemExists = std::move(exists);
    record.isIceCornPicked = std::move(picked);
    return record;
}
