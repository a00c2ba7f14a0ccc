#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class IQuest;
class QuestSpawner;

// The list of quest kinds. Position i of questTemplates, questHelpersObj, questHelpers and
// QuestSpawner::questSpawnChances stands for one kind; saves store that position, so the
// order never changes: the kinds by quest index, FindHome at 0 and WifeQuest at 6.
class QuestManager : public engine::Component {
public:
    static constexpr int kFindHomeIndex = 0;
    static constexpr int kWifeQuestIndex = 6;

    // Copied into the scene to start a kind.
    std::vector<engine::Ref<engine::SceneObject>> questTemplates;
    // Each carries an instance of its kind that is never started; it answers IsSatisfies.
    std::vector<engine::Ref<engine::SceneObject>> questHelpersObj;
    std::vector<IQuest*> questHelpers;
    engine::Ref<QuestSpawner> questSpawner;
    // Whether the games service's achievement with this identifier is in the loaded
    // achievement list and not yet at 100 percent. Given by the achievement list's owner at
    // start-up; while unset no achievement counts as loaded, so the kinds that need one are
    // not offered.
    std::function<bool(std::string_view id)> achievementOpen;

    void Visit(engine::FieldVisitor& v) override;

    // Builds questHelpers from questHelpersObj and takes the board of this object.
    void Init();
    int count() const { return static_cast<int>(questHelpers.size()); }
    // The helper at `index`, or null outside the list (or when its object is gone).
    IQuest* Helper(int index) const;
};
