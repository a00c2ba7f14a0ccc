#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/ApplicationQuittingChecker.h"
#include "game/core/GameContext.h"
#include "game/core/IManager.h"
#include "game/core/ISaveable.h"
#include "game/core/TypeName.h"

// Self-registering singleton base of the developer tools' managers. The first object of T to
// run Init (on becoming active, on starting, or through Instance) is registered and
// initialised; any other object of T stays unregistered and is left alone.
template <class T>
class Manager : public engine::Component, public ISaveable, public IManager {
public:
    // The registered live instance; searched for (and initialised) when there is none.
    static T* Instance() {
        if (!instance_) {
            engine::World* world = GameContext::world();
            T* found = world ? world->FindFirstOfType<T>() : nullptr;
            if (found) {
                found->Init();
            } else if (!ApplicationQuittingChecker::IsQuitting()) {
                engine::Debug::LogError("Менеджер " + TypeName<T>::Get() + " не найден");
            }
        }
        return instance_.get();
    }

    void Init() {
        if (isInited || instance_) return;
        instance_ = engine::Ref<T>(static_cast<T*>(this));
        OnManagerInitialize();
        isInited = true;
    }

    bool isInited = false;

    void OnActivate() override {
        if (!isInited) Init();
    }
    void OnFirstFrame() override {
        if (!isInited) Init();
    }
    void OnRemove() override { OnManagerDestroy(); }

    // Forgets the registration (a new run in the same process).
    static void ResetInstance() { instance_.reset(); }

protected:
    virtual void OnManagerInitialize() = 0;
    virtual void OnManagerDestroy() = 0;

private:
    static inline engine::Ref<T> instance_;
};
