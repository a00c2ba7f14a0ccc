#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/ApplicationQuittingChecker.h"
#include "game/core/GameContext.h"
#include "game/core/ISaveable.h"
#include "game/core/TypeName.h"

// The one registration both singleton bases share. The first object of T to run Init (on
// becoming active, on starting, or through Instance) is registered and OnRegistered runs;
// any other object of T stays unregistered and is left alone. With kReportsMissing, Instance
// logs when there is no object of T to find (except while the application quits).
template <class T, bool kReportsMissing>
class SingletonComponent : public engine::Component, public ISaveable {
public:
    // The registered live instance; searched for (and initialised) when there is none. The
    // pointer is the world's object: valid while that object lives.
    static T* Instance() {
        if (!instance_) {
            engine::World* world = GameContext::world();
            T* found = world ? world->FindFirstOfType<T>() : nullptr;
            if (found) {
                found->Init();
            } else if (kReportsMissing && !ApplicationQuittingChecker::IsQuitting()) {
                engine::Debug::LogError("Менеджер " + TypeName<T>::Get() + " не найден");
            }
        }
        return instance_.get();
    }

    void Init() {
        if (isInited || instance_) return;
        instance_ = engine::Ref<T>(static_cast<T*>(this));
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

    // Forgets the registration (a new run in the same process).
    static void ResetInstance() { instance_.reset(); }

protected:
    virtual void OnRegistered() = 0;

private:
    static inline engine::Ref<T> instance_;
};
