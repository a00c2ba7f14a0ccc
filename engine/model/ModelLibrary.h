#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/WorldSystem.h"
#include "engine/model/SkinnedModel.h"

namespace engine {

class World;

// The world's skinned models by name, read once from content/models/NAME.glb and shared by
// every object showing them. A name without a file, or a file that does not read, gives
// null (logged once).
class ModelLibrary : public WorldSystem {
public:
    explicit ModelLibrary(World& world) : world_(world) {}

    std::shared_ptr<const SkinnedModel> Get(std::string_view name);
    // Whether content has a model of that name (without reading it).
    bool Exists(std::string_view name) const;

private:
    std::string PathOf(std::string_view name) const;

    World& world_;
    std::map<std::string, std::shared_ptr<const SkinnedModel>, std::less<>> models_;
};

}  // namespace engine
