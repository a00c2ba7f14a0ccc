#pragma once

#include "engine/core/Component.h"
#include "game/core/Managers.h"

// The Managers of a component's world, found on first use and kept: for components that
// reach the registry every frame. A copy finds them again (it may live in another world).
class ManagersRef {
public:
    ManagersRef() = default;
    ManagersRef(const ManagersRef&) {}
    ManagersRef& operator=(const ManagersRef&) {
        managers_ = nullptr;
        return *this;
    }

    Managers& Of(const engine::Component& owner) const {
        if (!managers_) managers_ = &Managers::Of(owner.world());
        return *managers_;
    }

private:
    mutable Managers* managers_ = nullptr;
};
