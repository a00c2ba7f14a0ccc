#pragma once

#include "game/quests/QuestBase.h"

// A kind done by one gameplay event: progress 0 of 1, completed with a fixed reward.
class SingleEventQuest : public QuestBase {
public:
    void Init() override;
    void EventAction(QuestEvent e, int value1, int value2) override;

protected:
    SingleEventQuest(QuestKind kind, QuestEvent done, int reward) : QuestBase(kind), done_(done), reward_(reward) {}

private:
    QuestEvent done_;
    int reward_;
};
