#include "game/world/QuestBoard.h"

#include "game/core/ManagerViews.h"
#include "game/core/Managers.h"

IQuestBoard* QuestBoard::Of(Managers& managers) {
    return ManagerViews<IQuestBoard>::Of(managers).Find(managers.questManager);
}

IQuestBoard* QuestBoard::Of(engine::World& world) { return Of(Managers::Of(world)); }
