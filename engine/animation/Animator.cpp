#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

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
    if (v.reading()) built_ = false;
}

void Animator::OnCreate() { EnsureValues(); }

void Animator::OnActivate() {
    if (states.empty()) {
        current_ = -1;
        return;
    }
    ResolveLengths();
    const int first = defaultState.empty() ? 0 : StateIndex(defaultState);
    EnterState(first < 0 ? 0 : first);
}

void Animator::OnFrame() {
    if (states.empty()) return;
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) EnterState(0);
    const float step = time().frameTime() * speed;
    stateTime_ += step;
    if (previous_ >= 0) {
        previousTime_ += step;
        fadeTime_ += step;
        if (fadeTime_ >= fade_) previous_ = -1;
    }
    EnsureCompiled();
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const CompiledTransition& compiled = compiled_[i];
        if (compiled.from != kAnyIndex && compiled.from != current_) continue;
        const AnimatorTransition& t = transitions[i];
        const int target = compiled.to;
        if (target < 0 || !CanLeave(t, compiled.from == kAnyIndex, target) || !ConditionsHold(t, compiled)) continue;
        ConsumeTriggers(t);
        EnterState(target, t.duration);
        ++transitionsTaken_;
        return;
    }
}

const AnimatorState* Animator::currentState() const {
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) return nullptr;
    return &states[current_];
}

bool Animator::IsInState(std::string_view name) const {
    const AnimatorState* state = currentState();
    return state && state->name == name;
}

float Animator::normalizedTime() const {
    const AnimatorState* state = currentState();
    if (!state) return 0;
    if (state->length <= 0) return 1;
    const float played = stateTime_ / state->length;
    if (!state->loop) return played < 1 ? played : 1;
    return played - static_cast<float>(static_cast<long long>(played));
}

bool Animator::Play(std::string_view stateName) {
    const int index = StateIndex(stateName);
    if (index < 0) return false;
    EnterState(index);
    return true;
}

int Animator::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Animator::EnterState(int index, float fade) {
    if (fade > 0 && current_ >= 0 && current_ != index) {
        previous_ = current_;
        previousTime_ = stateTime_;
        fade_ = fade;
        fadeTime_ = 0;
    } else {
        previous_ = -1;
    }
    current_ = index;
    stateTime_ = 0;
}

const AnimatorState* Animator::previousState() const {
    if (previous_ < 0 || previous_ >= static_cast<int>(states.size())) return nullptr;
    return &states[static_cast<std::size_t>(previous_)];
}

float Animator::blendWeight() const {
    if (!previousState() || fade_ <= 0) return 1;
    return std::clamp(fadeTime_ / fade_, 0.0f, 1.0f);
}

float Animator::ClipTime(const AnimatorState& state, float time, float clipDuration) {
    if (state.length <= 0 || clipDuration <= 0) return 0;
    const float played = time / state.length;
    if (!state.loop) return std::min(played, 1.0f) * clipDuration;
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

void Animator::EnsureCompiled() const {
    if (!built_) EnsureValues();
    if (compiledVersion_ == valuesVersion_ && compiled_.size() == transitions.size() &&
        compiledStates_ == states.data() && compiledStateCount_ == states.size() &&
        compiledTransitions_ == transitions.data())
        return;
    compiled_.clear();
    conditionValues_.clear();
    for (const AnimatorTransition& t : transitions) {
        CompiledTransition c;
        if (t.from != AnimatorTransition::kAnyState) {
            c.from = StateIndex(t.from);
            if (c.from < 0) c.from = kNoState;
        }
        c.to = StateIndex(t.to);
        c.firstCondition = conditionValues_.size();
        for (const AnimatorCondition& condition : t.conditions) {
            auto it = values_.find(condition.parameter);
            conditionValues_.push_back(it == values_.end() ? nullptr : &it->second);
        }
        compiled_.push_back(c);
    }
    compiledVersion_ = valuesVersion_;
    compiledStates_ = states.data();
    compiledStateCount_ = states.size();
    compiledTransitions_ = transitions.data();
}

bool Animator::CanLeave(const AnimatorTransition& t, bool fromAny, int target) const {
    const AnimatorState* state = currentState();
    if (!state) return false;
    if (fromAny && (!state->interruptible || target == current_)) return false;
    if (!t.hasExitTime) return true;
    // The exit time counts plays of the state, so a loop may leave after several.
    return state->length <= 0 || stateTime_ / state->length >= t.exitTime;
}

bool Animator::ConditionsHold(const AnimatorTransition& t, const CompiledTransition& compiled) const {
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
        if (!Holds(t.conditions[i], conditionValues_[compiled.firstCondition + i])) return false;
    }
    return true;
}

