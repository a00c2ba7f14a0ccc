#pragma once

#include <string>

#include "engine/core/Component.h"

// The start-up scene's set-up: once the scene has started, it loads the next scene.
class SceneSetup : public engine::Component {
public:
    std::string nextScene = "Menu";
    void Visit(engine::FieldVisitor& v) override;
    void OnFirstFrame() override;
};
