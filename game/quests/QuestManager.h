#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/IQuestBoard.h"

class IQuest;
class QuestSpawner;

// The list of quest kinds. Position i of questTemplates, questHelpersObj, questHelpers and
// QuestSpawner::questSpawnChances stands for one kind; saves store that position, so the
// order never changes: the kinds by quest index, FindHome at 0 and WifeQuest at 6.
class QuestManager : public engine::Component, public IQuestBoard {
public:
    static constexpr int kFindHomeIndex = 0;
    static constexpr int kWifeQuestIndex = IQuestBoard::kWifeQuestIndex;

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
    // Enrols as the world's IQuestBoard.
    void OnCreate() override;

    // Builds questHelpers from questHelpersObj and takes the board of this object.
    void Init();
    int count() const { return static_cast<int>(questHelpers.size()); }
    // The helper at `index`, or null outside the list (or when its object is gone).
    IQuest* Helper(int index) const;

    // The board's side forwards to questSpawner.
    bool HasBoard() const override;
    void LoadQuest(int index, int curProgress, int neededProgress) override;
    engine::Task Prepare() override;
    SavedQuest SaveState() override;
    bool HasCurrentQuest() const override;
    bool KindSatisfiable(int listIndex) override;
};
