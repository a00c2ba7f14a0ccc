/*
 * Maps a model name to its file, loads it on first request and keeps the outcome, so later
 * requests share one model without touching the disk. Content errors become a warning and a null
 * entry, so callers must test what Get returns.
 */
#include "engine/model/ModelLibrary.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/model/ModelFile.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

std::string ModelLibrary::PathOf(std::string_view name) const {
    return world_.scenes().content().PathOf("models/" + std::string(name) + ".glb");
}

bool ModelLibrary::Exists(std::string_view name) const {
    std::error_code error;
    // With an error_code, a path that cannot be examined counts as absent instead of throwing.
    return std::filesystem::is_regular_file(PathOf(name), error);
}

std::shared_ptr<const SkinnedModel> ModelLibrary::Get(std::string_view name) {
    if (auto it = models_.find(name); it != models_.end()) return it->second;
    std::string key(name);
    std::shared_ptr<const SkinnedModel> model;
    if (!Exists(name)) {
        Debug::Warn("Model '" + key + "' has no file " + PathOf(name));
    } else {
        try {
            model = ModelFile::Load(PathOf(name), key);
        } catch (const ContentError& e) {
            Debug::Warn(std::string("Model '") + key + "' does not read: " + e.what());
        }
    }
    // Null is stored as well, so a file added after a failed request is not noticed by this
    // library.
    return models_.emplace(key, std::move(model)).first->second;
}

}  // namespace engine
