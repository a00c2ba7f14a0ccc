#pragma once

#include <memory>
#include <string>

#include "engine/model/SkinnedModel.h"

namespace engine {

// Reads a skinned, animated model from a binary glTF file: the first skinned mesh's
// triangles (positions, normals, colours, four joints and weights per vertex), its skin's
// joints and every animation of those joints. Throws ContentError naming the file when it
// cannot be read or is not such a model.
class ModelFile {
public:
    static std::shared_ptr<const SkinnedModel> Load(const std::string& path, const std::string& name);
};

}  // namespace engine
