#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/TaskHandle.h"
#include "game/core/Connection.h"
#include "game/core/Notification.h"
#include "game/core/QuestEvent.h"
#include "game/world/IQuestBoard.h"

class IQuest;
class QuestManager;

// The quest board: draws the next quest among the kinds that fit, shows it, hands it the
// gameplay events, rewards its completion and restores a saved quest. At most one quest is
// current and at most one preparation runs at a time.
class QuestSpawner : public engine::Component {
public:
    using SavedQuest = IQuestBoard::SavedQuest;

    IQuest* curQuest = nullptr;
    // List index of the last quest started; kept when the quest ends.
    int curQuestIndex = -1;
    // Seconds between the end of one quest and the first draw of the next.
    float questInterval = 3;
    // Per list index, the chance with which a drawn kind is accepted.
    std::vector<float> questSpawnChances;
    // Seconds counted, in steps of 0.1, since the current quest was shown.
    float questCancelCooldown = 0;
    // Seconds after which the cancel button is enabled.
    float questCancelInterval = 5;

    void Visit(engine::FieldVisitor& v) override;
    // Listens to the world's QuestInbox while it is the quest manager's board.
    void OnCreate() override;

    // Passes the event to the current quest; without one the event is lost.
    void SendQuestEvent(QuestEvent e, int value1, int value2);
    // Ends the current quest. questXP is the experience it has just granted before the
    // multiplier, or -1 for an end without reward (cancel, season change). With nextQuest the
    // next quest is prepared.
    void QuestCompleted(int questXP, bool nextQuest);
    // Restores a saved quest with its progress; a quest that no longer fits gives way to a
    // newly drawn one. A quest still current (the one the save holds) goes on instead.
    virtual void LoadQuest(int index, int curProgress, int neededProgress);
    // The timed task that draws the next quest: waits questInterval, then draws one kind a
    // frame until one is accepted. It ends at once while another preparation runs, and
    // without drawing once a quest has become current meanwhile.
    virtual engine::Task Prepare();
    // The season is changing: the current quest (already saved) ends without reward or next
    // quest, and its texts are cleared; the next season's load restores it if it may run.
    void SeasonChanged();

    // The current quest; none once its object is gone.
    IQuest* Current();
    SavedQuest SaveState();
    bool preparing() const { return preparing_; }

private:
    class PreparationScope;

    QuestManager* Manager() const;
    bool Accepts(int index, float draw) const;
    // Copies the kind's template into the scene and makes it current; null without one.
    IQuest* StartQuest(int index);
    void ShowQuest();
    engine::Task waitBlockScreen(engine::Ref<engine::SceneObject> temp);
    engine::Task questCancel();

    engine::Ref<engine::SceneObject> curQuestObject_;
    IQuest* startedQuest_ = nullptr;
    bool preparing_ = false;
    engine::TaskHandle cancelCountdown_;
    Connection inbox_;
};
