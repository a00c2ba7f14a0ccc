#pragma once

#include <cstdint>
#include <random>

#include "engine/input/IInputSource.h"

// A restless player from a seed: taps Submit through the title menu and the loading screen,
// then walks about with changing axes, jumps, holds and taps the action keys and moves and
// presses the mouse in the middle of the screen. The same seed gives the same input.
class SeededPlayer : public engine::IInputSource {
public:
    explicit SeededPlayer(std::uint32_t seed) : random_(seed) {}

    void Poll(std::int64_t frameCount, engine::InputFrame& frame) override;

private:
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::mt19937 random_;
    float horizontal_ = 0, vertical_ = 0;
    std::int64_t nextTurn_ = 0;
    bool jumpHeld_ = false;
    bool mouseDown_ = false;
};
