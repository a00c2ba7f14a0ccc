#include "game/autoplay/Autoplayer.h"

#include "engine/core/World.h"

Autoplayer::Autoplayer(engine::World& world) : world_(world) {}

Autoplayer::~Autoplayer() = default;

void Autoplayer::Poll(std::int64_t, engine::InputFrame&) {}

std::string Autoplayer::Activity() const { return "idle"; }
