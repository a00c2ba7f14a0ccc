/*
 * The quest can end in two ways: by counting two care events, or by its task seeing that the
 * child's stage is no longer 1 or 2. Both pay the same reward.
 */
#include "game/quests/ChildGrowQuest.h"

#include "game/player/PlayerManager.h"
#include "game/quests/QuestContext.h"

namespace {

bool Growing(int stage) { return stage == 1 || stage == 2; }

}  // namespace

void ChildGrowQuest::Init() {
    helpImageId_ = static_cast<int>(QuestContext(world()).ChildStage() == 1 ? QuestKind::CHILD_GROW_NEWBORN
                                                                            : QuestKind::CHILD_GROW_YOUNG);
    Begin(0, 2);
    StartTask(QuestState());
}

bool ChildGrowQuest::IsSatisfies() {
    const PlayerManager* player = Player();
    return HasHome() && player && player->haveWife && !QuestContext(world()).Winter() &&
           Growing(QuestContext(world()).ChildStage());
}

void ChildGrowQuest::EventAction(QuestEvent e, int, int) {
    if (e != QuestEvent::CHILD_GROW_ACTION) return;
    ++curQuestProgress_;
    // The first event moves progress from 0 to 1 and refreshes the display; the second reaches 2
    // and completes the quest.
    if (curQuestProgress_ >= neededQuestProgress_) {
        Complete(kReward);
        return;
    }
    WriteProgress();
    WriteName();
}

engine::Task ChildGrowQuest::QuestState() {
    for (;;) {
        const int stage = QuestContext(world()).ChildStage();
        if (!Growing(stage)) {
            Complete(kReward);
            co_return;
        }
        // The image id guards the switch, so the name is rewritten once on reaching stage 2, not
        // on every pass.
        if (stage == 2 && helpImageId_ != static_cast<int>(QuestKind::CHILD_GROW_YOUNG)) {
            helpImageId_ = static_cast<int>(QuestKind::CHILD_GROW_YOUNG);
            WriteName();
        }
        co_await engine::Seconds(0.3);
    }
}
