/*
 * Builds paths under one content folder and caches what is parsed from it. BuildList fills a
 * vector of scene names that BuildIndexOf searches, and Template keeps each parsed file in a map.
 */
#include "engine/scene/Content.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/scene/ContentError.h"
#include "engine/scene/ObjectReader.h"

namespace engine {

Content::Content(std::string directory) : directory_(std::move(directory)) {}
// Defaulted here because the header only forward-declares the JSON type, which the map's
// unique_ptrs need complete to destroy.
Content::~Content() = default;
Content::Content(Content&&) noexcept = default;

std::string Content::ScenePath(const std::string& name) const { return directory_ + "/scenes/" + name + ".scene.json"; }

std::string Content::TemplatePath(const std::string& name) const { return directory_ + "/templates/" + name + ".json"; }

const std::vector<std::string>& Content::BuildList() {
    if (buildListRead_) return buildList_;
    buildListRead_ = true;
    std::string path = PathOf("build.json");
    // Without a build.json the list is empty, and the flag set above spares later calls the check.
    if (!std::filesystem::exists(path)) return buildList_;
    Json j = ObjectReader::ParseFile(path);
    // The order matters: indexing a missing key on a non-const object would insert it.
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        throw ContentError(path + ": expected {\"scenes\": [names...]}");
    }
    for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
        const auto& name = j["scenes"][i];
        if (!name.is_string()) {
            throw ContentError(path + ": scenes[" + std::to_string(i) + "]: expected a scene name");
        }
        buildList_.push_back(name.get<std::string>());
    }
    return buildList_;
}

std::optional<int> Content::BuildIndexOf(const std::string& sceneName) {
    const auto& list = BuildList();
    // For ["Preload", "Menu"], "Menu" gives 1; a name listed twice gives its first place.
    auto it = std::find(list.begin(), list.end(), sceneName);
    if (it == list.end()) return std::nullopt;
    return static_cast<int>(it - list.begin());
}

const nlohmann::json& Content::Template(const std::string& name) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return *it->second;
    std::string path = TemplatePath(name);
    if (!std::filesystem::exists(path)) throw ContentError("unknown template \"" + name + "\" (" + path + ")");
    // Parsing comes before the insertion, so a file that throws leaves no entry behind.
    return *templates_.emplace(name, std::make_unique<nlohmann::json>(ObjectReader::ParseFile(path))).first->second;
}

}  // namespace engine
