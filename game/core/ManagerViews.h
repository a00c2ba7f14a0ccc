#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/GamePart.h"
#include "game/core/Managers.h"

// One world's managers as the layers below them see them: a View is an interface declared
// below a manager's layer and implemented by the manager, which enrols itself when it is
// created. Find answers only for the manager the Managers registry holds, and never for one
// that is gone; the View returned lives as long as its manager.
template <class View>
class ManagerViews : public GamePart {
public:
    explicit ManagerViews(engine::World&) {}
    static ManagerViews& Of(Managers& managers) { return managers.Part<ManagerViews>(); }

    template <class Manager>
    void Enrol(Manager& manager, View& view) {
        const void* key = &manager;
        std::erase_if(entries_, [key](const Entry& e) { return !e.manager || e.key == key; });
        entries_.push_back(Entry{key, engine::Ref<engine::Component>(&manager), &view});
    }

    // `registered` is the registry's slot (e.g. Managers::playerManager); its type may be
    // incomplete here.
    template <class Manager>
    View* Find(const engine::Ref<Manager>& registered) const {
        const void* key = registered.get();
        if (!key) return nullptr;
        for (const Entry& e : entries_) {
            if (e.key == key && e.manager) return e.view;
        }
        return nullptr;
    }

private:
    struct Entry {
        const void* key;
        engine::Ref<engine::Component> manager;
        View* view;
    };
    std::vector<Entry> entries_;
};
