#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Frame-rate meter: an exponentially smoothed frame time, turned into frames per second and
// written to the label on its own object once a second.
class DG_FPS : public engine::Component {
public:
    bool debug = true;
    float fps = 0;
    float deltaTime = 0;
    float cooldown = 0;
    engine::Ref<engine::Text> fps_text;

    void Visit(engine::FieldVisitor& v) override;
    void OnActivate() override;
    void OnFrame() override;
};
