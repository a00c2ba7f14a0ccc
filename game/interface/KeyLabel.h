#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The key that works a control, shown on it as "[F]": the current key of `action` in the key
// bindings, rewritten whenever they change.
class KeyLabel : public engine::Component {
public:
    std::string action;
    engine::Ref<engine::Text> label;

    void Visit(engine::FieldVisitor& v) override;
    void OnFrame() override;
    void Refresh();

private:
    int seenChanges_ = -1;
};
