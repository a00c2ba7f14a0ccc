#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace forestgen {

// Copies hand-tuned objects (the squirrel, its camera, the billboards) out of a scene file,
// so that they are defined once. Ids are renumbered into the caller's range, and so are
// the references to them; which component fields are references is asked of the
// component types themselves.
class RigImporter {
public:
    using Json = nlohmann::json;

    // Throws std::runtime_error naming the file when it cannot be read or parsed.
    explicit RigImporter(const std::string& scenePath);

    // Copies of the named top-level objects, in the order given. Their ids become nextId
    // onwards (nextId is advanced). Throws std::runtime_error when an object is missing or
    // refers to an object outside the copied ones.
    Json Take(const std::vector<std::string>& names, std::int64_t& nextId);
    // The new id of an object id of the rig file (after Take).
    std::int64_t NewId(std::int64_t oldId) const;

private:
    void CollectIds(const Json& object, std::int64_t& nextId);
    void Remap(Json& object) const;
    void RemapComponent(Json& component) const;
    std::int64_t Mapped(const Json& value, const std::string& where) const;

    std::string path_;
    Json scene_;
    std::map<std::int64_t, std::int64_t> ids_;
};

// Registers the engine's and the game's component types, once.
void RegisterComponentTypes();

// Whether the field `key` of the component type is an object reference (or a list of them).
bool IsReferenceField(const std::string& typeName, const std::string& key, bool list);

}  // namespace forestgen
