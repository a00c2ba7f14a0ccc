#pragma once

#include "engine/core/World.h"
#include "game/core/Managers.h"
#include "game/core/Notification.h"

// What the creatures of one world tell the parts above them: the HUD's attack warning and
// the grown child's needs listen.
class CreatureNews : public GamePart {
public:
    // The values of ChildNeedsScript::ChildNeed that a kill reports.
    enum class ChildNeed : int { ATTACK_MOUSE = 3, ATTACK_SNAKE = 4, ATTACK_BADGER = 5 };

    explicit CreatureNews(engine::World&) {}
    static CreatureNews& Of(engine::World& world) { return Managers::Of(world).Part<CreatureNews>(); }

    // A creature starts attacking the squirrel.
    Notification<> AggroStarted;
    // A kill the grown child asked for.
    Notification<ChildNeed> ChildNeedReported;
};
