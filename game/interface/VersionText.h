#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/IInitializableUI.h"
#include "game/core/Connection.h"

namespace engine {
class Text;
}

// The application version on the title screen ("v" and the version string); outside release
// mode also the connectivity check's two probe times. Rewritten on every change of the debug
// mode and after every connectivity check.
class VersionText : public engine::Component, public IInitializableUI {
public:
    engine::Ref<engine::Text> versionText;

    void Visit(engine::FieldVisitor& v) override;
    void OnInitializeUI() override;
    void OnRemove() override;
    void Refresh();

private:
    bool subscribed_ = false;
    Connection debugMode_;
    Connection connectionChecked_;
};
