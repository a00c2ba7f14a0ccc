/*
 * Runs the course shared by the gathering quests: subclasses decide through Fits() whether one may
 * start and through Counts() which drops add to it.
 */
#include "game/quests/GatherQuest.h"

#include "engine/scene/FieldVisitor.h"
#include "game/player/PlayerManager.h"

void GatherQuest::Visit(engine::FieldVisitor& v) {
    v.Field("requireComplete", requireComplete);
    v.Field("requiredLevel", requiredLevel);
}

void GatherQuest::Init() { Begin(0, Draw(3, 5)); }

bool GatherQuest::IsSatisfies() {
    const PlayerManager* player = Player();
    return Required(requireComplete) && player && player->level >= requiredLevel && Fits();
}

void GatherQuest::EventAction(QuestEvent e, int value1, int) {
    if (e != QuestEvent::DROP_IN_HOUSE || !Counts(value1)) return;
    // Each matching event adds exactly one; its second value is ignored.
    ++curQuestProgress_;
    if (curQuestProgress_ >= neededQuestProgress_)
        Complete(kReward);
    else
        WriteProgress();
}
