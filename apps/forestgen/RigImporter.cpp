/*
 * Lifts named objects out of a parsed scene file and renumbers them for use in another scene. Take
 * copies the objects, CollectIds fills a map from old ids to new ones, and Remap then rewrites ids
 * and references through that map. The JSON does not mark which integers are references, so each
 * candidate field is tried out on an instance of its component type from the registry. The map
 * outlives the call, which lets NewId answer for objects already taken.
 */
#include "apps/forestgen/RigImporter.h"

#include <fstream>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RefContext.h"
#include "game/wiring/GameComponents.h"

namespace forestgen {

void RegisterComponentTypes() {
    auto& registry = engine::ComponentRegistry::Global();
    // One game type stands for the whole set: once it is registered, later calls do nothing, so
    // callers may ask freely.
    if (!registry.Has("PlayerMove")) {
        engine::RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
    }
}

bool IsReferenceField(const std::string& typeName, const std::string& key, bool list) {
    RegisterComponentTypes();
    auto component = engine::ComponentRegistry::Global().Create(typeName);
    if (!component) return false;
    // A reference reads null (or a list of nulls) without complaint; no other field does.
    nlohmann::json probe = nlohmann::json::object();
    probe[key] = list ? nlohmann::json::array({nullptr}) : nlohmann::json(nullptr);
    engine::RefContext refs;
    engine::FieldVisitor v(engine::FieldVisitor::Mode::Read, probe, refs, typeName);
    try {
        component->Visit(v);
    } catch (const engine::ContentError&) {
        return false;
    }
    // A key the component never asks for raises no error either, so the probe counts only if Visit
    // really read it.
    return v.visited().count(key) != 0;
}

RigImporter::RigImporter(const std::string& scenePath) : path_(scenePath) {
    std::ifstream in(scenePath, std::ios::binary);
    if (!in) throw std::runtime_error(scenePath + ": cannot be read");
    try {
        scene_ = Json::parse(in);
    } catch (const Json::parse_error& e) {
        throw std::runtime_error(scenePath + ": " + e.what());
    }
    // Take walks this list without checking it again.
    if (!scene_.contains("objects") || !scene_["objects"].is_array())
        throw std::runtime_error(scenePath + ": has no object list");
}

RigImporter::Json RigImporter::Take(const std::vector<std::string>& names, std::int64_t& nextId) {
    Json out = Json::array();
    for (const std::string& name : names) {
        const Json* found = nullptr;
        for (const Json& o : scene_["objects"]) {
            if (o.value("name", std::string()) == name) {
                found = &o;
                break;
            }
        }
        if (!found) throw std::runtime_error(path_ + ": has no object \"" + name + "\"");
        out.push_back(*found);
    }
    // Every id has to be in the map before the first rewrite, because an object may refer to one
    // that comes later in the list.
    for (const Json& o : out) CollectIds(o, nextId);
    for (Json& o : out) Remap(o);
    return out;
}

std::int64_t RigImporter::NewId(std::int64_t oldId) const {
    auto it = ids_.find(oldId);
    if (it == ids_.end()) throw std::runtime_error(path_ + ": no copied object has id " + std::to_string(oldId));
    return it->second;
}

void RigImporter::CollectIds(const Json& object, std::int64_t& nextId) {
    // Numbers run object, then its components, then its children: with nextId at 100, an object
    // with one component and one plain child gives 100, 101 and 102.
    if (object.contains("id")) ids_[object["id"].get<std::int64_t>()] = nextId++;
    for (const Json& c : object.value("components", Json::array())) {
        if (c.contains("id")) ids_[c["id"].get<std::int64_t>()] = nextId++;
    }
    for (const Json& child : object.value("children", Json::array())) CollectIds(child, nextId);
}

std::int64_t RigImporter::Mapped(const Json& value, const std::string& where) const {
    auto it = ids_.find(value.get<std::int64_t>());
    // An unmapped id is refused rather than kept, since the old number could belong to a different
    // object in the new scene.
    if (it == ids_.end()) {
        throw std::runtime_error(path_ + ": " + where + " refers to id " + value.dump() +
                                 ", which is not among the copied objects");
    }
    return it->second;
}

void RigImporter::Remap(Json& object) const {
    if (object.contains("id")) object["id"] = Mapped(object["id"], "an object id");
    if (object.contains("components")) {
        for (Json& c : object["components"]) RemapComponent(c);
    }
    if (object.contains("children")) {
        for (Json& child : object["children"]) Remap(child);
    }
}

void RigImporter::RemapComponent(Json& component) const {
    const std::string type = component.value("type", std::string());
    for (auto& [key, value] : component.items()) {
        const std::string where = type + "." + key;
        if (key == "id") {
            // The component's own id needs no probe; it was mapped together with its object's.
            value = Mapped(value, where);
        } else if (value.is_number_integer() && IsReferenceField(type, key, false)) {
            // A plain number, such as a count, fails the probe and keeps its value, even if it
            // happens to equal a mapped id.
            value = Mapped(value, where);
        } else if (value.is_array() && !value.empty() && value[0].is_number_integer() &&
                   IsReferenceField(type, key, true)) {
            for (Json& e : value) {
                if (!e.is_null()) e = Mapped(e, where);
            }
        }
    }
}

}  // namespace forestgen
