#include <gtest/gtest.h>

#include <cstdio>

#include "game/interface/WindowManager.h"
#include "game/player/PlayerScript.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestContext.h"
#include "game/quests/QuestSpawner.h"
#include "game/world/House.h"
#include "tests/autoplay/AutoplayRun.h"

namespace autoplay_test {
namespace {

TEST(AutoplayerPlays, DISABLED_Probe) {
    AutoplayRun run;
    run.RunUntil(
        20, [] { return false; },
        [&] {
            PlayerManager* p = run.player();
            if (!p || !p->playerScript) return;
            const auto pos = p->playerScript->transform().position();
            House* h = p->house.get();
            std::printf("%6.2f %-22s pos %.1f %.1f %.1f hun %d sl %d hp %d lvl %d in %d food %d nest %d/%d %d q %d | ap %d pk %d f %zu i %zu st %d arr %d gu %d tgt %.1f %.1f\n",
                        run.minutes(), run.autoplayer().Activity().c_str(), pos.x, pos.y, pos.z, p->curHungry,
                        p->curSleep, p->curHealth, p->level, p->insideHouse, h ? h->curFood : -1,
                        h ? h->curNest : -1, h ? h->completeNest : -1, h ? h->haveNest : -1,
                        QuestContext::Spawner() && QuestContext::Spawner()->curQuest
                            ? QuestContext::Spawner()->curQuest->helpImageId()
                            : -1,
                        p->actionPause, p->playerScript->picked, p->playerScript->foods.size(),
                        p->playerScript->items.size(), run.autoplayer().steering().hasTarget(),
                        run.autoplayer().steering().arrived(), run.autoplayer().steering().gaveUp(),
                        run.autoplayer().steering().target().x, run.autoplayer().steering().target().z);
        });
}

}  // namespace
}  // namespace autoplay_test
