/*
 * Ties each quest class to the name under which the component registry knows it, filling the
 * registry it is given in a single call.
 */
#include "game/quests/QuestComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/quests/ChildGrowQuest.h"
#include "game/quests/ChildQuest.h"
#include "game/quests/CollectBerryQuest.h"
#include "game/quests/CollectCornQuest.h"
#include "game/quests/CollectFood.h"
#include "game/quests/CollectMushroomQuest.h"
#include "game/quests/CraftNest.h"
#include "game/quests/ExploreQuest.h"
#include "game/quests/FindHome.h"
#include "game/quests/GetWarmQuest.h"
#include "game/quests/GoldCornQuest.h"
#include "game/quests/Hungry.h"
#include "game/quests/HuntBadgerQuest.h"
#include "game/quests/HuntMouseQuest.h"
#include "game/quests/HuntSnakeQuest.h"
#include "game/quests/HuntSquirrelQuest.h"
#include "game/quests/IceCornQuest.h"
#include "game/quests/RepairNestQuest.h"
#include "game/quests/Sleep.h"
#include "game/quests/ThirstQuest.h"
#include "game/quests/WifeQuest.h"
#include "game/quests/WinterPrepareQuest.h"

// In list order.
void RegisterQuestComponents(engine::ComponentRegistry& r) {
    // The list that saves refer to is held by QuestManager, and the order here only mirrors it.
    // Counting from 0, this is position 0, the kind QuestContext::NoHomeYet asks.
    r.Register<FindHome>("FindHome");
    r.Register<CraftNest>("CraftNest");
    r.Register<Sleep>("Sleep");
    r.Register<Hungry>("Hungry");
    r.Register<HuntSquirrelQuest>("HuntSquirrelQuest");
    r.Register<CollectFood>("CollectFood");
    // The seventh call, so position 6, the value of QuestManager::kWifeQuestIndex.
    r.Register<WifeQuest>("WifeQuest");
    r.Register<ChildQuest>("ChildQuest");
    r.Register<GoldCornQuest>("GoldCornQuest");
    r.Register<ExploreQuest>("ExploreQuest");
    r.Register<RepairNestQuest>("RepairNestQuest");
    r.Register<HuntMouseQuest>("HuntMouseQuest");
    r.Register<HuntSnakeQuest>("HuntSnakeQuest");
    r.Register<CollectBerryQuest>("CollectBerryQuest");
    r.Register<CollectCornQuest>("CollectCornQuest");
    r.Register<CollectMushroomQuest>("CollectMushroomQuest");
    r.Register<ThirstQuest>("ThirstQuest");
    r.Register<ChildGrowQuest>("ChildGrowQuest");
    r.Register<WinterPrepareQuest>("WinterPrepareQuest");
    // List position and help image id are separate numbers: this kind is at position 19 but passes
    // 20 to QuestBase, and IceCornQuest is at 21 but passes 22.
    r.Register<GetWarmQuest>("GetWarmQuest");
    r.Register<HuntBadgerQuest>("HuntBadgerQuest");
    r.Register<IceCornQuest>("IceCornQuest");
}
