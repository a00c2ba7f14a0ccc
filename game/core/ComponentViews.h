#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/GamePart.h"
#include "game/core/Managers.h"

// Components as the layers below them see them: a View is an interface declared below a
// component's layer and implemented by the component, which enrols itself when it is
// created. Find answers for the component a Ref (a registry slot such as
// Managers::playerManager, or a manager's field) holds, and never for one that is gone; the
// View returned lives as long as its component.
template <class View>
class ComponentViews : public GamePart {
public:
    explicit ComponentViews(engine::World&) {}
    static ComponentViews& Of(Managers& managers) { return managers.Part<ComponentViews>(); }
    static ComponentViews& Of(engine::World& world) { return Of(Managers::Of(world)); }

    template <class Owner>
    void Enrol(Owner& owner, View& view) {
        const void* key = &owner;
        std::erase_if(entries_, [key](const Entry& e) { return !e.owner || e.key == key; });
        entries_.push_back(Entry{key, engine::Ref<engine::Component>(&owner), &view});
    }

    // The type of `held` may be incomplete here.
    template <class Held>
    View* Find(const engine::Ref<Held>& held) const {
        const void* key = held.get();
        if (!key) return nullptr;
        for (const Entry& e : entries_) {
            if (e.key == key && e.owner) return e.view;
        }
        return nullptr;
    }

private:
    struct Entry {
        const void* key;
        engine::Ref<engine::Component> owner;
        View* view;
    };
    std::vector<Entry> entries_;
};
