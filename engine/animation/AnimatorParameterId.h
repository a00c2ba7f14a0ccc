#pragma once

#include <cstdint>

namespace engine {

class Animator;

// One parameter of one animator, looked up by name once (Animator::ParameterId) so that
// the reads and writes of every frame need no search. It stays valid as long as the
// animator that made it, across reloads of its parameter list; a name that is not
// declared reads as missing until the list declares it.
class AnimatorParameterId {
public:
    // Refers to no parameter: an animator given it throws std::logic_error.
    AnimatorParameterId() = default;

    friend bool operator==(const AnimatorParameterId&, const AnimatorParameterId&) = default;

private:
    friend class Animator;
    AnimatorParameterId(const Animator* owner, std::uint32_t handle) : owner_(owner), handle_(handle) {}

    const Animator* owner_ = nullptr;
    std::uint32_t handle_ = 0;
};

}  // namespace engine
