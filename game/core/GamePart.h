#pragma once

// A piece of one world's game state kept by that world's Managers (Managers::Part<T>):
// created on first use with the world, destroyed with it.
class GamePart {
public:
    virtual ~GamePart() = default;
};
