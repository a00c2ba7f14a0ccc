#pragma once

#include "engine/core/World.h"
#include "game/core/Managers.h"
#include "game/core/Notification.h"
#include "game/core/QuestEvent.h"

// The gameplay events of one world that the current quest hears, told by the parts below the
// quests; the quest board of the world's quest manager listens.
class QuestInbox : public GamePart {
public:
    explicit QuestInbox(engine::World&) {}
    static QuestInbox& Of(engine::World& world) { return Managers::Of(world).Part<QuestInbox>(); }

    Notification<QuestEvent, int, int> Sent;
};
