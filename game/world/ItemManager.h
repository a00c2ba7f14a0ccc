#pragma once

#include "engine/core/Component.h"
#include "engine/scene/Scene.h"

// Items and ice acorns of the winter scene.
class ItemManager : public engine::Component {
public:
    bool dataLoadComplete = false;

    // Subscribes Load to every scene load.
    void Init();
    virtual void Load(const engine::Scene& scene, engine::LoadSceneMode mode);

private:
    int subscription_ = 0;
};
