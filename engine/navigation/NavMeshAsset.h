#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// Loads a baked navigation mesh into the world's navigation when its object wakes, and
// drops it again when destroyed (if no other mesh replaced it meanwhile). `file` is
// relative to the content folder unless absolute.
class NavMeshAsset : public Component {
public:
    std::string file;

    void Visit(FieldVisitor& v) override;
    void OnCreate() override;
    void OnRemove() override;

    bool loaded() const { return loadedVersion_ != 0; }

private:
    std::string ResolvedPath() const;

    std::uint32_t loadedVersion_ = 0;
};

}  // namespace engine
