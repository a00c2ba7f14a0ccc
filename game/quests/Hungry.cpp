/*
 * Sets a satiety target once at the start, then checks the player's satiety against it from two
 * sides: at each meal event and once a second. Whichever check first finds the target reached
 * decides the reward, and Complete then ends the quest.
 */
#include "game/quests/Hungry.h"

#include <cmath>

#include "engine/core/Math.h"
#include "game/player/PlayerManager.h"

void Hungry::Init() {
    const PlayerManager* player = Player();
    const int cur = player ? player->curHungry : 0;
    const int max = player ? player->maxHungry : 0;
    const float fraction = max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 0;
    // A squirrel at 25 of 100 gets 0.25 + 0.5 = 0.75, so the target below is 75; the clamp stops
    // it at a full bar.
    questHungryVal = engine::Scalar::Clamp(fraction + 0.5f, 0.5f, 1.0f);
    completed_ = false;
    curQuestProgress_ = cur;
    neededQuestProgress_ = static_cast<int>(questHungryVal * static_cast<float>(max));
    WritePercentage();
    WriteName();
    StartTask(SatietyState());
}

bool Hungry::IsSatisfies() {
    const PlayerManager* player = Player();
    return HasHome() && player && player->maxHungry > 0 &&
           static_cast<float>(player->curHungry) / static_cast<float>(player->maxHungry) <= kHungryBelow;
}

bool Hungry::TakeSatiety() {
    // Without a player the last known progress is kept.
    if (const PlayerManager* player = Player()) curQuestProgress_ = player->curHungry;
    return curQuestProgress_ >= neededQuestProgress_;
}

void Hungry::WritePercentage() const {
    const PlayerManager* player = Player();
    const float aim = questHungryVal * static_cast<float>(player ? player->maxHungry : 0);
    const float cur = static_cast<float>(player ? player->curHungry : 0);
    // 25 against an aim of 75 shows 33; a zero aim shows 100 instead of dividing by zero.
    const float percent = aim > 0 ? engine::Scalar::Clamp(cur / aim * 100.0f, 0.0f, 100.0f) : 100.0f;
    WriteProgress(static_cast<int>(percent), 100);
}

void Hungry::EventAction(QuestEvent e, int, int) {
    if (e != QuestEvent::FOOD_EATED) return;
    if (TakeSatiety()) Complete(kEatReward);
}

engine::Task Hungry::SatietyState() {
    for (;;) {
        if (TakeSatiety()) {
            Complete(kCheckReward);
            co_return;
        }
        WritePercentage();
        co_await engine::Seconds(1);
    }
}
