#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorParameter.h"
#include "engine/core/Component.h"

namespace engine {

// Parameters of an animation state machine, by name. The parameter list comes from content;
// setting or reading a name that is not declared (or has another type) does nothing and
// writes one log line per name, so a typo shows without flooding the log every frame.
// The renderer's state machine consumes triggers; until then they stay set.
class Animator : public Component {
public:
    std::string controller;  // the state machine asset the renderer plays
    std::vector<AnimatorParameter> parameters;
    float speed = 1;

    void Visit(FieldVisitor& v) override;
    void OnCreate() override;

    void SetFlag(std::string_view name, bool value);
    bool GetFlag(std::string_view name) const;
    void SetNumber(std::string_view name, float value);
    float GetNumber(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void FireTrigger(std::string_view name);
    void ClearTrigger(std::string_view name);

    bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }
    bool IsTriggerSet(std::string_view name) const;
    // Clears a set trigger and reports whether it was set (used by the state machine).
    bool ConsumeTrigger(std::string_view name);
    // How many times FireTrigger fired this trigger since start-up.
    std::int64_t TriggerCount(std::string_view name) const;

private:
    struct Value {
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
        std::int64_t fired = 0;
    };
    Value* Find(std::string_view name);
    const Value* Find(std::string_view name) const;
    Value* Writable(std::string_view name, AnimatorParameterType type);
    const Value* Readable(std::string_view name, AnimatorParameterType type) const;
    void ReportMissing(std::string_view name, AnimatorParameterType type) const;
    void EnsureValues() const;

    mutable std::unordered_map<std::string, Value> values_;
    mutable bool built_ = false;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
