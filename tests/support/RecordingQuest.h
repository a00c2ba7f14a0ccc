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

// A current quest that records every gameplay event it hears.
class RecordingQuest : public IQuest {
public:
    std::vector<QuestCall> calls;
    void EventAction(QuestEvent e, int value1, int value2) override {
        calls.push_back({e, value1, value2});
    }
};

}  // namespace test
