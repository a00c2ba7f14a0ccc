#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Object;

// Object references while fields are read or written. Reading binds ids (from a file, or
// the originals' instance ids while copying) to the new objects and resolves every
// reference once all objects exist. Writing names each target by its instance id and
// remembers it, so that a copy can point at the same outside object as its original.
class RefContext {
public:
    using Assign = std::function<bool(Object*)>;  // false: the target has the wrong type

    // Keeps a Ref to `object`, which may go before the context does.
    void Bind(std::int64_t id, Object& object);
    bool IsBound(std::int64_t id) const { return bound_.count(id) != 0; }
    // `assign` is kept until ResolveAll: whatever it writes to must outlive that call.
    void Defer(std::int64_t id, Assign assign, std::string place);
    // Assigns every deferred reference; throws ContentError naming the place of a dangling or
    // mistyped one (prefixed with `where`).
    void ResolveAll(const std::string& where);

    // The object's instance id, remembered for a later copy.
    std::int64_t IdOf(const Object& object);

private:
    struct Pending {
        std::int64_t id;
        Assign assign;
        std::string place;
    };
    std::unordered_map<std::int64_t, Ref<Object>> bound_;
    std::unordered_map<std::int64_t, Ref<Object>> seen_;
    std::vector<Pending> pending_;
};

}  // namespace engine
