#pragma once

// Marks the developer tools' managers; nothing tests for it.
class IManager {
public:
    virtual ~IManager() = default;
};
