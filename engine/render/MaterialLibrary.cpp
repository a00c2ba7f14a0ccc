/*
 * Hands out one shared Material per name from a map that fills on demand: Get looks there first
 * and calls Load on a miss, while Add puts a ready material in directly.
 */
#include "engine/render/MaterialLibrary.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/io/DurableFiles.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/ObjectReader.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

const std::shared_ptr<Material>& MaterialLibrary::Get(std::string_view name) {
    if (auto it = materials_.find(name); it != materials_.end()) return it->second;
    std::string key(name);
    // Load runs before the insertion, so when it throws nothing is stored and the next Get tries
    // again.
    return materials_.emplace(key, Load(key)).first->second;
}

const std::shared_ptr<Material>& MaterialLibrary::Add(Material material) {
    auto shared = std::make_shared<Material>(std::move(material));
    // The name is read before the pointer moves into the slot. Replacing changes what earlier
    // references from Get show, but holders of the old shared_ptr keep the old material.
    auto& slot = materials_[shared->name];
    slot = std::move(shared);
    return slot;
}

std::shared_ptr<Material> MaterialLibrary::Load(const std::string& name) {
    auto material = std::make_shared<Material>(name);
    std::string path = world_.scenes().content().PathOf("materials/" + name + ".material.json");
    const DurableFiles& files = DurableFiles::Durable();
    if (!files.Exists(path)) {
        Debug::Warn("Material '" + name + "' has no file " + path + "; using defaults");
        return material;
    }
    Json json = ObjectReader::ParseFile(path);
    if (json.is_discarded() || !json.is_object()) throw ContentError(path + ": not a JSON object");
    RefContext refs;
    FieldVisitor reader(FieldVisitor::Mode::Read, json, refs, path);
    material->Visit(reader);
    // Visit may have read another name from the file; the lookup name wins, so the material
    // matches its key.
    material->name = name;
    return material;
}

}  // namespace engine
