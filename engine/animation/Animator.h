#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorParameterId.h"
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
//
// Costs: the names of states, transitions and conditions are looked up when the lists are
// first used after a change, not per frame; a frame reads only the transitions that may
// leave the current state. Scripts that set parameters every frame use ids (ParameterId).
// Lifetime: the state pointers returned point into `states` and stay valid until that list
// is replaced, grows or is reloaded; read them again after any of those.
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

    // The current state (an element of `states`); null without states.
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
    // The state being faded out (an element of `states`), and its time; null when no fade is
    // under way.
    const AnimatorState* previousState() const;
    float previousStateTime() const { return previousTime_; }
    // How far the current state has faded in: 1 when no fade is under way.
    float blendWeight() const;
    // The clip time a state shows after `time` seconds in it, for a clip of `clipDuration`.
    static float ClipTime(const AnimatorState& state, float time, float clipDuration);

    // The state of that name's index in `states`; nullopt when there is none.
    std::optional<std::size_t> StateIndex(std::string_view name) const;
    // The current state's index; nullopt without states.
    std::optional<std::size_t> currentStateIndex() const;

    // By name: for content, tools and tests. A name not declared (or of another type) logs
    // once and does nothing; a read of it gives false or 0.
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

    // The id of the parameter `name`, for the calls below, which do what the calls by name
    // do without looking the name up. Resolve it once (when the script starts), not per
    // frame; the same name gives the same id. The name need not be declared yet.
    AnimatorParameterId ParameterId(std::string_view name);
    // Each throws std::logic_error for an id this animator did not make.
    void SetFlag(AnimatorParameterId id, bool value);
    bool GetFlag(AnimatorParameterId id) const;
    void SetNumber(AnimatorParameterId id, float value);
    void SetInteger(AnimatorParameterId id, int value);
    void FireTrigger(AnimatorParameterId id);

private:
    struct Value {
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
        std::int64_t fired = 0;
    };
    static constexpr int kMissing = -1;  // a slot for a name not declared

    // values_ follows `parameters` (one slot each, in order); it is rebuilt after a reload
    // and grows when parameters are appended by code.
    void SyncValues() const {
        if (!built_ || values_.size() < parameters.size()) RebuildValues();
    }
    void RebuildValues() const;
    int SlotOf(std::string_view name) const;
    Value* Find(std::string_view name);
    const Value* Find(std::string_view name) const;
    Value* Writable(std::string_view name, AnimatorParameterType type);
    const Value* Readable(std::string_view name, AnimatorParameterType type) const;
    Value* Writable(AnimatorParameterId id, AnimatorParameterType type);
    void ReportMissing(std::string_view name, AnimatorParameterType type) const;
    void RefreshHandles() const;
    void EnterState(std::size_t index, float fade = 0);
    void ResolveLengths();

    // The transitions with their states and their conditions' parameters looked up, and
    // for each state the transitions that may leave it in list order ("Any" included), so
    // that a frame reads neither names nor the other states' transitions. Rebuilt when the
    // lists are replaced or reloaded, or the parameters' slots change; an edit of a
    // transition in place is not seen.
    struct CompiledCondition {
        int slot = kMissing;
        AnimatorCondition::Mode mode = AnimatorCondition::Mode::If;
        float threshold = 0;
    };
    struct CompiledTransition {
        std::size_t source = 0;  // index in `transitions`
        std::size_t to = 0;
        bool fromAny = false;
        bool hasExitTime = false;
        float exitTime = 1;
        float duration = 0;
        std::uint32_t firstCondition = 0;  // into conditions_
        std::uint32_t conditionCount = 0;
    };
    void EnsureCompiled() const {
        if (!built_ || values_.size() < parameters.size() || compiledVersion_ != valuesVersion_ ||
            compiledStates_ != states.data() || compiledStateCount_ != states.size() ||
            compiledTransitions_ != transitions.data() || compiledTransitionCount_ != transitions.size())
            Compile();
    }
    void Compile() const;
    bool CanLeave(const CompiledTransition& t) const;
    bool ConditionsHold(const CompiledTransition& t) const;
    bool Holds(const CompiledCondition& c, const CompiledTransition& t, std::uint32_t index) const;
    void ConsumeTriggers(const CompiledTransition& t);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    mutable std::vector<Value> values_;
    mutable std::unordered_map<std::string, int, NameHash, std::equal_to<>> slots_;  // the first of a name
    mutable bool built_ = false;
    mutable std::uint64_t valuesVersion_ = 0;  // counts changes of the slots
    // By id: the name and its slot (kMissing when not declared), as of handlesVersion_.
    std::vector<std::string> handleNames_;
    mutable std::vector<int> handleSlots_;
    mutable std::uint64_t handlesVersion_ = ~0ull;
    mutable std::vector<CompiledTransition> compiled_;
    mutable std::vector<CompiledCondition> conditions_;
    // Per state, the transitions that may leave it (indices into compiled_, in list order).
    struct Leaving {
        std::vector<std::uint32_t> transitions;
        std::vector<std::uint32_t> first;  // per state, its first in `transitions`; one more at the end
    };
    mutable Leaving all_;
    mutable Leaving timed_;  // those with an exit time
    // The last search of the state's transitions that found none: its state and writes_.
    static constexpr std::size_t kNotSearched = ~std::size_t{0};
    mutable std::size_t searchedState_ = kNotSearched;
    mutable std::uint64_t searchedWrites_ = 0;
    mutable std::uint64_t writes_ = 0;  // counts changes of a parameter's value
    template <class T>
    void Assign(T& field, T value) const {
        if (field == value) return;
        field = value;
        ++writes_;
    }
    mutable std::uint64_t compiledVersion_ = ~0ull;
    mutable const AnimatorState* compiledStates_ = nullptr;
    mutable std::size_t compiledStateCount_ = 0;
    mutable const AnimatorTransition* compiledTransitions_ = nullptr;
    mutable std::size_t compiledTransitionCount_ = 0;
    mutable std::set<std::string, std::less<>> reported_;
    std::optional<std::size_t> current_;
    float stateTime_ = 0;
    std::optional<std::size_t> previous_;
    float previousTime_ = 0;
    float fade_ = 0;      // seconds of the fade under way
    float fadeTime_ = 0;  // seconds of it played
    std::int64_t transitionsTaken_ = 0;
};

}  // namespace engine
