/*
 * Follows the player's warmth by polling: Init takes current and full warmth as whole numbers,
 * then starts a task that completes the quest when they meet.
 */
#include "game/quests/GetWarmQuest.h"

#include "game/player/PlayerManager.h"
#include "game/quests/QuestContext.h"

void GetWarmQuest::Init() {
    const PlayerManager* player = Player();
    completed_ = false;
    curQuestProgress_ = player ? static_cast<int>(player->freezeStats.curFreeze) : 0;
    neededQuestProgress_ = player ? static_cast<int>(player->freezeStats.maxFreeze) : 0;
    WritePercentage();
    WriteName();
    StartTask(QuestState());
}

bool GetWarmQuest::IsSatisfies() {
    const PlayerManager* player = Player();
    if (!HasHome() || !player || !QuestContext(world()).Winter() || player->freezeStats.maxFreeze <= 0) return false;
    return player->freezeStats.curFreeze / player->freezeStats.maxFreeze < kColdBelow;
}

// Events change nothing here, because QuestState polls the warmth.
void GetWarmQuest::EventAction(QuestEvent, int, int) {}

void GetWarmQuest::WritePercentage() const {
    // The HUD shows a percentage, not raw warmth: 45 of 60 gives 100 * 45 / 60 = 75. A zero target
    // shows 0 instead of dividing by it.
    const int percent = neededQuestProgress_ > 0 ? 100 * curQuestProgress_ / neededQuestProgress_ : 0;
    WriteProgress(percent, 100);
}

engine::Task GetWarmQuest::QuestState() {
    for (;;) {
        if (const PlayerManager* player = Player()) curQuestProgress_ = static_cast<int>(player->freezeStats.curFreeze);
        if (curQuestProgress_ >= neededQuestProgress_) {
            Complete(kReward);
            co_return;
        }
        WritePercentage();
        co_await engine::Seconds(0.3);
    }
}
