#include "game/family/ChildStageProgress.h"

#include "game/family/ChildManager.h"

void ChildStageProgress::Add(ChildManager& child, int progress, bool) {
    if (progress > 0 && child.childStage == 0)
        child.childStage = 1;
}
