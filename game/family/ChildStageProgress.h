#pragma once

class ChildManager;

// The entry of the child's stage progress for the family actions outside the family code
// (the birth, the developer progress button): progress goes to ChildManager::AddStageProgress.
class ChildStageProgress {
public:
    static void Add(ChildManager& child, int progress, bool needSatisfied);
};
