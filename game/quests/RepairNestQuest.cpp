/*
 * Measures the quest by the nest's durability, not by counting branches: Init binds it to the
 * current home, and a branch dropped there reads the durability again.
 */
#include "game/quests/RepairNestQuest.h"

#include "engine/scene/FieldVisitor.h"
#include "game/player/House.h"
#include "game/world/ItemScript.h"

void RepairNestQuest::Visit(engine::FieldVisitor& v) {
    v.Field("minDurabilityForQuest", minDurabilityForQuest);
    v.Field("houseId", houseId);
}

void RepairNestQuest::Init() {
    const House* home = Home();
    houseId = home ? home->houseId : -1;
    Begin(home ? home->nestDurability : 0, kFullDurability);
}

bool RepairNestQuest::IsSatisfies() {
    const House* home = Home();
    return home && home->haveNest && home->nestDurability < minDurabilityForQuest;
}

void RepairNestQuest::EventAction(QuestEvent e, int value1, int) {
    const House* home = Home();
    if (e != QuestEvent::DROP_IN_HOUSE || value1 != static_cast<int>(ItemScript::ItemResource::BRANCH) || !home ||
        home->houseId != houseId)
        return;
    // Progress can also fall: a nest worn from 80 to 75 since the last branch shows 75 of 100.
    curQuestProgress_ = home->nestDurability;
    if (curQuestProgress_ >= kFullDurability)
        Complete(kReward);
    else
        WriteProgress();
}
