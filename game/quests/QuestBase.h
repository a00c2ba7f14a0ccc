#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestKind.h"

class House;
class PlayerManager;

// What every quest kind shares: the four properties, the HUD texts, completing with a
// reward, and the end through Cancel.
class QuestBase : public engine::Component, public IQuest {
public:
    bool completed() const override { return completed_; }
    int helpImageId() const override { return helpImageId_; }
    int curQuestProgress() const override { return curQuestProgress_; }
    void SetCurQuestProgress(int progress) override { curQuestProgress_ = progress; }
    int neededQuestProgress() const override { return neededQuestProgress_; }
    void SetNeededQuestProgress(int progress) override { neededQuestProgress_ = progress; }
    void Cancel() override;

protected:
    explicit QuestBase(QuestKind kind) : helpImageId_(static_cast<int>(kind)) {}

    // completed false, the name index, progress and target, then both texts.
    void Begin(int progress, int needed);
    void WriteProgress() const;
    void WriteProgress(int shown, int of) const;
    void WriteName() const;
    // Empties the progress text, grants the experience, and has the board end the quest and
    // prepare the next.
    void Complete(int questXP);
    // Runs before Cancel destroys the quest.
    virtual void OnCancel() {}
    // False when a kind listed in `requireComplete` may be offered (for list index 0: the
    // player has no home yet).
    bool Required(const std::vector<int>& requireComplete) const;
    // The player has a home in the sense of the list's find-a-home kind.
    bool HasHome() const;
    PlayerManager* Player() const;
    House* Home() const;
    // Item kinds below 10 are food.
    static bool IsFood(int item) { return item >= 0 && item < 10; }
    // A whole number drawn uniformly from min .. max.
    int Draw(int min, int max) const;

    bool completed_ = false;
    int helpImageId_;
    int curQuestProgress_ = 0;
    int neededQuestProgress_ = 0;
};
