#pragma once

#include <cstdint>
#include <string>

#include "engine/input/IInputSource.h"

namespace engine {
class World;
}

// Plays the game the way a person does: it looks at the world's state to decide, and acts
// only through the input a player has (axes, buttons, pointer presses on the interface).
class Autoplayer : public engine::IInputSource {
public:
    explicit Autoplayer(engine::World& world);
    ~Autoplayer() override;

    void Poll(std::int64_t frameCount, engine::InputFrame& frame) override;

    // What it is doing now, a few words for a progress line ("to the hollow", "storing food").
    std::string Activity() const;

private:
    engine::World& world_;
};
