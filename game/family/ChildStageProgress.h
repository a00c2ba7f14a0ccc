#pragma once

class ChildManager;

// Stands in for the child manager's stage progress until the child's growth exists: adding
// progress to a family without a child starts a newborn.
class ChildStageProgress {
public:
    static void Add(ChildManager& child, int progress, bool fromAction);
};
