#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class KeyBindings;
class Text;
}  // namespace engine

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
    engine::KeyBindings* bindings_ = nullptr;  // the world's, once asked: it lives as long as the world
    int seenChanges_ = -1;
};
