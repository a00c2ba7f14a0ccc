#include "platform/desktop/FigurePoser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/Animator.h"

namespace platform {
namespace {

using engine::Matrix4;
using engine::Vector3;

bool NameHas(const std::string& name, std::initializer_list<const char*> words) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return lower.find(w) != std::string::npos; });
}

Matrix4 Compose(const Vector3& position, const Vector3& euler, const Vector3& scale) {
    Matrix4 m = glm::translate(Matrix4(1), position);
    m *= glm::mat4_cast(engine::Quat::Euler(euler));
    return glm::scale(m, scale);
}

}  // namespace

FigurePoser::Motion FigurePoser::MotionFrom(const engine::Animator* animator) {
    Motion motion;
    if (!animator)
        return motion;
    using Type = engine::AnimatorParameterType;
    for (const engine::AnimatorParameter& p : animator->parameters) {
        if (p.type == Type::Float) {
            float value = animator->GetNumber(p.name);
            if (NameHas(p.name, {"speed", "move", "run", "vertical"}))
                motion.speed = std::max(motion.speed, std::clamp(std::fabs(value), 0.0f, 1.0f));
            else if (NameHas(p.name, {"turn", "horizontal"}))
                motion.turn = std::clamp(value, -1.0f, 1.0f);
        } else if (p.type == Type::Bool && animator->GetFlag(p.name)) {
            if (NameHas(p.name, {"glide", "fly", "jump", "air"}))
                motion.spread = 1;
            if (NameHas(p.name, {"sleep", "sit", "dead", "die", "rest"}))
                motion.crouch = 1;
            if (NameHas(p.name, {"run", "walk", "move"}))
                motion.speed = std::max(motion.speed, 1.0f);
        }
    }
    return motion;
}

std::vector<Matrix4> FigurePoser::Pose(const FigureModel& model, const Motion& m, float time) {
    using Role = FigureModel::Role;
    const float cycle = time * (6 + 10 * m.speed);
    const float bob = std::sin(cycle * 2) * 0.025f * m.speed;
    const float swing = std::sin(cycle) * 40 * m.speed;
    Matrix4 root = glm::translate(Matrix4(1), Vector3(0, bob - 0.12f * m.crouch, 0));
    root *= glm::mat4_cast(engine::Quat::Euler(Vector3(0, m.turn * 15, -m.turn * 12)));
    root = glm::scale(root, Vector3(1, 1 - 0.25f * m.crouch, 1));

    std::vector<Matrix4> out;
    out.reserve(model.parts.size());
    for (const FigureModel::Part& part : model.parts) {
        Vector3 euler = part.rotation, position = part.position, scale = part.scale;
        switch (part.role) {
            case Role::FrontLeg:
            case Role::BackLeg: {
                float phase = (part.role == Role::FrontLeg ? 1.0f : -1.0f) * part.side;
                euler.x += swing * phase;
                euler.z += part.side * 70 * m.spread;
                position.x += part.side * 0.08f * m.spread;
                break;
            }
            case Role::Tail:
                euler.y += std::sin(time * 3) * 8 + m.turn * 20;
                euler.x -= 25 * m.spread;
                break;
            case Role::Membrane:
                scale *= m.spread;  // only a gliding figure shows it
                break;
            case Role::Ear:
                euler.z += part.side * 25 * m.crouch;
                break;
            default:
                break;
        }
        out.push_back(root * Compose(position, euler, scale));
    }
    return out;
}

}  // namespace platform
