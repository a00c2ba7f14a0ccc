#pragma once

#include "game/quests/SingleEventQuest.h"

// Taking a mate, in summer once the level allows it.
class WifeQuest : public SingleEventQuest {
public:
    WifeQuest() : SingleEventQuest(QuestKind::WIFE, QuestEvent::HAVE_WIFE, 100) {}
    bool IsSatisfies() override;
};
