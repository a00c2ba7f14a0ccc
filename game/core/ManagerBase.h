/*
 * Keeps one registered object per ChildClass: activation, the first frame and Instance all lead to
 * Init, and the first object to get there wins.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/GameContext.h"
#include "game/core/ISaveable.h"

// The second singleton base: like Manager<T> but silent when nothing is found, calling
// OnInit, and without destroy handling.
template <class ChildClass>
class ManagerBase : public engine::Component, public ISaveable {
public:
    static ChildClass* Instance() {
        if (!instance_) {
            engine::World* world = GameContext::world();
            // Init registers the found object, so the return below can see it; without a world or
            // a match the result is null.
            if (ChildClass* found = world ? world->FindFirstOfType<ChildClass>() : nullptr) found->Init();
        }
        return instance_.get();
    }

    void Init() {
        if (isInited || instance_) return;
        // Registered before OnInit runs, so code called from OnInit can already reach this object
        // through Instance.
        instance_ = engine::Ref<ChildClass>(static_cast<ChildClass*>(this));
        OnInit();
        isInited = true;
    }

    bool isInited = false;

    void OnActivate() override {
        if (!isInited) Init();
    }
    void OnFirstFrame() override {
        if (!isInited) Init();
    }

    static void ResetInstance() { instance_.reset(); }

protected:
    virtual void OnInit() = 0;

private:
    static inline engine::Ref<ChildClass> instance_;
};
