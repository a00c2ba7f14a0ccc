/*
 * Stands in as the current quest and keeps each event with its two values in the order heard, so a
 * test can compare the whole list by value.
 */
#pragma once

#include <vector>

#include "game/core/QuestEvent.h"
#include "game/quests/IQuest.h"

namespace test {

struct QuestCall {
    QuestEvent e;
    int value1, value2;
    friend bool operator==(const QuestCall&, const QuestCall&) = default;
};

// A current quest that records every gameplay event it hears and does nothing else.
class RecordingQuest : public IQuest {
public:
    std::vector<QuestCall> calls;
    void Init() override {}
    // The answers are constant: not completed, progress 0 of 0. The setters drop what they are
    // given, so only `calls` ever changes.
    bool completed() const override { return false; }
    int helpImageId() const override { return 0; }
    int curQuestProgress() const override { return 0; }
    void SetCurQuestProgress(int) override {}
    int neededQuestProgress() const override { return 0; }
    void SetNeededQuestProgress(int) override {}
    bool IsSatisfies() override { return false; }
    void EventAction(QuestEvent e, int value1, int value2) override { calls.push_back({e, value1, value2}); }
    void Cancel() override {}
};

}  // namespace test
