#pragma once

// Marks classes whose state is saved; the managers' save file does not go through it.
class ISaveable {
public:
    virtual ~ISaveable() = default;
};
