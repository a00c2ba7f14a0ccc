#include "game/world/QuestBoard.h"

#include "game/core/ComponentViews.h"
#include "game/core/Managers.h"

IQuestBoard* QuestBoard::Of(Managers& managers) {
    return ComponentViews<IQuestBoard>::Of(managers).Find(managers.questManager);
}

IQuestBoard* QuestBoard::Of(engine::World& world) { return Of(Managers::Of(world)); }
