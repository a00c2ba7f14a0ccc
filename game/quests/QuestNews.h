#pragma once

#include "engine/core/World.h"
#include "game/core/Managers.h"
#include "game/core/Notification.h"
#include "game/core/QuestEvent.h"

// What one world's quest board tells whoever follows the game: every quest event it
// receives and every reward it pays.
class QuestNews : public GamePart {
public:
    explicit QuestNews(engine::World&) {}
    static QuestNews& Of(engine::World& world) { return Managers::Of(world).Part<QuestNews>(); }

    Notification<QuestEvent, int, int> QuestEventSent;  // the event and its two values
    Notification<int, int> QuestRewarded;               // the quest's list index and its XP
};
