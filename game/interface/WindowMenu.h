#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The title and pause menu. Only the labels the world writes exist so far.
class WindowMenu : public engine::Component {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> cornAmountText, goldCornAmountText, iceCornAmountText;
    // Load errors of the managers are appended here.
    engine::Ref<engine::Text> errorText;

    void Visit(engine::FieldVisitor& v) override;

    // The menu of the window manager, if the interface has one.
    static WindowMenu* Current();
};
