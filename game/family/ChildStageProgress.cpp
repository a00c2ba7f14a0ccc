/*
 * Converts the whole-number progress to float and hands it to the child manager.
 */
#include "game/family/ChildStageProgress.h"

#include "game/family/ChildManager.h"

void ChildStageProgress::Add(ChildManager& child, int progress, bool needSatisfied) {
    child.AddStageProgress(static_cast<float>(progress), needSatisfied);
}
