/*
 * Counts kill events of its own prey up to a target drawn in Init, then completes with one reward
 * for all of them.
 */
#include "game/quests/HuntQuest.h"

#include "engine/scene/FieldVisitor.h"
#include "game/player/PlayerManager.h"

void HuntQuest::Visit(engine::FieldVisitor& v) {
    v.Field("requireComplete", requireComplete);
    v.Field("requiredLevel", requiredLevel);
}

void HuntQuest::Init() { Begin(0, Draw(1, 2)); }

bool HuntQuest::IsSatisfies() {
    const PlayerManager* player = Player();
    return Required(requireComplete) && player && player->level >= requiredLevel && Fits();
}

void HuntQuest::EventAction(QuestEvent e, int value1, int) {
    if (e != QuestEvent::AI_KILLED || value1 != static_cast<int>(prey_)) return;
    ++curQuestProgress_;
    WriteProgress();
    // Two kills at 40 each grant 80; the reward comes once, at the target, not per kill.
    if (curQuestProgress_ == neededQuestProgress_) Complete(curQuestProgress_ * rewardPerKill_);
}
