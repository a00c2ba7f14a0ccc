#pragma once

#include "game/core/IManager.h"
#include "game/core/SingletonComponent.h"

// Self-registering singleton base of the developer tools' managers: registered as
// SingletonComponent describes, initialised once on registration, told when its object goes.
// Instance logs the manager's name when none is found.
template <class T>
class Manager : public SingletonComponent<T, true>, public IManager {
public:
    void OnRemove() override { OnManagerDestroy(); }

protected:
    virtual void OnManagerInitialize() = 0;
    virtual void OnManagerDestroy() = 0;

private:
    void OnRegistered() final { OnManagerInitialize(); }
};
