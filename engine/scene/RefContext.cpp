/*
 * Collects reference assignments while objects are built and carries them out in one pass once
 * their targets exist.
 */
#include "engine/scene/RefContext.h"

#include "engine/core/Object.h"
#include "engine/scene/ContentError.h"

namespace engine {

void RefContext::Bind(std::int64_t id, Object& object) { bound_[id] = Ref<Object>(&object); }

void RefContext::Defer(std::int64_t id, Assign assign, std::string place) {
    pending_.push_back({id, std::move(assign), std::move(place)});
}

std::int64_t RefContext::IdOf(const Object& object) {
    auto id = object.instanceId();
    // emplace keeps the first entry when the same id is asked for again.
    seen_.emplace(id, Ref<Object>(const_cast<Object*>(&object)));
    return id;
}

void RefContext::ResolveAll(const std::string& where) {
    std::vector<Pending> pending;
    // Emptied up front, so no assignment stays queued if one of them throws.
    pending.swap(pending_);
    for (auto& p : pending) {
        Object* target = nullptr;
        // Bound ids come first: while copying, an original with id 7 can be in both maps and must
        // resolve to its copy.
        if (auto it = bound_.find(p.id); it != bound_.end()) {
            target = it->second.get();
        } else if (auto seen = seen_.find(p.id); seen != seen_.end()) {
            target = seen->second.get();
        }
        if (!target) {
            throw ContentError(where + ": " + p.place + ": reference to unknown id " + std::to_string(p.id));
        }
        if (!p.assign(target)) {
            throw ContentError(where + ": " + p.place + ": id " + std::to_string(p.id) +
                               " does not refer to an object of the field's type");
        }
    }
}

}  // namespace engine
