#pragma once

#include "game/core/SingletonComponent.h"

// The second singleton base: registered as Manager<T> is, but silent when nothing is found,
// calling OnInit, and without destroy handling.
template <class ChildClass>
class ManagerBase : public SingletonComponent<ChildClass, false> {
protected:
    virtual void OnInit() = 0;

private:
    void OnRegistered() final { OnInit(); }
};
