#pragma once

// Something the player can take in its mouth and put down again.
class IPickeable {
public:
    virtual ~IPickeable() = default;
    virtual void Pick() = 0;
    virtual void Drop() = 0;
};
