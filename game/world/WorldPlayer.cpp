#include "game/world/WorldPlayer.h"

#include <algorithm>

#include "game/core/Managers.h"

IWorldPlayer* WorldPlayer::Of(Managers& managers) {
    const void* registered = managers.playerManager.get();
    return registered ? managers.Part<WorldPlayer>().Find(registered) : nullptr;
}

IWorldPlayer* WorldPlayer::Of(engine::World& world) { return Of(Managers::Of(world)); }

void WorldPlayer::Enrol(const void* key, engine::Component& manager, IWorldPlayer& player) {
    std::erase_if(entries_, [key](const Entry& e) { return !e.manager || e.key == key; });
    entries_.push_back(Entry{key, engine::Ref<engine::Component>(&manager), &player});
}

IWorldPlayer* WorldPlayer::Find(const void* key) const {
    for (const Entry& e : entries_) {
        if (e.key == key && e.manager) return e.player;
    }
    return nullptr;
}
