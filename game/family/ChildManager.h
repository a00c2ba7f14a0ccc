#pragma once

#include "engine/core/Component.h"
#include "engine/scene/Scene.h"

// The child's manager: the HUD's child buttons reach it through the messenger.
class ChildManager : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // Subscribes Load to scene loads.
    void Init();
    virtual void Load(const engine::Scene& scene, engine::LoadSceneMode mode);

    void ChildEatButton();
    void ChildSpecialButton();
    void ChildCallButton();
    void ChildUncallButton();

private:
    int subscription_ = 0;
};
