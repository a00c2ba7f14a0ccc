/*
 * Runs a state machine over named states, driven by parameters that callers set by name or by id.
 * Activation enters a starting state; each frame then advances the state's clock and takes at most
 * one transition whose exit time and conditions hold. Transitions are searched in a compiled form,
 * with names resolved to indices and parameter slots. That form and the slots behind ids are
 * tagged with a version that goes up whenever the values are rebuilt.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/SkinnedMeshView.h"

namespace engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

void Animator::Visit(FieldVisitor& v) {
    v.Field("controller", controller);
    v.Field("parameters", parameters);
    v.Field("states", states);
    v.Field("transitions", transitions);
    v.Field("defaultState", defaultState);
    v.Field("speed", speed);
    // Data just read replaces the parameter list, so the next rebuild must start from its defaults
    // instead of keeping values by name.
    if (v.reading()) built_ = false;
}

void Animator::OnCreate() { SyncValues(); }

// Each activation starts over in the default state and leaves parameter values alone; an empty or
// unknown defaultState means the first state.
void Animator::OnActivate() {
    if (states.empty()) {
        current_.reset();
        return;
    }
    ResolveLengths();
    const std::optional<std::size_t> first = defaultState.empty() ? 0 : StateIndex(defaultState);
    EnterState(first.value_or(0));
}

void Animator::OnFrame() {
    if (states.empty()) return;
    if (!current_ || *current_ >= states.size()) EnterState(0);
    const float step = time().frameTime() * speed;
    stateTime_ += step;
    if (previous_) {
        previousTime_ += step;
        fadeTime_ += step;
        if (fadeTime_ >= fade_) previous_.reset();
    }
    // This must come before writes_ and the transition lists are read: compiling can rebuild the
    // values, which raises writes_, and it refills both lists.
    EnsureCompiled();
    const std::size_t state = *current_;
    // When neither a parameter nor the state changed since a search that found nothing,
    // only the transitions waiting on an exit time may have come to hold.
    const bool settled = searchedState_ == state && searchedWrites_ == writes_;
    const Leaving& leaving = settled ? timed_ : all_;
    // first[state] and first[state + 1] bound this state's entries. They keep the order of the
    // transitions list, so the earliest one that holds wins.
    for (std::uint32_t k = leaving.first[state]; k < leaving.first[state + 1]; ++k) {
        const CompiledTransition& t = compiled_[leaving.transitions[k]];
        if (!CanLeave(t) || !ConditionsHold(t)) continue;
        ConsumeTriggers(t);
        EnterState(t.to, t.duration);
        ++transitionsTaken_;
        return;
    }
    // Reached only when nothing held, so the next frame may skip the untimed transitions if the
    // state and writes_ are still the same.
    searchedState_ = state;
    searchedWrites_ = writes_;
}

const AnimatorState* Animator::currentState() const {
    if (!current_ || *current_ >= states.size()) return nullptr;
    return &states[*current_];
}

std::optional<std::size_t> Animator::currentStateIndex() const {
    if (!currentState()) return std::nullopt;
    return current_;
}

bool Animator::IsInState(std::string_view name) const {
    const AnimatorState* state = currentState();
    return state && state->name == name;
}

// Progress through one play: 2.5 s into a looping state of 1 s gives 0.5, while a state that does
// not loop stays at 1 once over.
float Animator::normalizedTime() const {
    const AnimatorState* state = currentState();
    if (!state) return 0;
    if (state->length <= 0) return 1;
    const float played = stateTime_ / state->length;
    if (!state->loop) return played < 1 ? played : 1;
    return played - static_cast<float>(static_cast<long long>(played));
}

// Jumps without looking at transitions, conditions or interruptible, and restarts the state if it
// is already current. An unknown name changes nothing.
bool Animator::Play(std::string_view stateName) {
    const std::optional<std::size_t> index = StateIndex(stateName);
    if (!index) return false;
    EnterState(*index);
    return true;
}

std::optional<std::size_t> Animator::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return i;
    }
    return std::nullopt;
}

// A fade needs a different state to come from; otherwise the change is a cut. The state left keeps
// its clock, which OnFrame goes on advancing. A fade begun during another drops the older outgoing
// state.
void Animator::EnterState(std::size_t index, float fade) {
    if (fade > 0 && current_ && *current_ != index) {
        previous_ = current_;
        previousTime_ = stateTime_;
        fade_ = fade;
        fadeTime_ = 0;
    } else {
        previous_.reset();
    }
    current_ = index;
    stateTime_ = 0;
    searchedState_ = kNotSearched;
}

const AnimatorState* Animator::previousState() const {
    if (!previous_ || *previous_ >= states.size()) return nullptr;
    return &states[*previous_];
}

// Share of the current state in the blend: 0.1 s into a fade of 0.4 s gives 0.25. Without a fade
// it is 1.
float Animator::blendWeight() const {
    if (!previousState() || fade_ <= 0) return 1;
    return std::clamp(fadeTime_ / fade_, 0.0f, 1.0f);
}

// Stretches the clip over the state's length: in a looping state of 2 s with a clip of 1 s, time 3
// is 1.5 plays, so 0.5 s into the clip.
float Animator::ClipTime(const AnimatorState& state, float time, float clipDuration) {
    if (state.length <= 0 || clipDuration <= 0) return 0;
    const float played = time / state.length;
    if (!state.loop) return std::min(played, 1.0f) * clipDuration;
    // floor rather than truncation keeps a loop in range when speed is negative: -0.25 plays gives
    // 0.75.
    return (played - std::floor(played)) * clipDuration;
}

// A state of length 0 plays its clip once in the clip's own time; without a model to ask,
// one second.
void Animator::ResolveLengths() {
    if (std::none_of(states.begin(), states.end(), [](const AnimatorState& s) { return s.length <= 0; })) return;
    const SkinnedMeshView* view = FindComponent<SkinnedMeshView>();
    if (!view) view = FindInChildren<SkinnedMeshView>(true);
    std::shared_ptr<const SkinnedModel> model;
    if (view && !view->mesh.empty()) model = world().GetSystem<ModelLibrary>().Get(view->mesh);
    for (AnimatorState& state : states) {
        if (state.length > 0) continue;
        const ModelClip* clip = model ? model->FindClip(state.clip) : nullptr;
        if (clip && clip->duration > 0) {
            state.length = clip->duration;
        } else {
            Debug::Warn("Animator on '" + sceneObject().name() + "': no clip '" + state.clip + "' to time state '" +
                        state.name + "'; it lasts a second");
            state.length = 1;
        }
    }
}

// Flattens the transitions so that OnFrame compares no state names. Each compiled transition owns
// conditionCount consecutive entries of conditions_ from firstCondition on, and source leads back
// to the declared transition.
void Animator::Compile() const {
    SyncValues();
    compiled_.clear();
    conditions_.clear();
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const std::optional<std::size_t> to = StateIndex(t.to);
        const bool fromAny = t.from == AnimatorTransition::kAnyState;
        if (!to || (!fromAny && !StateIndex(t.from))) continue;  // never taken
        CompiledTransition c{i,
                             *to,
                             fromAny,
                             t.hasExitTime,
                             t.exitTime,
                             t.duration,
                             static_cast<std::uint32_t>(conditions_.size()),
                             static_cast<std::uint32_t>(t.conditions.size())};
        for (const AnimatorCondition& condition : t.conditions) {
            conditions_.push_back({SlotOf(condition.parameter), condition.mode, condition.threshold});
        }
        compiled_.push_back(c);
    }
    // Both lists are grouped by state, with first marking where each group starts. If state 0 has
    // two ways out and state 1 has one, first is 0, 2, 3; the extra last entry closes the last
    // group.
    for (Leaving* leaving : {&all_, &timed_}) {
        leaving->transitions.clear();
        leaving->first.assign(states.size() + 1, 0);
        for (std::size_t s = 0; s < states.size(); ++s) {
            leaving->first[s] = static_cast<std::uint32_t>(leaving->transitions.size());
            for (std::size_t k = 0; k < compiled_.size(); ++k) {
                const CompiledTransition& c = compiled_[k];
                if (leaving == &timed_ && !c.hasExitTime) continue;
                // An any-state transition is entered under every state. A from name shared by
                // several states matches each of them, although a to name resolves to the first.
                if (c.fromAny || transitions[c.source].from == states[s].name)
                    leaving->transitions.push_back(static_cast<std::uint32_t>(k));
            }
        }
        leaving->first[states.size()] = static_cast<std::uint32_t>(leaving->transitions.size());
    }
    searchedState_ = kNotSearched;
    compiledVersion_ = valuesVersion_;
    compiledStates_ = states.data();
    compiledStateCount_ = states.size();
    compiledTransitions_ = transitions.data();
    compiledTransitionCount_ = transitions.size();
}

// A transition from any state must respect interruptible and cannot re-enter the current state;
// one that names its from state is bound by neither.
bool Animator::CanLeave(const CompiledTransition& t) const {
    const AnimatorState& state = states[*current_];
    if (t.fromAny && (!state.interruptible || t.to == *current_)) return false;
    if (!t.hasExitTime) return true;
    // The exit time counts plays of the state, so a loop may leave after several.
    return state.length <= 0 || stateTime_ / state.length >= t.exitTime;
}

bool Animator::ConditionsHold(const CompiledTransition& t) const {
    for (std::uint32_t i = 0; i < t.conditionCount; ++i) {
        if (!Holds(conditions_[t.firstCondition + i], t, i)) return false;
    }
    return true;
}

// A mode that does not suit the parameter's type is false: bools and triggers answer only If and
// IfNot, numbers only the four comparisons.
bool Animator::Holds(const CompiledCondition& c, const CompiledTransition& t, std::uint32_t index) const {
    using Mode = AnimatorCondition::Mode;
    // A missing parameter fails the condition even for IfNot. The type passed is a filler, as the
    // warning names a type only for a parameter that exists.
    if (c.slot == kMissing) {
        ReportMissing(transitions[t.source].conditions[index].parameter, AnimatorParameterType::Bool);
        return false;
    }
    const Value& value = values_[static_cast<std::size_t>(c.slot)];
    float number = 0;
    switch (value.type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: return c.mode == Mode::IfNot ? !value.b : c.mode == Mode::If && value.b;
        case AnimatorParameterType::Float: number = value.f; break;
        case AnimatorParameterType::Int: number = static_cast<float>(value.i); break;
    }
    switch (c.mode) {
        case Mode::Greater: return number > c.threshold;
        case Mode::Less: return number < c.threshold;
        case Mode::Equals: return number == c.threshold;
        case Mode::NotEqual: return number != c.threshold;
        default: return false;
    }
}

// Clears each trigger named in the taken transition's conditions, whatever the mode, so that one
// firing does not drive a second transition. Triggers it does not name stay set.
void Animator::ConsumeTriggers(const CompiledTransition& t) {
    for (std::uint32_t i = 0; i < t.conditionCount; ++i) {
        const int slot = conditions_[t.firstCondition + i].slot;
        if (slot == kMissing) continue;
        Value& value = values_[static_cast<std::size_t>(slot)];
        if (value.type == AnimatorParameterType::Trigger) Assign(value.b, false);
    }
}

// After a reload every value starts again; when the list has grown, the names it still
// declares keep their values.
void Animator::RebuildValues() const {
    if (!built_) {
        values_.clear();
        slots_.clear();
        built_ = true;
    }
    std::vector<Value> values;
    values.reserve(parameters.size());
    decltype(slots_) slots;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const AnimatorParameter& p = parameters[i];
        // Only the first of several parameters with one name gets the slot. Later ones still push
        // a value, so that slot numbers stay equal to positions in parameters.
        const bool first = slots.try_emplace(p.name, static_cast<int>(i)).second;
        auto kept = first ? slots_.find(p.name) : slots_.end();
        values.push_back(kept != slots_.end() ? values_[static_cast<std::size_t>(kept->second)]
                                              : Value{p.type, p.defaultFloat, p.defaultInt, p.defaultBool, 0});
    }
    values_.swap(values);
    slots_.swap(slots);
    // Slots stored earlier may no longer fit. The version lets their holders notice, and the
    // raised writes_ ends OnFrame's shortcut for a settled state.
    ++valuesVersion_;
    ++writes_;
}

int Animator::SlotOf(std::string_view name) const {
    SyncValues();
    auto it = slots_.find(name);
    return it == slots_.end() ? kMissing : it->second;
}

// The pointer is valid only until the values are rebuilt, which replaces their storage.
Animator::Value* Animator::Find(std::string_view name) {
    const int slot = SlotOf(name);
    return slot == kMissing ? nullptr : &values_[static_cast<std::size_t>(slot)];
}

const Animator::Value* Animator::Find(std::string_view name) const { return const_cast<Animator*>(this)->Find(name); }

// Warns once per name, whichever of the two faults comes first, so that a call made on every frame
// does not flood the log.
void Animator::ReportMissing(std::string_view name, AnimatorParameterType type) const {
    if (reported_.count(name)) return;
    reported_.emplace(name);
    const std::string owner = sceneObject().name();
    if (Find(name)) {
        Debug::Warn("Animator on '" + owner + "': parameter '" + std::string(name) + "' is not a " + TypeName(type));
    } else {
        Debug::Warn("Animator on '" + owner + "': parameter '" + std::string(name) + "' does not exist");
    }
}

// The declared type must match exactly, with no conversion between Float and Int. On null, setters
// do nothing and getters return false or 0.
Animator::Value* Animator::Writable(std::string_view name, AnimatorParameterType type) {
    Value* value = Find(name);
    if (value && value->type == type) return value;
    ReportMissing(name, type);
    return nullptr;
}

const Animator::Value* Animator::Readable(std::string_view name, AnimatorParameterType type) const {
    return const_cast<Animator*>(this)->Writable(name, type);
}

// An id holds the position of its name in handleNames_, not a slot, so it outlives rebuilds. A
// name not declared yet is accepted.
AnimatorParameterId Animator::ParameterId(std::string_view name) {
    for (std::size_t i = 0; i < handleNames_.size(); ++i) {
        if (handleNames_[i] == name) return {this, static_cast<std::uint32_t>(i)};
    }
    handleNames_.emplace_back(name);
    // The new name has no entry in handleSlots_ yet; this value stands for no real version, so the
    // next use refreshes the slots.
    handlesVersion_ = ~0ull;
    return {this, static_cast<std::uint32_t>(handleNames_.size() - 1)};
}

void Animator::RefreshHandles() const {
    handleSlots_.resize(handleNames_.size());
    for (std::size_t i = 0; i < handleNames_.size(); ++i) handleSlots_[i] = SlotOf(handleNames_[i]);
    handlesVersion_ = valuesVersion_;
}

Animator::Value* Animator::Writable(AnimatorParameterId id, AnimatorParameterType type) {
    if (id.owner_ != this || id.handle_ >= handleNames_.size())
        throw std::logic_error("Animator on '" + sceneObject().name() + "': a parameter id it did not make");
    // Syncing can raise valuesVersion_, so it comes before the comparison.
    SyncValues();
    if (handlesVersion_ != valuesVersion_) RefreshHandles();
    const int slot = handleSlots_[id.handle_];
    if (slot != kMissing) {
        Value& value = values_[static_cast<std::size_t>(slot)];
        if (value.type == type) return &value;
    }
    ReportMissing(handleNames_[id.handle_], type);
    return nullptr;
}

void Animator::SetFlag(std::string_view name, bool value) {
    if (Value* v = Writable(name, AnimatorParameterType::Bool)) Assign(v->b, value);
}

bool Animator::GetFlag(std::string_view name) const {
    const Value* v = Readable(name, AnimatorParameterType::Bool);
    return v && v->b;
}

void Animator::SetNumber(std::string_view name, float value) {
    if (Value* v = Writable(name, AnimatorParameterType::Float)) Assign(v->f, value);
}

float Animator::GetNumber(std::string_view name) const {
    const Value* v = Readable(name, AnimatorParameterType::Float);
    return v ? v->f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Writable(name, AnimatorParameterType::Int)) Assign(v->i, value);
}

int Animator::GetInteger(std::string_view name) const {
    const Value* v = Readable(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

// Firing twice before the trigger is consumed leaves one set trigger, but fired goes up by 2.
void Animator::FireTrigger(std::string_view name) {
    if (Value* v = Writable(name, AnimatorParameterType::Trigger)) {
        Assign(v->b, true);
        ++v->fired;
    }
}

void Animator::ClearTrigger(std::string_view name) {
    if (Value* v = Writable(name, AnimatorParameterType::Trigger)) Assign(v->b, false);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Value* v = Readable(name, AnimatorParameterType::Trigger);
    return v && v->b;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    Value* v = Writable(name, AnimatorParameterType::Trigger);
    if (!v || !v->b) return false;
    Assign(v->b, false);
    return true;
}

// Consuming or clearing a trigger does not lower the count, so comparing two readings shows
// firings that came and went between them.
std::int64_t Animator::TriggerCount(std::string_view name) const {
    const Value* v = Readable(name, AnimatorParameterType::Trigger);
    return v ? v->fired : 0;
}

void Animator::SetFlag(AnimatorParameterId id, bool value) {
    if (Value* v = Writable(id, AnimatorParameterType::Bool)) Assign(v->b, value);
}

bool Animator::GetFlag(AnimatorParameterId id) const {
    const Value* v = const_cast<Animator*>(this)->Writable(id, AnimatorParameterType::Bool);
    return v && v->b;
}

void Animator::SetNumber(AnimatorParameterId id, float value) {
    if (Value* v = Writable(id, AnimatorParameterType::Float)) Assign(v->f, value);
}

void Animator::SetInteger(AnimatorParameterId id, int value) {
    if (Value* v = Writable(id, AnimatorParameterType::Int)) Assign(v->i, value);
}

void Animator::FireTrigger(AnimatorParameterId id) {
    if (Value* v = Writable(id, AnimatorParameterType::Trigger)) {
        Assign(v->b, true);
        ++v->fired;
    }
}

}  // namespace engine
