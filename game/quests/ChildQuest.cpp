/*
 * Progress has two phases: units of food in the home, then 0 of 1 while the child is awaited. The
 * task keeps choosing the phase from the home's current store, so the display can return to food
 * if the store falls. Only the HAVE_CHILD event completes the quest.
 */
#include "game/quests/ChildQuest.h"

#include "game/player/PlayerManager.h"
#include "game/quests/QuestContext.h"
#include "game/player/House.h"

namespace {

float FoodForChild(engine::World& world) {
    const PlayerManager* player = QuestContext(world).Player();
    return player ? player->foodForChild : 0;
}

}  // namespace

bool ChildQuest::FoodReady(const House& home) const {
    // A home without capacity is never ready, which also keeps the division below from dividing by
    // zero.
    if (home.maxFood <= 0) return false;
    return static_cast<float>(home.curFood) / static_cast<float>(home.maxFood) >= FoodForChild(world());
}

int ChildQuest::FoodNeeded(const House& home) const {
    // The cast drops the fraction and the 1 lifts the result past the share: 0.3 of 25 is 7.5, so
    // the target is 8.
    return static_cast<int>(FoodForChild(world()) * static_cast<float>(home.maxFood)) + 1;
}

void ChildQuest::Init() {
    completed_ = false;
    curQuestProgress_ = 0;
    neededQuestProgress_ = 1;
    if (const House* home = Home(); home && !FoodReady(*home)) {
        curQuestProgress_ = home->curFood;
        neededQuestProgress_ = FoodNeeded(*home);
    }
    WriteProgress();
    WriteName();
    StartTask(QuestState());
}

bool ChildQuest::IsSatisfies() {
    const PlayerManager* player = Player();
    return HasHome() && player && player->haveWife && QuestContext(world()).ChildStage() == 0 &&
           !QuestContext(world()).Winter();
}

void ChildQuest::EventAction(QuestEvent e, int, int) {
    if (e != QuestEvent::HAVE_CHILD) return;
    curQuestProgress_ = neededQuestProgress_;
    Complete(kReward);
}

engine::Task ChildQuest::QuestState() {
    for (;;) {
        const House* home = Home();
        const PlayerManager* player = Player();
        if (home && FoodReady(*home)) {
            curQuestProgress_ = 0;
            // If neither branch applies, the last numbers stay on display.
            neededQuestProgress_ = 1;
        } else if (home && player && home->houseId == player->familyHouseId) {
            curQuestProgress_ = home->curFood;
            neededQuestProgress_ = FoodNeeded(*home);
        }
        WriteProgress();
        co_await engine::Seconds(0.3);
    }
}
