#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/WorldSystem.h"
#include "engine/render/Material.h"

namespace engine {

class World;

// The world's shared materials by name. A material is read from
// content/materials/NAME.material.json the first time it is asked for; a name without a
// file gets a default material of that name (logged once), so every renderer naming it
// shares one object.
class MaterialLibrary : public WorldSystem {
public:
    // A system of `world`, which outlives it.
    explicit MaterialLibrary(World& world) : world_(world) {}

    // The shared material of this name, never null. Throws ContentError for a malformed
    // material file. The returned reference lives as long as the library; the material as
    // long as someone shares it (a renderer keeps its own shared_ptr).
    const std::shared_ptr<Material>& Get(std::string_view name);
    // Adds or replaces a shared material (tests, generated content); returns it as Get does.
    const std::shared_ptr<Material>& Add(Material material);
    bool Contains(std::string_view name) const { return materials_.count(name) != 0; }

private:
    std::shared_ptr<Material> Load(const std::string& name);

    World& world_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace engine
