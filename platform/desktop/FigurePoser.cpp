/*
 * Turns an animator's state into one matrix per part of a figure, with nothing kept between calls.
 * MotionFrom boils the parameters and the current clip down to a few numbers, and Pose turns those
 * and the game time into transforms. Pose first builds a root matrix for the whole body, then
 * offsets each part by its role and puts the root in front. Parts have no parents, so what must
 * move together, such as head and jaw, is given the same offset separately.
 */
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

// Matches anywhere in the name, so "MoveSpeed" and "isRunning" both count. Only the name is
// lowered, so the words must be given in lower case.
bool NameHas(const std::string& name, std::initializer_list<const char*> words) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return lower.find(w) != std::string::npos; });
}

Matrix4 Compose(const Vector3& position, const Vector3& euler, const Vector3& scale) {
    Matrix4 m = glm::translate(Matrix4(1), position);
    m *= glm::mat4_cast(engine::Quat::Euler(euler));
    return glm::scale(m, scale);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The gait and action a state's clip stands for.
void FromClip(const std::string& clip, FigurePoser::Motion& motion) {
    using Action = FigurePoser::Action;
    const std::string name = Lower(clip);
    struct Entry {
        const char* clip;
        float speed;
        Action action;
    };
    static constexpr Entry kClips[] = {
        {"idle", 0, Action::None}, {"walk", 0.45f, Action::None}, {"run", 1, Action::None},
        {"bite", 0, Action::Bite}, {"attack", 0, Action::Bite},   {"lunge", 0, Action::Lunge},
        {"hurt", 0, Action::Hurt}, {"death", 0, Action::Death},   {"die", 0, Action::Death},
    };
    // The whole name must match, unlike the parameters. An unlisted clip leaves the motion as the
    // parameters set it, while a listed one replaces the speed, so "idle" stops the legs.
    for (const Entry& e : kClips) {
        if (name == e.clip) {
            motion.speed = e.speed;
            motion.action = e.action;
            return;
        }
    }
}

// 0 -> 1 -> 0 over an action's time.
float Swell(float t) { return std::sin(std::clamp(t, 0.0f, 1.0f) * 3.14159265f); }

// Starts and ends gently and stays at 1, where Swell comes back to 0: 0.25 gives 0.156, 0.5 gives
// 0.5.
float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

FigurePoser::Motion FigurePoser::MotionFrom(const engine::Animator* animator) {
    Motion motion;
    if (!animator) return motion;
    using Type = engine::AnimatorParameterType;
    for (const engine::AnimatorParameter& p : animator->parameters) {
        if (p.type == Type::Float) {
            // The size of the value counts for speed, so moving backwards at -0.6 gives 0.6; of
            // several such floats the largest wins.
            float value = animator->GetNumber(p.name);
            if (NameHas(p.name, {"speed", "move", "run", "vertical"}))
                motion.speed = std::max(motion.speed, std::clamp(std::fabs(value), 0.0f, 1.0f));
            else if (NameHas(p.name, {"turn", "horizontal"}))
                motion.turn = std::clamp(value, -1.0f, 1.0f);
        } else if (p.type == Type::Bool && animator->GetFlag(p.name)) {
            if (NameHas(p.name, {"glide", "fly", "jump", "air"})) motion.spread = 1;
            if (NameHas(p.name, {"sleep", "sit", "dead", "die", "rest"})) motion.crouch = 1;
            if (NameHas(p.name, {"run", "walk", "move"})) motion.speed = std::max(motion.speed, 1.0f);
        }
    }
    if (const engine::AnimatorState* state = animator->currentState()) {
        FromClip(state->clip, motion);
        motion.actionTime = animator->normalizedTime();
    }
    return motion;
}

std::vector<Matrix4> FigurePoser::Pose(const FigureModel& model, const Motion& m, float time) {
    using Role = FigureModel::Role;
    const float reach = model.Reach();
    const bool serpentine = std::any_of(model.parts.begin(), model.parts.end(),
                                        [](const FigureModel::Part& p) { return p.role == Role::Segment; });
    const bool dead = m.action == Action::Death;
    const float gait = dead ? 0 : m.speed;
    // In radians: 6 a second at rest and 16 at full speed. The body bobs twice for each full swing
    // of the legs.
    const float cycle = time * (6 + 10 * gait);
    const float bob = serpentine ? 0 : std::sin(cycle * 2) * 0.025f * gait;
    const float swing = std::sin(cycle) * 40 * gait;

    // Whole-body moves of the actions: a bite leans in, a lunge leaps, a hurt recoils, a death
    // rolls the body onto its side.
    const float f = Swell(m.actionTime);
    Vector3 shift(0, bob - 0.12f * m.crouch, 0), lean(0, m.turn * 15, -m.turn * 12);
    float jaw = 0, headDip = 0;
    switch (m.action) {
        case Action::Bite:
            shift.z += 0.12f * reach * f;
            lean.x += 8 * f;
            headDip = 15 * f;
            jaw = 35 * f;
            break;
        case Action::Lunge:
            shift.z += 0.3f * reach * f;
            shift.y += 0.08f * reach * f;
            lean.x -= 12 * f;
            jaw = 40 * f;
            break;
        case Action::Hurt:
            shift.z -= 0.12f * reach * f;
            lean.x -= 14 * f;
            lean.z += 10 * f;
            break;
        case Action::Death: {
            // Eased rather than swelled, so the body is still on its side when the time reaches 1.
            const float e = Ease(m.actionTime);
            lean.z += 90 * e;
            shift.y += 0.18f * reach * e;
            jaw = 20 * e;
            break;
        }
        case Action::None: break;
    }
    // The squash applies before the lean and the shift, so a full crouch takes a quarter off the
    // body's own height whichever way it leans.
    Matrix4 root = glm::translate(Matrix4(1), shift);
    root *= glm::mat4_cast(engine::Quat::Euler(lean));
    root = glm::scale(root, Vector3(1, 1 - 0.25f * m.crouch, 1));

    std::vector<Matrix4> out;
    out.reserve(model.parts.size());
    for (const FigureModel::Part& part : model.parts) {
        Vector3 euler = part.rotation, position = part.position, scale = part.scale;
        if (serpentine && !dead) {
            // A wave runs down the body from head to tail; the head sways with it.
            const float along = position.z / reach * 3.14159265f;
            const float wave = std::sin(time * (2 + 7 * m.speed) + along);
            const float damp = part.role == Role::Segment ? 1.0f : 0.35f;
            position.x += wave * 0.07f * reach * (0.25f + m.speed) * damp;
            // The cosine is the slope of the sine above, so each link turns to follow the bend;
            // the 0.25 keeps a resting snake swaying.
            euler.y += std::cos(time * (2 + 7 * m.speed) + along) * 25 * damp * (0.25f + m.speed);
            // actionTime also runs in clips such as "idle", so without the check on the action a
            // resting snake would rear up.
            if (part.role != Role::Segment && m.action != Action::None)
                position.y += 0.12f * reach * f;  // rears up to strike
        }
        switch (part.role) {
            case Role::FrontLeg:
            case Role::BackLeg: {
                // Left front and right back both get -1, the other two +1, so diagonal legs swing
                // together as in a trot.
                float phase = (part.role == Role::FrontLeg ? 1.0f : -1.0f) * part.side;
                euler.x += swing * phase;
                euler.z += part.side * 70 * m.spread + (dead ? part.side * 25 : 0);
                position.x += part.side * 0.08f * m.spread;
                break;
            }
            case Role::Tail:
                euler.y += std::sin(time * 3) * 8 + m.turn * 20;
                euler.x -= 25 * m.spread;
                break;
            case Role::Membrane:
                // Without spread the part shrinks to nothing but still gets its matrix, so the
                // results stay in step with the parts.
                scale *= m.spread;  // only a gliding figure shows it
                break;
            case Role::Ear:
                euler.z += part.side * 25 * m.crouch;
                euler.x -= 30 * (m.action == Action::Hurt ? f : 0);
                break;
            case Role::Head: euler.x += headDip; break;
            case Role::Jaw:
                euler.x += headDip + jaw;
                // Slides the jaw down as it opens: at 35 degrees by a tenth of the part's height
                // scale, at a lunge's 40 by 0.114 of it.
                position.y -= 0.1f * part.scale.y * jaw / 35;
                break;
            default: break;
        }
        out.push_back(root * Compose(position, euler, scale));
    }
    return out;
}

}  // namespace platform