bool Animator::Holds(const AnimatorCondition& c, const Value* value) const {
    using Mode = AnimatorCondition::Mode;
    if (!value) value = Find(c.parameter);  // declared since, or missing (reported once)
    if (!value) {
        ReportMissing(c.parameter, AnimatorParameterType::Bool);
        return false;
    }
    float number = 0;
    switch (value->type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: return c.mode == Mode::IfNot ? !value->b : c.mode == Mode::If && value->b;
        case AnimatorParameterType::Float: number = value->f; break;
        case AnimatorParameterType::Int: number = static_cast<float>(value->i); break;
    }
    switch (c.mode) {
        case Mode::Greater: return number > c.threshold;
        case Mode::Less: return number < c.threshold;
        case Mode::Equals: return number == c.threshold;
        case Mode::NotEqual: return number != c.threshold;
        default: return false;
    }
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        Value* value = Find(c.parameter);
        if (value && value->type == AnimatorParameterType::Trigger) value->b = false;
    }
}

// Parameters declared after the values were built (by code, after OnCreate) join on a miss.
void Animator::EnsureValues() const {
    if (!built_) {
        values_.clear();
        ++valuesVersion_;
    }
    built_ = true;
    for (const AnimatorParameter& p : parameters) {
        values_.try_emplace(p.name, Value{p.type, p.defaultFloat, p.defaultInt, p.defaultBool, 0});
    }
}

Animator::Value* Animator::Find(std::string_view name) {
    if (!built_) EnsureValues();
    auto it = values_.find(name);
    if (it == values_.end() && values_.size() != parameters.size()) {
        EnsureValues();
        it = values_.find(name);
    }
    return it == values_.end() ? nullptr : &it->second;
}

const Animator::Value* Animator::Find(std::string_view name) const { return const_cast<Animator*>(this)->Find(name); }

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

Animator::Value* Animator::Writable(std::string_view name, AnimatorParameterType type) {
    Value* value = Find(name);
    if (value && value->type == type) return value;
    ReportMissing(name, type);
    return nullptr;
}

const Animator::Value* Animator::Readable(std::string_view name, AnimatorParameterType type) const {
    return const_cast<Animator*>(this)->Writable(name, type);
}

void Animator::SetFlag(std::string_view name, bool value) {
    if (Value* v = Writable(name, AnimatorParameterType::Bool)) v->b = value;
}

bool Animator::GetFlag(std::string_view name) const {
    const Value* v = Readable(name, AnimatorParameterType::Bool);
    return v && v->b;
}

void Animator::SetNumber(std::string_view name, float value) {
    if (Value* v = Writable(name, AnimatorParameterType::Float)) v->f = value;
}

float Animator::GetNumber(std::string_view name) const {
    const Value* v = Readable(name, AnimatorParameterType::Float);
    return v ? v->f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Writable(name, AnimatorParameterType::Int)) v->i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Value* v = Readable(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

void Animator::FireTrigger(std::string_view name) {
    if (Value* v = Writable(name, AnimatorParameterType::Trigger)) {
        v->b = true;
        ++v->fired;
    }
}

void Animator::ClearTrigger(std::string_view name) {
    if (Value* v = Writable(name, AnimatorParameterType::Trigger)) v->b = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Value* v = Readable(name, AnimatorParameterType::Trigger);
    return v && v->b;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    Value* v = Writable(name, AnimatorParameterType::Trigger);
    if (!v || !v->b) return false;
    v->b = false;
    return true;
}

std::int64_t Animator::TriggerCount(std::string_view name) const {
    const Value* v = Readable(name, AnimatorParameterType::Trigger);
    return v ? v->fired : 0;
}

}  // namespace engine
