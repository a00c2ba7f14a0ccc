#include "engine/animation/Animator.h"

#include "engine/core/Debug.h"

namespace engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

void Animator::Visit(FieldVisitor& v) {
    v.Field("controller", controller);
    v.Field("parameters", parameters);
    v.Field("speed", speed);
    if (v.reading())
        built_ = false;
}

void Animator::OnCreate() {
    EnsureValues();
}

// Parameters declared after the values were built (by code, after OnCreate) join on a miss.
void Animator::EnsureValues() const {
    if (!built_)
        values_.clear();
    built_ = true;
    for (const AnimatorParameter& p : parameters) {
        values_.try_emplace(p.name, Value{p.type, p.defaultFloat, p.defaultInt, p.defaultBool, 0});
    }
}

Animator::Value* Animator::Find(std::string_view name) {
    if (!built_)
        EnsureValues();
    auto it = values_.find(std::string(name));
    if (it == values_.end() && values_.size() != parameters.size()) {
        EnsureValues();
        it = values_.find(std::string(name));
    }
    return it == values_.end() ? nullptr : &it->second;
}

const Animator::Value* Animator::Find(std::string_view name) const {
    return const_cast<Animator*>(this)->Find(name);
}

void Animator::ReportMissing(std::string_view name, AnimatorParameterType type) const {
    if (reported_.count(name))
        return;
    reported_.emplace(name);
    const std::string owner = sceneObject().name();
    if (Find(name)) {
        Debug::LogWarning("Animator on '" + owner + "': parameter '" + std::string(name) +
                          "' is not a " + TypeName(type));
    } else {
        Debug::LogWarning("Animator on '" + owner + "': parameter '" + std::string(name) +
                          "' does not exist");
    }
}

Animator::Value* Animator::Writable(std::string_view name, AnimatorParameterType type) {
    Value* value = Find(name);
    if (value && value->type == type)
        return value;
    ReportMissing(name, type);
    return nullptr;
}

const Animator::Value* Animator::Readable(std::string_view name, AnimatorParameterType type) const {
    return const_cast<Animator*>(this)->Writable(name, type);
}

void Animator::SetFlag(std::string_view name, bool value) {
    if (Value* v = Writable(name, AnimatorParameterType::Bool))
        v->b = value;
}

bool Animator::GetFlag(std::string_view name) const {
    const Value* v = Readable(name, AnimatorParameterType::Bool);
    return v && v->b;
}

void Animator::SetNumber(std::string_view name, float value) {
    if (Value* v = Writable(name, AnimatorParameterType::Float))
        v->f = value;
}

float Animator::GetNumber(std::string_view name) const {
    const Value* v = Readable(name, AnimatorParameterType::Float);
    return v ? v->f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Writable(name, AnimatorParameterType::Int))
        v->i = value;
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
    if (Value* v = Writable(name, AnimatorParameterType::Trigger))
        v->b = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Value* v = Readable(name, AnimatorParameterType::Trigger);
    return v && v->b;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    Value* v = Writable(name, AnimatorParameterType::Trigger);
    if (!v || !v->b)
        return false;
    v->b = false;
    return true;
}

std::int64_t Animator::TriggerCount(std::string_view name) const {
    const Value* v = Readable(name, AnimatorParameterType::Trigger);
    return v ? v->fired : 0;
}

}  // namespace engine
