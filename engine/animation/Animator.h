#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorTransition.h"
#include "engine/core/Component.h"

namespace engine {

// An animation state machine with its parameters, by name. The parameter list comes from
// content; setting or reading a name that is not declared (or has another type) does nothing
// and writes one log line per name, so a typo shows without flooding the log every frame.
// Each frame the current state's time advances (by `speed`) and the first transition whose
// conditions hold is taken, consuming its triggers; a trigger no transition takes stays set.
// Becoming active starts in `defaultState` (the first state when empty). Without states the
// parameters are all there is and triggers stay set until cleared. A transition with a
// duration keeps the state it left playing while the new one fades in. States of length 0
// take their clip's duration from the model of the skinned mesh view on the object or below.
class Animator : public Component {
public:
    std::string controller;  // a name for the state machine, for the renderer and the log
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    float speed = 1;

    void Visit(FieldVisitor& v) override;
    void OnCreate() override;
    void OnActivate() override;
    void OnFrame() override;

    // The current state; null without states.
    const AnimatorState* currentState() const;
    bool IsInState(std::string_view name) const;
    // Seconds since the current state was entered.
    float stateTime() const { return stateTime_; }
    // Played fraction of the current state: wraps for a loop, held at 1 otherwise.
    float normalizedTime() const;
    // Transitions taken since start-up.
    std::int64_t transitionCount() const { return transitionsTaken_; }
    // Enters the named state at once; false when there is none.
    bool Play(std::string_view stateName);
    // The state being faded out, and its time; null when no fade is under way.
    const AnimatorState* previousState() const;
    float previousStateTime() const { return previousTime_; }
    // How far the current state has faded in: 1 when no fade is under way.
    float blendWeight() const;
    // The clip time a state shows after `time` seconds in it, for a clip of `clipDuration`.
    static float ClipTime(const AnimatorState& state, float time, float clipDuration);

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
    int StateIndex(std::string_view name) const;
    void EnterState(int index, float fade = 0);
    void ResolveLengths();
    // A transition's states and its conditions' parameters, looked up once rather than by
    // name every frame; redone when the lists or the parameter values are rebuilt.
    struct CompiledTransition {
        int from = kAnyIndex;  // a state index, kAnyIndex, or kNoState for an unknown name
        int to = -1;
        std::size_t firstCondition = 0;  // into conditionValues_
    };
    static constexpr int kAnyIndex = -1;
    static constexpr int kNoState = -2;
    void EnsureCompiled() const;
    bool CanLeave(const AnimatorTransition& t, bool fromAny, int target) const;
    bool ConditionsHold(const AnimatorTransition& t, const CompiledTransition& compiled) const;
    bool Holds(const AnimatorCondition& c, const Value* value) const;
    void ConsumeTriggers(const AnimatorTransition& t);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    mutable std::unordered_map<std::string, Value, NameHash, std::equal_to<>> values_;
    mutable bool built_ = false;
    mutable std::uint64_t valuesVersion_ = 0;  // counts rebuilds of values_
    mutable std::vector<CompiledTransition> compiled_;
    mutable std::vector<const Value*> conditionValues_;  // null: not declared, looked up by name
    mutable std::uint64_t compiledVersion_ = ~0ull;
    mutable const AnimatorState* compiledStates_ = nullptr;
    mutable std::size_t compiledStateCount_ = 0;
    mutable const AnimatorTransition* compiledTransitions_ = nullptr;
    mutable std::set<std::string, std::less<>> reported_;
    int current_ = -1;
    float stateTime_ = 0;
    int previous_ = -1;
    float previousTime_ = 0;
    float fade_ = 0;      // seconds of the fade under way
    float fadeTime_ = 0;  // seconds of it played
    std::int64_t transitionsTaken_ = 0;
};

}  // namespace engine
