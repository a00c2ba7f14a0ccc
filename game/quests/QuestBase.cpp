/*
 * Carries a quest from its first HUD texts to its end. Begin resets the state and writes both
 * labels; Complete pays the experience and hands over to the board, which calls back into Cancel.
 * Game state is reached through a short-lived QuestContext on each call, so no manager pointer is
 * kept here.
 */
#include "game/quests/QuestBase.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/player/PlayerManager.h"
#include "game/quests/QuestContext.h"
#include "game/quests/QuestHud.h"
#include "game/quests/QuestSpawner.h"
#include "game/quests/QuestTexts.h"

void QuestBase::Cancel() {
    StopAllTasks();
    OnCancel();
    QuestSpawner* board = QuestContext(world()).Spawner();
    // The board may already hold another quest, so only an entry for this one is cleared.
    if (board && board->curQuest == this) board->curQuest = nullptr;
    if (!sceneObject().destroyPending()) world().Destroy(sceneObject());
}

void QuestBase::Begin(int progress, int needed) {
    completed_ = false;
    curQuestProgress_ = progress;
    neededQuestProgress_ = needed;
    WriteProgress();
    WriteName();
}

void QuestBase::WriteProgress() const { WriteProgress(curQuestProgress_, neededQuestProgress_); }

void QuestBase::WriteProgress(int shown, int of) const {
    QuestHud::Of(world()).SetProgress(QuestTexts::Progress(shown, of));
}

void QuestBase::WriteName() const { QuestHud::Of(world()).SetName(QuestTexts::Name(world(), helpImageId_)); }

void QuestBase::Complete(int questXP) {
    QuestHud::Of(world()).SetProgress("");
    if (PlayerManager* player = Player()) player->ExpGain(questXP);
    completed_ = true;
    QuestSpawner* board = QuestContext(world()).Spawner();
    // QuestCompleted shows the reward and calls Cancel itself; a quest the board does not hold has
    // to cancel on its own.
    if (board && board->Current() == this)
        board->QuestCompleted(questXP, true);
    else
        Cancel();
}

bool QuestBase::Required(const std::vector<int>& requireComplete) const {
    for (int index : requireComplete) {
        if (QuestContext(world()).KindSatisfiable(index)) return false;
    }
    return true;
}

bool QuestBase::HasHome() const { return !QuestContext(world()).NoHomeYet() && Home() != nullptr; }

PlayerManager* QuestBase::Player() const { return QuestContext(world()).Player(); }

House* QuestBase::Home() const { return QuestContext(world()).Home(); }

// Range leaves out its upper bound, hence the + 1: Draw(3, 5) asks for Range(3, 6) and yields 3, 4
// or 5.
int QuestBase::Draw(int min, int max) const { return world().random().Range(min, max + 1); }
