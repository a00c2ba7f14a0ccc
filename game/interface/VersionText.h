#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/interface/IInitializableUI.h"

namespace engine {
class Text;
}

// The application version ("v" and the version string) on the title screen.
class VersionText : public engine::Component, public IInitializableUI {
public:
    engine::Ref<engine::Text> versionText;

    void Visit(engine::FieldVisitor& v) override;
    void OnInitializeUI() override;
    // The developer modes' ping times come with the connectivity check.
    void Refresh();
};
