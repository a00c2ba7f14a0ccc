#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The content folder: scenes (scenes/NAME.scene.json), object templates
// (templates/NAME.json) and the build list (build.json: {"scenes": ["Preload", ...]}).
class Content {
public:
    explicit Content(std::string directory);
    ~Content();
    Content(Content&&) noexcept;

    const std::string& directory() const { return directory_; }
    std::string ScenePath(const std::string& name) const;
    std::string TemplatePath(const std::string& name) const;
    std::string PathOf(const std::string& relative) const { return directory_ + "/" + relative; }

    // The scene names in build-index order; read once (the reference lives as long as this
    // Content). Throws ContentError for a malformed build.json.
    const std::vector<std::string>& BuildList();
    // The scene's place in the build list; nullopt when it is not there. Throws ContentError
    // for a malformed build.json.
    std::optional<int> BuildIndexOf(const std::string& sceneName);
    // A parsed template, read once and then shared: the reference lives as long as this
    // Content. Throws ContentError for an unknown or malformed template.
    const nlohmann::json& Template(const std::string& name);

private:
    std::string directory_;
    bool buildListRead_ = false;
    std::vector<std::string> buildList_;
    std::map<std::string, std::unique_ptr<nlohmann::json>> templates_;
};

}  // namespace engine
