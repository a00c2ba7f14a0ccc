#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/GamePart.h"
#include "game/core/Managers.h"
#include "game/core/ApplicationQuittingChecker.h"
#include "game/core/ISaveable.h"
#include "game/core/TypeName.h"

// The registered object of T in one world.
template <class T>
struct SingletonSlot : GamePart {
    explicit SingletonSlot(engine::World&) {}
    engine::Ref<T> instance;
};

// The one registration both singleton bases share, once per world. The first object of T
// in a world to run Init (on becoming active, on starting, or through Instance) is
// registered and OnRegistered runs; any other object of T there stays unregistered and is
// left alone. With kReportsMissing, Instance logs when there is no object of T to find
// (except while the application quits).
template <class T, bool kReportsMissing>
class SingletonComponent : public engine::Component, public ISaveable {
public:
    // The registered live instance; searched for (and initialised) when there is none. The
    // pointer is the world's object: valid while that object lives.
    static T* Instance(engine::World& world) {
        engine::Ref<T>& instance = Managers::Of(world).template Part<SingletonSlot<T>>().instance;
        if (!instance) {
            if (T* found = world.FindFirstOfType<T>()) {
                found->Init();
            } else if (kReportsMissing && !ApplicationQuittingChecker::Of(world).IsQuitting()) {
                engine::Debug::Error("Менеджер " + TypeName<T>::Get() + " не найден");
            }
        }
        return instance.get();
    }

    void Init() {
        engine::Ref<T>& instance = Managers::Of(world()).template Part<SingletonSlot<T>>().instance;
        if (isInited || instance) return;
        instance = engine::Ref<T>(static_cast<T*>(this));
        OnRegistered();
        isInited = true;
    }

    bool isInited = false;

    void OnActivate() override {
        if (!isInited) Init();
    }
    void OnFirstFrame() override {
        if (!isInited) Init();
    }

protected:
    virtual void OnRegistered() = 0;
};
